// Engagement and fire of units: the engagement gates and ammunition, being fired at, the hit roll
// and hits, opening fire, falling back and the fire effect.
#include <gtest/gtest.h>

#include "mission/mission_manager.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "units/ai_unit.h"
#include "platform/physics/collider.h"
#include "tests/units/combat_rig.h"
#include "tests/units/unit_rig.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using engine::Vector3;
using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// An AI module that records who fired on its unit and refuses one target.
class RecordingAi : public AiUnit {
public:
    // While this is null no target is refused.
    UnitController* refused = nullptr;
    std::vector<UnitController*> attackers;
    bool IsValidTarget(UnitController& target) const override { return &target != refused; }
    // Appends on each call without looking for repeats, so a hook that is raised twice for one
    // attacker shows up as a second entry.
    void OnAttackedBy(UnitController& attacker) override { attackers.push_back(&attacker); }
};

// The first case is the baseline in which the unit fires. Each later case changes one condition,
// so a failure names the gate that broke.
TEST(Engagement, Gates) {
    struct Case {
        const char* name;
        // The setup runs after both units are spawned and the contact is added, so it can edit
        // live state such as contacts[0], which is the target.
        void (*setup)(UnitParts& self, UnitParts& target);
        bool engages;
    };
    const Case cases[] = {
        {"opposed confirmed within fire range", [](UnitParts&, UnitParts&) {}, true},
        {"no firepower", [](UnitParts& s, UnitParts&) { s.unit->firepower = 0; }, false},
        {"mode value 1", [](UnitParts& s, UnitParts&) { s.unit->SetModeValue(1); }, false},
        {"side 1 with ammunition at exactly one use",
         [](UnitParts& s, UnitParts&) { s.unit->ammunition = s.unit->GetStats()->GetAmmunitionPerEngagement(); }, false},
        {"unconfirmed contact", [](UnitParts& s, UnitParts&) { s.unit->contacts[0].confirmed = Confirmation::Unconfirmed; }, false},
        {"target out of play", [](UnitParts&, UnitParts& t) { t.unit->SetOutOfPlay(true); }, false},
        {"target beyond fire range", [](UnitParts&, UnitParts& t) { t.unit->SetPosition(1.15f, 0, 1); }, false},
        {"target of the same side", [](UnitParts&, UnitParts& t) { t.unit->GetStats()->unitStats->side = 1; }, false},
        {"target of a neutral side", [](UnitParts&, UnitParts& t) { t.unit->GetStats()->unitStats->side = 2; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        // The two stand 0.05 apart, inside the fire range of 0.1. The case beyond fire range moves
        // the target to a distance of 0.15.
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
        UnitParts target = rig.Unit("Target", {1.05f, 0, 1}, Fighter(0));
        // Contacts are entered by hand, which keeps detection out of the test and fixes their
        // order and confirmation.
        self.unit->AddContact(*target.unit, Confirmation::Confirmed);
        // Concealment is switched on first so that firing has something to reveal. A unit that is
        // stopped by a gate must keep it.
        self.unit->SetConcealed(true);
        c.setup(self, target);
        engine::ScriptedRandom r({1.0f});  // the target's roll misses
        self.unit->Engage();
        EXPECT_EQ(self.unit->GetEngagementTarget() == target.unit, c.engages);
        EXPECT_EQ(self.unit->IsConcealed(), !c.engages) << "firing reveals the unit, holding fire does not";
        EXPECT_EQ(target.unit->HasObservedUnits(), c.engages);
        EXPECT_EQ(self.unit->GetCombatState(), c.engages ? CombatState::Engaging : CombatState::None);
        EXPECT_EQ(self.radio->Count("engaging Target"), c.engages ? 1 : 0);
    }
}

TEST(Engagement, ModeValueOneHoldsFireButStillReactsToFire) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts enemy = rig.Unit("Enemy", {1.05f, 0, 1}, Fighter(0));
    // Mode value 1 stops the unit's own fire only. Being fired at still adds the attacker, sends a
    // report, halts the unit and changes its combat state.
    self.unit->SetModeValue(1);
    self.unit->SetMoving(MoveState::Moving);
    self.unit->AddContact(*enemy.unit, Confirmation::Confirmed);
    enemy.unit->AddContact(*self.unit, Confirmation::Confirmed);
    engine::ScriptedRandom r({1.0f});  // the roll on Self misses
    self.unit->Engage();
    enemy.unit->Engage();
    // Self engages a second time after it has been fired at, to show that the enemy's fire doesn't
    // lift the hold. One scripted draw is enough because Enemy is the only one to shoot.
    self.unit->Engage();
    EXPECT_EQ(self.unit->GetEngagementTarget(), nullptr);
    EXPECT_FALSE(enemy.unit->HasObservedUnits());
    EXPECT_EQ(self.unit->GetObservedUnits().size(), 1u);
    EXPECT_EQ(self.radio->Count("under fire Enemy"), 1);
    EXPECT_EQ(self.unit->GetMoving(), MoveState::Stopped) << "halts under fire";
    EXPECT_EQ(self.unit->GetCombatState(), CombatState::FiredAt) << "fired at, not engaging";
}

TEST(Engagement, ACarriedUnitNeitherDetectsNorEngagesNorIsEngaged) {
    CombatRig rig;
    // Built by hand and not with rig.Unit, because the collider and the Transportable module have
    // to be on the object before Spawn. ComputeRanges is then called here too.
    UnitParts carried = rig.MakeUnit("Carried", {1, 0, 1}, Fighter(0), false);
    carried.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
    auto& t = carried.object->AddComponent<Transportable>();
    carried.unit->Spawn();
    carried.unit->ComputeRanges();
    UnitParts enemy = rig.Unit("Enemy", {1.05f, 0, 1}, Fighter(1));
    // Sets the flag alone, with no transporter, so the result depends on nothing but being
    // carried.
    t.carried = true;
    carried.unit->DetectContacts();
    EXPECT_TRUE(carried.unit->GetContacts().empty());
    // Detection found nothing, so a contact is forced in. Without it Engage would have no target
    // anyway and its own check on carried units would go untested.
    carried.unit->AddContact(*enemy.unit, Confirmation::Confirmed);
    carried.unit->Engage();
    EXPECT_EQ(carried.unit->GetEngagementTarget(), nullptr);
    // The opposite direction: a free unit with a confirmed contact on the carried one must not
    // pick it either.
    enemy.unit->AddContact(*carried.unit, Confirmation::Confirmed);
    enemy.unit->Engage();
    EXPECT_EQ(enemy.unit->GetEngagementTarget(), nullptr);
}

TEST(Engagement, UseOfAmmunitionAndTheUnlimitedSide0Unit) {
    CombatRig rig;
    auto view = Fighter(0);
    view->unitStats->unlimitedAmmunition = true;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    UnitParts target = rig.Unit("Target", {1.05f, 0, 1}, Fighter(1));
    // Exactly one use is the amount at which a limited unit holds fire. This unit fires regardless
    // and its ammunition stays the same.
    self.unit->ammunition = view->GetAmmunitionPerEngagement();
    self.unit->AddContact(*target.unit, Confirmation::Confirmed);
    // Two draws are scripted, one for each side's shot; both are 1.0, the highest draw, so neither
    // shot hits.
    engine::ScriptedRandom r({1.0f, 1.0f});
    self.unit->Engage();
    EXPECT_EQ(self.unit->GetEngagementTarget(), target.unit);
    EXPECT_FLOAT_EQ(self.unit->GetAmmo(), view->GetAmmunitionPerEngagement());

    target.unit->AddContact(*self.unit, Confirmation::Confirmed);
    // One engagement costs 0.01, which takes 0.5 to 0.49 and is passed to the radio as one change.
    target.unit->ammunition = 0.5f;
    target.unit->Engage();
    EXPECT_FLOAT_EQ(target.unit->GetAmmo(), 0.49f);
    ASSERT_EQ(target.radio->ammoChanges.size(), 1u);
    EXPECT_EQ(target.unit->GetCombatState(), CombatState::EngagingAndFiredAt) << "engaging and fired at";
}

TEST(Engagement, TakesTheFirstMatchingContactThatTheAiAccepts) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts friendly = rig.Unit("Friend", {1.02f, 0, 1}, Fighter(1));
    UnitParts first = rig.Unit("First", {1.05f, 0, 1}, Fighter(0));
    // Second is only 0.03 away and First 0.05, so a choice by distance would pick Second. Engage
    // goes by the order of the contacts and skips Friend, who is on the same side.
    UnitParts second = rig.Unit("Second", {1.03f, 0, 1}, Fighter(0));
    self.unit->AddContact(*friendly.unit, Confirmation::Confirmed);
    self.unit->AddContact(*first.unit, Confirmation::Confirmed);
    self.unit->AddContact(*second.unit, Confirmation::Confirmed);  // nearer, but later in the contacts
    {
        // The script lives in its own block so that it has ended before the next one is set up
        // below.
        engine::ScriptedRandom r({1.0f});
        self.unit->Engage();
        EXPECT_EQ(self.unit->GetEngagementTarget(), first.unit);
        EXPECT_EQ(self.radio->Count("engaging First"), 1);
        EXPECT_EQ(self.radio->Count("engaging Second"), 0);
    }
    // A fresh choice with an AI module that refuses the first candidate.
    auto& ai = self.object->AddComponent<RecordingAi>();
    ai.refused = first.unit;
    // The module is added after the unit was spawned, so the unit's pointer to it is set by hand.
    self.unit->ai = &ai;
    // Clears the earlier choice so that Engage has to search the contacts again and ask the AI
    // module about them.
    self.unit->engagementTarget = nullptr;
    engine::ScriptedRandom r({1.0f});
    self.unit->Engage();
    EXPECT_EQ(self.unit->GetEngagementTarget(), second.unit);
    EXPECT_FALSE(first.unit->GetObservedUnits().size() > 1u) << "the refused target is not fired at again";
}

