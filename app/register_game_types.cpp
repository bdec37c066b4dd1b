/*
 * Runs the platform's registration first, then the game folders' in a fixed sequence that starts
 * with foundation; a new folder needs both its include and its call added here.
 */
#include "app/register_game_types.h"

#include "campaign/register_types.h"
#include "comms/register_types.h"
#include "editor/register_types.h"
#include "foundation/register_types.h"
#include "frontend/register_types.h"
#include "mission/register_types.h"
#include "platform/register_types.h"
#include "units/register_types.h"

namespace game {

void RegisterGameTypes() {
    engine::RegisterPlatformTypes();
    RegisterFoundationTypes();
    RegisterMissionTypes();
    RegisterUnitsTypes();
    RegisterCampaignTypes();
    RegisterCommsTypes();
    RegisterFrontendTypes();
    RegisterEditorTypes();
}

}  // namespace game
