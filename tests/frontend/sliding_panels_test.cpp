/*
 * Checks the panels that slide in from an edge, replace one another, open from tabs or turn like
 * pages. The animator tests place a rectangle, call the step with a chosen frame time and compare
 * positions. The other tests build small object trees in code and check which objects are active;
 * for tabs and carousel pages that is a string with one digit per panel, 1 for active. Pausing the
 * game, the remembered tab and the carousel's open flag are set or read through static calls, so a
 * test reaches them without going through a particular panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/game_state_flags.h"
#include "foundation/panel_toggle.h"
#include "frontend/carousel_page.h"
#include "frontend/panel_carousel.h"
#include "frontend/panel_pair_switch.h"
#include "frontend/panel_tab.h"
#include "frontend/sliding_panel_animator.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/quality_settings.h"
#include "platform/core/transform.h"
#include "platform/render/camera_brain.h"
#include "platform/servers/servers.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetParent(&parent.transform());
    return go;
}

// One panel per case, stepped at 30 units a frame (1000 per second, 0.03 s frames) until it
// rests: hidden from where it snapped, then shown, then hidden again.
TEST(SlidingPanelAnimator, EachSideSnapsShowsAndHidesAndAnOvershootingShowStillHides) {
    // One row of the table: how the panel is set up, then where it must be after the snap, after
    // resting hidden, after being shown and after being hidden again.
    struct Case {
        const char* name;
        int side;
        Vector2 size;
        float margin, shownPosition;
        Vector2 snapped, restsHidden, shown, hiddenAgain;
    };
    // The snap leaves the margin visible: top 100 - 10 = 90, right 300 - 24 = 276. Steps of 30
    // then take the top from 100 by 70 and 40 to 10, within its margin, and the bottom from -100
    // up to 20, past 0. The sides land exactly on their shown position although 276 is no multiple
    // of 30, so their last step is cut short.
    const Case cases[] = {
        {"top: hides fully off screen", 0, {200, 100}, 10, 0, {7, 90}, {0, 100}, {0, 10}, {0, 100}},
        {"bottom: its show ends above 0, at most the margin", 1, {200, 100}, 20, 0, {7, -80}, {0, -100}, {0, 20},
         {0, -100}},
        {"right", 2, {300, 100}, 24, 0, {276, 7}, {276, 7}, {0, 7}, {276, 7}},
        {"right, shown beyond 0", 2, {300, 100}, 24, -10, {276, 7}, {276, 7}, {-10, 7}, {276, 7}},
        {"left", 3, {300, 100}, 24, 0, {-276, 7}, {-276, 7}, {0, 7}, {-276, 7}},
        {"left, shown beyond 0", 3, {300, 100}, 24, 10, {-276, 7}, {-276, 7}, {10, 7}, {-276, 7}},
    };
    engine::Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& panel = GameObject::Create("Panel");
        auto& rect = panel.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = c.size;
        // Starting both coordinates at 7 shows which of them is written: left and right leave y at
        // 7, while top and bottom bring x to 0 once they step.
        rect.anchoredPosition = {7, 7};
        auto& animator = panel.AddComponent<SlidingPanelAnimator>();
        animator.rectangle = &rect;
        animator.side = c.side;
        animator.margin = c.margin;
        animator.shownPosition = c.shownPosition;
        // Twenty steps of 30 units cover 600, more than the longest way in the table (286, from
        // 276 to -10), so the panel has stopped by then. The engine itself is not stepped, so
        // nothing else moves it.
        auto rest = [&] {
            for (int i = 0; i < 20; ++i) animator.Step(0.03f);
            return rect.anchoredPosition;
        };
        animator.SnapHidden();
        EXPECT_EQ(rect.anchoredPosition, c.snapped);
        EXPECT_EQ(rest(), c.restsHidden);
        animator.shown = true;
        EXPECT_EQ(rest(), c.shown);
        animator.shown = false;
        EXPECT_EQ(rest(), c.hiddenAgain);
        engine::DestroyImmediate(panel);
    }
}

// Follows a right-hand panel 300 wide with a margin of 24, which starts hidden at x = 276.
TEST(SlidingPanelAnimator, MovesAtItsSpeedReversesAtOnceAndRefusesAnUnknownSide) {
    engine::Engine engine;
    GameObject& panel = GameObject::Create("Panel");
    auto& rect = panel.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {300, 100};
    auto& animator = panel.AddComponent<SlidingPanelAnimator>();
    animator.rectangle = &rect;
    animator.side = 2;
    animator.margin = 24;
    animator.SnapHidden();
    animator.shown = true;
    engine.StepSeconds(0.1f);  // the frame's own update
    // A tenth of a second at 1000 units a second is 100 units, so 276 becomes 176. The tolerance
    // leaves room for the way the time is cut into frames.
    EXPECT_NEAR(rect.anchoredPosition.x, 176.0f, 2.0f);
    animator.shown = false;
    animator.Step(0.05f);
    // Fifty units back from wherever the panel was, without first finishing the way in.
    EXPECT_NEAR(rect.anchoredPosition.x, 226.0f, 2.0f) << "turned round at once";

    rect.anchoredPosition.x = -5;  // left of the shown position 0: hiding does not move it
    animator.Step(0.1f);
    EXPECT_EQ(rect.anchoredPosition.x, -5.0f);

    engine::LogCapture log;
    // Sides run from 0 to 3. With 4 the snap and the step each log an error and leave the position
    // alone, which makes the two messages counted below.
    animator.side = 4;
    animator.SnapHidden();
    animator.shown = true;
    animator.Step(0.1f);
    EXPECT_EQ(rect.anchoredPosition.x, -5.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"side 4"}), 2);
}

// Compares against the size of the current display, so the test does not depend on one resolution.
TEST(SlidingPanelAnimator, FitTakesTheWholeOrHalfTheScreenAndHalfWins) {
    engine::Engine engine;
    const engine::Vector2Int screen = engine::Servers::Current().display().size();
    struct Case {
        bool fill, half;
        float factor;
    };
    for (const Case& c : {Case{true, false, 1.0f}, Case{false, true, 0.5f}, Case{true, true, 0.5f}}) {
        GameObject& panel = GameObject::Create("Panel");
        auto& rect = panel.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {10, 10};
        auto& animator = panel.AddComponent<SlidingPanelAnimator>();
        animator.rectangle = &rect;
        animator.fill = c.fill;
        animator.half = c.half;
        animator.FitHeight();
        // Only the height has been fitted so far, hence the width of 10. The extra parentheses
        // keep the macro from splitting its arguments at the comma inside the braces.
        EXPECT_EQ(rect.sizeDelta, (Vector2{10, static_cast<float>(screen.y) * c.factor}));
        animator.FitWidth();
        EXPECT_EQ(rect.sizeDelta.x, static_cast<float>(screen.x) * c.factor);
    }
}

class PanelSwitchTest : public ::testing::Test {
protected:
    // The body runs after the member initialisers below, so the pair and both panels already exist
    // when they are joined.
    PanelSwitchTest() {
        pair.first = &first;
        pair.second = &second;
        GameStateFlags::SetFlag0(true);
    }
    // Members are built in the order they are declared: the engine must come first, and the hud
    // before the children that are hung under it.
    engine::Engine engine;
    GameObject& hud = GameObject::Create("Hud");
    // Made before its two siblings, so it has to be moved to end up as the last of them.
    PanelToggle& second = Child(hud, "Radio").AddComponent<PanelToggle>();
    PanelToggle& first = Child(hud, "Objectives").AddComponent<PanelToggle>();
    GameObject& other = Child(hud, "Clock");
    PanelPairSwitch& pair = GameObject::Create("Pair").AddComponent<PanelPairSwitch>();
};

TEST_F(PanelSwitchTest, ShowingOneHidesTheOtherAndBringsItToTheFrontUnlessBlocked) {
    ASSERT_FALSE(first.IsShown());  // every panel starts hidden
    // Shown beforehand, so that there is something for the first panel to replace.
    second.SetShown(true);
    pair.ToggleFirst();
    EXPECT_TRUE(first.IsShown());
    EXPECT_FALSE(second.IsShown());
    // It is the panel just hidden that moves to the end of the three siblings, index 2, and not
    // the one now shown.
    EXPECT_EQ(second.transform().GetSiblingIndex(), 2) << "the other panel drawn above its siblings";
    pair.ToggleFirst();
    EXPECT_FALSE(first.IsShown());

    pair.ShowSecond();
    EXPECT_TRUE(second.IsShown());
    pair.ShowFirst();
    EXPECT_TRUE(first.IsShown());
    EXPECT_FALSE(second.IsShown());

    // While the game is paused the three ordinary requests change nothing, so both panels stay as
    // ShowFirst left them.
    GameStateFlags::SetPaused(true);
    pair.ToggleSecond();
    pair.ShowSecond();
    pair.HideFirst();
    EXPECT_TRUE(first.IsShown());
    EXPECT_FALSE(second.IsShown());
    pair.ForceHideFirst();
    EXPECT_FALSE(first.IsShown()) << "the forced hide ignores the blocking";
}

// Tabs sit under one object and their panels under another. Selecting a tab switches the other
// tabs' panels off; the id it leaves behind decides which panel comes back when the menu is opened
// again.
TEST(PanelTab, SelectingShowsItsPanelAloneAndRemembersItsIdButNeverSix) {
    engine::Engine engine;
    GameObject& menu = GameObject::Create("Menu");
    GameObject& panels = GameObject::Create("Panels");
    std::vector<PanelTab*> tabs;
    int shown = 0;
    // The digits of on() follow this order and not the ids: the middle one belongs to tab 6 and
    // the last to tab 2.
    for (int id : {1, 6, 2}) {
        auto& tab = Child(menu, ("Tab " + std::to_string(id)).c_str()).AddComponent<PanelTab>();
        tab.id = id;
        tab.restore = true;
        tab.panel = &Child(panels, ("Panel " + std::to_string(id)).c_str());
        tab.onShown.AddListener([&] { ++shown; });
        tabs.push_back(&tab);
    }
    // A sibling without a PanelTab, which selecting and restoring must be able to pass over.
    Child(menu, "Not a tab");
    auto on = [&] {
        std::string s;
        for (auto* t : tabs) s += t->panel->activeSelf() ? '1' : '0';
        return s;
    };
    menu.SetActive(false);  // the menu opens: its tabs restore themselves
    menu.SetActive(true);
    // The panels are created active, so three zeros also show that a restoring tab hides its panel
    // when its id is not the remembered one.
    EXPECT_EQ(on(), "000") << "the remembered id starts at 0: no restoring tab shows itself";

    tabs[2]->Select();
    EXPECT_EQ(on(), "001");
    EXPECT_EQ(tabs[2]->panel->transform().GetSiblingIndex(), 2) << "last among its siblings";
    tabs[1]->Select();
    EXPECT_EQ(on(), "010");
    // Tab 6 is on screen, yet the id from the selection before it is kept.
    EXPECT_EQ(PanelTab::RememberedId(), 2);
    menu.SetActive(false);
    menu.SetActive(true);
    EXPECT_EQ(on(), "001") << "tab 6 was shown, the remembered tab is still 2";
    // Two selections and one restored panel; tabs that restored to hidden did not raise the event.
    EXPECT_EQ(shown, 3);

    // Alternative mode switches the alternative object and leaves the panel as it is.
    tabs[0]->alternativeMode = true;
    tabs[0]->alternativeObject = &GameObject::Create("Alternative");
    tabs[0]->alternativeObject->SetActive(false);
    tabs[0]->Show();
    EXPECT_TRUE(tabs[0]->alternativeObject->activeSelf());
    // The digits went from 001 to 100, so Show still puts this tab's own panel on alone, besides
    // the alternative object. Hide below then takes only the alternative object away.
    EXPECT_EQ(on(), "100");
    tabs[0]->Hide();
    EXPECT_FALSE(tabs[0]->alternativeObject->activeSelf());
    EXPECT_EQ(on(), "100");
}

class CarouselTest : public ::testing::Test {
protected:
    // Hangs three inactive pages under one view and gives the camera brain two views to blend
    // between. The briefing view has priority 20, so switching its object off and on is how the
    // tests start a blend.
    CarouselTest() {
        GameStateFlags::SetFlag0(true);
        for (const char* name : {"Units", "Map", "Orders"}) {
            auto& page = Child(view, name).AddComponent<CarouselPage>();
            page.gameObject().SetActive(false);  // as the scene has them: the carousel shows them
            carousel.pages.push_back(&page);
        }
        carousel.view = &view;
        carousel.onPageChanged.AddListener([this] { ++changes; });
        briefing.transform().SetPosition({0, 50, 0});
        briefingView.priority = 20;
        brain.views = {&mapView, &briefingView};
        carousel.cameraBrain = &brain;
    }
    // Reads each page's own switch, so the answer does not change when the view above the pages is
    // turned off.
    std::string Pages() const {
        std::string s;
        for (const auto& p : carousel.pages) s += p->gameObject().activeSelf() ? '1' : '0';
        return s;
    }

    engine::Engine engine;
    GameObject& view = GameObject::Create("View");
    PanelCarousel& carousel = GameObject::Create("Carousel").AddComponent<PanelCarousel>();
    GameObject& briefing = GameObject::Create("Briefing");
    engine::CameraView& briefingView = briefing.AddComponent<engine::CameraView>();
    engine::CameraView& mapView = GameObject::Create("MapView").AddComponent<engine::CameraView>();
    engine::CameraBrain& brain = GameObject::Create("Camera").AddComponent<engine::CameraBrain>();
    int changes = 0;
};

TEST_F(CarouselTest, NextWrapsRoundAndRaisesThePageChangeTwice) {
    // The first frame runs the carousel's start, which links the pages back to it. Hiding them
    // afterwards gives Next a state without a current page.
    engine.Step();
    EXPECT_EQ(carousel.pages[0]->carousel.get(), &carousel) << "linked at start";
    carousel.HideAllPages();
    carousel.Next();
    EXPECT_EQ(Pages(), "100") << "no current page: the first";
    // Neither the start nor the hiding has raised the event; each Next raises it twice, which
    // makes eight after four of them.
    EXPECT_EQ(changes, 2);
    carousel.Next();
    carousel.Next();
    EXPECT_EQ(Pages(), "001");
    carousel.Next();
    EXPECT_EQ(Pages(), "100") << "after the last, the first";
    EXPECT_EQ(changes, 8);

    GameStateFlags::SetPaused(true);
    carousel.Next();
    EXPECT_EQ(Pages(), "100");
}

// At quality 0 a page must be marked as always shown to be chosen, as long as the carousel's low
// quality rule is on.
TEST_F(CarouselTest, AtQualityZeroOnlyAlwaysShowPagesAreChosenAndNextDoesNothing) {
    engine::QualitySettings::SetQualityLevel(0);
    // The mark is set before the first step, so the start already passes over page 0 and picks
    // this one.
    carousel.pages[1]->alwaysShow = true;
    engine.Step();
    EXPECT_EQ(Pages(), "010") << "the first page that always shows, at start";
    carousel.Next();
    EXPECT_EQ(Pages(), "010");
    carousel.pages[2]->gameObject().SetActive(false);
    carousel.SelectPage(*carousel.pages[2]);
    EXPECT_EQ(Pages(), "010");
    // The quality is still 0; with the rule off the same request that was ignored above goes
    // through and also moves the current page.
    carousel.lowQualityRule = false;
    carousel.SelectPage(*carousel.pages[2]);
    EXPECT_EQ(Pages(), "001");
    EXPECT_EQ(carousel.currentPage.get(), carousel.pages[2].get());
}

// The state of the view at the moment a blend begins decides which pair of events is raised and
// whether the flag ends up set. The flag itself changes only when the blend has ended.
TEST_F(CarouselTest, TheOpenFlagFollowsTheCameraBlendsWithTheViewOnAndIsResetWhenTheSceneWakes) {
    PanelCarousel::SetOpenFlag(true);  // left over from an earlier mission
    // Adding a carousel is enough to clear the flag, without a frame being stepped.
    GameObject::Create("Second").AddComponent<PanelCarousel>();
    EXPECT_FALSE(PanelCarousel::IsOpen()) << "a new scene's carousel starts closed";
    std::vector<std::string> events;
    carousel.onBlendStartedOpen.AddListener([&] { events.push_back("started open"); });
    carousel.onBlendStartedClosed.AddListener([&] { events.push_back("started closed"); });
    carousel.onBlendEndedOpen.AddListener([&] { events.push_back("ended open"); });
    carousel.onBlendEndedClosed.AddListener([&] { events.push_back("ended closed"); });
    engine.Step(2);

    // No blend has ended yet, so the request is ignored; the same call further down, after a
    // finished blend, does switch the view off.
    carousel.Close();
    EXPECT_TRUE(view.activeSelf()) << "Close before any blend ended with the view on";
    briefing.SetActive(false);  // the camera blends to the map
    engine.Step(3);
    EXPECT_FALSE(PanelCarousel::IsOpen()) << "not while the camera blends";
    // Sixty more frames are enough for the blend to finish, and with it the flag is set.
    engine.Step(60);
    EXPECT_TRUE(PanelCarousel::IsOpen());

    // Switched off before the briefing camera returns, so the next blend begins with the view off
    // and counts as closing.
    view.SetActive(false);
    briefing.SetActive(true);
    engine.Step(70);
    EXPECT_FALSE(PanelCarousel::IsOpen()) << "a blend that began with the view off closes it";
    EXPECT_EQ(events, (std::vector<std::string>{"started open", "ended open", "started closed", "ended closed"}));

    view.SetActive(true);
    briefing.SetActive(false);
    engine.Step(70);
    ASSERT_TRUE(PanelCarousel::IsOpen());
    // With this set, closing also goes back to the first page, so the next opening does not start
    // where the last one stopped.
    carousel.resetOnClose = true;
    carousel.Close();
    EXPECT_FALSE(view.activeSelf());
    EXPECT_EQ(Pages(), "100") << "closing shows the first page again";
}

}  // namespace
}  // namespace game