TEST(Engagement, AmmunitionSettings) {
    struct Case {
        const char* name;
        bool ignores, custom, factorEnabled;
        float start, left;  // ammunition before and after one engagement (per engagement 0.01)
        bool engages;
    };
    // The cost is 0.01 times the factors that are switched on: 0.01 x 0.35 = 0.0035, 0.01 x 2 =
    // 0.02, and with both 0.01 x 0.35 x 2 = 0.007. When ammunition is ignored it still goes down,
    // but stops at 0 instead of going to -0.005.
    const Case cases[] = {
        {"plain use", false, false, false, 0.5f, 0.49f, true},
        {"custom use factor 0.35", false, true, false, 0.5f, 0.5f - 0.0035f, true},
        {"ammunition factor 2", false, false, true, 0.5f, 0.48f, true},
        {"both factors", false, true, true, 0.5f, 0.5f - 0.007f, true},
        {"at one use, ammunition ignored: fires and clamps at 0", true, false, false, 0.01f, 0.0f, true},
        {"below one use, ammunition ignored", true, false, false, 0.005f, 0.0f, true},
        {"at one use, not ignored: holds fire", false, false, false, 0.01f, 0.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(1);
        view->unitStats->ignoresAmmunition = c.ignores;
        view->unitStats->ammunitionFactorEnabled = c.factorEnabled;
        // The factor is 2 in each case, also where it is disabled, so the plain cases prove that
        // the flag and not the value decides.
        view->unitStats->ammunitionFactor = 2.0f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        UnitParts target = rig.Unit("Target", {1.05f, 0, 1}, Fighter(0));
        self.unit->useCustomAmmoUse = c.custom;
        self.unit->ammunition = c.start;
        self.unit->AddContact(*target.unit, Confirmation::Confirmed);
        engine::ScriptedRandom r({1.0f});
        self.unit->Engage();
        EXPECT_EQ(self.unit->GetEngagementTarget() == target.unit, c.engages);
        // Holding fire must cost nothing, so the last case expects the starting amount unchanged.
        EXPECT_NEAR(self.unit->GetAmmo(), c.left, 1e-6f);
    }
}

TEST(Engagement, AddAmmoScalesByTheFactorClampsAndSparesAnUnlimitedUnit) {
    struct Case {
        const char* name;
        int side;
        bool unlimited, factorEnabled;
        float delta, after;  // from 0.5, maximum 1, factor 2 when enabled
        bool reported;       // the "ammunition now" line after a change
    };
    // The factor scales gains and losses before the clamp: 0.5 + 0.2 x 2 = 0.9 and 0.5 - 0.1 x 2 =
    // 0.3. Without it 0.5 + 0.8 = 1.3 is cut to 1, and 0.5 - 0.8 to 0.
    const Case cases[] = {
        {"plain", 1, false, false, 0.2f, 0.7f, true},
        {"scaled by the factor", 1, false, true, 0.2f, 0.9f, true},
        {"scaled loss", 1, false, true, -0.1f, 0.3f, true},
        {"clamped at the maximum", 1, false, false, 0.8f, 1.0f, true},
        {"clamped at 0", 1, false, false, -0.8f, 0.0f, true},
        {"side 0 unlimited loses nothing", 0, true, false, -0.2f, 0.5f, false},
        {"unlimited is for side 0 only", 1, true, false, -0.2f, 0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(c.side);
        view->unitStats->unlimitedAmmunition = c.unlimited;
        view->unitStats->ammunitionFactorEnabled = c.factorEnabled;
        view->unitStats->ammunitionFactor = 2.0f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        self.unit->ammunition = 0.5f;
        // The line counted below is written with this switch on. The capture starts after the
        // setup, so it sees what AddAmmo logs and nothing earlier.
        self.unit->logDetails = true;
        engine::LogCapture log;
        self.unit->AddAmmo(c.delta);
        EXPECT_NEAR(self.unit->GetAmmo(), c.after, 1e-6f);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, {"ammunition now"}), c.reported ? 1 : 0);
    }
}

