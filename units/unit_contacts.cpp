// The unit's observation and contacts: its ranges (with the light of the day and the overrides),
// the range and side tests, compass sectors, contact records found, confirmed and lost, and the
// attackers it observes -- purged, timed out and ended as the fire ceases.
//
// Fields owned here: sightRange, weaponRange, fireRange, visibilityMultiplier, the three range
// overrides, concealed, contacts, observedUnits, underFireTimer.
#include "units/unit_controller.h"

#include <algorithm>

#include "mission/curve_threshold_events.h"
#include "mission/map_grid.h"
#include "mission/scene_registry.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/mathf.h"
#include "units/unit_body.h"
#include "units/unit_registry.h"
#include "units/unit_radio.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

namespace {
// Ranges are held unscaled, so the tests below multiply them by the map scale before comparing
// them with distances between positions. At scale 0.5 a range of 300 reaches 150.
float Scale() { return MapGrid::GetMapScale(); }
}  // namespace

// A unit exactly at the limit counts as in range, here and in the weapon test; the fire range test
// excludes it.
bool UnitController::IsInSightRange(const UnitController& other) const {
    return Vector3::Distance(Position(), other.Position()) <= sightRange * Scale();
}

bool UnitController::IsInWeaponRange(const UnitController& other) const {
    return Vector3::Distance(Position(), other.Position()) <= weaponRange * Scale();
}

bool UnitController::IsInFireRange(const UnitController* other) const {
    return other && Vector3::Distance(Position(), other->Position()) < fireRange * Scale();
}

// The midpoint uses the sight range from the stats, untouched by light or overrides, but the
// current weapon range. With 400 and 200 at scale 1 it lies at 300.
bool UnitController::IsBeyondMidRange(const UnitController& other) const {
    return Vector3::Distance(Position(), other.Position()) > Scale() * (stats->GetSightRange() + weaponRange) / 2.0f;
}

// Compares squared distances, which order the same way as real ones without a square root. Returns
// null when no attacker is left; on a tie the earlier entry wins.
UnitController* UnitController::FindNearestObserved() const {
    UnitController* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : observedUnits) {
        UnitController* u = ref.get();
        if (!u) continue;
        const float d = (u->Position() - Position()).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = u;
            bestDistance = d;
        }
    }
    return best;
}

// Unconfirmed records count too. A unit out of play is not live even while its record is still in
// the list.
bool UnitController::HasLiveContact(const UnitController& other) const {
    if (other.IsOutOfPlay()) return false;
    return std::any_of(contacts.begin(), contacts.end(), [&](const ContactRecord& r) { return r.unit.get() == &other; });
}

bool UnitController::IsOpposedTo(const UnitController& other) const {
    return IsOpposingSide(stats->GetSide(), other.stats->GetSide());
}

// Takes degrees from -180 to 180, with 0 along +z. Sectors 0 to 3 are 40 degrees wide and the
// diagonals 4 to 7 are 50. Each band includes its lower bound, so 20 is already sector 4.
int UnitController::SectorOfAngle(float a) {
    if (a >= -20.0f && a < 20.0f) return 0;
    if (a >= 20.0f && a < 70.0f) return 4;
    if (a >= 70.0f && a < 110.0f) return 3;
    if (a >= 110.0f && a < 160.0f) return 6;
    if (a >= -160.0f && a < -110.0f) return 7;
    if (a >= -110.0f && a < -70.0f) return 2;
    if (a >= -70.0f && a < -20.0f) return 5;
    // 160 to 180 and -180 to -160, and exactly +180 (straight behind), which atan2 gives for
    // a point on the -z axis.
    return 1;
}

