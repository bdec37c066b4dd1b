// One group of RegisterFoundationTypes(); the groups are listed in register_types_groups.h.
#include "foundation/register_types_groups.h"

#include "foundation/analytics_event_sender.h"
#include "foundation/analytics_events.h"
#include "foundation/auto_scroller.h"
#include "foundation/config_entity.h"
#include "foundation/music_trigger.h"
#include "foundation/panel_toggle.h"
#include "foundation/random_chance_trigger.h"
#include "foundation/random_clip_player.h"
#include "foundation/sfx_trigger.h"
#include "platform/core/type_registry.h"

namespace game {

// Play is the hook name of two types in this group. That causes no clash in the chain, since each
// Hook call applies to the registration just before it.
void RegisterFoundationTypes4() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<AltMusicTrigger>("AltMusicTrigger").Hook("Play", &AltMusicTrigger::Play);
    // The hook is PlayConfigured and not Play, so data written for the music triggers does not fit
    // this type by name.
    r.RegisterComponent<SfxTrigger>("SfxTrigger").Hook("PlayConfigured", &SfxTrigger::PlayConfigured);
    r.RegisterComponent<RandomClipPlayer>("RandomClipPlayer").Hook("Play", &RandomClipPlayer::Play);
    r.RegisterComponent<RandomChanceTrigger>("RandomChanceTrigger").Hook("Roll", &RandomChanceTrigger::Roll);
    r.RegisterComponent<AnalyticsEvents>("AnalyticsEvents");
    // Each way of sending has a hook name of its own instead of one overloaded name, so the text
    // alone decides which function is meant.
    r.RegisterComponent<AnalyticsEventSender>("AnalyticsEventSender")
        .Hook("Send", &AnalyticsEventSender::Send)
        .Hook("SendValue", &AnalyticsEventSender::SendValue)
        .Hook("SendLabel", &AnalyticsEventSender::SendLabel)
        .Hook("SendAction", &AnalyticsEventSender::SendAction)
        .Hook("SendActionLabel", &AnalyticsEventSender::SendActionLabel)
        .Hook("SendLabelValue", &AnalyticsEventSender::SendLabelValue);
    // Small UI components: panels, scrolling, sliders, faders and relays.
    r.RegisterComponent<PanelToggle>("PanelToggle")
        .Hook("Toggle", &PanelToggle::Toggle)
        .Hook("Show", &PanelToggle::Show)
        .Hook("Hide", &PanelToggle::Hide)
        .Hook("HideFirstTime", &PanelToggle::HideFirstTime)
        .Hook("ToggleLock", &PanelToggle::ToggleLock);
    // No hooks are chained here, so this registration offers no function by name.
    r.RegisterComponent<AutoScroller>("AutoScroller");
}

}  // namespace game