TEST(Engagement, AmmunitionRunningOutFiresTheEventOnce) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    auto& trigger = self.object->AddComponent<UnitEventTrigger>();
    // The trigger was added after spawning, so the unit has to be told about it.
    self.unit->eventTrigger = &trigger;
    int out = 0;
    trigger.onAmmoOut.AddListener([&] { ++out; });
    self.unit->SetAmmo(0.0f);
    // Setting 0 again is no new change, and listeners must not hear of the same shortage twice.
    self.unit->SetAmmo(0.0f);
    EXPECT_EQ(out, 1);
    self.unit->AddAmmo(0.25f);
    EXPECT_FLOAT_EQ(self.unit->GetAmmo(), 0.25f);
}

TEST(TakeFire, AddsTheAttackerOnceWithOneContactAndOneReport) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    // The attacker is 0.5 away, five times the fire range. TakeFire doesn't judge distance:
    // choosing a reachable target is up to Engage.
    UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(1));
    self.unit->SetMoving(MoveState::Moving);
    self.unit->SetConcealed(true);
    engine::ScriptedRandom r({1.0f, 1.0f});
    // Strength times hit chance is 0.01, far below the draw of 1.0, so both shots miss. The
    // reaction to being fired at happens all the same.
    self.unit->TakeFire(attacker.unit, 0.1f, 0.1f);
    self.unit->TakeFire(attacker.unit, 0.1f, 0.1f);
    EXPECT_EQ(self.unit->GetObservedUnits().size(), 1u);
    ASSERT_EQ(self.unit->GetContacts().size(), 1u);
    EXPECT_EQ(self.unit->GetContacts()[0].confirmed, Confirmation::Confirmed);
    EXPECT_EQ(self.radio->Count("under fire Attacker"), 1);
    EXPECT_EQ(self.unit->GetMoving(), MoveState::Stopped) << "halts under fire";
    EXPECT_FALSE(self.unit->IsConcealed());

    auto quiet = Fighter(1);
    // Such an attacker is still added to the units that fired, which grows to 2, but the contacts
    // stay at 1.
    quiet->unitStats->nonCombatant = true;
    UnitParts medic = rig.Unit("Medic", {1.5f, 0, 1.1f}, quiet);
    engine::ScriptedRandom r2({1.0f});
    self.unit->TakeFire(medic.unit, 0.1f, 0.1f);
    EXPECT_EQ(self.unit->GetObservedUnits().size(), 2u);
    EXPECT_EQ(self.unit->GetContacts().size(), 1u) << "a non-combatant attacker is not recorded as a contact";
}

