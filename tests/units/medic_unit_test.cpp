// The medic module: what a treatment gives back from the stock (wounded first, the safe form of a
// stock used beyond its maximum), which unit becomes the patient, the treatment's timeline and
// reports, and a medical helicopter that lands first or cannot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mission/unit_event_trigger.h"
#include "tests/units/campaign_fake.h"
#include "tests/units/combat_rig.h"
#include "units/fuel_unit.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::FakeCampaign;
using testing::Fighter;
using testing::UnitParts;

// A side-0 medic team at (1, 0, 1) with 5 supplies, a search radius of 2000 map units (0.2 world
// units) and 10 game seconds of treatment (one game second a frame).
struct Medic {
    CombatRig rig;
    std::shared_ptr<QX_UniversalStatsSO> view = Fighter(0, 2);
    UnitParts parts;
    MedicUnit* medic = nullptr;
    std::vector<int> treated;

    explicit Medic(const std::function<void(engine::GameObject&)>& extra = {}) {
        view->medicStats = std::make_shared<MedicUnitStats>();
        view->medicStats->searchRadius = 2000;
        view->medicStats->treatmentTime = 10;
        std::tie(parts, medic) = rig.UnitWith<MedicUnit>("Medics", {1, 0, 1}, view, [&](MedicUnit& m) {
            if (extra) extra(m.gameObject());
        });
        medic->onTreated.AddListener([this](int n) { treated.push_back(n); });
        rig.engine.Step();
    }
    // A unit near the medic with wounded and killed members (4 fit members).
    UnitParts Patient(const std::string& name, int side, int wounded, int killed, engine::Vector3 at = {1.05f, 0, 1}) {
        UnitParts p = rig.Unit(name, at, Fighter(side));
        p.unit->AddWoundedRecords(wounded);
        p.unit->SetKilledCount(killed);
        return p;
    }
    const std::vector<std::string>& Reports() const { return parts.radio->reports; }
};

