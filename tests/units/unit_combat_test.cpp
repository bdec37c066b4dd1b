// Observation, contacts, engagement, opening fire, falling back, the fire effect, hits, losses,
// meters and combat values of units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "mission/curve_threshold_events.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "tests/units/campaign_fake.h"
#include "tests/units/unit_rig.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using engine::Vector3;
using testing::UnitParts;
using testing::UnitRig;

// The rig's map scale is 1/10000: sight 3000, weapon 2000 and fire 1000 map units are 0.3, 0.2
// and 0.1 world units.
std::shared_ptr<QX_UniversalStatsSO> Fighter(int side, int members = 4) {
    auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
    UnitStats& s = *view->unitStats;
    s.side = side;
    s.allegiance = side;
    s.strength = members;
    s.sightRange = 3000;
    s.weaponRange = 2000;
    s.fireRange = 1000;
    s.firepower = 1.0f;
    s.protection = 1.0f;
    s.accuracy = 0.5f;
    s.killChance = 0.3f;
    s.lossMoraleImpact = 1.0f;
    s.underFireMemory = 30.0f;
    s.exchangePeriod = 10.0f;
    s.crossfireThreshold = 0.7f;
    s.crossfireAngleFactor = 0.6f;
    s.crossfireAngleFactorAlt = 0.6f;
    s.lightFactor = 1.0f;
    s.minimumVisibility = 0.2f;
    s.terrainModifiers = std::make_shared<TerrainModyficators>();
    return view;
}

class CombatRig : public UnitRig {
public:
    CombatRig() { MissionManager::ResetStatics(); }
    ~CombatRig() { MissionManager::ResetStatics(); }

    // A spawned unit with a small collider, so that the registry's spatial queries find it, and
    // its ranges computed.
    UnitParts Unit(const std::string& name, Vector3 at, std::shared_ptr<QX_UniversalStatsSO> view) {
        UnitParts p = MakeUnit(name, at, std::move(view), false);
        p.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
        p.unit->Spawn();
        p.unit->ComputeRanges();
        return p;
    }
};

TEST(Contacts, DetectionTable) {
    struct Case {
        const char* name;
        float distance;  // world units along +x
        bool moving;
        bool concealed;
        float detectorRange;  // map units; 0: no detecting flag
        bool outOfPlay;
        int expected;  // -1 no record, 0 unconfirmed, 1 confirmed
        const char* report;
    };
    const Case cases[] = {
        {"within weapon range", 0.15f, false, false, 0, false, 1, "new Other"},
        {"still beyond weapon range", 0.25f, false, false, 0, false, -1, nullptr},
        {"moving beyond weapon range", 0.25f, true, false, 0, false, 0, "movement Other"},
        {"moving beyond sight", 0.35f, true, false, 0, false, -1, nullptr},
        {"concealed, no detector", 0.05f, false, true, 0, false, -1, nullptr},
        {"concealed, detector in range", 0.15f, false, true, 2000, false, 1, "new Other"},
        {"concealed, detector short", 0.15f, false, true, 1000, false, -1, nullptr},
        {"out of play", 0.15f, true, false, 0, true, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(0);
        view->unitStats->detectsConcealed = c.detectorRange > 0;
        view->unitStats->concealedDetectionRange = c.detectorRange;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        UnitParts other = rig.Unit("Other", {1 + c.distance, 0, 1}, Fighter(1));
        other.unit->SetMoving(c.moving ? 1 : 0);
        other.unit->SetConcealed(c.concealed);
        other.unit->SetOutOfPlay(c.outOfPlay);
        self.unit->DetectContacts();
        const auto& contacts = self.unit->GetContacts();
        if (c.expected < 0) {
            EXPECT_TRUE(contacts.empty());
        } else {
            ASSERT_EQ(contacts.size(), 1u);
            EXPECT_EQ(contacts[0].confirmed, c.expected);
        }
        EXPECT_EQ(self.radio->reports.size(), c.report ? 1u : 0u);
        if (c.report && !self.radio->reports.empty()) {
            EXPECT_EQ(self.radio->reports[0], c.report);
        }
    }
}

TEST(Contacts, ConfirmedWhenCloserKeptAtTheEdgeLostBeyondAndSilentInCombat) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts other = rig.Unit("Other", {1.25f, 0, 1}, Fighter(1));
    other.unit->SetMoving(1);
    self.unit->DetectContacts();
    other.unit->SetPosition(1.15f, 0, 1);
    self.unit->DetectContacts();
    ASSERT_EQ(self.unit->GetContacts().size(), 1u);
    EXPECT_EQ(self.unit->GetContacts()[0].confirmed, 1);
    EXPECT_EQ(self.radio->Count("identified Other"), 1);

    other.unit->SetPosition(1.309f, 0, 1);  // beyond sight by less than 0.01
    self.unit->DetectContacts();
    EXPECT_EQ(self.unit->GetContacts().size(), 1u);

    self.unit->SetCombatState(1);
    other.unit->SetPosition(1.35f, 0, 1);
    self.unit->DetectContacts();
    EXPECT_TRUE(self.unit->GetContacts().empty());
    EXPECT_EQ(self.radio->Count("lost Other"), 0) << "lost silently while in combat";
}

TEST(Contacts, FoundAndConfirmedSilentlyInCombat) {
    for (int state : {1, 2, 3}) {
        SCOPED_TRACE(state);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
        rig.Unit("Near", {1.15f, 0, 1}, Fighter(1));
        UnitParts mover = rig.Unit("Mover", {1, 0, 1.25f}, Fighter(1));
        mover.unit->SetMoving(1);
        self.unit->SetCombatState(state);
        self.unit->DetectContacts();
        ASSERT_EQ(self.unit->GetContacts().size(), 2u);
        EXPECT_EQ(self.unit->GetContacts()[1].confirmed, 0);
        mover.unit->SetPosition(1, 0, 1.15f);
        self.unit->DetectContacts();
        EXPECT_EQ(self.unit->GetContacts()[1].confirmed, 1);
        EXPECT_TRUE(self.radio->reports.empty()) << "new, moving and identified contacts are not reported in combat";
    }
}

TEST(Contacts, AnObservedAttackerIsNeverLost) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts other = rig.Unit("Other", {1.5f, 0, 1}, Fighter(1));
    engine::ScriptedRandom r({1.0f});  // the hit roll misses
    self.unit->TakeFire(other.unit, 0.1f, 0.1f);
    self.unit->DetectContacts();
    EXPECT_EQ(self.unit->GetContacts().size(), 1u);
    EXPECT_EQ(self.radio->Count("lost Other"), 0);
}

TEST(Contacts, ASide0UnitFindingALostFriendClearsItsLostFlag) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    auto view = Fighter(0);
    UnitParts friendUnit = rig.Unit("Friend", {1.1f, 0, 1}, view);
    friendUnit.unit->lost = true;
    self.unit->DetectContacts();
    EXPECT_FALSE(friendUnit.unit->IsLost());
    EXPECT_EQ(friendUnit.radio->Count("position regained"), 1);
}

