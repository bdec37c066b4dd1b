// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/alpha_click_filter.h"
#include "frontend/curve_alpha_animator.h"
#include "frontend/font_size_from_setting.h"
#include "frontend/invoke_once.h"
#include "frontend/list_activator.h"
#include "frontend/menus/menu_services.h"
#include "frontend/mission_only_object.h"
#include "frontend/news/external_link_button.h"
#include "frontend/news/news_panel.h"
#include "frontend/prefab_spawn_point.h"
#include "frontend/text_composer.h"
#include "frontend/timed_random_switcher.h"
#include "frontend/toggle_with_events.h"
#include "platform/core/type_registry.h"

namespace game {

// Besides registering types, this group stores NewsPanel::IsOptedOut in the MenuServices hooks. It
// therefore has to run before the menu's Quit asks that hook, or Quit would not get the news
// panel's answer.
void RegisterFrontendTypes12() {
    auto& r = engine::TypeRegistry::Get();
    // The names are given as plain strings, so a misspelt one still compiles and only fails to
    // match when something looks it up. The method pointers, by contrast, are checked by the
    // compiler.
    r.RegisterComponent<NewsPanel>("NewsPanel")
        .Hook("Continue", &NewsPanel::Continue)
        .Hook("OpenListLink", &NewsPanel::OpenListLink)
        .Hook("SetOptOut", &NewsPanel::SetOptOut)
        .Hook("ScrollToTop", &NewsPanel::ScrollToTop);
    r.RegisterComponent<ExternalLinkButton>("ExternalLinkButton").Hook("OnClick", &ExternalLinkButton::OnClick);
    // The menu's Quit goes through the news scene unless the player switched the news off.
    MenuServices::hooks->isNewsOptedOut = &NewsPanel::IsOptedOut;

    r.RegisterComponent<PrefabSpawnPoint>("PrefabSpawnPoint");
    r.RegisterComponent<ToggleWithEvents>("ToggleWithEvents").Hook("Toggle", &ToggleWithEvents::Toggle);
    r.RegisterComponent<TextComposer>("TextComposer").Hook("Compose", &TextComposer::Compose);
    r.RegisterComponent<FontSizeFromSetting>("FontSizeFromSetting");
    // Switch and SwitchIfDue are separate hooks, as are the start and the stop of the second
    // counter, so whatever refers to them by name must pick the exact one.
    r.RegisterComponent<TimedRandomSwitcher>("TimedRandomSwitcher")
        .Hook("Switch", &TimedRandomSwitcher::Switch)
        .Hook("StartSecondCounter", &TimedRandomSwitcher::StartSecondCounter)
        .Hook("StopSecondCounter", &TimedRandomSwitcher::StopSecondCounter)
        .Hook("SwitchIfDue", &TimedRandomSwitcher::SwitchIfDue);
    // A type of its own and not a hook of TimedRandomSwitcher. It has no header named after it and
    // is declared by one of those included above.
    r.RegisterComponent<InstantSwitchMarker>("InstantSwitchMarker");
    r.RegisterComponent<ListActivator>("ListActivator")
        .Hook("ActivateAll", &ListActivator::ActivateAll)
        .Hook("DeactivateAll", &ListActivator::DeactivateAll);
    // The hook name Invoke belongs to this component only; other types may use the same name for
    // methods of their own.
    r.RegisterComponent<InvokeOnce>("InvokeOnce").Hook("Invoke", &InvokeOnce::Invoke);
    r.RegisterComponent<MissionOnlyObject>("MissionOnlyObject").Hook("Apply", &MissionOnlyObject::Apply);
    r.RegisterComponent<CurveAlphaAnimator>("CurveAlphaAnimator").Hook("Play", &CurveAlphaAnimator::Play);
    r.RegisterComponent<AlphaClickFilter>("AlphaClickFilter");
}

}  // namespace game
