// PanelCarousel: pages shown one at a time inside a view object over a camera view, and the
// static open flag that tells the rest of the game whether that view is open. The flag turns
// true when the camera brain finishes a blend while the view object is on, and false when a
// blend begins while it is off; map input is accepted only while it is set (outside the mission
// editor), and a pause menu that respects the carousel does not open while it is set. Each
// carousel resets the flag when its scene wakes, so a mission never inherits the last
// mission's view; the scene's camera then blends into its first view and opens it.
//
// The low-quality rule: at quality level 0 (and in a test mission of the editor) only pages with
// alwaysShow set can be chosen, and Next does nothing.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/render/camera_brain.h"

namespace game {

class CarouselPage;

class PanelCarousel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::CameraBrain> cameraBrain;
    bool wasBlending = false;
    std::vector<engine::Ref<CarouselPage>> pages;
    engine::Ref<CarouselPage> currentPage;
    engine::Event<> onBlendStartedClosed;
    engine::Event<> onBlendEndedOpen;
    engine::Event<> onBlendEndedClosed;
    engine::Event<> onBlendStartedOpen;
    bool resetOnClose = false;
    engine::Event<> onPageChanged;
    engine::Event<> onToggled;
    bool lowQualityRule = true;

    template <class V>
    void Fields(V& v) {
        v("view", view);
        v("cameraBrain", cameraBrain);
        v("pages", pages);
        v("onBlendStartedClosed", onBlendStartedClosed);
        v("onBlendEndedOpen", onBlendEndedOpen);
        v("onBlendEndedClosed", onBlendEndedClosed);
        v("onBlendStartedOpen", onBlendStartedOpen);
        v("resetOnClose", resetOnClose);
        v("onPageChanged", onPageChanged);
        v("onToggled", onToggled);
        v("lowQualityRule", lowQualityRule);
    }

    // The carousel's open flag (false at program start).
    static bool IsOpen() { return open; }
    // Written by the carousel's blend watcher; tests set it directly.
    static void SetOpenFlag(bool value) { open = value; }

    // Nothing while the game is blocked or the map lacks a corner; otherwise every page off,
    // the view flipped (with resetOnClose, a view turned off shows the first page again) and
    // onToggled raised.
    void Toggle();
    // The view on; onToggled.
    void Open();
    // Nothing while the game is blocked or the flag is false; otherwise the view off (with
    // resetOnClose the first page again) and onToggled.
    void Close();
    // Nothing under the low-quality rule at level 0 or in an editor test mission, nor while
    // the game is blocked. Otherwise the page after the current one (the first after the last
    // or with none current) is shown, and onPageChanged is raised once more after ShowPage's.
    void Next();
    // A page's request to be shown: under the low-quality rule at level 0 or in an editor test
    // mission only a page with alwaysShow is shown.
    void SelectPage(CarouselPage& page);
    // Nothing when the page's object is on; otherwise all pages off, this one on and current,
    // and onPageChanged.
    void ShowPage(CarouselPage& page);
    void HideAllPages();
    // Hands every page this carousel; an error line when there are none.
    void LinkPages();
    // Under the low-quality rule at level 0: ShowPage on the first page with alwaysShow.
    void ApplyLowQualityPage();
    // Follows the camera brain's blends: see the top of this file. Nothing without a brain.
    void WatchCameraBlend();

protected:
    void Awake() override { open = false; }
    void Start() override;
    void Update() override { WatchCameraBlend(); }

private:
    bool Restricted() const;
    void ShowFirstPage();

    static inline engine::EngineStatic<bool> open = false;
};

}  // namespace game