TEST(Contacts, TriggerEventsOfContactsAndHits) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts mate = rig.Unit("Mate", {1.1f, 0, 1}, Fighter(0));
    UnitParts enemy = rig.Unit("Enemy", {1, 0, 1.1f}, Fighter(1));
    auto& trigger = self.object->AddComponent<UnitEventTrigger>();
    self.unit->eventTrigger = &trigger;
    int enemies = 0, hits = 0;
    trigger.onEnemyConfirmed.AddListener([&] { ++enemies; });
    trigger.onEnemyHit.AddListener([&] { ++hits; });
    std::vector<std::string> confirmed;
    for (UnitParts* p : {&mate, &enemy}) {
        trigger.confirmedContactEvents.emplace_back();
        trigger.confirmedContactEvents.back().unit = p->unit;
        const std::string name = p->object->name();
        trigger.confirmedContactEvents.back().evt.AddListener([&confirmed, name] { confirmed.push_back(name); });
    }
    self.unit->DetectContacts();
    EXPECT_EQ(confirmed, (std::vector<std::string>{"Mate", "Enemy"}));
    EXPECT_EQ(enemies, 1) << "only the opposed contact";

    engine::ScriptedRandom r({0.9f, 0.5f, 0.9f, 0.5f});
    enemy.unit->Hit(self.unit, false);
    mate.unit->Hit(self.unit, false);
    EXPECT_EQ(hits, 1) << "a side-0 unit's hit on a side-1 unit";
}

TEST(Engagement, Gates) {
    struct Case {
        const char* name;
        void (*setup)(UnitParts& self, UnitParts& target);
        bool engages;
    };
    const Case cases[] = {
        {"opposed confirmed within fire range", [](UnitParts&, UnitParts&) {}, true},
        {"no firepower", [](UnitParts& s, UnitParts&) { s.unit->firepower = 0; }, false},
        {"mode value 1", [](UnitParts& s, UnitParts&) { s.unit->SetModeValue(1); }, false},
        {"side 1 with ammunition at exactly one use",
         [](UnitParts& s, UnitParts&) { s.unit->ammunition = s.unit->GetStats()->GetAmmunitionPerEngagement(); }, false},
        {"unconfirmed contact", [](UnitParts& s, UnitParts&) { s.unit->contacts[0].confirmed = 0; }, false},
        {"target out of play", [](UnitParts&, UnitParts& t) { t.unit->SetOutOfPlay(true); }, false},
        {"target beyond fire range", [](UnitParts&, UnitParts& t) { t.unit->SetPosition(1.15f, 0, 1); }, false},
        {"target of the same side", [](UnitParts&, UnitParts& t) { t.unit->GetStats()->unitStats->side = 1; }, false},
        {"target of a neutral side", [](UnitParts&, UnitParts& t) { t.unit->GetStats()->unitStats->side = 2; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
        UnitParts target = rig.Unit("Target", {1.05f, 0, 1}, Fighter(0));
        self.unit->AddContact(*target.unit, 1);
        self.unit->SetConcealed(true);
        c.setup(self, target);
        engine::ScriptedRandom r({1.0f});  // the target's roll misses
        self.unit->Engage();
        EXPECT_EQ(self.unit->GetEngagementTarget() == target.unit, c.engages);
        EXPECT_EQ(self.unit->IsConcealed(), !c.engages) << "firing reveals the unit, holding fire does not";
        EXPECT_EQ(target.unit->HasObservedUnits(), c.engages);
        EXPECT_EQ(self.unit->GetCombatState(), c.engages ? 1 : 0);
        EXPECT_EQ(self.radio->Count("engaging Target"), c.engages ? 1 : 0);
    }
}

TEST(Engagement, ModeValueOneHoldsFireButStillReactsToFire) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts enemy = rig.Unit("Enemy", {1.05f, 0, 1}, Fighter(0));
    self.unit->SetModeValue(1);
    self.unit->SetMoving(1);
    self.unit->AddContact(*enemy.unit, 1);
    enemy.unit->AddContact(*self.unit, 1);
    engine::ScriptedRandom r({1.0f});  // the roll on Self misses
    self.unit->Engage();
    enemy.unit->Engage();
    self.unit->Engage();
    EXPECT_EQ(self.unit->GetEngagementTarget(), nullptr);
    EXPECT_FALSE(enemy.unit->HasObservedUnits());
    EXPECT_EQ(self.unit->GetObservedUnits().size(), 1u);
    EXPECT_EQ(self.radio->Count("under fire Enemy"), 1);
    EXPECT_EQ(self.unit->GetMoving(), 0) << "halts under fire";
    EXPECT_EQ(self.unit->GetCombatState(), 2) << "fired at, not engaging";
}

TEST(Engagement, ACarriedUnitNeitherDetectsNorEngagesNorIsEngaged) {
    CombatRig rig;
    UnitParts carried = rig.MakeUnit("Carried", {1, 0, 1}, Fighter(0), false);
    carried.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
    auto& t = carried.object->AddComponent<Transportable>();
    carried.unit->Spawn();
    carried.unit->ComputeRanges();
    UnitParts enemy = rig.Unit("Enemy", {1.05f, 0, 1}, Fighter(1));
    t.carried = true;
    carried.unit->DetectContacts();
    EXPECT_TRUE(carried.unit->GetContacts().empty());
    carried.unit->AddContact(*enemy.unit, 1);
    carried.unit->Engage();
    EXPECT_EQ(carried.unit->GetEngagementTarget(), nullptr);
    enemy.unit->AddContact(*carried.unit, 1);
    enemy.unit->Engage();
    EXPECT_EQ(enemy.unit->GetEngagementTarget(), nullptr);
}

TEST(Engagement, UseOfAmmunitionAndTheUnlimitedSide0Unit) {
    CombatRig rig;
    auto view = Fighter(0);
    view->unitStats->unlimitedAmmunition = true;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    UnitParts target = rig.Unit("Target", {1.05f, 0, 1}, Fighter(1));
    self.unit->ammunition = view->GetAmmunitionPerEngagement();
    self.unit->AddContact(*target.unit, 1);
    engine::ScriptedRandom r({1.0f, 1.0f});
    self.unit->Engage();
    EXPECT_EQ(self.unit->GetEngagementTarget(), target.unit);
    EXPECT_FLOAT_EQ(self.unit->GetAmmo(), view->GetAmmunitionPerEngagement());

    target.unit->AddContact(*self.unit, 1);
    target.unit->ammunition = 0.5f;
    target.unit->Engage();
    EXPECT_FLOAT_EQ(target.unit->GetAmmo(), 0.49f);
    ASSERT_EQ(target.radio->ammoChanges.size(), 1u);
    EXPECT_EQ(target.unit->GetCombatState(), 3) << "engaging and fired at";
}

TEST(Engagement, AmmunitionRunningOutFiresTheEventOnce) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    auto& trigger = self.object->AddComponent<UnitEventTrigger>();
    self.unit->eventTrigger = &trigger;
    int out = 0;
    trigger.onAmmoOut.AddListener([&] { ++out; });
    self.unit->SetAmmo(0.0f);
    self.unit->SetAmmo(0.0f);
    EXPECT_EQ(out, 1);
    self.unit->AddAmmo(0.25f);
    EXPECT_FLOAT_EQ(self.unit->GetAmmo(), 0.25f);
}

