/*
 * Checks the panel that shows one unit's callsign, state, morale, supply and targets. The panel
 * finds its unit among its parents, and while open it copies the unit's values into text lines at
 * a fixed interval. Some tests step frames to check that timing; others change the unit and call
 * Refresh directly, which writes the lines even when the panel is closed. Missing data gives
 * either a placeholder or an untouched line, depending on the field.
 */
#include "frontend/hud/unit_info_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/units/combat_rig.h"
#include "units/fuel_unit.h"
#include "units/stamina_unit.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

std::shared_ptr<TextObject> Name(const std::string& words) {
    auto t = std::make_shared<TextObject>();
    t->AddText(words);
    return t;
}

// Unit Alpha with its info panel on a child (closed), and two enemy units to point at: Bravo
// with a radio calling itself "Bravo 2", Charlie without a radio.
class UnitInfoPanelTest : public ::testing::Test {
protected:
    // The panel component sits on a holder below Alpha and its visible part on a separate child.
    // Closing switches off just that child, so the component stays active and can be opened again.
    UnitInfoPanelTest() {
        engine::GameObject& holder = engine::GameObject::Create("Info", alpha.object);
        root.transform().SetParent(&holder.transform());
        root.SetActive(false);
        panel = &holder.AddComponent<UnitInfoPanel>();
        panel->panelRoot = &root;
        panel->callsignText = &Text("Callsign");
        panel->stateText = &Text("State");
        panel->moraleText = &Text("Morale");
        panel->supplyText = &Text("Supply");
        panel->engagementTargetText = &Text("Engaging");
        panel->observedUnitsText = &Text("Observed");
        panel->fireTargetText = &Text("Firing at");
        panel->staminaIcon = &stamina;
        panel->fuelIcon = &fuel;
        panel->haltedName = Name("halted");
        panel->movingName = Name("moving");
        panel->combatStateNames = {Name("quiet"), Name("engaging"), Name("under fire"), Name("in combat")};
        panel->endStateNames = {Name("in play"), Name("broken"), Name("destroyed")};
        // The name lists are indexed by the numeric value of the unit's state, so their order has
        // to match the enums.
        panel->fireModeNames = {Name("free"), Name("hold")};
        panel->onHidden.AddListener([this] { ++hidden; });
        bravo.radio->callsignOverride = "Bravo 2";
        charlie.unit->radio = nullptr;
        // One frame lets the panel start up and find its unit before a test looks at it.
        rig.engine.Step();
    }
    engine::ui::Text& Text(const char* name) {
        return engine::GameObject::Create(name, &root).AddComponent<engine::ui::Text>();
    }
    const std::string& Shown(const engine::Ref<engine::ui::Text>& t) const { return t->text; }

    // Has to be declared first: the units below are built through it, and the engine it holds must
    // exist before the objects are created.
    CombatRig rig;
    UnitParts alpha = rig.Unit("Alpha", {1, 0, 1}, Fighter(0));
    UnitParts bravo = rig.Unit("Bravo", {2, 0, 1}, Fighter(1));
    UnitParts charlie = rig.Unit("Charlie", {2, 0, 2}, Fighter(1));
    engine::GameObject& root = engine::GameObject::Create("Panel");
    engine::GameObject& stamina = engine::GameObject::Create("Stamina icon");
    engine::GameObject& fuel = engine::GameObject::Create("Fuel icon");
    UnitInfoPanel* panel = nullptr;
    int hidden = 0;
};

