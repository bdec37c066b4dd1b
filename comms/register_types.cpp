/*
 * Connects the radio to the foundation through two static members and then runs the seven
 * registration groups in number order, with the mission link made between the first two and the
 * order handlers registered last.
 */
#include "comms/register_types.h"

#include "comms/mission_links.h"
#include "comms/orders/order_handlers.h"
#include "comms/radio_net.h"
#include "comms/radio_panel.h"
#include "comms/register_types_groups.h"
#include "foundation/audio_manager.h"
#include "foundation/mission_clock.h"

namespace game {

void RegisterCommsTypes() {
    // The audio manager tells the radio net about its clip sequences.
    AudioManager::playbackListener = &RadioNet::Get();
    // Stores an address rather than a value read now, so a later read sees the radio's state at
    // that time.
    MissionClock::radioOpen = &RadioPanel::IsRadioOpen;
    RegisterCommsTypes1();
    LinkCommsToMission();
    RegisterCommsTypes2();
    RegisterCommsTypes3();
    RegisterCommsTypes4();
    RegisterCommsTypes5();
    RegisterCommsTypes6();
    RegisterCommsTypes7();
    RegisterOrderHandlers();
}

}  // namespace game
