/*
 * Drives a mine field by hand and checks who sets it off, what the roll decides and what is
 * reported. A call to Scan looks for a unit in range, sets the victim and disarms the field, and
 * RefreshFlag arms it again for another pass. The outcome is read from the unit's radio reports,
 * its member count and the captured log. With a ScriptedMineOutcome on the field's object, the
 * listeners on its two events take the place of the random outcome. Chances come from the settings
 * asset that the test and the field share, while rolls are fixed by ScriptedRandom where the
 * result depends on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/config_entity.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "tests/units/unit_rig.h"
#include "units/mine_field.h"
#include "units/mine_target.h"

namespace game {
namespace {

using engine::Vector3;
using testing::UnitParts;
using testing::UnitRig;

std::shared_ptr<ConfigEntity> Entry(float value) {
    auto e = std::make_shared<ConfigEntity>();
    e->defaultFloat = value;
    return e;
}

// Calls the field's frame step every frame, as the scene registry does.
class FieldTicker : public engine::Behaviour {
public:
    // The ticker sits on an object of its own, so it goes on calling while the field's object is
    // inactive. A field that does not scan then has refused inside TickIfActive.
    engine::Ref<MineField> field;

protected:
    void Update() override {
        if (field) field->TickIfActive();
    }
};

// A field of side 0 at (1, 0, 1), radius 150 map units (0.015 world units), normal speed always
// sets it off and each roll always hits unless a test says otherwise.
class Mines : public ::testing::Test {
protected:
    Mines() {
        // The registry has to be created in the constructor body, once the rig's engine exists,
        // and is published through the static instance that the destructor clears again.
        registry = &engine::GameObject::Create("Registry").AddComponent<SceneRegistry>();
        SceneRegistry::instance = registry;
        settings->radius = 150.0f;
        settings->hitPower = 1000.0f;
        settings->hitChance = Entry(1.0f);
        settings->triggerChanceSlow = Entry(0.2f);
        settings->triggerChanceNormal = Entry(0.5f);
        settings->triggerChanceFast = Entry(0.9f);
        fieldObject.transform().SetPosition({1, 0, 1});
        field.settings = settings;
        // Arms the field after the settings are assigned. Tests that change the settings mostly
        // call it again before the next scan.
        field.RefreshFlag();
    }
    ~Mines() override { SceneRegistry::instance = nullptr; }

    // A unit with a mine target and a collider; side 1 unless told.
    UnitParts Victim(const std::string& name, Vector3 at, int side = 1, bool target = true) {
        auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
        view->unitStats->side = side;
        view->unitStats->strength = 10;
        // The last argument leaves the unit unspawned, so the mine target and the collider are
        // already on the object when Spawn runs below.
        UnitParts p = rig.MakeUnit(name, at, view, false);
        if (target) p.object->AddComponent<MineTarget>();
        // With this small radius a unit at x 1.005 lies well inside the field's 0.015, while one
        // at 1.05 stays clearly outside.
        p.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
        p.unit->Spawn();
        return p;
    }

    // Declared first because the members below create game objects, which need the rig's engine.
    // Members are destroyed in reverse, so the rig also goes last.
    UnitRig rig;
    SceneRegistry* registry = nullptr;
    std::shared_ptr<MineStats> settings = std::make_shared<MineStats>();
    engine::GameObject& fieldObject = engine::GameObject::Create("Field");
    MineField& field = fieldObject.AddComponent<MineField>();
};

TEST_F(Mines, TheSideFilterAndTheTargetModuleDecideWhoSetsTheFieldOff) {
    const struct {
        const char* name;
        int side;
        bool sideFilter;
        bool target;
        bool triggers;
    } cases[] = {
        {"enemy", 1, true, true, true},
        {"own side under the filter", 0, true, true, false},
        {"own side without the filter", 0, false, true, true},
        {"no mine target module", 1, true, false, false},
    };
    for (const auto& c : cases) {
        settings->sideFilter = c.sideFilter;
        field.RefreshFlag();
        UnitParts p = Victim(c.name, {1.005f, 0, 1}, c.side, c.target);
        field.Scan();
        EXPECT_EQ(!field.armed, c.triggers) << c.name;
        // The second operand matters for the unit without a module: its target and the field's
        // victim are both null and would compare equal.
        EXPECT_EQ(field.victim.get() == p.unit->GetMineTarget() && p.unit->GetMineTarget(), c.triggers) << c.name;
        // Takes this unit out of the field, since the next case puts its own unit on the same
        // spot. Clearing the victim lets the next case be judged by its own scan.
        p.object->SetActive(false);
        field.victim = nullptr;
    }
}

TEST_F(Mines, OnlyTheFirstUnitOfTheQueryIsAffectedAndTheFieldGoesOffOnce) {
    UnitParts first = Victim("First", {1.004f, 0, 1});
    // Second stands as far from the centre as First, about 0.004 on the other side, so distance
    // does not separate them and a single one may be chosen.
    UnitParts second = Victim("Second", {0.996f, 0, 1});
    UnitParts far = Victim("Far", {1.05f, 0, 1});
    // The roll 0.1 lies below the normal speed chance of 0.5, so the mine is not avoided.
    engine::ScriptedRandom roll({0.1f});
    field.Scan();
    EXPECT_EQ(field.victim.get(), first.unit->GetMineTarget());
    EXPECT_FALSE(field.armed);
    EXPECT_EQ(first.radio->Count("mine hit"), 1);
    EXPECT_TRUE(second.radio->reports.empty());
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Info, {"Field", "First"}), 1) << "the trigger line names field and unit";

    // Disarmed: its frame step no longer scans.
    auto& ticker = engine::GameObject::Create("Ticker").AddComponent<FieldTicker>();
    ticker.field = &field;
    rig.engine.Step(30);
    EXPECT_TRUE(second.radio->reports.empty());
    EXPECT_TRUE(far.radio->reports.empty());
}

TEST_F(Mines, TheSpeedModeChanceAgainstTheRollScaledByAvoidance) {
    const struct {
        const char* name;
        SpeedMode mode;
        float roll;
        const char* report;
    } cases[] = {
        {"normal: 0.5 is not above 0.5", SpeedMode::Normal, 0.5f, "mine avoided"},
        {"normal: just below", SpeedMode::Normal, 0.49f, "mine hit"},
        {"slow", SpeedMode::Slow, 0.21f, "mine avoided"},
        {"slow below", SpeedMode::Slow, 0.19f, "mine hit"},
        {"fast", SpeedMode::Fast, 0.89f, "mine hit"},
    };
    for (const auto& c : cases) {
        UnitParts p = Victim(c.name, {1.005f, 0, 1});
        p.unitBody->SetSpeedMode(c.mode);
        field.RefreshFlag();
        engine::ScriptedRandom roll({c.roll});
        field.Scan();
        // Exact comparison is right here: the field keeps the roll as drawn, not a scaled value.
        EXPECT_EQ(field.lastRoll, c.roll) << c.name;
        EXPECT_EQ(p.radio->reports, std::vector<std::string>{c.report}) << c.name;
        p.object->SetActive(false);
    }
}

TEST_F(Mines, ThreeRollsSendOneReport) {
    // The one scripted value serves all three rolls of the scan. Each hit costs a member, so the
    // unit loses 3 of its 10, yet the radio gets a single report.
    settings->hitAttempts = 3;
    UnitParts hit = Victim("Hit", {1.005f, 0, 1});
    const int before = hit.unit->GetMembers();
    {
        engine::ScriptedRandom roll({0.1f});
        field.Scan();
    }
    EXPECT_EQ(hit.radio->reports, std::vector<std::string>{"mine hit"});
    EXPECT_EQ(hit.unit->GetMembers(), before - 3) << "three rolls, each a hit";
    hit.object->SetActive(false);

    // With no power the mine still goes off and the roll is not an avoidance, which gives the
    // third report text, "mine no hit".
    settings->hitPower = 0.0f;
    field.RefreshFlag();
    UnitParts spared = Victim("Spared", {1.005f, 0, 1});
    engine::ScriptedRandom roll({0.1f});
    field.Scan();
    EXPECT_EQ(spared.radio->reports, std::vector<std::string>{"mine no hit"});

    // Silence affects the report alone: the field is still disarmed.
    settings->silent = true;
    field.RefreshFlag();
    spared.object->SetActive(false);
    UnitParts quiet = Victim("Quiet", {1.005f, 0, 1});
    engine::ScriptedRandom again({0.1f});
    field.Scan();
    EXPECT_FALSE(field.armed);
    EXPECT_TRUE(quiet.radio->reports.empty()) << "silent";
}

TEST_F(Mines, ScansEveryIntervalOnlyWhileArmedAndActive) {
    settings->scanInterval = 5.0f;  // five frames in the rig
    auto& ticker = engine::GameObject::Create("Ticker").AddComponent<FieldTicker>();
    ticker.field = &field;
    fieldObject.SetActive(false);
    Victim("Walker", {1.005f, 0, 1});
    // Twenty frames would cover four intervals of five, so an active field would have found the
    // walker.
    rig.engine.Step(20);
    EXPECT_TRUE(field.armed) << "an inactive field does not scan";
    fieldObject.SetActive(true);
    // Starts the count from zero whatever the inactive frames left. Five frames bring the timer to
    // 5.0 and the scan follows in the sixth.
    field.scanTimer = 0.0f;
    rig.engine.Step(5);
    EXPECT_TRUE(field.armed) << "the timer reaches the interval first";
    rig.engine.Step();
    EXPECT_FALSE(field.armed);
}

class ScriptedMines : public Mines {
protected:
    ScriptedMines() {
        outcome = &fieldObject.AddComponent<ScriptedMineOutcome>();
        // The base fixture's constructor has already run, so the field's object exists and the
        // outcome joins the field on it.
        outcome->onDesignatedUnit.AddListener([this] { ++designated; });
        outcome->onOtherUnit.AddListener([this] { ++other; });
    }
    ScriptedMineOutcome* outcome = nullptr;
    int designated = 0;
    int other = 0;
};

TEST_F(ScriptedMines, TheDesignatedUnitDisarmsTheSharedFlagForEveryOutcome) {
    UnitParts chosen = Victim("Chosen", {1.005f, 0, 1});
    outcome->designatedUnit = chosen.unit;
    engine::GameObject& otherField = engine::GameObject::Create("Other field");
    auto& otherOutcome = otherField.AddComponent<ScriptedMineOutcome>();
    otherOutcome.armAtStart = true;
    // The start of the components applies armAtStart. The outcome under test did not ask for it,
    // but sees the same static flag.
    rig.engine.Step();
    ASSERT_TRUE(ScriptedMineOutcome::scriptArmed) << "armed at start by one of them";

    field.Scan();
    EXPECT_EQ(designated, 1);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(ScriptedMineOutcome::scriptArmed) << "one flag for all";
    EXPECT_TRUE(chosen.radio->reports.empty()) << "no random outcome";

    // Arms the field again but leaves the shared script flag off. These are two separate flags,
    // and both must be on for the designated outcome.
    field.RefreshFlag();
    field.Scan();
    EXPECT_EQ(designated, 1);
    EXPECT_EQ(other, 1) << "disarmed: even the designated unit gets the other outcome";
}

TEST_F(ScriptedMines, TheArmedFlagDoesNotOutliveItsOutcomes) {
    outcome->SetScriptArmed(true);
    // The flag is static and would survive the object. After this call the fixture's field,
    // fieldObject and outcome must no longer be used.
    engine::DestroyImmediate(fieldObject);
    EXPECT_FALSE(ScriptedMineOutcome::scriptArmed) << "the next mission starts disarmed";
}

TEST_F(Mines, MissingPartsAreLoggedNotFollowed) {
    engine::GameObject& bare = engine::GameObject::Create("Bare field");
    auto& noSettings = bare.AddComponent<MineField>();
    noSettings.RefreshFlag();
    noSettings.Scan();
    noSettings.TickIfActive();
    // Three calls on a field without settings give one error in total, so a field ticking every
    // frame does not flood the log.
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, {"Bare field", "settings"}), 1);

    engine::GameObject& loose = engine::GameObject::Create("Loose");
    auto& target = loose.AddComponent<MineTarget>();
    // This target sits on an object without a unit. Both calls log one error each and return.
    target.TakeMineHits(false, 1, 1.0f, 1.0f);
    target.ReportMineMiss(false);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, {"Loose"}), 2);
    // Trigger is called directly, with no scan before it to set the victim, and the error names
    // that.
    field.Trigger(target);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Error, {"victim"}));
}

}  // namespace
}  // namespace game