TEST(TakeFire, AddsTheAttackerOnceWithOneContactAndOneReport) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(1));
    self.unit->SetMoving(1);
    self.unit->SetConcealed(true);
    engine::ScriptedRandom r({1.0f, 1.0f});
    self.unit->TakeFire(attacker.unit, 0.1f, 0.1f);
    self.unit->TakeFire(attacker.unit, 0.1f, 0.1f);
    EXPECT_EQ(self.unit->GetObservedUnits().size(), 1u);
    ASSERT_EQ(self.unit->GetContacts().size(), 1u);
    EXPECT_EQ(self.unit->GetContacts()[0].confirmed, 1);
    EXPECT_EQ(self.radio->Count("under fire Attacker"), 1);
    EXPECT_EQ(self.unit->GetMoving(), 0) << "halts under fire";
    EXPECT_FALSE(self.unit->IsConcealed());

    auto quiet = Fighter(1);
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
        engine::ScriptedRandom r({c.r, 0.9f, 0.5f});  // roll, kill roll (a wound), wound condition
        EXPECT_EQ(self.unit->RollHit(nullptr, false, c.strength, c.hitChance), c.hits);
        EXPECT_EQ(self.unit->GetMembers(), c.hits ? 3 : 4);
    }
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
        UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(1 - c.side));
        self.unit->members = c.members;
        engine::ScriptedRandom r({0.9f, 0.5f});  // a wound, its condition
        self.unit->Hit(attacker.unit, true);
        EXPECT_EQ(self.unit->GetMembers(), c.hit ? c.members - 1 : c.members);
        EXPECT_EQ(self.unit->GetWoundedCount(), c.hit ? 1 : 0);
        EXPECT_EQ(self.unit->damageTaken > 0.0f, c.hit);
        EXPECT_EQ(attacker.unit->damageDealt > 0.0f, c.hit);
        EXPECT_EQ(self.radio->Count("wounded"), c.hit ? 1 : 0);
        EXPECT_EQ(self.unit->GetEndState(), 0);
    }
}

TEST(Hit, ADestroyedUnitTakesNoFurtherHitsLossesOrCounts) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1, 1));
    engine::ScriptedRandom r({0.9f, 0.5f});
    self.unit->Hit(nullptr, true);
    ASSERT_EQ(self.unit->GetEndState(), 2);
    const int b1 = MissionManager::GetCounterB1();
    const float taken = self.unit->damageTaken;
    self.unit->members = 2;  // a medic's late arrival must not revive the counting
    self.unit->Hit(nullptr, true);
    self.unit->LoseMember(true);
    self.unit->KillMember(true);
    self.unit->WoundedMemberDies(true);
    EXPECT_EQ(MissionManager::GetCounterB1(), b1);
    EXPECT_EQ(MissionManager::GetCounterB2(), 0);
    EXPECT_FLOAT_EQ(self.unit->damageTaken, taken);
    EXPECT_EQ(self.radio->Count("destroyed"), 1);
}

TEST(Losses, CountersOfBothSides) {
    struct Case {
        int side, allegiance;
        int a1, a2, b1, b2;  // after one wound, one kill and one wounded member dying
    };
    const Case cases[] = {
        // Two wounds and a kill count 3 soldiers each; a dying wounded member moves one count.
        {0, 0, 6 - 1, 3 + 1, 0, 0},
        {1, 1, 0, 0, 6 - 1, 3 + 1},
        {1, 0, 6, 3, 6 - 1, 3 + 1},  // allegiance 0 on side 1: both pairs count the losses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " allegiance " << c.allegiance);
        CombatRig rig;
        auto view = Fighter(c.side, 12);
        view->unitStats->allegiance = c.allegiance;
        view->unitStats->soldiersPerMember = 3;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        ASSERT_EQ(self.unit->GetMembers(), 4);
        engine::ScriptedRandom r({0.5f, 0.0f});
        self.unit->LoseMember(false);
        self.unit->LoseMember(false);
        self.unit->KillMember(false);
        self.unit->WoundedMemberDies(false);
        EXPECT_EQ(MissionManager::GetCounterA1(), c.a1);
        EXPECT_EQ(MissionManager::GetCounterA2(), c.a2);
        EXPECT_EQ(MissionManager::GetCounterB1(), c.b1);
        EXPECT_EQ(MissionManager::GetCounterB2(), c.b2);
        EXPECT_EQ(self.unit->GetKilledCount(), 2);
        EXPECT_EQ(self.unit->GetWoundedCount(), 1);
    }
}

TEST(Losses, WoundAndKillMoraleAndTheLastMember) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    engine::ScriptedRandom r({0.5f});
    self.unit->LoseMember(true);
    EXPECT_EQ(self.unit->GetMembers(), 3);
    EXPECT_FLOAT_EQ(self.unit->GetMorale(), 0.75f);
    EXPECT_FLOAT_EQ(self.unit->GetCohesion(), 0.75f);
    self.unit->KillMember(true);  // loss 2 x 1 / 3
    EXPECT_NEAR(self.unit->GetMorale(), 0.75f - 2.0f / 3.0f, 1e-6);

    UnitParts last = rig.Unit("Last", {1, 0, 2}, Fighter(1, 1));
    last.unit->morale = 5.0f;  // keeps the unit from breaking, to see the destroyed order alone
    last.unit->LoseMember(true);
    EXPECT_EQ(last.unit->GetEndState(), 2);
    EXPECT_EQ(last.unit->GetWoundedCount(), 1);
    EXPECT_EQ(MissionManager::GetCounterB1(), 2);
    ASSERT_EQ(last.radio->reports.size(), 2u);
    EXPECT_EQ(last.radio->reports[0], "destroyed");
    EXPECT_EQ(last.radio->reports[1], "wounded");
}

TEST(Losses, ScriptedLossesActNTimesOutsideTheCampaign) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1, 10));
    engine::ScriptedRandom r({0.5f, 0.5f, 0.5f});
    self.unit->WoundMembers(3);
    self.unit->KillMembers(2);
    EXPECT_EQ(self.unit->GetMembers(), 5);
    EXPECT_EQ(self.unit->GetWoundedCount(), 3);
    EXPECT_EQ(self.unit->GetKilledCount(), 2);
    EXPECT_TRUE(self.radio->reports.empty()) << "scripted losses are not reported";
}

TEST(Losses, InTheCampaign) {
    CombatRig rig;
    testing::FakeCampaign& campaign = testing::FakeCampaign::Install(true);
    auto view = Fighter(1, 8);
    view->unitStats->soldiersPerMember = 2;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    using E = CampaignManager::SoldierEvent;
    self.unit->WoundMembers(2);
    EXPECT_EQ(campaign.CountEvents(E::Wound), 2);
    EXPECT_EQ(self.unit->GetMembers(), 2);

    // A campaign unit without a free soldier is destroyed by the next hit, which still counts.
    campaign.withoutFreeSoldier = true;
    campaign.scheduleAnswer = false;  // not wounded-only
    engine::ScriptedRandom r({0.9f, 0.5f});
    rig.log.Clear();
    self.unit->Hit(nullptr, true);
    EXPECT_EQ(self.unit->GetEndState(), 2);
    EXPECT_EQ(self.unit->GetMembers(), 1);
    EXPECT_EQ(MissionManager::GetCounterB1(), 3 * 2);
    EXPECT_EQ(campaign.CountEvents(E::WoundMember), 1);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Warning, {"Self"}));
}