// The same sectors for headings from 0 to 360: 300 gives 5, just as -60 does in SectorOfAngle. The
// two can't be swapped, because SectorOfAngle would put 270 in sector 1 instead of 2. Sector 0
// straddles north, so it is what remains at the end.
int UnitController::SectorOfHeading(float h) {
    if (h >= 20.0f && h < 70.0f) return 4;
    if (h >= 70.0f && h < 110.0f) return 3;
    if (h >= 110.0f && h < 160.0f) return 6;
    if (h >= 160.0f && h < 200.0f) return 1;
    if (h >= 200.0f && h < 250.0f) return 7;
    if (h >= 250.0f && h < 290.0f) return 2;
    if (h >= 290.0f && h < 340.0f) return 5;
    return 0;
}

int UnitController::GetHeadingSector() const { return SectorOfHeading(transform().rotation().eulerAngles().y); }

int UnitController::GetSectorOfPoint(float x, float, float z) const {
    const Vector3 p = Position();
    // With x as the first argument the angle runs from +z towards +x. A point 10 along +x gives 90
    // degrees, sector 3. The unit's own rotation plays no part, and neither does height.
    return SectorOfAngle(Mathf::Atan2(x - p.x, z - p.z) * Mathf::Rad2Deg);
}

int UnitController::GetSectorOfUnit(const UnitController& other) const {
    const Vector3 p = other.Position();
    return GetSectorOfPoint(p.x, p.y, p.z);
}

// Four bands of 90 degrees, numbered like the straight sectors of SectorOfAngle. An offset of -5
// in x alone gives -90, so 2. Whatever lies behind, including exactly 180, falls through to 1.
int UnitController::GetQuarterOfPoint(const engine::Component& from, float x, float, float z) {
    const Vector3 p = from.transform().position();
    const float a = Mathf::Atan2(x - p.x, z - p.z) * Mathf::Rad2Deg;
    if (a >= -45.0f && a < 45.0f) return 0;
    if (a >= 45.0f && a < 135.0f) return 3;
    if (a >= -135.0f && a < -45.0f) return 2;
    return 1;
}

void UnitController::PurgeObserved() {
    // Runs backwards so that an erase doesn't shift entries still to be visited.
    for (int i = static_cast<int>(observedUnits.size()) - 1; i >= 0; --i) {
        if (!observedUnits[i] || observedUnits[i]->IsOutOfPlay()) observedUnits.erase(observedUnits.begin() + i);
    }
    // With the last attacker gone, a halted body would have nothing left to release it, so the
    // fire is ended here. A held body or a carried unit is left alone.
    if (unitBody && unitBody->IsHalted() && !unitBody->IsHeld() && observedUnits.empty() && IsNotCarried()) {
        CeaseUnderFire(true);
    }
}

// Light shortens sight and weapon range: light 0.4 with factor 1 and a minimum of 0.3 turns a
// sight range of 500 into 200. The fire range is not scaled by light and is only written here when
// an override is set.
void UnitController::ComputeRanges() {
    float m = 1.0f;
    if (!stats->GetIgnoresDarkness() && !stats->GetLightIgnored()) {
        m = Mathf::Clamp(CurveThresholdEvents::GetCurrentValue() * stats->GetLightFactor(), stats->GetMinimumVisibility(),
                         1.0f);
    }
    visibilityMultiplier = m;
    sightRange = stats->GetSightRange() * m;
    weaponRange = stats->GetWeaponRange() * m;
    // An override counts only above zero and replaces the range whole, without light. The
    // multiplier then drops to 0, which affects no range here, since both were already computed
    // from m.
    if (fireRangeOverride > 0.0f) {
        fireRange = fireRangeOverride;
        visibilityMultiplier = 0.0f;
    }
    if (sightRangeOverride > 0.0f) {
        sightRange = sightRangeOverride;
        visibilityMultiplier = 0.0f;
    }
    if (weaponRangeOverride > 0.0f) {
        weaponRange = weaponRangeOverride;
        visibilityMultiplier = 0.0f;
    }
}