TEST(RollHit, BoundariesOfTheRandomNumber) {
    struct Case {
        float strength, hitChance, r;
        bool hits;
    };
    // Protection 1: a hit needs strength x hitChance > r, r in [0.1, 1].
    const Case cases[] = {
        {1.01f, 1.0f, 1.0f, true},   // above protection always hits
        {1.0f, 1.0f, 1.0f, false},   // equal to r x protection does not hit
        {0.5f, 0.2f, 0.1f, false},   // a tenth of protection never hits
        {0.5f, 0.21f, 0.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.strength << " x " << c.hitChance << " against " << c.r);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
        // The three values are used in this order. A kill roll of 0.9 is above the kill chance of
        // 0.3, so a hit is a wound and takes the fit members from 4 to 3. A miss uses only the
        // first value.
        engine::ScriptedRandom r({c.r, 0.9f, 0.5f});  // roll, kill roll (a wound), wound condition
        // A null attacker is allowed here: the hit is rolled and applied with nobody to credit for
        // it.
        EXPECT_EQ(self.unit->RollHit(nullptr, false, c.strength, c.hitChance), c.hits);
        EXPECT_EQ(self.unit->GetMembers(), c.hits ? 3 : 4);
    }
}

TEST(RollHit, TheDrawSpansATenthToOne) {
    // The seeded generator, not a script: an immune unit still reports the hits it would take,
    // and draws nothing more for them.
    struct Case {
        float product;  // strength x hit chance against protection 1
        int minHits, maxHits;
    };
    // With draws spread evenly over 0.1 to 1, the share of hits is (product - 0.1) / 0.9. For 0.55
    // that is 0.5, about 500 of 1000; for 0.95 it is 0.944, about 944. The limits leave room
    // around these for chance.
    const Case cases[] = {
        {0.1f, 0, 0},        // a draw never below a tenth: never a hit
        {0.55f, 420, 580},   // half the draws
        {0.95f, 880, 985},   // some draws above 0.95 still miss
        {1.0f, 1000, 1000},  // at 1 only a draw of exactly 1 misses
    };
    // The generator is shared by the whole program, so its state is put back after the loop and
    // later tests draw the numbers they would have drawn without this one.
    const engine::Random::State saved = engine::Random::state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
        self.unit->immune = true;
        // Seeding comes after the units are built, so draws made during setup can't shift the
        // sequence, and each case starts from the same numbers.
        engine::Random::InitState(13);
        int hits = 0;
        for (int i = 0; i < 1000; ++i) hits += self.unit->RollHit(nullptr, false, c.product, 1.0f) ? 1 : 0;
        EXPECT_GE(hits, c.minHits);
        EXPECT_LE(hits, c.maxHits);
        EXPECT_EQ(self.unit->GetMembers(), 4);
    }
    engine::Random::state(saved);
}