TEST(Strength, CustomStrengthAndZeroSoldiersPerMember) {
    CombatRig rig;
    UnitParts p = rig.MakeUnit("Custom", {1, 0, 1}, Fighter(1), false);
    p.unit->useCustomStrength = true;
    p.unit->customMembers = 5;
    p.unit->customWounded = 2;
    p.unit->customKilled = 1;
    p.unit->Spawn();
    EXPECT_EQ(p.unit->GetMembers(), 5);
    EXPECT_EQ(p.unit->GetWoundedCount(), 2);
    EXPECT_EQ(p.unit->GetKilledCount(), 1);
    EXPECT_EQ(p.unit->initialMembers, 8);
    EXPECT_FLOAT_EQ(p.unit->GetMoraleCap(), 5.0f / 8.0f);
    p.unit->members = 0;
    EXPECT_FLOAT_EQ(p.unit->GetMoraleCap(), 1.0f / 8.0f) << "no fit members still count one";

    auto broken = Fighter(1, 7);
    broken->unitStats->soldiersPerMember = 0;
    rig.log.Clear();
    UnitParts q = rig.MakeUnit("Broken", {1, 0, 2}, broken);
    EXPECT_EQ(q.unit->GetMembers(), 7);
    q.unit->LoseMember(false);
    q.unit->KillMember(false);
    EXPECT_EQ(MissionManager::GetCounterB1() + MissionManager::GetCounterB2(), 2) << "counted as 1 each";
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, {"soldiers per member"}), 1) << "said once per unit";

    // A negative member count set by a script leaves no member to share a loss with: the
    // morale loss is finite, never a division by zero.
    q.unit->SetMembers(-1);
    q.unit->AddWoundedRecord();
    q.unit->RemoveWoundedAt(0, true);
    EXPECT_TRUE(std::isfinite(q.unit->GetMorale()));
    EXPECT_TRUE(std::isfinite(q.unit->cohesion));
}

TEST(Strength, TheTotalCountsTheWoundedOfClass1Only) {
    for (int unitClass : {0, 1}) {
        SCOPED_TRACE(unitClass);
        CombatRig rig;
        auto view = Fighter(1);
        view->unitStats->unitClass = unitClass;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        self.unit->AddWoundedRecords(2);
        EXPECT_EQ(self.unit->GetTotalMembers(), unitClass == 1 ? 6 : 4);
    }
}

struct MissionWithBleeding {
    MissionManager* manager = nullptr;
    explicit MissionWithBleeding(bool woundedMayDie) {
        auto& go = engine::GameObject::Create("Mission");
        manager = &go.AddComponent<MissionManager>();
        manager->missionStats = std::make_shared<MissionStats>();
        manager->missionStats->woundedMayDie = woundedMayDie;
        MissionManager::instance = manager;
    }
};

TEST(Wounded, AgeingReportsCriticalOnceAndDeathWithoutCounters) {
    CombatRig rig;
    MissionWithBleeding mission(true);
    auto view = Fighter(1);
    view->unitStats->woundedBleedOut = true;
    view->unitStats->woundedBleedRate = 0.01f;  // per game second
    view->unitStats->woundedCriticalCondition = 0.3f;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    self.unit->wounded = {UnitMemberRecord(0.31f)};
    const float morale = self.unit->GetMorale();
    // 60 frames at game speed 60: one game minute per frame-second.
    for (int i = 0; i < 120 && self.unit->GetWoundedCount() > 0; ++i) {
        rig.engine.Step(1);
        self.unit->AgeWounded();
    }
    EXPECT_EQ(self.unit->GetWoundedCount(), 0);
    EXPECT_EQ(self.unit->GetKilledCount(), 1);
    EXPECT_EQ(self.radio->Count("critical"), 1);
    EXPECT_EQ(self.radio->Count("died of wounds"), 1);
    EXPECT_LT(self.unit->GetMorale(), morale) << "the kill morale loss applies";
    EXPECT_EQ(MissionManager::GetCounterB1() + MissionManager::GetCounterB2(), 0);
}

TEST(Wounded, TheWoundedOfADestroyedUnitDoNotAge) {
    CombatRig rig;
    MissionWithBleeding mission(true);
    auto view = Fighter(1, 1);
    view->unitStats->woundedBleedOut = true;
    view->unitStats->woundedBleedRate = 1.0f;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    self.unit->wounded = {UnitMemberRecord(0.01f)};
    self.unit->KillMember(true);
    ASSERT_EQ(self.unit->GetEndState(), 2);
    const int killed = self.unit->GetKilledCount();
    rig.engine.Step(10);
    self.unit->AgeWounded();
    EXPECT_EQ(self.unit->GetWoundedCount(), 1);
    EXPECT_EQ(self.unit->GetKilledCount(), killed);
    EXPECT_EQ(self.radio->Count("died of wounds"), 0);
}

TEST(Wounded, NoAgeingWithoutTheMissionFlagOrForVehicles) {
    for (const auto& [flag, unitClass] : {std::pair{false, 0}, std::pair{true, 1}}) {
        CombatRig rig;
        MissionWithBleeding mission(flag);
        auto view = Fighter(1);
        view->unitStats->woundedBleedOut = true;
        view->unitStats->woundedBleedRate = 1.0f;
        view->unitStats->unitClass = unitClass;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        self.unit->wounded = {UnitMemberRecord(0.5f)};
        rig.engine.Step(10);
        self.unit->AgeWounded();
        EXPECT_FLOAT_EQ(self.unit->wounded[0].condition, 0.5f);
    }
}

TEST(Meters, RegenerationOnlyOutOfCombat) {
    for (int state : {0, 1, 2, 3}) {
        SCOPED_TRACE(state);
        CombatRig rig;
        auto view = Fighter(1);
        view->unitStats->moraleRecoveryRate = 0.001f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        rig.engine.Step(1);  // a frame time for the game step
        self.unit->morale = self.unit->cohesion = 0.5f;
        self.unit->SetCombatState(state);
        self.unit->RegenerateMeters();
        EXPECT_EQ(self.unit->GetMorale() > 0.5f, state == 0);
        EXPECT_EQ(self.unit->GetCohesion() > 0.5f, state == 0);
    }
}