TEST(MedicTreatment, GivesBackWoundedFirstFromWhatIsLeftOfTheStock) {
    struct Case {
        const char* name;
        int used;        // supplies used when the treatment comes
        int wounded, killed;
        bool noReinforcement;
        int usedAfter, woundedLeft, killedLeft, membersAfter, restored;
        // The fit members counted before the last return: after the wounded when only some of
        // the killed come back, before the wounded when all of them do.
        int membersBefore;
    };
    const Case cases[] = {
        {"3 wounded and 4 killed from 5", 0, 3, 4, false, 5, 0, 2, 9, 5, 7},
        {"4 wounded from 3 left", 2, 4, 0, false, 5, 1, 0, 7, 3, 4},
        {"all of it with supplies to spare", 0, 1, 2, false, 3, 0, 0, 7, 3, 4},
        {"no reinforcement: supplies used, nobody back", 0, 2, 1, true, 3, 0, 0, 4, 0, 4},
        // A stock used beyond its maximum (a campaign change, a restored game) has nothing left:
        // nobody is taken away.
        {"a stock used beyond its maximum", 7, 2, 1, false, 7, 2, 1, 4, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Medic m;
        m.view->unitStats->noReinforcement = c.noReinforcement;
        UnitParts p = m.Patient("Rifles", 0, c.wounded, c.killed);
        int supplied = 0;
        p.unit->eventTrigger = &p.object->AddComponent<UnitEventTrigger>();
        p.unit->eventTrigger->onSupplied.AddListener([&] { ++supplied; });
        m.medic->StartTreatment();
        ASSERT_EQ(m.medic->patient.get(), p.unit);
        m.medic->SetSuppliesUsed(c.used);
        m.medic->treatmentTimer = 0.0f;
        m.medic->Tick();
        EXPECT_EQ(m.medic->GetSuppliesUsed(), c.usedAfter);
        EXPECT_EQ(p.unit->GetWoundedCount(), c.woundedLeft);
        EXPECT_EQ(p.unit->GetKilledCount(), c.killedLeft);
        EXPECT_EQ(p.unit->GetMembers(), c.membersAfter);
        EXPECT_EQ(m.treated, std::vector<int>{c.restored});
        EXPECT_EQ(m.medic->membersBefore, c.membersBefore);
        EXPECT_EQ(supplied, c.woundedLeft == 0 ? 1 : 0);
        EXPECT_FALSE(m.medic->HasPatient());
        EXPECT_EQ(m.parts.radio->Count("treatment complete"), 1);
    }
}

TEST(MedicTreatment, ThePatientIsTheFirstFittingUnitOfTheQuery) {
    struct Case {
        const char* name;
        std::function<void(Medic&)> setup;  // units made before the fitting side-0 unit "Rifles"
        const char* patient;
    };
    const Case cases[] = {
        {"the medic's own wounded are skipped", [](Medic& m) { m.parts.unit->AddWoundedRecords(1); }, "Rifles"},
        {"another side is skipped", [](Medic& m) { m.Patient("Enemy", 1, 2, 0); }, "Rifles"},
        {"side 2 is treated", [](Medic& m) { m.Patient("Civilians", 2, 0, 1); }, "Civilians"},
        {"a unit with nobody hurt is skipped", [](Medic& m) { m.Patient("Fit", 0, 0, 0); }, "Rifles"},
        {"the first of two fitting units", [](Medic& m) { m.Patient("First", 0, 1, 0); }, "First"},
        {"a carried unit is skipped",
         [](Medic& m) {
             UnitParts p = m.Patient("Carried", 0, 1, 0);
             p.unit->transportable = &p.object->AddComponent<Transportable>();
             p.unit->transportable->carried = true;
         },
         "Rifles"},
        {"a unit beyond the radius is skipped", [](Medic& m) { m.Patient("Far", 0, 1, 0, {1.25f, 0, 1}); }, "Rifles"},
        {"a destroyed unit is skipped", [](Medic& m) { m.Patient("Wreck", 0, 0, 4).unit->Destroy(); }, "Rifles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Medic m;
        c.setup(m);
        m.Patient("Rifles", 0, 1, 0);
        m.medic->StartTreatment();
        ASSERT_TRUE(m.medic->patient);
        EXPECT_EQ(m.medic->patient->gameObject().name(), c.patient);
        EXPECT_EQ(m.Reports(), std::vector<std::string>{"treatment started"});
    }

    // A helicopter in flight is no patient either.
    Medic m;
    UnitParts heli = m.Patient("Medevac", 0, 1, 0);
    HeliUnit& h = heli.object->AddComponent<HeliUnit>();
    heli.unit->helicopter = &h;
    h.stats = std::make_shared<HeliUnitStats>();
    h.SetUnit(*heli.unit);
    h.TakeOff();
    m.medic->StartTreatment();
    EXPECT_FALSE(m.medic->HasPatient());
    EXPECT_EQ(m.Reports(), std::vector<std::string>{"no patient"});
}

TEST(MedicTreatment, TreatsAfterItsTimeUnlessThePatientWentOutOfReach) {
    Medic m;
    FakeCampaign& campaign = FakeCampaign::Install(true);
    campaign.statAnswers = {{24, 5.0f}};  // the campaign's supplies
    m.view->unitId = 31;
    UnitParts p = m.Patient("Rifles", 0, 2, 0);
    p.unit->GetStats()->unitId = 12;
    m.medic->StartTreatment();
    m.medic->StartTreatment();  // ignored while treating
    for (int i = 0; i < 10; ++i) m.rig.engine.Step();
    EXPECT_EQ(p.unit->GetWoundedCount(), 2) << "10 game seconds: not yet";
    m.rig.engine.Step();
    EXPECT_EQ(p.unit->GetWoundedCount(), 0);
    EXPECT_EQ(m.Reports(), (std::vector<std::string>{"treatment started", "treatment complete"}));
    ASSERT_EQ(campaign.calls.size(), 1u);
    EXPECT_EQ(campaign.calls[0].operation, CampaignManager::CampaignCall::Operation::AwardPointsAndReinforce);
    EXPECT_EQ(campaign.calls[0].unitId, 31);
    EXPECT_EQ(campaign.calls[0].secondUnitId, 12);
    EXPECT_EQ(campaign.calls[0].count, 2);
    EXPECT_TRUE(m.rig.log.Has(engine::LogLevel::Info, {"Medics", "Rifles", "2 members given back"}));

    // Just beyond twice the radius when the time is up: nothing given, and no patient.
    m.parts.radio->reports.clear();
    p.unit->AddWoundedRecords(1);
    m.medic->StartTreatment();
    const float reach = 2.0f * 2000 * MapGrid::GetMapScale();
    p.object->transform().SetPosition(m.parts.unit->Position() + engine::Vector3{reach * 1.001f, 0, 0});
    m.medic->treatmentTimer = 0.0f;
    m.medic->Tick();
    EXPECT_EQ(p.unit->GetWoundedCount(), 1);
    EXPECT_EQ(m.Reports(), (std::vector<std::string>{"treatment started", "no patient"}));
    EXPECT_FALSE(m.medic->HasPatient());

    // Destroyed during the treatment time: the treatment ends with its warning, nobody comes
    // back, and the next order finds a patient afresh.
    m.parts.radio->reports.clear();
    p.object->transform().SetPosition({1.05f, 0, 1});
    p.unit->SetKilledCount(3);
    m.medic->StartTreatment();
    ASSERT_TRUE(m.medic->HasPatient());
    p.unit->Destroy();
    m.rig.engine.Step();
    EXPECT_EQ(p.unit->GetKilledCount(), 3);
    EXPECT_EQ(p.unit->GetWoundedCount(), 1);
    EXPECT_TRUE(m.rig.log.Has(engine::LogLevel::Warning, {"Medics", "the patient is gone"}));
    EXPECT_EQ(m.Reports(), (std::vector<std::string>{"treatment started"}));
    m.medic->StartTreatment();
    EXPECT_EQ(m.Reports(), (std::vector<std::string>{"treatment started", "no patient"}));
}

// Times and radii are read as they stand: a treatment time of 0 treats at the next tick, and a
// negative radius finds nobody.
TEST(MedicTreatment, ZeroTimeTreatsAtTheNextTickAndANegativeRadiusFindsNobody) {
    Medic m;
    m.view->medicStats->treatmentTime = 0;
    UnitParts p = m.Patient("Rifles", 0, 1, 0);
    m.medic->StartTreatment();
    m.medic->Tick();
    EXPECT_EQ(p.unit->GetWoundedCount(), 0);

    p.unit->AddWoundedRecords(1);
    m.view->medicStats->searchRadius = -300;
    m.medic->StartTreatment();
    EXPECT_FALSE(m.medic->HasPatient());
    EXPECT_EQ(m.Reports().back(), "no patient");
}

TEST(MedicTreatment, ASpentStockAnswersEveryOrderUntilResupplied) {
    Medic m;
    m.Patient("Rifles", 0, 1, 0);
    m.medic->SetSuppliesUsed(5);
    m.medic->StartTreatment();
    m.medic->StartTreatment();
    EXPECT_EQ(m.Reports(), (std::vector<std::string>{"supplies exhausted", "supplies exhausted"}));
    EXPECT_FALSE(m.medic->HasPatient());
    m.medic->SetSuppliesUsed(0);
    m.medic->StartTreatment();
    EXPECT_TRUE(m.medic->HasPatient());
}

TEST(MedicTreatment, AMedicalHelicopterLandsFirstOrSaysItCannot) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "landing blocked" : "landing allowed");
        Medic m([](engine::GameObject& go) {
            go.AddComponent<HeliUnit>().stats = std::make_shared<HeliUnitStats>();
            go.AddComponent<FuelUnit>().stats = std::make_shared<FuelUnitStats>();
        });
        HeliUnit* heli = m.parts.unit->GetHeliUnit();
        ASSERT_TRUE(heli);
        heli->TakeOff();
        heli->SetLandingBlocked(blocked);
        m.Patient("Rifles", 0, 1, 0);
        m.medic->StartTreatment();
        EXPECT_EQ(heli->GetFlightState(), blocked ? FlightState::Airborne : FlightState::Landed);
        EXPECT_EQ(m.medic->HasPatient(), !blocked);
        EXPECT_EQ(m.Reports(), std::vector<std::string>{blocked ? "unable" : "treatment started"});
    }
}

}  // namespace
}  // namespace game