TEST(TakeFire, WithoutAValueTheAttackersFirepowerAndAccuracyApply) {
    struct Case {
        const char* name;
        float strength, hitChance;  // as passed; the attacker has firepower 0.6, accuracy 0.5
        float used;                 // strength x hit chance rolled against protection 1
        float strengthUsed;         // the attacker's last hit strength
    };
    // The values passed in are replaced when they are 0. In the third case the given chance of 0.9
    // is dropped along with the missing strength: 0.6 x 0.5 = 0.3 is rolled and not 0.6 x 0.9 =
    // 0.54.
    const Case cases[] = {
        {"neither: firepower x accuracy", 0.0f, 0.0f, 0.3f, 0.6f},
        {"no hit chance: the given strength x accuracy", 0.8f, 0.0f, 0.4f, 0.8f},
        {"no strength: firepower, and accuracy over the given chance", 0.0f, 0.9f, 0.3f, 0.6f},
        {"both given", 0.8f, 0.9f, 0.72f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Draws just below and just above the expected product pin it down: for 0.3 a draw of 0.29
        // has to hit and one of 0.31 has to miss. A wrong strength or chance would fail one of the
        // two.
        for (const float off : {-0.01f, 0.01f}) {
            CombatRig rig;
            UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
            UnitParts attacker = rig.Unit("Attacker", {1.05f, 0, 1}, Fighter(1));
            // An immune unit still reports the hit but draws no kill or wound roll, so a script
            // with one value is enough.
            self.unit->immune = true;
            attacker.unit->firepower = 0.6f;
            engine::ScriptedRandom r({c.used + off});
            EXPECT_EQ(self.unit->TakeFire(attacker.unit, c.strength, c.hitChance), off < 0) << "draw " << c.used + off;
            EXPECT_FLOAT_EQ(attacker.unit->GetLastHitStrength(), c.strengthUsed);
        }
    }
}

TEST(TakeFire, HaltsUnlessItMovesUnderFireOrHasOpenedFireOrFallsBack) {
    struct Case {
        const char* name;
        bool movesUnderFire;
        Stance stance;
        bool halts;
    };
    const Case cases[] = {
        {"normal stance", false, Stance::Normal, true},
        {"moves under fire", true, Stance::Normal, false},
        {"opening fire", false, Stance::OpenFire, false},
        {"falling back", false, Stance::FallBack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(0);
        view->unitStats->movesUnderFire = c.movesUnderFire;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(1));
        self.unit->SetMoving(MoveState::Moving);
        // The stance is written directly, without an order to open fire or fall back, so no target
        // or destination plays a part in whether the unit halts.
        self.unit->stance = c.stance;
        engine::ScriptedRandom r({1.0f});
        self.unit->TakeFire(attacker.unit, 0.1f, 0.1f);
        EXPECT_EQ(self.unit->GetMoving(), c.halts ? MoveState::Stopped : MoveState::Moving);
    }
}

TEST(TakeFire, TheFirstShotOfEachAttackerRaisesTheSameSideEventAndTheAiHookOnce) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts friendly = rig.Unit("Friend", {1.5f, 0, 1}, Fighter(0));
    UnitParts enemy = rig.Unit("Enemy", {1.5f, 0, 1.1f}, Fighter(1));
    auto& trigger = self.object->AddComponent<UnitEventTrigger>();
    self.unit->eventTrigger = &trigger;
    auto& ai = self.object->AddComponent<RecordingAi>();
    // Both the trigger and the AI module are attached after spawning and linked by hand.
    self.unit->ai = &ai;
    int sameSide = 0;
    trigger.onFiredAtBySameSide.AddListener([&] { ++sameSide; });
    // One draw for each of the four shots, each of them a miss.
    engine::ScriptedRandom r({1.0f, 1.0f, 1.0f, 1.0f});
    self.unit->TakeFire(enemy.unit, 0.1f, 0.1f);
    EXPECT_EQ(sameSide, 0);
    // The same-side event depends on who fires, so the enemy's shot before this one leaves the
    // count at 0. The friend's second shot leaves it at 1, because the friend is already known as
    // an attacker.
    self.unit->TakeFire(friendly.unit, 0.1f, 0.1f);
    self.unit->TakeFire(friendly.unit, 0.1f, 0.1f);
    self.unit->TakeFire(enemy.unit, 0.1f, 0.1f);
    EXPECT_EQ(sameSide, 1);
    // The hook hears of both sides, in the order of their first shots and without repeats.
    EXPECT_EQ(ai.attackers, (std::vector<UnitController*>{enemy.unit, friendly.unit}));
}

