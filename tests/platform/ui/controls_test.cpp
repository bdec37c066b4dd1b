/*
 * Drives a toggle, a slider, a scroll view and a dropdown through calls from code, with no pointer
 * input and no frames stepped. The tests of the toggle, the slider and the dropdown gather what
 * onValueChanged reports and compare the whole list at the end, so a missing call and one too many
 * both fail. The scroll view is checked by where it puts its content.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace engine::ui {
namespace {

class Controls : public ::testing::Test {
protected:
    Engine engine;
    GameObject& go = GameObject::Create("Control");
};

TEST_F(Controls, ToggleFiresOnlyOnAChangeFromCode) {
    auto& t = go.AddComponent<Toggle>();
    std::vector<bool> seen;
    t.onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    t.SetIsOn(true);  // already on
    t.SetIsOn(false);
    t.Click();
    // This turns the toggle off without telling the listener, so the list ends with the click's
    // true although the toggle is off.
    t.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(Controls, SliderClampsRoundsAndFiresOnChange) {
    auto& s = go.AddComponent<Slider>();
    s.minValue = 0.0f;
    s.maxValue = 10.0f;
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s.SetValue(12.0f);
    s.SetValue(10.0f);  // unchanged after clamping
    s.SetValue(-3.0f);
    s.wholeNumbers = true;
    // Whole numbers are rounded before the value is stored: 2.5 becomes 2, and the silent 7.6
    // below becomes 8, which is 0.8 of the range.
    s.SetValue(2.5f);  // halves go to even
    s.SetValueWithoutNotify(7.6f);
    EXPECT_EQ(seen, (std::vector<float>{10.0f, 0.0f, 2.0f}));
    EXPECT_EQ(s.value(), 8.0f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.8f);
}

TEST_F(Controls, ScrollViewClampsItsPositionAndMovesTheContentByWhatDoesNotFit) {
    go.AddComponent<RectTransform>().sizeDelta = {200.0f, 100.0f};
    auto& view = go.AddComponent<ScrollRect>();
    GameObject& list = GameObject::Create("Content");
    auto& content = list.AddComponent<RectTransform>();
    content.sizeDelta = {200.0f, 400.0f};
    view.content = &content;
    struct Case {
        float set;
        float position;
        float contentY;
    };
    // The content is 400 high in a view of 100, so 300 does not fit. Position 1 is the top with no
    // offset, and lower positions move the content by (1 - position) * 300: 0.25 gives 225. NaN
    // counts as 0.
    for (const Case c : {Case{0.25f, 0.25f, 225.0f}, Case{-0.5f, 0.0f, 300.0f}, Case{1.5f, 1.0f, 0.0f},
                         Case{std::nanf(""), 0.0f, 300.0f}}) {
        view.SetVerticalNormalizedPosition(c.set);
        EXPECT_EQ(view.verticalNormalizedPosition(), c.position) << c.set;
        EXPECT_FLOAT_EQ(content.anchoredPosition.y, c.contentY) << c.set;
    }
}

TEST_F(Controls, DropdownClampsToItsOptionsAndShowsTheSelectedOne) {
    auto& d = go.AddComponent<Dropdown>();
    std::vector<int> seen;
    d.onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    d.SetValue(2);  // no options: nothing happens
    EXPECT_EQ(d.value(), 0);
    d.AddOptions({"English", "Polski", "Deutsch"});
    d.RefreshShownValue();
    EXPECT_EQ(d.captionText(), "English");
    d.SetValue(7);
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(d.captionText(), "Deutsch");
    d.SetValueWithoutNotify(1);
    EXPECT_EQ(d.captionText(), "Polski");
    // The silent call already chose 1, so this is no change and is not reported. The -4 after it
    // clamps to 0 and is, which leaves 2 and 0 in the list.
    d.SetValue(1);
    d.SetValue(-4);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
    d.ClearOptions();
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(d.captionText(), "");
}

}  // namespace
}  // namespace engine::ui
