/*
 * Shows one page of a set at a time and opens or closes the view that holds them. Page changes go
 * through ShowPage, which hides the others, records currentPage and raises onPageChanged. Low
 * quality or a game flag can limit the choice to pages marked alwaysShow, and blocking game states
 * stop Next, Toggle and Close. WatchCameraBlend keeps the open flag in step with camera blends,
 * and Close relies on that flag.
 */
#include "frontend/panel_carousel.h"

#include <fmt/format.h>

#include "foundation/game_state_flags.h"
#include "frontend/carousel_page.h"
#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/quality_settings.h"

namespace game {

bool PanelCarousel::Restricted() const {
    return lowQualityRule && (engine::QualitySettings::GetQualityLevel() == 0 || GameStateFlags::GetFlag7());
}

void PanelCarousel::Start() {
    LinkPages();
    ApplyLowQualityPage();
}

void PanelCarousel::LinkPages() {
    if (pages.empty()) {
        engine::Debug::LogError(fmt::format("PanelCarousel on '{}': no pages", gameObject().name()));
        return;
    }
    for (auto& page : pages)
        if (page) page->SetCarousel(*this);
}

void PanelCarousel::ApplyLowQualityPage() {
    // Looks at the quality level alone; the flag that Restricted also checks does not force a page
    // here.
    if (!lowQualityRule || engine::QualitySettings::GetQualityLevel() != 0) return;
    for (auto& page : pages) {
        if (page && page->alwaysShow) {
            ShowPage(*page);
            return;
        }
    }
}

void PanelCarousel::HideAllPages() {
    for (auto& page : pages)
        if (page) page->SetActive(false);
}

void PanelCarousel::ShowPage(CarouselPage& page) {
    // A page already active returns early, without hiding anything or raising the event.
    if (page.gameObject().activeSelf()) return;
    HideAllPages();
    page.SetActive(true);
    currentPage = &page;
    onPageChanged.Invoke();
}

void PanelCarousel::SelectPage(CarouselPage& page) {
    if (Restricted() && !page.alwaysShow) return;
    ShowPage(page);
}

void PanelCarousel::ShowFirstPage() {
    if (!pages.empty() && pages.front()) ShowPage(*pages.front());
}

void PanelCarousel::Next() {
    if (Restricted() || GameStateFlags::IsAnyBlocking()) return;
    // Hiding comes first so that ShowPage does not return early when the next page is the current
    // one, as in a set of one.
    HideAllPages();
    int i = -1;
    for (std::size_t k = 0; k < pages.size(); ++k)
        if (currentPage && pages[k].get() == currentPage.get()) i = static_cast<int>(k);
    // With three pages and the last one current, i is 2, 3 is out of range and next wraps to 0;
    // with no current page i stays -1 and next is also 0.
    const std::size_t next = static_cast<std::size_t>(i + 1) < pages.size() ? static_cast<std::size_t>(i + 1) : 0;
    if (next < pages.size() && pages[next]) ShowPage(*pages[next]);
    onPageChanged.Invoke();
}

void PanelCarousel::Toggle() {
    if (GameStateFlags::IsAnyBlocking() || !MapGrid::HasAllCorners()) return;
    HideAllPages();
    if (view) {
        view->SetActive(!view->activeSelf());
        // Read after the flip above, so an inactive view here means it was just closed.
        if (resetOnClose && !view->activeSelf()) ShowFirstPage();
    }
    onToggled.Invoke();
}

void PanelCarousel::Open() {
    if (view) view->SetActive(true);
    onToggled.Invoke();
}

void PanelCarousel::Close() {
    // Needs open, which WatchCameraBlend sets when a blend ends with the view on and clears when
    // one starts with it off.
    if (GameStateFlags::IsAnyBlocking() || !open) return;
    if (view) view->SetActive(false);
    if (resetOnClose) ShowFirstPage();
    onToggled.Invoke();
}

// Compares the blend state with wasBlending, so it must be called repeatedly and raises one event
// per change. A view on at the start and off at the end gives onBlendStartedOpen, then
// onBlendEndedClosed.
void PanelCarousel::WatchCameraBlend() {
    if (!cameraBrain) return;
    const bool blending = cameraBrain->IsBlending();
    const bool viewOn = view && view->activeSelf();
    if (blending && !wasBlending) {
        if (viewOn) {
            onBlendStartedOpen.Invoke();
        } else {
            open = false;
            onBlendStartedClosed.Invoke();
        }
        wasBlending = true;
    } else if (!blending && wasBlending) {
        if (viewOn) {
            open = true;
            onBlendEndedOpen.Invoke();
        } else {
            onBlendEndedClosed.Invoke();
        }
        wasBlending = false;
    }
}

}  // namespace game