TEST(Meters, EffectivenessTable) {
    struct Case {
        const char* name;
        int stance, moving, combatState;
        float cohesion;
        float expected;
    };
    // Base 1; penalties: fall back 0.3, open fire 0.2, cohesion 0.4 x (1 - c), moving 0.1,
    // under fire 0.25; the floor is 0.1.
    const Case cases[] = {
        {"calm", 0, 0, 0, 1.0f, 1.0f},
        {"falling back", 2, 0, 0, 1.0f, 0.7f},
        {"firing, moving", 1, 1, 0, 1.0f, 0.7f},
        {"half cohesion, engaging only", 0, 0, 1, 0.5f, 0.8f},
        {"under fire", 0, 0, 2, 1.0f, 0.75f},
        {"everything", 2, 1, 3, 0.0f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(1);
        UnitStats& s = *view->unitStats;
        s.fallBackPenalty = 0.3f;
        s.openFirePenalty = 0.2f;
        s.cohesionPenalty = 0.4f;
        s.movingPenalty = 0.1f;
        s.underFirePenalty = 0.25f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        self.unit->stance = c.stance;
        self.unit->SetMoving(c.moving);
        self.unit->SetCombatState(c.combatState);
        self.unit->cohesion = c.cohesion;
        EXPECT_NEAR(self.unit->GetEffectiveValue(), c.expected, 1e-6);
    }
}

TEST(Meters, LostBelowTheThresholdFoundAgainAtTheFoundThreshold) {
    CombatRig rig;
    auto view = Fighter(0);
    view->unitStats->lostEnabled = view->unitStats->canGetLost = true;
    view->unitStats->lostThreshold = 0.3f;
    view->unitStats->foundThreshold = 0.6f;
    view->unitStats->cohesionPenalty = 1.0f;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    self.unit->cohesion = 0.0f;  // effectiveness at its floor 0.1
    self.unit->ComputeEffectiveness();
    self.unit->CheckLost();
    EXPECT_TRUE(self.unit->IsLost());
    self.unit->cohesion = 0.5f;
    self.unit->ComputeEffectiveness();
    EXPECT_TRUE(self.unit->IsLost()) << "0.5 is below the found threshold";
    self.unit->cohesion = 0.6f;
    self.unit->ComputeEffectiveness();
    EXPECT_FALSE(self.unit->IsLost());
    EXPECT_EQ(self.radio->Count("position regained"), 1);
}

TEST(Meters, AReportedMoraleCrossingPromotesASoldier) {
    CombatRig rig;
    auto view = Fighter(1);
    view->unitId = 31;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    testing::FakeCampaign& campaign = testing::FakeCampaign::Install(true);
    campaign.statAnswer = 1.0f;  // the loss stat's campaign divisor
    using E = CampaignManager::SoldierEvent;
    self.unit->SetMorale(0.6f);
    self.unit->ReduceMorale(0.1f);
    EXPECT_TRUE(campaign.soldierEvents.empty()) << "no crossing reported";
    self.radio->crossMeter = true;
    self.unit->SetMorale(0.5f);
    self.unit->ReduceMorale(0.1f);
    EXPECT_EQ(campaign.CountEvents(E::Promote), 2);
    EXPECT_EQ(campaign.soldierEventUnits, (std::vector<int>{31, 31}));
    EXPECT_FLOAT_EQ(self.unit->GetMorale(), 0.4f);
}

TEST(Meters, ReduceMoraleClampsToTheUnitRangeAndNeverBreaks) {
    struct Case {
        const char* name;
        float amount;
        float expected;
    };
    // Morale 0.5, loss stat 2, morale cap 0.5.
    const Case cases[] = {
        {"below 0", 0.5f, 0.0f},
        {"above the cap: clamped to 1, not to the cap", -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(1);
        view->unitStats->lossMoraleImpact = 2.0f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        self.unit->cohesionCap = 0.5f;
        self.unit->morale = 0.5f;
        self.unit->ReduceMorale(c.amount);
        EXPECT_FLOAT_EQ(self.unit->GetMorale(), c.expected);
        EXPECT_EQ(self.unit->GetEndState(), 0);
        EXPECT_FALSE(self.unit->IsOutOfPlay());
    }
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    self.unit->SetMorale(0.0f);
    EXPECT_EQ(self.unit->GetEndState(), 1) << "SetMorale checks the morale, ReduceMorale does not";
}

TEST(Meters, LostFlagGates) {
    struct Case {
        const char* name;
        bool enabled, canGetLost, locked, wasLost;
        float threshold;
        bool lost;
        int events;
    };
    // Effectiveness 0.1, the floor.
    const Case cases[] = {
        {"raised once below the threshold", true, true, false, false, 0.3f, true, 1},
        {"not at the threshold", true, true, false, false, 0.1f, false, 0},
        {"the feature off clears it", false, true, false, true, 0.3f, false, 0},
        {"a unit that cannot get lost is cleared", true, false, false, true, 0.3f, false, 0},
        {"locked keeps it raised", false, true, true, true, 0.3f, true, 0},
        {"locked never raises it", true, true, true, false, 0.3f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(0);
        view->unitStats->lostEnabled = c.enabled;
        view->unitStats->canGetLost = c.canGetLost;
        view->unitStats->lostThreshold = c.threshold;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        auto& trigger = self.object->AddComponent<UnitEventTrigger>();
        self.unit->eventTrigger = &trigger;
        int events = 0;
        trigger.onEffectiveLow.AddListener([&] { ++events; });
        self.unit->effectiveness = 0.1f;
        self.unit->lost = c.wasLost;
        self.unit->lostLocked = c.locked;
        self.unit->CheckLost();
        self.unit->CheckLost();
        EXPECT_EQ(self.unit->IsLost(), c.lost);
        EXPECT_EQ(events, c.events);
    }
}

TEST(Crossfire, TwoAndThreeAttackers) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {2, 0, 2}, Fighter(1));
    UnitParts north = rig.Unit("North", {2, 0, 2.5f}, Fighter(0));
    UnitParts south = rig.Unit("South", {2, 0, 1.5f}, Fighter(0));
    UnitParts east = rig.Unit("East", {2.5f, 0, 2}, Fighter(0));
    std::vector<UnitEventTrigger*> triggers;
    for (UnitParts* p : {&north, &south, &east}) {
        auto& t = p->object->AddComponent<UnitEventTrigger>();
        p->unit->eventTrigger = &t;
        triggers.push_back(&t);
    }
    auto& own = self.object->AddComponent<UnitEventTrigger>();
    self.unit->eventTrigger = &own;
    int caught = 0;
    own.onCrossfire.AddListener([&] { ++caught; });

    self.unit->observedUnits = {north.unit, east.unit};
    EXPECT_NEAR(self.unit->ComputeCrossfireFactor(), 1.0f - 0.5f * 0.6f, 1e-6);  // 90 degrees
    EXPECT_EQ(caught, 0) << "0.7 is not below the threshold 0.7";

    self.unit->observedUnits = {north.unit, east.unit, south.unit};
    EXPECT_NEAR(self.unit->ComputeCrossfireFactor(), 0.4f, 1e-6) << "the smallest pair: north and south";
    EXPECT_EQ(caught, 1);
    for (UnitEventTrigger* t : triggers) {
        ASSERT_EQ(t->crossfireTargets.size(), 1u);
        EXPECT_EQ(t->crossfireTargets[0].get(), self.unit);
    }

    self.unit->observedUnits = {north.unit, north.unit};
    EXPECT_FLOAT_EQ(self.unit->ComputeCrossfireFactor(), 1.0f) << "one attacker is no crossfire";
}

TEST(Crossfire, AnEventThatRefreshesTheCaughtUnitAgainDoesNotRecurse) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {2, 0, 2}, Fighter(1));
    UnitParts north = rig.Unit("North", {2, 0, 2.5f}, Fighter(0));
    UnitParts south = rig.Unit("South", {2, 0, 1.5f}, Fighter(0));
    auto& own = self.object->AddComponent<UnitEventTrigger>();
    self.unit->eventTrigger = &own;
    int caught = 0;
    // As a designer would wire it: the crossfire event resets the stance, which refreshes.
    own.onCrossfire.AddListener([&] {
        ++caught;
        self.unit->ResetStance();
    });
    self.unit->observedUnits = {north.unit, south.unit};
    self.unit->RefreshCombatValues();
    EXPECT_EQ(caught, 1);
    EXPECT_NEAR(self.unit->protection, 0.4f, 1e-6) << "the outer refresh's value stands";
}

