// The guerrilla module: when a check conceals, keeps or reveals the unit, its cadence, the
// designer hook, and a module missing its stats or its unit's body.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/units/combat_rig.h"
#include "units/guerilla_unit.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// A side-1 group hiding in forest and marsh, checking every 2 game seconds (one game second a
// frame).
struct Group {
    CombatRig rig;
    std::shared_ptr<GuerillaUnitStats> values = std::make_shared<GuerillaUnitStats>();
    UnitParts parts;
    GuerillaUnit* guerilla = nullptr;

    explicit Group(std::vector<std::string> terrains = {"Forest", "Marsh"}) {
        values->concealmentTerrains = std::move(terrains);
        std::tie(parts, guerilla) = rig.UnitWith<GuerillaUnit>("Guerillas", {1, 0, 1}, Fighter(1),
                                                               [this](GuerillaUnit& g) { g.stats = values; });
        rig.engine.Step();  // the first check, and the frame time of the ticks below
    }
    // One check now, on the given ground.
    void CheckOn(const std::string& terrain) {
        parts.unitBody->SetTerrainTagName(terrain);
        guerilla->countdown = 0.0f;
        guerilla->Tick();
    }
};

TEST(GuerillaUnit, AChecksConcealsOnlyOnItsTerrainOutOfCombatWhileEnabled) {
    struct Case {
        std::vector<std::string> terrains;
        const char* ground;
        bool enabled;
        CombatState combat;
        bool concealedBefore;
        bool concealedAfter;
    };
    const std::vector<std::string> hiding = {"Forest", "Marsh"};
    const Case cases[] = {
        {hiding, "Marsh", true, CombatState::None, false, true},
        {hiding, "Marsh", true, CombatState::FiredAt, false, false},  // in combat: unchanged
        {hiding, "Marsh", true, CombatState::Engaging, true, true},
        {hiding, "Forest", false, CombatState::None, false, false},  // disabled: unchanged
        {hiding, "Forest", false, CombatState::None, true, true},
        {hiding, "Open", true, CombatState::None, true, false},  // elsewhere: revealed
        {hiding, "Open", false, CombatState::FiredAt, true, false},
        {{}, "Forest", true, CombatState::None, true, false},  // an empty list never conceals
        {{"Swamp"}, "Forest", true, CombatState::None, false, false},  // a terrain the map lacks
        {{""}, "", true, CombatState::None, true, false},  // off the graph there is no terrain
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ground << ", enabled " << c.enabled << ", combat "
                                          << static_cast<int>(c.combat) << ", concealed " << c.concealedBefore);
        Group g(c.terrains);
        g.guerilla->enabled = c.enabled;
        g.parts.unit->SetCombatState(c.combat);
        g.parts.unit->SetConcealed(c.concealedBefore);
        g.CheckOn(c.ground);
        EXPECT_EQ(g.parts.unit->IsConcealed(), c.concealedAfter);
    }
}

TEST(GuerillaUnit, ChecksInTheFirstFrameAndThenEveryInterval) {
    Group g;
    EXPECT_TRUE(g.guerilla->enabled) << "enabledAtStart";
    g.parts.unitBody->SetTerrainTagName("Forest");
    g.parts.unit->SetConcealed(false);
    g.guerilla->Tick();  // one game second after the first check
    EXPECT_FALSE(g.parts.unit->IsConcealed());
    g.guerilla->Tick();  // two
    EXPECT_TRUE(g.parts.unit->IsConcealed());

    // The hook stops concealing at once, but the module still reveals.
    g.guerilla->Disable();
    EXPECT_FALSE(g.parts.unit->IsConcealed());
    g.CheckOn("Forest");
    EXPECT_FALSE(g.parts.unit->IsConcealed());
}

TEST(GuerillaUnit, WithoutStatsOrBodyTheCheckLogsOnceAndChangesNothing) {
    for (bool withStats : {false, true}) {
        SCOPED_TRACE(withStats ? "no body" : "no stats");
        Group g;
        if (withStats) {
            g.parts.unit->unitBody = nullptr;
        } else {
            g.guerilla->stats = nullptr;
        }
        g.parts.unit->SetConcealed(true);
        g.rig.log.Clear();
        g.guerilla->countdown = 0.0f;
        g.guerilla->Tick();
        g.guerilla->countdown = 0.0f;
        g.guerilla->Tick();
        EXPECT_TRUE(g.parts.unit->IsConcealed());
        int errors = 0;
        for (const auto& e : g.rig.log.entries()) errors += e.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(g.rig.log.Has(engine::LogLevel::Error, {"Guerillas", withStats ? "body" : "stats"}));
    }
}

}  // namespace
}  // namespace game