// Works in three passes: store index hints on the known units, add or confirm what the search
// finds, then drop what has gone out of range. A carried unit skips all of it and keeps its list
// as it is.
void UnitController::DetectContacts() {
    if (!IsNotCarried()) return;
    const Vector3 p = Position();
    const float scale = Scale();
    // Backwards, so that a unit with two records points at its first.
    for (std::size_t i = contacts.size(); i-- > 0;) {
        if (const UnitController* known = contacts[i].unit.get()) {
            known->contactHintOwner_ = this;
            known->contactHintIndex_ = i;
        }
    }
    for (const auto& ref : UnitRegistry::FindUnitsInRadius(false, false, false, p.x, p.y, p.z, sightRange)) {
        UnitController* other = ref.get();
        if (!other || other == this) continue;
        // (A unit with several colliders comes several times; its record is found the second time.)
        const float distance = Vector3::Distance(p, other->Position());
        // Concealment hides a unit unless this one detects concealed units and is close enough. A
        // contact already recorded isn't removed for concealing itself; it just can't be confirmed
        // meanwhile.
        if (other->IsConcealed() &&
            !(stats->GetDetectsConcealed() && distance <= stats->GetConcealedDetectionRange() * scale)) {
            continue;
        }
        if (other->IsOutOfPlay()) continue;
        const std::size_t found = FindContact(*other);
        if (found < contacts.size()) {
            // Confirmation goes one way: a confirmed contact that moves back beyond weapon range
            // stays confirmed.
            if (contacts[found].confirmed == Confirmation::Unconfirmed && IsInWeaponRange(*other)) ConfirmContact(found);
            continue;
        }
        if (IsInWeaponRange(*other)) {
            // Inside weapon range a unit is confirmed at once. Farther out only a moving one is
            // noticed, as unconfirmed; a stationary one leaves no record.
            AddConfirmedContact(*other);
        } else if (other->GetMoving() == MoveState::Moving) {
            AddUnconfirmedContact(*other);
        } else {
            continue;
        }
        // The radio report or an event may have changed the list during the add, so the hint is
        // set only if the new record is still last.
        if (!contacts.empty() && contacts.back().unit.get() == other) {
            other->contactHintOwner_ = this;
            other->contactHintIndex_ = contacts.size() - 1;
        }
    }
    // The small margin keeps a contact at the very edge of sight from being dropped through
    // rounding.
    const float limit = sightRange * scale + 0.01f;
    for (int i = static_cast<int>(contacts.size()) - 1; i >= 0; --i) {
        UnitController* other = contacts[i].unit.get();
        if (!other) {
            contacts.erase(contacts.begin() + i);  // its object is gone: nothing to report
        } else if (Vector3::Distance(p, other->Position()) > limit) {
            // The record may survive this call, because LoseContact keeps units that are
            // attacking.
            LoseContact(static_cast<std::size_t>(i));
        }
    }
}

// Returns contacts.size() when there is no record, so callers must compare before indexing.
std::size_t UnitController::FindContact(const UnitController& other) const {
    // The hint is right unless a report or event changed the list since it was set.
    const std::size_t hint = other.contactHintIndex_;
    // The hint lives on the observed unit and is shared by all its observers, so the last to write
    // it owns it. Owner, bounds and record are checked before it is used; otherwise the list is
    // searched.
    if (other.contactHintOwner_ == this && hint < contacts.size() && contacts[hint].unit.get() == &other) return hint;
    const auto it = std::find_if(contacts.begin(), contacts.end(),
                                 [&](const ContactRecord& r) { return r.unit.get() == &other; });
    return static_cast<std::size_t>(it - contacts.begin());
}

// Removes records silently, without the lost report that LoseContact sends.
void UnitController::DropOutOfPlayContacts() {
    for (int i = static_cast<int>(contacts.size()) - 1; i >= 0; --i) {
        if (!contacts[i].unit || contacts[i].unit->IsOutOfPlay()) contacts.erase(contacts.begin() + i);
    }
}