TEST(Crossfire, ZeroScaleOfTheAttackersIsASetupErrorNotInfinity) {
    CombatRig rig;
    auto attackerView = Fighter(0);
    UnitParts self = rig.Unit("Self", {2, 0, 2}, Fighter(1));
    UnitParts a = rig.Unit("A", {2, 0, 2.5f}, attackerView);
    UnitParts b = rig.Unit("B", {2, 0, 1.5f}, attackerView);
    auto fake = &testing::FakeCampaign::Install(true);
    fake->statAnswer = 0.0f;  // every campaign value 0, the crossfire scales too
    self.unit->observedUnits = {a.unit, b.unit};
    rig.log.Clear();
    const float f = self.unit->ComputeCrossfireFactor();
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Error, {"crossfire scale"}));
}

TEST(Crossfire, WeightAndScaleBySide) {
    struct Case {
        const char* name;
        int side;
        bool side1Firepower, campaign;
        float expected;
    };
    // Attackers on opposite sides (180 degrees): 1 - weight. Angle factor 0.6, the other one 0.2;
    // in the campaign the unit's own crossfire scale is 0.5 and the attackers' other scale 4.
    const Case cases[] = {
        {"side 0: the angle factor", 0, false, false, 0.4f},
        {"side 0 with side-1 firepower: the other angle factor", 0, true, false, 0.8f},
        {"side 0 in the campaign: times its own scale", 0, false, true, 0.2f},
        {"side 1: always the other angle factor", 1, false, false, 0.8f},
        {"side 1 in the campaign: over the attackers' scale", 1, false, true, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(c.side);
        view->unitId = 10;
        view->unitStats->crossfireAngleFactor = 0.6f;
        view->unitStats->crossfireAngleFactorAlt = 0.2f;
        view->unitStats->side1FirepowerEnabled = c.side1Firepower;
        auto attackerView = Fighter(1 - c.side);
        attackerView->unitId = 20;
        UnitParts self = rig.Unit("Self", {2, 0, 2}, view);
        UnitParts north = rig.Unit("North", {2, 0, 2.5f}, attackerView);
        UnitParts south = rig.Unit("South", {2, 0, 1.5f}, attackerView);
        testing::FakeCampaign* campaign = c.campaign ? &testing::FakeCampaign::Install(true) : nullptr;
        if (campaign) campaign->statAnswers = {{6, 0.5f}, {7, 4.0f}};  // own scale, the attackers' other scale
        self.unit->observedUnits = {north.unit, south.unit};
        EXPECT_NEAR(self.unit->ComputeCrossfireFactor(), c.expected, 1e-6);
        EXPECT_NEAR(self.unit->lastPairFactor, c.expected, 1e-6);
        for (const auto& ask : campaign ? campaign->asked : std::vector<testing::FakeCampaign::Ask>{}) {
            if (ask.stat == 6) {
                EXPECT_EQ(ask.unitId, 10) << "the unit's own scale";
            }
            if (ask.stat == 7) {
                EXPECT_EQ(ask.unitId, 20) << "the attackers' scale";
            }
        }
    }
}

TEST(CombatValues, StanceZoneAndSuperiority) {
    CombatRig rig;
    auto view = Fighter(1);
    UnitStats& s = *view->unitStats;
    s.firepower = 2.0f;
    s.protection = 4.0f;
    s.openFireFirepowerFactor = 1.5f;
    s.openFireProtectionFactor = 0.5f;
    s.superiorityMargin = 0.5f;
    s.superiorityFactor = 2.0f;
    s.superiorityMax = 3.0f;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(0));
    self.unit->stance = 1;
    self.unit->SetZoneProtectionFactor(0.5f);
    EXPECT_FLOAT_EQ(self.unit->GetFirepower(), 3.0f);
    EXPECT_FLOAT_EQ(self.unit->GetProtection(), 1.0f);

    attacker.unit->combatValue = 1.0f;  // 1 over the target: 0.5 margin passed, factor 1 x 2 + 1
    EXPECT_FLOAT_EQ(self.unit->ApplySuperiority(attacker.unit, *self.unit, 1.0f), 3.0f);
    EXPECT_FLOAT_EQ(attacker.unit->GetLastHitStrength(), 3.0f);
    attacker.unit->combatValue = 0.5f;  // not more than the margin
    EXPECT_FLOAT_EQ(self.unit->ApplySuperiority(attacker.unit, *self.unit, 1.0f), 1.0f);
}