TEST(Hit, DamageSumsAndTheKillWoundSplit) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(0));
    // Kill roll 0.3 (at the kill chance: a kill), then 0.31 (a wound, one condition draw).
    engine::ScriptedRandom r({0.3f, 0.31f, 0.8f});
    self.unit->Hit(attacker.unit, true);
    EXPECT_EQ(self.unit->GetKilledCount(), 1);
    EXPECT_EQ(self.radio->Count("killed"), 1);
    self.unit->Hit(attacker.unit, true);
    EXPECT_EQ(self.unit->GetWoundedCount(), 1);
    EXPECT_EQ(self.radio->Count("wounded"), 1);
    EXPECT_EQ(self.unit->GetMembers(), 2);
    // Each hit counts 1 / the members at the moment of the hit.
    EXPECT_FLOAT_EQ(self.unit->damageTaken, 1.0f / 4 + 1.0f / 3);
    EXPECT_FLOAT_EQ(attacker.unit->damageDealt, 1.0f / 4 + 1.0f / 3);

    // Immunity is switched on late, on a unit that has already taken losses, to show that it acts
    // on the next hit. The script is used up by then, so no further roll is expected.
    self.unit->immune = true;
    self.unit->Hit(attacker.unit, true);
    EXPECT_EQ(self.unit->GetMembers(), 2) << "an immune unit takes no hits";
}

TEST(Hit, NothingOnASide0InvulnerableUnitOrOneWithoutFitMembers) {
    struct Case {
        const char* name;
        int side;
        bool invulnerable;
        int members;
        bool hit;
    };
    const Case cases[] = {
        {"side 0 invulnerable", 0, true, 4, false},
        {"invulnerability is for side 0 only", 1, true, 4, true},
        {"no fit members", 1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(c.side);
        view->unitStats->invulnerable = c.invulnerable;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        // The attacker is put on the other side, so that a case for side 0 is hit from side 1 and
        // the reverse.
        UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(1 - c.side));
        // Writes the number directly instead of going through losses. That is why the unit with 0
        // members is still in play at the end: the hit stops early and doesn't destroy it.
        self.unit->members = c.members;
        engine::ScriptedRandom r({0.9f, 0.5f});  // a wound, its condition
        self.unit->Hit(attacker.unit, true);
        EXPECT_EQ(self.unit->GetMembers(), c.hit ? c.members - 1 : c.members);
        EXPECT_EQ(self.unit->GetWoundedCount(), c.hit ? 1 : 0);
        // Damage taken and damage dealt must move together. A hit that is turned away may not be
        // credited to the attacker either.
        EXPECT_EQ(self.unit->damageTaken > 0.0f, c.hit);
        EXPECT_EQ(attacker.unit->damageDealt > 0.0f, c.hit);
        EXPECT_EQ(self.radio->Count("wounded"), c.hit ? 1 : 0);
        EXPECT_EQ(self.unit->GetEndState(), EndState::InPlay);
    }
}

TEST(Hit, ADestroyedUnitTakesNoFurtherHitsLossesOrCounts) {
    CombatRig rig;
    // With a single member, the one wound scripted below is enough to destroy the unit.
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1, 1));
    engine::ScriptedRandom r({0.9f, 0.5f});
    self.unit->Hit(nullptr, true);
    ASSERT_EQ(self.unit->GetEndState(), EndState::Destroyed);
    // The counter is read after the destruction, which may itself have changed it, so the test
    // compares with this value and not with a fixed number.
    const int b1 = MissionManager::GetCounterB1();
    const float taken = self.unit->damageTaken;
    self.unit->members = 2;  // a medic's late arrival must not revive the counting
    // A hit and the three kinds of loss are each called directly, since each has to check by
    // itself that the unit is already destroyed.
    self.unit->Hit(nullptr, true);
    self.unit->LoseMember(true);
    self.unit->KillMember(true);
    self.unit->WoundedMemberDies(true);
    EXPECT_EQ(MissionManager::GetCounterB1(), b1);
    EXPECT_EQ(MissionManager::GetCounterB2(), 0);
    EXPECT_FLOAT_EQ(self.unit->damageTaken, taken);
    EXPECT_EQ(self.radio->Count("destroyed"), 1);
}

