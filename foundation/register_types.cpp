#include "foundation/register_types.h"

#include "foundation/auto_scroller.h"
#include "foundation/control_value_relay.h"
#include "foundation/event_pair_relay.h"
#include "foundation/graphic_dimmer.h"
#include "foundation/panel_toggle.h"
#include "foundation/quiet_slider.h"
#include "foundation/value_tween_helper.h"
#include "foundation/analytics_event_sender.h"
#include "foundation/analytics_events.h"
#include "foundation/clip_set.h"
#include "foundation/mission_clock.h"
#include "foundation/music_trigger.h"
#include "foundation/random_chance_trigger.h"
#include "foundation/random_clip_player.h"
#include "foundation/sfx_trigger.h"
#include "foundation/event_channel_listener.h"
#include "foundation/game_flow.h"
#include "foundation/key_binding_manager.h"
#include "foundation/key_binding_row.h"
#include "foundation/key_controller.h"
#include "foundation/loading_screen.h"
#include "foundation/profile_dropdown.h"
#include "foundation/vellrh_event.h"
#include "platform/core/type_registry.h"
#include "foundation/config_entity.h"
#include "foundation/config_manager.h"
#include "foundation/csv_grid_reader.h"
#include "foundation/language_dropdown.h"
#include "foundation/language_state.h"
#include "foundation/localization_importer.h"
#include "foundation/streaming_assets_loader.h"
#include "foundation/text_object.h"

