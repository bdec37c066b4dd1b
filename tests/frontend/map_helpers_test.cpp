/*
 * Checks small helpers around the map: the spawn counter, the capitalising of names, the route
 * line and the unit labels. The first two are static functions and need no engine. A label does
 * its work in the engine step, so its tests change the scene, step, and then read the text, colour
 * or position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "frontend/map_point_list.h"
#include "frontend/route_line.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "mission/spawn_counter.h"
#include "frontend/unit_label.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/text_renderer.h"
#include "units/unit_controller.h"

namespace game {
namespace {

// Set takes effect only when it raises the counter, and Next counts on first and then returns the
// new value: 40 gives 41, Set(12) leaves 41 standing so 42 follows, and Set(100) gives 101. The
// counter is static, so these numbers assume that nothing in the same process has taken it past
// 40.
TEST(SpawnCounter, NextCountsOnAndSetNeverMovesBackwards) {
    SpawnCounter::Set(40);
    EXPECT_EQ(SpawnCounter::Next(), 41);
    SpawnCounter::Set(12);  // an older restored id: the counter stays ahead of it
    EXPECT_EQ(SpawnCounter::Next(), 42);
    SpawnCounter::Set(100);
    EXPECT_EQ(SpawnCounter::Next(), 101);
}

TEST(MapPointList, CapitaliseFirstLowersTheRest) {
    EXPECT_EQ(MapPointList::CapitaliseFirst("bRIDGE 2"), "Bridge 2");
    // The first letter takes two bytes in UTF-8, so the change of case has to work on whole
    // characters and not on single bytes.
    EXPECT_EQ(MapPointList::CapitaliseFirst("öDLAND"), "Ödland");
}

TEST(RouteLine, KeepsItsTargetWhenTheDrawnLineIsCleared) {
    engine::Engine engine;
    RouteLine& line = engine::GameObject::Create("Route").AddComponent<RouteLine>();
    // There is no target before the first SetTarget, so a caller has to test the result before
    // reading through it. Clear empties the drawn points alone.
    EXPECT_FALSE(line.GetTarget());
    line.SetTarget({{0, 0, 0}, {1, 0, 1}});
    line.Clear();
    EXPECT_TRUE(line.GetDrawnPoints().empty());
    ASSERT_TRUE(line.GetTarget());
    EXPECT_EQ(line.GetTarget()->size(), 2u);
}

TEST(UnitLabel, ShowsTheRadiosCallsignOrTheUnitsNameAndFollowsAChange) {
    engine::Engine engine;
    engine::GameObject& alpha = engine::GameObject::Create("Alpha 1-1");
    alpha.AddComponent<UnitController>();
    RadioOperator& radio = alpha.AddComponent<RadioOperator>();
    // The label sits two levels below the unit, so the search has to go further up than the direct
    // parent.
    engine::GameObject& alphaLabel = engine::GameObject::Create("Label", &engine::GameObject::Create("Visual", &alpha));
    auto& alphaText = alphaLabel.AddComponent<engine::TextRenderer>();
    alphaLabel.AddComponent<UnitLabel>();  // finds its unit among its parents
    // A unit without a radio, labelled from elsewhere in the scene.
    engine::GameObject& enemy = engine::GameObject::Create("Enemy Scouts");
    UnitController& scouts = enemy.AddComponent<UnitController>();
    engine::GameObject& enemyLabel = engine::GameObject::Create("Enemy label");
    auto& enemyText = enemyLabel.AddComponent<engine::TextRenderer>();
    enemyLabel.AddComponent<UnitLabel>().unit = &scouts;

    engine.Step();
    EXPECT_EQ(alphaText.text, "Alpha 1-1");
    EXPECT_EQ(enemyText.text, "Enemy Scouts");
    // The callsign takes over from the object's name, and the label picks it up in the next step
    // without being told.
    radio.SetCallsign("Bravo 2");
    engine.Step();
    EXPECT_EQ(alphaText.text, "Bravo 2");
    // The label is on another object and outlives its unit, so its reference has to notice the
    // loss. The scouts reference is dead from here on.
    engine::DestroyImmediate(enemy);
    engine.Step();
    EXPECT_EQ(enemyText.text, "Enemy Scouts");  // kept when its unit is gone
}

// The label of the unit the radio panel addresses stands out, and takes its own colour back
// once the selection moves on.
TEST(UnitLabel, TheAddressedUnitsLabelStandsOut) {
    engine::Engine engine;
    RadioPanel& panel = engine::GameObject::Create("Panel").AddComponent<RadioPanel>();
    // Builds a unit with a radio and a blue label, and returns pointers to components that their
    // objects own. Blue differs from the highlight, so the check can tell a restored colour from
    // one that was never changed back.
    const auto unitNamed = [](const char* name) {
        engine::GameObject& u = engine::GameObject::Create(name);
        u.AddComponent<UnitController>();
        RadioOperator& radio = u.AddComponent<RadioOperator>();
        engine::GameObject& label = engine::GameObject::Create("Label", &u);
        auto& text = label.AddComponent<engine::TextRenderer>();
        text.color = {0, 0, 1, 1};
        label.AddComponent<UnitLabel>();
        return std::pair<RadioOperator*, engine::TextRenderer*>{&radio, &text};
    };
    const auto [alpha, alphaText] = unitNamed("Alpha 1-1");
    const auto [charlie, charlieText] = unitNamed("Charlie 6");
    panel.selectedOperator = charlie;
    engine.Step();
    EXPECT_EQ(charlieText->color, engine::Color(1.0f, 0.78f, 0.1f, 1.0f));
    EXPECT_EQ(alphaText->color, engine::Color(0, 0, 1, 1));
    panel.selectedOperator = alpha;
    engine.Step();
    EXPECT_EQ(charlieText->color, engine::Color(0, 0, 1, 1)) << "its own colour back";
    EXPECT_EQ(alphaText->color, engine::Color(1.0f, 0.78f, 0.1f, 1.0f));
}

// Three units at one spot and one apart: the three labels stack one line apart beside the spot,
// and the fourth keeps its place; a label that moved goes back home once it is alone again.
TEST(UnitLabel, LabelsOfACloseClusterStackAndALabelWithRoomKeepsItsPlace) {
    engine::Engine engine;
    const auto unitAt = [](const char* name, engine::Vector3 at) {
        engine::GameObject& u = engine::GameObject::Create(name);
        u.transform().SetPosition(at);
        u.AddComponent<UnitController>();
        u.AddComponent<RadioOperator>().SetCallsign(name);
        engine::GameObject& label = engine::GameObject::Create("Label", &u);
        // The local z of 0 is the label's home, which the checks below read to tell whether it has
        // been moved.
        label.transform().SetLocalPosition({0.1f, 0.01f, 0.0f});
        auto& text = label.AddComponent<engine::TextRenderer>();
        // Also the height of one line: stacked labels must lie at least 0.085 apart in z.
        text.characterSize = 0.085f;
        label.AddComponent<UnitLabel>();
        return &text;
    };
    // The three units differ by only 0.01 in z, from 1.69 to 1.71, far less than a line, so their
    // labels would overlap at home.
    engine::TextRenderer* a = unitAt("Alpha 1-1", {2.3f, 0, 1.7f});
    engine::TextRenderer* b = unitAt("Charlie 6", {2.31f, 0, 1.71f});
    engine::TextRenderer* c = unitAt("Foxtrot 7", {2.29f, 0, 1.69f});
    engine::TextRenderer* far = unitAt("Echo 3", {0.5f, 0, 0.5f});
    engine.Step();
    std::vector<float> zs;
    for (const engine::TextRenderer* l : {a, b, c}) zs.push_back(l->transform().position().z);
    // Which label takes which place in the stack is left open; sorting lets the test check the
    // gaps alone, with a little room for rounding.
    std::sort(zs.begin(), zs.end());
    EXPECT_GE(zs[1] - zs[0], 0.085f - 1e-4f);
    EXPECT_GE(zs[2] - zs[1], 0.085f - 1e-4f);
    EXPECT_NEAR(far->transform().localPosition().z, 0.0f, 1e-5f) << "a label with room keeps its place";
    // The label's parent is the unit, so this moves two units away while the third stays. All
    // three are then more than one unit of length apart, and no label has a reason to stay
    // displaced.
    a->transform().parent()->SetPosition({3.5f, 0, 3.5f});
    b->transform().parent()->SetPosition({1.0f, 0, 3.5f});
    engine.Step();
    for (const engine::TextRenderer* l : {a, b, c})
        EXPECT_NEAR(l->transform().localPosition().z, 0.0f, 1e-5f) << l->text << " alone again, back home";
}

}  // namespace
}  // namespace game