TEST(OpenFire, NearestOpposedContactAndApproach) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts far = rig.Unit("Far", {1.5f, 0, 1}, Fighter(1));
    UnitParts friendly = rig.Unit("Friend", {1.02f, 0, 1}, Fighter(0));
    self.unit->AddContact(*friendly.unit, Confirmation::Confirmed);
    // The contact is unconfirmed on purpose: opening fire accepts it, while Engage holds fire on
    // such a contact. Friend is nearer and first in the list but is passed over for being on the
    // same side.
    self.unit->AddContact(*far.unit, Confirmation::Unconfirmed);
    ASSERT_TRUE(self.unit->OpenFire());
    EXPECT_EQ(self.unit->GetFireTarget(), far.unit);
    EXPECT_EQ(self.unit->GetStance(), Stance::OpenFire);
    EXPECT_EQ(self.unit->GetMoving(), MoveState::Moving);
    EXPECT_NEAR(self.marker->transform().position().x, 1.5f - 0.09f, 1e-5) << "0.9 x fire range short of it";

    // A target that leaves play is noticed by CheckFireTarget, which then returns the unit to its
    // normal stance.
    far.unit->SetOutOfPlay(true);
    self.unit->CheckFireTarget();
    EXPECT_EQ(self.unit->GetStance(), Stance::Normal);
}