namespace game {

void RegisterFoundationTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<VellrhEvent>("VellrhEvent")
        .Hook("Raise", &VellrhEvent::Raise)
        .Hook("RaiseWith", &VellrhEvent::RaiseWith)
        .Hook("RaiseInt", &VellrhEvent::RaiseInt)
        .Hook("RaiseFloat", &VellrhEvent::RaiseFloat);
    r.RegisterComponent<EventChannelListener>("EventChannelListener");
    // Settings, texts and their tables.
    r.RegisterAsset<ConfigEntity>("ConfigEntity")
        .Hook("SetBool", &ConfigEntity::SetBool)
        .Hook("SetInt", &ConfigEntity::SetInt)
        .Hook("SetFloat", &ConfigEntity::SetFloat)
        .Hook("ResetToDefault", &ConfigEntity::ResetToDefault);
    r.RegisterAsset<TextObject>("TextObject");
    r.RegisterAsset<LocalizationImporter>("LocalizationImporter");
    r.RegisterComponent<ConfigManager>("ConfigManager").Hook("SaveCurrentProfile", &ConfigManager::SaveCurrentProfileHook);
    r.RegisterComponent<ConfigEntityBinding>("ConfigEntityBinding").Hook("MarkDirty", &ConfigEntityBinding::MarkDirty);
    r.RegisterComponent<CsvGridReader>("CsvGridReader");
    r.RegisterComponent<StreamingAssetsLoader>("StreamingAssetsLoader");
    r.RegisterComponent<TableLoader>("TableLoader");
    r.RegisterComponent<LanguageState>("LanguageState");
    r.RegisterComponent<LanguageDropdown>("LanguageDropdown").Hook("Fill", &LanguageDropdown::Fill);
    // Game flow, scene loading and key bindings.
    r.RegisterComponent<GameFlow>("GameFlow")
        .Hook("ContinueLatest", &GameFlow::ContinueLatestHook)
        .Hook("RestartMission", &GameFlow::RestartMissionHook)
        .Hook("EndMissionAndReturn", &GameFlow::EndMissionAndReturnHook)
        .Hook("SaveGame", &GameFlow::SaveGameHook);
    r.RegisterComponent<ProfileDropdown>("ProfileDropdown")
        .Hook("Refresh", &ProfileDropdown::Refresh)
        .Hook("OnValueChanged", &ProfileDropdown::OnValueChanged);
    r.RegisterComponent<LoadingScreen>("LoadingScreen")
        .Hook("ShowWithTip", &LoadingScreen::ShowWithTip)
        .Hook("ShowWithoutTip", &LoadingScreen::ShowWithoutTip)
        .Hook("Show", &LoadingScreen::Show)
        .Hook("Continue", &LoadingScreen::Continue)
        .Hook("Hide", &LoadingScreen::Hide);
    r.RegisterAsset<KeyController>("KeyController");
    r.RegisterComponent<KeyBindingManager>("KeyBindingManager")
        .Hook("ResetAllToDefaults", &KeyBindingManager::ResetAllToDefaultsHook);
    r.RegisterComponent<KeyBindingRow>("KeyBindingRow")
        .Hook("Refresh", &KeyBindingRow::Refresh)
        .Hook("StartRebindPrimary", &KeyBindingRow::StartRebindPrimary)
        .Hook("StartRebindAlternate", &KeyBindingRow::StartRebindAlternate);
    r.RegisterComponent<AlphaBlink>("AlphaBlink")
        .Hook("StartBlink", &AlphaBlink::StartBlink)
        .Hook("StopBlink", &AlphaBlink::StopBlink);
    r.RegisterComponent<KeyPreset>("KeyPreset").Hook("Apply", &KeyPreset::Apply);
    r.RegisterComponent<KeyPollingSwitch>("KeyPollingSwitch")
        .Hook("Suspend", &KeyPollingSwitch::Suspend)
        .Hook("Resume", &KeyPollingSwitch::Resume);
    // Clock, audio, sound triggers and analytics.
    r.RegisterAsset<ClipSet>("ClipSet");
    r.RegisterComponent<MissionClock>("MissionClock")
        .Hook("SetNormalSpeed", &MissionClock::SetNormalSpeedHook)
        .Hook("ToggleSpeed", &MissionClock::ToggleSpeedHook);
    r.RegisterComponent<MusicTrigger>("MusicTrigger").Hook("Play", &MusicTrigger::Play);
    r.RegisterComponent<AltMusicTrigger>("AltMusicTrigger").Hook("Play", &AltMusicTrigger::Play);
    r.RegisterComponent<SfxTrigger>("SfxTrigger").Hook("PlayConfigured", &SfxTrigger::PlayConfigured);
    r.RegisterComponent<RandomClipPlayer>("RandomClipPlayer").Hook("Play", &RandomClipPlayer::Play);
    r.RegisterComponent<RandomChanceTrigger>("RandomChanceTrigger").Hook("Roll", &RandomChanceTrigger::Roll);
    r.RegisterComponent<AnalyticsEvents>("AnalyticsEvents");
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
    r.RegisterComponent<AutoScroller>("AutoScroller");
    r.RegisterComponent<QuietSlider>("QuietSlider")
        .Hook("SetValue", static_cast<void (engine::ui::Slider::*)(float)>(&engine::ui::Slider::SetValue));
    r.RegisterComponent<ValueTweenHelper>("ValueTweenHelper")
        .Hook("SetDuration", &ValueTweenHelper::SetDuration)
        .Hook("BeginFadeOut", &ValueTweenHelper::BeginFadeOut)
        .Hook("BeginFadeIn", &ValueTweenHelper::BeginFadeIn);
    r.RegisterComponent<GraphicDimmer>("GraphicDimmer").Hook("Dim", &GraphicDimmer::Dim).Hook("Restore", &GraphicDimmer::Restore);
    r.RegisterComponent<EventPairRelay>("EventPairRelay")
        .Hook("RaiseFirst", &EventPairRelay::RaiseFirst)
        .Hook("RaiseSecond", &EventPairRelay::RaiseSecond);
    r.RegisterComponent<ControlValueRelay>("ControlValueRelay")
        .Hook("Confirm", &ControlValueRelay::Confirm)
        .Hook("Cancel", &ControlValueRelay::Cancel)
        .Hook("SendValue", &ControlValueRelay::SendValue);
}

}  // namespace game
