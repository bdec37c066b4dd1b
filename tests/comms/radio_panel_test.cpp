// Fitting a list's height to its entries, and the sliding window the list then moves in.
#include <gtest/gtest.h>

#include "comms/radio_panel.h"
#include "frontend/sliding_panel.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

class ListHeightTest : public ::testing::Test {
protected:
    // A list of n entries in 30-unit cells with 5 units of spacing, shown in a 100-unit window.
    GameObject& List(int entries, bool grid = true) {
        GameObject& list = GameObject::Create("List");
        rect = &list.AddComponent<engine::ui::RectTransform>();
        rect->sizeDelta = {240.0f, 0.0f};
        if (grid) {
            auto& g = list.AddComponent<engine::ui::GridLayoutGroup>();
            g.cellSize = {240.0f, 30.0f};
            g.spacing = {4.0f, 5.0f};
        }
        sliding = &list.AddComponent<SlidingPanel>();
        sliding->margin = 100.0f;
        more = &GameObject::Create("More");
        sliding->moreIndicator = more;
        for (int i = 0; i < entries; ++i) GameObject::Create("Entry", &list);
        return list;
    }

    engine::Engine engine;
    engine::ui::RectTransform* rect = nullptr;
    SlidingPanel* sliding = nullptr;
    GameObject* more = nullptr;
};

TEST_F(ListHeightTest, TheHeightFollowsTheEntriesAndTheWindowPullsTheListBack) {
    struct Case {
        int entries;
        float y;  // position before the fit
        float height;
        float yAfter;
        bool more;
    };
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0.0f, false},
        {2, 0.0f, 70.0f, 0.0f, false},   // shorter than the window: not moved
        {3, 0.0f, 105.0f, -5.0f, true},  // 5 units taller: its end is pulled up to the window
        {10, 0.0f, 350.0f, -250.0f, true},
        {10, -300.0f, 350.0f, -300.0f, true},  // already further down: left as it is
    };
    for (const Case& c : cases) {
        GameObject& list = List(c.entries);
        rect->anchoredPosition = {7.0f, c.y};
        RadioPanel::FitHeightToChildren(&list);
        EXPECT_EQ(rect->sizeDelta, (Vector2{240.0f, c.height})) << c.entries << " entries";
        EXPECT_EQ(rect->anchoredPosition, (Vector2{7.0f, c.yAfter})) << c.entries << " entries";
        sliding->UpdateMoreIndicator();
        EXPECT_EQ(more->activeSelf(), c.more) << c.entries << " entries";
        engine::DestroyImmediate(list);
        engine::DestroyImmediate(*more);
    }
}

TEST_F(ListHeightTest, WithoutAGridTheHeightStaysAndAMissingObjectIsIgnored) {
    GameObject& list = List(5, false);
    rect->sizeDelta = {240.0f, 40.0f};
    RadioPanel::FitHeightToChildren(&list);
    EXPECT_EQ(rect->sizeDelta, (Vector2{240.0f, 40.0f}));
    RadioPanel::FitHeightToChildren(nullptr);
}

TEST_F(ListHeightTest, RaiseAndLowerMoveTheListToItsTwoEnds) {
    GameObject& list = List(10);
    RadioPanel::FitHeightToChildren(&list);
    sliding->Raise();
    EXPECT_EQ(rect->anchoredPosition.y, 250.0f);
    sliding->Lower();
    EXPECT_EQ(rect->anchoredPosition.y, -250.0f);
}

}  // namespace
}  // namespace game