TEST(CombatValues, TerrainFallBackMoraleAndSide1Factors) {
    struct Case {
        const char* name;
        int side, stance;
        bool ignoresTerrain, campaign, exempt, side1Firepower;
        float firepower, protection;
    };
    // Firepower 2, protection 4, on forest (factor 1.5; the campaign scales terrain by 0.5);
    // falling back x0.5 and x3; morale 0.25 with the morale factor 0.4; side-1 firepower x3.
    const Case cases[] = {
        {"terrain", 1, 0, false, false, false, false, 2.0f, 6.0f},
        {"terrain, campaign scale", 1, 0, false, true, false, false, 2.0f, 3.0f},
        {"terrain ignored", 1, 0, true, false, false, false, 2.0f, 4.0f},
        {"falling back", 1, 2, true, false, false, false, 1.0f, 12.0f},
        {"crossfire-exempt side 0: morale factor", 0, 0, true, false, true, false, 2.0f, 5.2f},
        {"crossfire-exempt side 1: no morale factor", 1, 0, true, false, true, false, 2.0f, 4.0f},
        {"side 0 not exempt: no morale factor", 0, 0, true, false, false, false, 2.0f, 4.0f},
        {"side-1 firepower, side 1", 1, 0, true, false, false, true, 6.0f, 4.0f},
        {"side-1 firepower, side 0", 0, 0, true, false, false, true, 2.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(c.side);
        UnitStats& s = *view->unitStats;
        s.firepower = 2.0f;
        s.protection = 4.0f;
        s.terrainModifiers->entries.push_back({"Forest", 1.5f, nullptr});
        s.ignoresTerrain = c.ignoresTerrain;
        s.fallBackFirepowerFactor = 0.5f;
        s.fallBackProtectionFactor = 3.0f;
        s.crossfireExempt = c.exempt;
        s.moraleProtectionFactor = 0.4f;
        s.side1FirepowerEnabled = c.side1Firepower;
        s.side1FirepowerFactor = 3.0f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        if (c.campaign) {
            // Firepower and protection as in the asset, the terrain scale 0.5.
            testing::FakeCampaign::Install(true).statAnswers = {{1, 2.0f}, {4, 4.0f}, {22, 0.5f}};
        }
        self.unitBody->SetTerrainTagName("Forest");
        self.unit->stance = c.stance;
        self.unit->morale = 0.25f;
        self.unit->RefreshCombatValues();
        EXPECT_FLOAT_EQ(self.unit->GetFirepower(), c.firepower);
        EXPECT_FLOAT_EQ(self.unit->GetProtection(), c.protection);
    }
}

TEST(CombatValues, NoSuperiorityForCrossfireExemptOrTerrainIgnoringUnits) {
    struct Case {
        const char* name;
        bool aExempt, aIgnoresTerrain, bExempt, bIgnoresTerrain;
        bool stronger;
    };
    const Case cases[] = {
        {"neither flag", false, false, false, false, true},
        {"a crossfire-exempt", true, false, false, false, false},
        {"a ignores terrain", false, true, false, false, false},
        {"b crossfire-exempt", false, false, true, false, false},
        {"b ignores terrain", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto judgeView = Fighter(1);
        judgeView->unitStats->superiorityMargin = 0.5f;
        auto aView = Fighter(0);
        aView->unitStats->crossfireExempt = c.aExempt;
        aView->unitStats->ignoresTerrain = c.aIgnoresTerrain;
        auto bView = Fighter(1);
        bView->unitStats->crossfireExempt = c.bExempt;
        bView->unitStats->ignoresTerrain = c.bIgnoresTerrain;
        UnitParts judge = rig.Unit("Judge", {1, 0, 1}, judgeView);
        UnitParts a = rig.Unit("A", {1.5f, 0, 1}, aView);
        UnitParts b = rig.Unit("B", {1, 0, 1.5f}, bView);
        a.unit->combatValue = 1.0f;  // 1 over b: beyond the margin
        b.unit->combatValue = 0.0f;
        EXPECT_EQ(judge.unit->IsStrongerThan(*a.unit, *b.unit), c.stronger);
    }
}

TEST(Exchange, ResultTable) {
    struct Case {
        float firepower, taken, dealt;
        int result;
    };
    const Case cases[] = {
        {1, 0, 0, 0}, {1, 0.5f, 0.5f, 1}, {1, 0.5f, 0.25f, 3}, {1, 0.25f, 0.5f, 2}, {0, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firepower << " " << c.taken << " " << c.dealt);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
        self.unit->firepower = c.firepower;
        self.unit->damageTaken = c.taken;
        self.unit->damageDealt = c.dealt;
        self.unit->exchangeTimer = self.unit->GetStats()->GetExchangePeriod();
        self.unit->TickExchange();
        EXPECT_EQ(self.unit->GetExchangeResult(), c.result);
        EXPECT_EQ(self.unit->damageTaken + self.unit->damageDealt, 0.0f);
    }
}

TEST(UnderFire, TheTimerEndsTheFireAndTheFiringStance) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(0));
    engine::ScriptedRandom r({1.0f});
    self.unit->TakeFire(attacker.unit, 0.1f, 0.1f);
    self.unit->stance = 1;
    self.unit->underFireTimer = self.unit->GetStats()->GetUnderFireMemory();
    self.unit->TickUnderFire();
    EXPECT_FALSE(self.unit->HasObservedUnits());
    EXPECT_EQ(self.unit->GetStance(), 0);
    EXPECT_EQ(self.radio->Count("fire ceased"), 1);
}

TEST(UnderFire, PurgeDropsAttackersOutOfPlayAndEndsAHaltLeftWithoutThem) {
    struct Case {
        const char* name;
        bool halted, held, attackerLeft;
        bool ceases;
    };
    const Case cases[] = {
        {"halted, no attacker left", true, false, false, true},
        {"halted but held", true, true, false, false},
        {"not halted", false, false, false, false},
        {"an attacker still in play", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
        UnitParts gone = rig.Unit("Gone", {1.5f, 0, 1}, Fighter(0));
        UnitParts other = rig.Unit("Other", {1, 0, 1.5f}, Fighter(0));
        auto& trigger = self.object->AddComponent<UnitEventTrigger>();
        self.unit->eventTrigger = &trigger;
        int attackersGone = 0;
        trigger.onAttackersGone.AddListener([&] { ++attackersGone; });
        self.unit->observedUnits = {gone.unit, other.unit};
        gone.unit->SetOutOfPlay(true);
        other.unit->SetOutOfPlay(!c.attackerLeft);
        self.unitBody->SetHalted(c.halted);
        self.unitBody->SetHeld(c.held);
        self.unit->PurgeObserved();
        ASSERT_EQ(self.unit->GetObservedUnits().size(), c.attackerLeft ? 1u : 0u);
        if (c.attackerLeft) {
            EXPECT_EQ(self.unit->GetObservedUnits()[0].get(), other.unit);
        }
        EXPECT_EQ(self.radio->Count("fire ceased"), c.ceases ? 1 : 0);
        EXPECT_EQ(attackersGone, c.ceases ? 1 : 0);
        EXPECT_EQ(self.unitBody->IsHalted(), c.halted && !c.ceases);
    }
}

TEST(Sectors, CompassCodes) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {2, 0, 2}, Fighter(0));
    struct Case {
        float dx, dz;
        int sector, quarter;
    };
    const Case cases[] = {
        {0, 1, 0, 0}, {1, 1, 4, 3}, {1, 0, 3, 3}, {1, -1, 6, 1}, {0, -1, 1, 1},  // straight behind: +180
        {-1, -1, 7, 2}, {-1, 0, 2, 2}, {-1, 1, 5, 0},  // -135 and -45 are lower bounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dz);
        EXPECT_EQ(self.unit->GetSectorOfPoint(2 + c.dx, 0, 2 + c.dz), c.sector);
        EXPECT_EQ(UnitController::GetQuarterOfPoint(*self.unit, 2 + c.dx, 0, 2 + c.dz), c.quarter);
    }
    EXPECT_EQ(UnitController::SectorOfAngle(180.0f), 1);
    EXPECT_EQ(UnitController::SectorOfAngle(-180.0f), 1);
    EXPECT_EQ(UnitController::SectorOfAngle(20.0f), 4) << "lower bounds are included";
    EXPECT_EQ(UnitController::SectorOfHeading(350.0f), 0);
    EXPECT_EQ(UnitController::SectorOfHeading(200.0f), 7);
}