void UnitController::AddContact(UnitController& other, Confirmation confirmed) { contacts.push_back({&other, confirmed}); }

namespace {

// A side-0 unit that finds a lost side-0 unit tells it where it is; then the trigger events.
void AfterConfirmed(UnitController& self, UnitController& other) {
    if (self.GetStats()->GetSide() == 0 && other.GetStats()->GetSide() == 0 && other.IsLost()) other.ClearLost();
    if (UnitEventTrigger* t = self.GetEventTrigger()) {
        t->OnConfirmedContact(other);
        if (self.IsOpposedTo(other)) t->OnEnemyConfirmed(other);
    }
}

}  // namespace

void UnitController::ConfirmContact(std::size_t index) {
    if (index >= contacts.size()) return;
    contacts[index].confirmed = Confirmation::Confirmed;
    // A copy, because the report and the events below may change the list and leave a reference
    // dangling.
    const ContactRecord record = contacts[index];
    // Contact reports go out only while the unit is not in combat; the trigger events follow in
    // either case.
    if (combatState == CombatState::None && radio) radio->ReportContactConfirmed(record);
    if (record.unit) AfterConfirmed(*this, *record.unit);
}

void UnitController::AddConfirmedContact(UnitController& other) {
    AddContact(other, Confirmation::Confirmed);
    if (combatState == CombatState::None && radio) radio->ReportNewContact(ContactRecord{contacts.back()});
    AfterConfirmed(*this, other);
}

// Unlike a confirmed contact, this neither clears a lost unit nor raises the enemy event.
void UnitController::AddUnconfirmedContact(UnitController& other) {
    AddContact(other, Confirmation::Unconfirmed);
    if (combatState == CombatState::None && radio) radio->ReportUnconfirmedContact(ContactRecord{contacts.back()});
    if (eventTrigger) eventTrigger->OnUnconfirmedContact(other);
}

void UnitController::LoseContact(std::size_t index) {
    if (index >= contacts.size()) return;
    const ContactRecord record = contacts[index];
    // A unit under attack keeps the record of its attacker even beyond sight range. Empty
    // references are skipped, so a record whose unit is gone never matches one.
    const bool attacker = std::any_of(observedUnits.begin(), observedUnits.end(),
                                      [&](const engine::Ref<UnitController>& u) { return u && u.get() == record.unit.get(); });
    if (attacker) return;
    if (combatState == CombatState::None && radio) radio->ReportContactLost(record);
    contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(index));
}

// Ends the state of being under fire. The attackers are cleared first, so any refresh set off by
// the stance reset finds no crossfire pairs. Without a report the radio stays silent and FallBack
// is kept, but OpenFire ends either way.
void UnitController::CeaseUnderFire(bool report) {
    observedUnits.clear();
    if (unitBody) unitBody->ClearHalted();
    if (eventTrigger) eventTrigger->RaiseAttackersGone();
    if (report) {
        if (radio) radio->ReportFireCeased();
        if (stance == Stance::FallBack) ResetStance();
    }
    if (stance == Stance::OpenFire) ResetStance();
}

// Attackers are forgotten once the timer reaches the memory span. With a span of 10 and steps of
// 0.5, twenty ticks from zero fill it and the next one ceases the fire.
void UnitController::TickUnderFire() {
    const float memory = stats->GetUnderFireMemory();
    if (underFireTimer >= memory && !observedUnits.empty()) CeaseUnderFire(true);
    underFireTimer = Mathf::Clamp(underFireTimer + GameStep(), 0.0f, memory);
}

// OpenFire lasts only as long as its target exists and is in play. Engage runs just before this in
// the behaviour steps.
void UnitController::CheckFireTarget() {
    if (stance == Stance::OpenFire && (!fireTarget || fireTarget->IsOutOfPlay())) ResetStance();
}

}  // namespace game
