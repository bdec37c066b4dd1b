// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/carousel_page.h"
#include "frontend/panel_carousel.h"
#include "frontend/panel_pair_switch.h"
#include "frontend/panel_tab.h"
#include "frontend/pen_mode_switch.h"
#include "frontend/sliding_panel_animator.h"
#include "platform/core/type_registry.h"

namespace game {

// The longest chains of these groups are here. Each Hook call works on the result of the one
// before it, so a stray semicolon in the middle of a chain breaks the build.
void RegisterFrontendTypes9() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<SlidingPanelAnimator>("SlidingPanelAnimator")
        .Hook("FitHeight", &SlidingPanelAnimator::FitHeight)
        .Hook("FitWidth", &SlidingPanelAnimator::FitWidth);
    // The eight hooks are four actions for each of two panels: toggle, show, hide and force hide.
    // HideFirst and ForceHideFirst are bound to different methods, so they aren't interchangeable,
    // and a new action needs a line for both panels to keep the pair even.
    r.RegisterComponent<PanelPairSwitch>("PanelPairSwitch")
        .Hook("ToggleFirst", &PanelPairSwitch::ToggleFirst)
        .Hook("ToggleSecond", &PanelPairSwitch::ToggleSecond)
        .Hook("ShowFirst", &PanelPairSwitch::ShowFirst)
        .Hook("ShowSecond", &PanelPairSwitch::ShowSecond)
        .Hook("HideFirst", &PanelPairSwitch::HideFirst)
        .Hook("HideSecond", &PanelPairSwitch::HideSecond)
        .Hook("ForceHideFirst", &PanelPairSwitch::ForceHideFirst)
        .Hook("ForceHideSecond", &PanelPairSwitch::ForceHideSecond);
    // Select and Show are separate hooks, as are Hide and Restore.
    r.RegisterComponent<PanelTab>("PanelTab")
        .Hook("Select", &PanelTab::Select)
        .Hook("Show", &PanelTab::Show)
        .Hook("Hide", &PanelTab::Hide)
        .Hook("Restore", &PanelTab::Restore);
    r.RegisterComponent<PanelCarousel>("PanelCarousel")
        .Hook("Toggle", &PanelCarousel::Toggle)
        .Hook("Open", &PanelCarousel::Open)
        .Hook("Close", &PanelCarousel::Close)
        .Hook("Next", &PanelCarousel::Next);
    // The pages have their own timer hook; the carousel above has none.
    r.RegisterComponent<CarouselPage>("CarouselPage")
        .Hook("ResetTimer", &CarouselPage::ResetTimer)
        .Hook("ReportMinutes", &CarouselPage::ReportMinutes);
    // Draw and erase each have an enter and an exit hook, so leaving a mode names the mode being
    // left.
    r.RegisterComponent<PenModeSwitch>("PenModeSwitch")
        .Hook("EnterDraw", &PenModeSwitch::EnterDraw)
        .Hook("ExitDraw", &PenModeSwitch::ExitDraw)
        .Hook("EnterErase", &PenModeSwitch::EnterErase)
        .Hook("ExitErase", &PenModeSwitch::ExitErase)
        .Hook("ReportDrawCount", &PenModeSwitch::ReportDrawCount);
}

}  // namespace game