TEST_F(UnitInfoPanelTest, RefreshesTheFrameAfterOpeningThenEveryHalfSecondAndNeverWhileClosed) {
    EXPECT_EQ(panel->unit.get(), alpha.unit) << "the unit is found on a parent";
    alpha.unit->morale = 0.25f;
    // 40 frames exceed the interval of 30, so an open panel would have refreshed by now.
    rig.engine.Step(40);
    EXPECT_EQ(Shown(panel->moraleText), "") << "closed";

    // Opening in the middle of an interval shows that the first refresh comes on the next frame
    // and does not wait for the interval to run out.
    rig.engine.Step(7);  // part-way through an interval
    panel->Show();
    rig.engine.Step();
    // 0.25 is exact in binary, so this is a true tie and is rounded away from zero. Rounding ties
    // to even would give 0.2.
    EXPECT_EQ(Shown(panel->moraleText), "0.3");  // one decimal
    EXPECT_EQ(Shown(panel->callsignText), "Alpha");

    alpha.unit->morale = 0.5f;
    // One frame short of the half second, so the old value must still stand; the 3 frames after it
    // pass the limit with a little slack.
    rig.engine.Step(29);
    EXPECT_EQ(Shown(panel->moraleText), "0.3");
    rig.engine.Step(3);
    EXPECT_EQ(Shown(panel->moraleText), "0.5");

    panel->Hide();
    alpha.unit->morale = 0.75f;
    rig.engine.Step(90);
    // Closing does not blank the lines: the last value written stays until the next refresh.
    EXPECT_EQ(Shown(panel->moraleText), "0.5");
    // On a closed panel Toggle opens it, with the same refresh on the next frame as Show.
    panel->Toggle();
    rig.engine.Step();
    EXPECT_EQ(Shown(panel->moraleText), "0.8");
}

TEST_F(UnitInfoPanelTest, NameTablesGiveThePlaceholderOutOfRange) {
    using Fn = std::function<std::string(int)>;
    struct Case {
        Fn fn;
        int value;
        std::string name;
    };
    const UnitInfoPanel& p = *panel;
    // The getters take plain integers, so values that no enum member has, such as -1 or one past
    // the last name, can be tried as well.
    const Fn moving = [&](int v) { return p.GetMovingText(v); };
    const Fn combat = [&](int v) { return p.GetCombatStateText(v); };
    const Fn end = [&](int v) { return p.GetEndStateText(v); };
    const Fn mode = [&](int v) { return p.GetModeText(v); };
    const std::string none = UnitInfoPanel::kPlaceholder;
    for (const Case& c : {Case{moving, 0, "halted"}, Case{moving, 1, "moving"}, Case{moving, 2, none},
                          Case{combat, 0, "quiet"}, Case{combat, 3, "in combat"}, Case{combat, 4, none},
                          Case{combat, -1, none}, Case{end, 2, "destroyed"}, Case{end, 3, none},
                          Case{mode, 1, "hold"}, Case{mode, 2, none}}) {
        EXPECT_EQ(c.fn(c.value), c.name) << c.value;
    }

    // These pick index 1 of the moving names, index 3 of the combat names and index 1 of the end
    // names, joined in that order.
    alpha.unit->moving = MoveState::Moving;
    alpha.unit->combatState = CombatState::EngagingAndFiredAt;
    alpha.unit->endState = EndState::Broken;
    panel->Show();
    panel->Refresh();
    EXPECT_EQ(Shown(panel->stateText), std::string("moving") + UnitInfoPanel::kStateSeparator + "in combat" +
                                           UnitInfoPanel::kStateSeparator + "broken");
}

TEST_F(UnitInfoPanelTest, SupplyShowsFuelOverStaminaAndNeitherLeavesTheLine) {
    StaminaUnit& legs = engine::GameObject::Create("Legs").AddComponent<StaminaUnit>();
    legs.stamina = 0.4f;
    FuelUnit& tank = engine::GameObject::Create("Tank").AddComponent<FuelUnit>();
    tank.fuel = 0.6f;
    struct Case {
        bool hasStamina, hasFuel;
        std::string text;
        bool staminaIcon, fuelIcon;
    };
    // Fuel wins when a unit has both, giving 0.6 and the fuel icon alone. With neither, nothing is
    // written: the text stays "before" and both icons keep the state they had.
    for (const Case& c : {Case{true, false, "0.4", true, false}, Case{false, true, "0.6", false, true},
                          Case{true, true, "0.6", false, true}, Case{false, false, "before", true, true}}) {
        alpha.unit->stamina = c.hasStamina ? &legs : nullptr;
        alpha.unit->fuel = c.hasFuel ? &tank : nullptr;
        // The text and both icons are reset for each case, so that a line left alone can be told
        // from one written with the result of the case before.
        panel->supplyText->text = "before";
        stamina.SetActive(true);
        fuel.SetActive(true);
        // The panel was never opened here; a direct Refresh does not ask whether it is.
        panel->Refresh();
        EXPECT_EQ(Shown(panel->supplyText), c.text) << c.hasStamina << c.hasFuel;
        EXPECT_EQ(stamina.activeSelf(), c.staminaIcon) << c.hasStamina << c.hasFuel;
        EXPECT_EQ(fuel.activeSelf(), c.fuelIcon) << c.hasStamina << c.hasFuel;
    }
    // Without the stamina icon the supply line is not written at all.
    panel->staminaIcon = nullptr;
    panel->Refresh();
    EXPECT_EQ(Shown(panel->supplyText), "before");
}