TEST(Ranges, LightOfTheDayAndOverrides) {
    CombatRig rig;
    auto& go = engine::GameObject::Create("Light");
    auto& light = go.AddComponent<CurveThresholdEvents>();
    CurveThresholdEvents::instance = &light;
    light.curve.keys = {{0.0f, 0.1f}, {24.0f, 0.1f}};  // deep night all day
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    EXPECT_FLOAT_EQ(self.unit->GetVisibilityMultiplier(), 0.2f) << "clamped to the minimum visibility";
    EXPECT_FLOAT_EQ(self.unit->sightRange, 600.0f);

    self.unit->SetRangeOverrides(5000, 0, 0);
    self.unit->ComputeRanges();
    EXPECT_FLOAT_EQ(self.unit->sightRange, 5000.0f);
    EXPECT_FLOAT_EQ(self.unit->weaponRange, 400.0f);
    EXPECT_FLOAT_EQ(self.unit->GetVisibilityMultiplier(), 0.0f);
    CurveThresholdEvents::instance = nullptr;
}

TEST(Support, CohesionCapNeverBelowZero) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    rig.Unit("Enemy", {1.01f, 0, 1}, Fighter(1));
    testing::FakeCampaign& campaign = testing::FakeCampaign::Install(true);
    campaign.statAnswer = 4.0f;
    campaign.SetAuraRadius(1000.0f);
    self.unit->ApplyCampaignSupport();
    EXPECT_FLOAT_EQ(self.unit->GetCohesionCap(), 0.0f);
}

TEST(Support, NearbyUnitsInPlayMoveTheCapFromOne) {
    struct Case {
        const char* name;
        int otherSide;
        float otherX;  // the support radius is 1000 map units: 0.1 world units
        bool otherOutOfPlay, carried, campaign;
        float cap;
    };
    // Support bonus 0.25, enemy malus 0.125; the unit itself is side 0 and is no support of its own.
    const Case cases[] = {
        {"a friend adds its bonus", 0, 1.05f, false, false, true, 1.25f},
        {"an enemy subtracts its malus", 1, 1.05f, false, false, true, 0.875f},
        {"another side changes nothing", 2, 1.05f, false, false, true, 1.0f},
        {"a friend out of play", 0, 1.05f, true, false, true, 1.0f},
        {"a friend beyond the radius", 0, 1.15f, false, false, true, 1.0f},
        {"while carried", 0, 1.05f, false, true, true, 1.0f},
        {"outside the campaign", 0, 1.05f, false, false, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(0);
        view->unitId = 10;
        auto otherView = Fighter(c.otherSide);
        otherView->unitId = 20;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        UnitParts other = rig.Unit("Other", {c.otherX, 0, 1}, otherView);
        other.unit->SetOutOfPlay(c.otherOutOfPlay);
        auto& transportable = self.object->AddComponent<Transportable>();
        transportable.carried = c.carried;
        self.unit->transportable = &transportable;
        testing::FakeCampaign& campaign = testing::FakeCampaign::Install(c.campaign);
        campaign.SetAuraRadius(1000.0f);
        campaign.statAnswers = {{13, 0.25f}, {14, 0.125f}};  // support bonus, enemy malus
        self.unit->cohesionCap = 0.5f;
        self.unit->ApplyCampaignSupport();
        self.unit->ApplyCampaignSupport();
        EXPECT_FLOAT_EQ(self.unit->GetCohesionCap(), c.cap) << "from 1 at every step";
        for (const auto& ask : campaign.asked) {
            if (ask.stat == 13 || ask.stat == 14) {
                EXPECT_EQ(ask.unitId, 20) << "the other unit's value";
            }
        }
    }
}

TEST(OpenFire, NearestOpposedContactAndApproach) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts far = rig.Unit("Far", {1.5f, 0, 1}, Fighter(1));
    UnitParts friendly = rig.Unit("Friend", {1.02f, 0, 1}, Fighter(0));
    self.unit->AddContact(*friendly.unit, 1);
    self.unit->AddContact(*far.unit, 0);
    ASSERT_TRUE(self.unit->OpenFire());
    EXPECT_EQ(self.unit->GetFireTarget(), far.unit);
    EXPECT_EQ(self.unit->GetStance(), 1);
    EXPECT_EQ(self.unit->GetMoving(), 1);
    EXPECT_NEAR(self.marker->transform().position().x, 1.5f - 0.09f, 1e-5) << "0.9 x fire range short of it";

    far.unit->SetOutOfPlay(true);
    self.unit->CheckFireTarget();
    EXPECT_EQ(self.unit->GetStance(), 0);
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
        self.unit->AddContact(*target.unit, 1);
        self.unit->firepower = c.firepower;
        self.unitBody->SetHalted(true);
        const Vector3 ordered{3, 0, 3};
        self.unit->destination = ordered;
        EXPECT_EQ(self.unit->OpenFire(), c.opens);
        EXPECT_EQ(self.unit->GetFireTarget() == target.unit, c.opens);
        EXPECT_EQ(self.unit->GetStance(), c.opens ? 1 : 0);
        EXPECT_EQ(self.unitBody->IsHalted(), !c.opens);
        EXPECT_NEAR(self.marker->transform().position().x, c.markerX, 1e-5);
        const bool approaches = c.opens && c.targetX > 1.1f;
        EXPECT_EQ(self.unitBody->GetSpeedIndex(), approaches ? 1 : 0);
        EXPECT_EQ(self.unit->GetMoving(), approaches ? 1 : 0);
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
        UnitParts second = rig.Unit("Second", {1, 0, 0.5f}, Fighter(1));
        self.unit->observedUnits = {first.unit, second.unit};
        self.unitBody->SetHalted(true);
        engine::ScriptedRandom r({0.6f, 0.8f});
        self.unit->FallBackFromAttacker();
        EXPECT_EQ(self.unit->GetStance(), 2);
        EXPECT_FALSE(self.unitBody->IsHalted());
        EXPECT_EQ(self.unit->GetMoving(), 1);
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
    engine::GameObject& muzzle = engine::GameObject::Create("Muzzle", self.object);
    self.unit->fireEffect = &muzzle;
    self.unit->fireEffectStartSpeed = 2.0f;
    self.unit->fireEffectStartSize = 0.5f;
    engine::GameObject& aim = engine::GameObject::Create("Aim", target.object);
    aim.transform().SetPosition({1.3f, 0, 1.4f});  // 0.5 from Self
    target.unit->fireEffect = &aim;
    self.unit->firepower = 1.1f;  // x 4 members: 4.4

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
    EXPECT_FLOAT_EQ(self.unit->fireEffectLifetime, 0.25f) << "distance / start speed";
    EXPECT_FLOAT_EQ(self.unit->fireEffectSize, 0.5f);
    EXPECT_EQ(self.unit->fireEffectPlays, 1);
    const Vector3 facing = muzzle.transform().rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(facing.x, 0.6f, 1e-4);
    EXPECT_NEAR(facing.z, 0.8f, 1e-4);

    for (const auto& [count, rate] : {std::pair{0, 1.0f}, std::pair{200, 90.0f}}) {
        self.unit->PlayFireEffectAt(count, 1, 0, 1.5f, 5.0f);
        EXPECT_EQ(self.unit->fireEffectRate, rate) << count;
        EXPECT_FLOAT_EQ(self.unit->fireEffectSize, 2.5f);
        EXPECT_FLOAT_EQ(self.unit->fireEffectLifetime, 0.25f);
    }
}

}  // namespace
}  // namespace game
