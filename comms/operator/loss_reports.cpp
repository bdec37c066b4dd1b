// The reports of what a unit loses: members, its end states and its meters falling past the
// lines asset's thresholds; and the target-destroyed, target-broken and target-shaken notices of
// the unit that fired on a stricken one.
#include <optional>

#include "comms/operator/report_builder.h"
#include "comms/radio_operator.h"
#include "foundation/config_entity.h"
#include "mission/counter_trigger.h"
#include "mission/mission_manager.h"
#include "units/unit_controller.h"

namespace game {

namespace {

int SideOf(const UnitController& u) { return u.GetStats() ? u.GetStats()->GetSide() : 0; }

// One line between a header and a closing: the urgent pair or the normal one.
void SendLine(RadioOperator& op, Line line, MessagePriority priority, bool urgentForm,
              MessageKind kind = MessageKind::Generic) {
    ReportBuilder b(op, true);
    if (urgentForm) {
        b.UrgentHeader();
        b.Add(line);
        b.UrgentClosing();
    } else {
        b.Header();
        b.Add(line);
        b.Closing();
    }
    b.Finish(priority, kind, nullptr);
}

// The unit's last words, at the head of the queue; then the operator is out of the mission's
// talk. The urgent header names the unit: without it the player could not tell who is lost.
void SendEndState(RadioOperator& op, Line line) {
    ReportBuilder b(op, true);
    b.UrgentHeader();
    b.Add(line);
    b.Finish(MessagePriority::Urgent, MessageKind::Generic, nullptr);
    op.ShutDown();
}

// The notice about a stricken unit: header, the line, a pause and the over line.
void SendTargetNotice(RadioOperator& op, Line line, MessageKind kind, UnitController& target) {
    ReportBuilder b(op, true);
    b.Header();
    b.Add(line);
    b.Add(&OperatorLines::pauseLine);
    b.Add(&OperatorLines::overLine);
    b.Finish(MessagePriority::Normal, kind, &target);
}

// A threshold entry's default float; none without the asset or the entry.
std::optional<float> Threshold(const RadioOperator& op, std::shared_ptr<ConfigEntity> OperatorLines::*entry) {
    if (!op.lines || !((*op.lines).*entry)) return std::nullopt;
    return ((*op.lines).*entry)->defaultFloat;
}

bool Crossed(std::optional<float> t, float a, float b) { return t && a > *t && b < *t; }

}  // namespace

// ---- End states ----

void RadioOperator::ReportUnitDestroyed() { SendEndState(*this, &OperatorLines::destroyedLine); }

void RadioOperator::ReportUnitBroken() { SendEndState(*this, &OperatorLines::brokenLine); }

void RadioOperator::ShutDown() {
    canAnswer = false;
    reportsInBuiltInMissions = false;
}

void RadioOperator::ReportTargetDestroyed(UnitController& target) {
    if (!unit || SideOf(target) == SideOf(*unit) || !unit->IsInSightRange(target)) return;
    SendTargetNotice(*this, &OperatorLines::targetDestroyedLine, MessageKind::TargetDestroyed, target);
    RevealContactMarker(&target, 1);
}

void RadioOperator::ReportTargetBroken(UnitController& target) {
    if (!unit || SideOf(target) == SideOf(*unit) || !unit->IsInSightRange(target)) return;
    SendTargetNotice(*this, &OperatorLines::targetBrokenLine, MessageKind::TargetBroken, target);
    RevealContactMarker(&target, 1);
}

// ---- Member losses ----

void RadioOperator::ReportMemberWounded() {
    ReportBuilder b(*this, true);
    if (!unit || !unit->GetStats()) {
        b.Add(&OperatorLines::negativeLine);
        return b.Finish(MessagePriority::Alarm, MessageKind::MemberWounded, nullptr);
    }
    b.UrgentHeader();
    if (unit->GetStats()->GetClass() != UnitClass::Personnel) {
        b.Add(&OperatorLines::vehicleHitLine);
    } else {
        // Whether the wounded may yet die is the mission's setting.
        b.Add(MissionManager::GetAssetFlagA() ? &OperatorLines::manWoundedLine : &OperatorLines::manDownLine);
    }
    b.UrgentClosing();
    b.Finish(MessagePriority::Alarm, MessageKind::MemberWounded, nullptr);
}

void RadioOperator::ReportMemberKilled() {
    ReportBuilder b(*this, true);
    if (!unit || !unit->GetStats()) {
        b.Add(&OperatorLines::negativeLine);
        return b.Finish(MessagePriority::Alarm, MessageKind::MemberKilled, nullptr);
    }
    b.UrgentHeader();
    b.Add(unit->GetStats()->GetClass() != UnitClass::Personnel ? &OperatorLines::vehicleLostLine
                                                                : &OperatorLines::manKilledLine);
    b.UrgentClosing();
    b.Finish(MessagePriority::Alarm, MessageKind::MemberKilled, nullptr);
}

void RadioOperator::ReportWoundedCritical() {
    SendLine(*this, &OperatorLines::woundedCriticalLine, MessagePriority::Alarm, true, MessageKind::WoundedCritical);
}

void RadioOperator::ReportWoundedDied() {
    SendLine(*this, &OperatorLines::woundedDiedLine, MessagePriority::Alarm, true, MessageKind::WoundedDied);
}

// ---- Thresholds and meters ----

bool RadioOperator::CrossedUpperThreshold(float a, float b) const {
    return Crossed(Threshold(*this, &OperatorLines::upperThreshold), a, b);
}

bool RadioOperator::CrossedLowerThreshold(float a, float b) const {
    return Crossed(Threshold(*this, &OperatorLines::lowerThreshold), a, b);
}

bool RadioOperator::CrossedAnyThreshold(float a, float b) const {
    return CrossedUpperThreshold(a, b) || CrossedLowerThreshold(a, b);
}

bool RadioOperator::ReportMeterCrossed(float oldMorale, float newMorale) {
    if (!CrossedAnyThreshold(oldMorale, newMorale)) return false;
    ReportMeterDropped();
    if (unit && unit->HasObservedUnits() && unit->GetObservedUnits().front()) {
        if (RadioOperator* attacker = Of(unit->GetObservedUnits().front().get())) attacker->NotifyTargetShaken(*unit);
    }
    if (events) events->onMeterReport.Invoke();
    return true;
}

void RadioOperator::ReportMeterDropped() {
    SendLine(*this, &OperatorLines::meterDroppedLine, MessagePriority::Alarm, true);
}

void RadioOperator::NotifyTargetShaken(UnitController& target) {
    if (unit && unit->IsInWeaponRange(target)) ReportTargetShaken(target);
}

void RadioOperator::ReportTargetShaken(UnitController& target) {
    if (!unit || !lines || !lines->targetShakenLine || SideOf(target) == SideOf(*unit)) return;
    SendTargetNotice(*this, &OperatorLines::targetShakenLine, MessageKind::TargetShaken, target);
}

void RadioOperator::ReportAmmunitionThresholds(float oldAmmo, float newAmmo) {
    if (CrossedLowerThreshold(oldAmmo, newAmmo)) ReportAmmoCritical();
    if (CrossedUpperThreshold(oldAmmo, newAmmo)) ReportAmmoLow();
}

void RadioOperator::ReportAmmoCritical() {
    SendLine(*this, &OperatorLines::ammoCriticalLine, MessagePriority::Alarm, true);
}

void RadioOperator::ReportAmmoLow() { SendLine(*this, &OperatorLines::ammoLowLine, MessagePriority::Alarm, true); }

void RadioOperator::ReportOutOfFuel() { SendLine(*this, &OperatorLines::outOfFuelLine, MessagePriority::Alarm, true); }

void RadioOperator::ReportFuelLow() { SendLine(*this, &OperatorLines::fuelLowLine, MessagePriority::Normal, false); }

void RadioOperator::ReportExhausted() { SendLine(*this, &OperatorLines::exhaustedLine, MessagePriority::Alarm, false); }

void RadioOperator::ReportTired() { SendLine(*this, &OperatorLines::tiredLine, MessagePriority::Normal, false); }

float RadioOperator::GetLowSupplyThreshold() const {
    return Threshold(*this, &OperatorLines::upperThreshold).value_or(0.0f);
}

float RadioOperator::GetTakeOffFuelMinimum() const {
    return Threshold(*this, &OperatorLines::lowerThreshold).value_or(0.0f);
}

}  // namespace game