TEST_F(UnitInfoPanelTest, TargetsAreNamedByCallsignOrObjectNameAndOnlyForAUnitWithARadio) {
    UnitController& u = *alpha.unit;
    u.engagementTarget = bravo.unit;
    u.fireTarget = charlie.unit;
    // Just the first unit in the list is named, and a suffix stands for the rest. Charlie comes
    // first and has no radio, so its object name is used instead of a callsign.
    u.observedUnits = {charlie.unit, bravo.unit, bravo.unit};
    panel->Refresh();
    EXPECT_EQ(Shown(panel->engagementTargetText), "Bravo 2");
    EXPECT_EQ(Shown(panel->fireTargetText), "Charlie");
    EXPECT_EQ(Shown(panel->observedUnitsText), std::string("Charlie") + UnitInfoPanel::kSeveralSuffix);

    u.engagementTarget = nullptr;
    // A single observed unit is named without the suffix.
    u.observedUnits = {bravo.unit};
    panel->Refresh();
    EXPECT_EQ(Shown(panel->engagementTargetText), UnitInfoPanel::kPlaceholder);
    EXPECT_EQ(Shown(panel->observedUnitsText), "Bravo 2");
    u.observedUnits.clear();
    panel->Refresh();
    EXPECT_EQ(Shown(panel->observedUnitsText), UnitInfoPanel::kPlaceholder);

    // A unit without a radio: no target is named and the callsign line says it takes no orders.
    u.fireTarget = bravo.unit;
    // It is the radio of the panel's own unit that matters here: Bravo still has a radio and a
    // callsign, but is no longer named as the fire target.
    u.radio = nullptr;
    // A marker that must be overwritten: without a radio the line shows the object name with the
    // suffix and does not keep its old text.
    panel->callsignText->text = "kept";
    panel->Refresh();
    EXPECT_EQ(Shown(panel->fireTargetText), UnitInfoPanel::kPlaceholder);
    EXPECT_EQ(Shown(panel->callsignText), u.gameObject().name() + UnitInfoPanel::kNoRadioSuffix);
}

TEST_F(UnitInfoPanelTest, HidingRaisesItsEventOnlyWhenOpenAndAPanelWithoutAUnitStaysBlank) {
    // The panel starts closed, so this call changes nothing and raises no event; of the two calls
    // after Show, the first alone counts.
    panel->Hide();
    EXPECT_EQ(hidden, 0);
    panel->Show();
    panel->Hide();
    panel->Hide();
    EXPECT_EQ(hidden, 1);

    // This holder has no unit above it. Its root is never switched off, so the panel counts as
    // open, and the 60 frames cover two intervals in which a refresh falls due without a unit to
    // read.
    engine::GameObject& loose = engine::GameObject::Create("Loose panel");
    engine::GameObject& looseRoot = engine::GameObject::Create("Loose root", &loose);
    auto& orphan = loose.AddComponent<UnitInfoPanel>();
    orphan.panelRoot = &looseRoot;
    orphan.moraleText = &engine::GameObject::Create("Loose morale", &looseRoot).AddComponent<engine::ui::Text>();
    rig.engine.Step(60);
    EXPECT_FALSE(orphan.unit);
    EXPECT_EQ(orphan.moraleText->text, "");
}

}  // namespace
}  // namespace game
