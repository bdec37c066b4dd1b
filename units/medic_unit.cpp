/*
 * Runs one treatment at a time, with the patient reference as the busy marker. StartTreatment
 * leads to FindPatient, which sets the patient and the timer; Tick counts down and hands over to
 * Treat, which moves members, charges the supplies and clears the patient. Supplies are counted
 * upwards as used, against a maximum read from the stats view, and nothing is reserved while the
 * timer runs.
 */
#include "units/medic_unit.h"

#include <algorithm>

#include <fmt/format.h>

#include "units/unit_campaign.h"
#include "units/unit_radio.h"
#include "mission/map_grid.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "units/heli_unit.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "mission/unit_status.h"

namespace game {

void MedicUnit::Init(UnitController& owner) {
    unit = &owner;
    helicopter = gameObject().GetComponent<HeliUnit>();
}

// The conditions are ordered so that each pointer is tested before it is followed. A non-null
// result also guarantees that unit is set, which FindPatient and Treat rely on when they call it
// unchecked.
const QX_UniversalStatsSO* MedicUnit::MedicView() const {
    const QX_UniversalStatsSO* view = unit ? unit->GetStats() : nullptr;
    const char* missing = !unit ? "unit" : !view ? "stats view" : !view->medicStats ? "medicStats in the stats view" : nullptr;
    return SetUpComplete("MedicUnit", missing) ? view : nullptr;
}

// A unit destroyed in the fight stays in the scene, out of play; to the medic it is gone, or its
// killed members would come back to a unit that has been reported destroyed.
static bool Treatable(const UnitController* u) { return u && u->GetEndState() != EndState::Destroyed; }

void MedicUnit::Tick() {
    // Asks whether a patient was ever assigned, not whether it still exists, so that a vanished
    // patient still reaches Treat, which warns and clears the reference.
    if (!patient.wasSet()) return;
    // A patient destroyed during the treatment time ends it at once (the treatment's warning).
    if (Treatable(patient.get()) && treatmentTimer > 0.0f) {
        // The frame that brings the timer to zero still returns; the treatment comes on the next
        // one. With 60 seconds and a step of 0.5, 120 ticks count down and the 121st treats.
        treatmentTimer -= UnitController::GameStep();
        return;
    }
    Treat();
}

void MedicUnit::StartTreatment() {
    if (Treatable(patient.get())) return;
    HeliUnit* heli = helicopter.get();
    // Only an airborne helicopter has to land, so a false from SetFlightState below can only mean
    // a refusal. The landing comes before the search and stands even if no patient is found.
    if (!heli || heli->GetFlightState() != FlightState::Airborne) return FindPatient();
    if (heli->SetFlightState(FlightState::Landed)) return FindPatient();
    if (unit) {
        if (UnitRadio* radio = unit->GetRadio()) radio->ReportUnableNow();
    }
}

void MedicUnit::FindPatient() {
    const QX_UniversalStatsSO* view = MedicView();
    if (!view) return;
    UnitRadio* radio = unit->GetRadio();
    // The count can exceed the maximum after a restore, hence the comparison with >=.
    if (suppliesUsed >= view->GetMedicSupplies()) {
        if (radio) radio->ReportMedicalSuppliesExhausted();
        return;
    }
    const engine::Vector3 at = transform().position();
    const int side = view->GetSide();
    // Takes the first match in query order, not the nearest or the worst hurt. Units without a
    // stats view are passed over because their side cannot be read.
    for (const auto& candidate : UnitRegistry::FindUnitsInRadius(true, true, false, at.x, at.y, at.z, view->GetMedicRadius())) {
        UnitController* u = candidate.get();
        if (!Treatable(u) || u == unit.get() || !u->GetStats()) continue;
        const int otherSide = u->GetStats()->GetSide();
        if (otherSide != side && otherSide != 2) continue;
        if (u->GetWoundedCount() == 0 && u->GetKilledCount() == 0) continue;
        patient = u;
        treatmentTimer = view->GetMedicTreatmentTime();
        break;
    }
    if (!radio) return;
    if (patient) {
        radio->ReportTreatmentStarted();
    } else {
        radio->ReportNoPatient();
    }
}

void MedicUnit::Treat() {
    const QX_UniversalStatsSO* view = MedicView();
    if (!view) return;
    const int max = view->GetMedicSupplies();
    restoredTotal = woundedFound = killedFound = membersBefore = 0;
    const std::string name = gameObject().name();
    engine::Debug::Log(fmt::format("medic {}: treatment, {} supplies used of {}", name, suppliesUsed, max));
    UnitController* p = patient.get();
    UnitRadio* radio = unit->GetRadio();
    if (!Treatable(p)) {
        engine::Debug::LogWarning(fmt::format("medic {}: the patient is gone; no treatment", name));
        patient = nullptr;
        return;
    }
    // The patient may move during the treatment, up to twice the search radius: a radius of 200
    // allows 400 map units, converted by the map scale. Beyond that the treatment is dropped and
    // no supplies are charged.
    if ((p->Position() - transform().position()).magnitude() > 2.0f * view->GetMedicRadius() * MapGrid::GetMapScale()) {
        patient = nullptr;
        if (radio) radio->ReportNoPatient();
        return;
    }
    // Without reinforcement the wounded and killed counts still go down and supplies are still
    // charged, but no members return and restoredTotal stays 0.
    const bool reinforce = !view->GetNoReinforcement();
    // What is left of the stock; a count above the maximum (a campaign change, a restored game)
    // leaves nothing, never a negative return that would take members away.
    auto remaining = [&] { return std::max(max - suppliesUsed, 0); };
    const int w = p->GetWoundedCount();
    woundedFound = w;
    // Too few supplies for all the wounded: with 3 of 5 used and 4 wounded, 2 are treated, the
    // count becomes 5 and the killed are not reached.
    if (remaining() < w) {
        treatedNow = remaining();
        // Keeps a count already above the maximum as it is, instead of lowering it to the maximum.
        suppliesUsed = std::max(suppliesUsed, max);
        p->RemoveWounded(treatedNow, false);
        membersBefore = p->GetMembers();
        if (reinforce) {
            p->SetMembers(membersBefore + treatedNow);
            restoredTotal += treatedNow;
        }
    } else {
        // Enough for all the wounded, so the rest goes to the killed. With 1 of 5 used, 2 wounded
        // and 3 killed: the wounded bring the count to 3, 2 killed return, 1 stays killed, and
        // restoredTotal is 4.
        suppliesUsed += w;
        p->ClearWounded();
        membersBefore = p->GetMembers();
        if (reinforce) {
            p->SetMembers(membersBefore + w);
            restoredTotal += w;
        }
        const int k = p->GetKilledCount();
        killedFound = k;
        const int back = std::min(remaining(), k);
        suppliesUsed += back;
        p->SetKilledCount(k - back);
        // Only a partial return takes a new count; when every killed member comes back, the count
        // before the wounded returned stands.
        if (back < k) {
            treatedNow = back;
            membersBefore = p->GetMembers();
        }
        if (reinforce) {
            p->AddMembers(back);
            restoredTotal += back;
        }
    }
    engine::Debug::Log(fmt::format("medic {}: {} treated, {} wounded and {} killed found, {} members given back, "
                                   "{} supplies used",
                                   name, p->gameObject().name(), woundedFound, killedFound, restoredTotal, suppliesUsed));
    if (p->GetWoundedCount() == 0) p->RaiseSupplyEvent();
    // The patient is still set here, so a listener that calls StartTreatment does nothing while
    // that unit is treatable.
    onTreated.Invoke(restoredTotal);
    const QX_UniversalStatsSO* patientView = p->GetStats();
    UnitCampaign::Get().AwardPointsAndReinforce(view->unitId, patientView ? patientView->unitId : 0, restoredTotal);
    patient = nullptr;
    if (radio) radio->ReportTreatmentComplete();
}

void MedicUnit::CaptureStatus(UnitStatus& s) const {
    s.medicCounter = GetSuppliesUsed();
}

// The value is taken unchecked; the supply test in FindPatient and remaining() in Treat both cope
// with one above the maximum.
void MedicUnit::ApplyStatus(const UnitStatus& s) {
    SetSuppliesUsed(s.medicCounter);
}

}  // namespace game