TEST(OpenFire, WithinFireRangeHalfwayBeyondItFastAndNotWithoutFirepowerOrAnEnemy) {
    struct Case {
        const char* name;
        float targetX;
        int targetSide;
        float firepower;
        bool opens;
        float markerX;
    };
    // Fire range 1000 map units: 0.1 world units.
    const Case cases[] = {
        {"within fire range: halfway", 1.06f, 1, 1.0f, true, 1.03f},
        {"beyond fire range: fast to 0.9 x fire range", 1.5f, 1, 1.0f, true, 1.41f},
        {"no firepower", 1.06f, 1, 0.0f, false, 1.0f},
        {"no opposed contact", 1.06f, 0, 1.0f, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
        UnitParts target = rig.Unit("Target", {c.targetX, 0, 1}, Fighter(c.targetSide));
        self.unit->AddContact(*target.unit, Confirmation::Confirmed);
        self.unit->firepower = c.firepower;
        // The unit starts halted. Opening fire has to lift the halt, and a refused order has to
        // leave it.
        self.unitBody->SetHalted(true);
        // A destination far from the other points makes it easy to see whether OpenFire has
        // overwritten it.
        const Vector3 ordered{3, 0, 3};
        self.unit->destination = ordered;
        EXPECT_EQ(self.unit->OpenFire(), c.opens);
        EXPECT_EQ(self.unit->GetFireTarget() == target.unit, c.opens);
        EXPECT_EQ(self.unit->GetStance(), c.opens ? Stance::OpenFire : Stance::Normal);
        EXPECT_EQ(self.unitBody->IsHalted(), !c.opens);
        EXPECT_NEAR(self.marker->transform().position().x, c.markerX, 1e-5);
        // The unit stands at 1 and reaches 0.1, so a target past 1.1 needs an approach. Only then
        // does the unit move, go fast and take the marker as its destination; within range the
        // marker moves but the ordered destination is kept.
        const bool approaches = c.opens && c.targetX > 1.1f;
        EXPECT_EQ(self.unitBody->GetSpeedIndex(), approaches ? SpeedIndex::Fast : SpeedIndex::Normal);
        EXPECT_EQ(self.unit->GetMoving(), approaches ? MoveState::Moving : MoveState::Stopped);
        EXPECT_EQ(self.unit->destination == self.marker->transform().position(), approaches);
        if (!approaches) {
            EXPECT_EQ(self.unit->destination, ordered);
        }
    }
}

TEST(FallBack, AwayFromTheFirstAttackerByTheWeaponRange) {
    struct Case {
        const char* name;
        Vector3 attacker;
        Vector3 expected;
    };
    // Weapon range 2000 map units: 0.2 world units.
    const Case cases[] = {
        {"straight away from the first attacker", {1.5f, 0, 1}, {0.8f, 0, 1}},
        {"an attacker on the spot: the random direction (0.6, 0, 0.8)", {1, 0, 1}, {1.12f, 0, 1.16f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
        UnitParts first = rig.Unit("First", c.attacker, Fighter(1));
        // This attacker stands at z 0.5 and would push the unit towards larger z. Since z stays 1
        // in the first case, it has no say in the direction.
        UnitParts second = rig.Unit("Second", {1, 0, 0.5f}, Fighter(1));
        self.unit->observedUnits = {first.unit, second.unit};
        // A halted unit must be freed to fall back, or it would have a destination and never
        // leave.
        self.unitBody->SetHalted(true);
        engine::ScriptedRandom r({0.6f, 0.8f});
        self.unit->FallBackFromAttacker();
        EXPECT_EQ(self.unit->GetStance(), Stance::FallBack);
        EXPECT_FALSE(self.unitBody->IsHalted());
        EXPECT_EQ(self.unit->GetMoving(), MoveState::Moving);
        const Vector3 marker = self.marker->transform().position();
        EXPECT_NEAR(marker.x, c.expected.x, 1e-5);
        EXPECT_NEAR(marker.z, c.expected.z, 1e-5);
        EXPECT_EQ(self.unit->destination, marker);
    }
}

TEST(FireEffect, AimedAtTheTargetsEffectWithTheRateClampedAndParticlesEndingThere) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts target = rig.Unit("Target", {1.3f, 0, 1}, Fighter(1));
    // The muzzle is a child of the unit, and its own rotation is checked below, so the effect can
    // be aimed without turning the unit.
    engine::GameObject& muzzle = engine::GameObject::Create("Muzzle", self.object);
    self.unit->fireEffect = &muzzle;
    self.unit->fireEffectStartSpeed = 2.0f;
    self.unit->fireEffectStartSize = 0.5f;
    engine::GameObject& aim = engine::GameObject::Create("Aim", target.object);
    // The offset from Self is 0.3 in x and 0.4 in z, which gives the distance of 0.5 and later the
    // direction (0.6, 0, 0.8).
    aim.transform().SetPosition({1.3f, 0, 1.4f});  // 0.5 from Self
    target.unit->fireEffect = &aim;
    // The product 4.4 becomes a whole count of 4, and the rate follows from that count.
    self.unit->firepower = 1.1f;  // x 4 members: 4.4

    // The first call has no target to aim at and must return without playing; the play counter at
    // 0 shows it.
    self.unit->StartFireEffect();
    EXPECT_EQ(self.unit->fireEffectPlays, 0) << "no engagement target";
    self.unit->engagementTarget = target.unit;
    self.unit->StartFireEffect();
    EXPECT_TRUE(self.unit->fireEffectPending);
    EXPECT_EQ(self.unit->fireEffectIntensity, 1.0f);
    EXPECT_EQ(self.unit->fireEffectPoint, (Vector3{1.3f, 0, 1.4f})) << "the target's effect object, not the target";
    EXPECT_EQ(self.unit->fireEffectCount, 4);
    EXPECT_EQ(self.unit->fireEffectScale, 1.0f);
    EXPECT_EQ(self.unit->fireEffectRate, 4.0f);
    // The particles fly at 2.0 and have 0.5 to cover, so they live 0.5 / 2.0 = 0.25 and end at the
    // aim point.
    EXPECT_FLOAT_EQ(self.unit->fireEffectLifetime, 0.25f) << "distance / start speed";
    EXPECT_FLOAT_EQ(self.unit->fireEffectSize, 0.5f);
    EXPECT_EQ(self.unit->fireEffectPlays, 1);
    const Vector3 facing = muzzle.transform().rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(facing.x, 0.6f, 1e-4);
    EXPECT_NEAR(facing.z, 0.8f, 1e-4);

    // The rate is kept between 1 and 90: a count of 0 still gives 1, and 200 is cut to 90.
    for (const auto& [count, rate] : {std::pair{0, 1.0f}, std::pair{200, 90.0f}}) {
        self.unit->PlayFireEffectAt(count, 1, 0, 1.5f, 5.0f);
        EXPECT_EQ(self.unit->fireEffectRate, rate) << count;
        // The last argument scales the start size, 0.5 x 5 = 2.5, but not the lifetime, which
        // still comes from the same distance and start speed.
        EXPECT_FLOAT_EQ(self.unit->fireEffectSize, 2.5f);
        EXPECT_FLOAT_EQ(self.unit->fireEffectLifetime, 0.25f);
    }
}

}  // namespace
}  // namespace game
