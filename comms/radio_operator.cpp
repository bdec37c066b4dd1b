#include "comms/radio_operator.h"

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "units/unit_controller.h"

namespace game {

std::shared_ptr<engine::audio::AudioClip> RadioOperator::GetBackgroundClip() const {
    // The unit's noise clip sets and its carrier arrive with the radio and the units; until then
    // no operator has a background loop.
    return nullptr;
}

void RadioOperator::Init(UnitController& owner) {
    unit = &owner;
    owner.SetSignalLevel(1.0f);
}

void RadioOperator::Tick() {}

void RadioOperator::RevealUnitMarker(UnitController&) {}

namespace {

void LogReport(const RadioOperator& op, const std::string& what) {
    engine::Debug::Log(fmt::format("radio {}: {}", op.gameObject().name(), what));
}

std::string UnitName(const UnitController& target) { return target.gameObject().name(); }

}  // namespace

void RadioOperator::ReportDestinationReached() { LogReport(*this, "destination reached"); }
void RadioOperator::ReportReady() { LogReport(*this, "ready"); }
void RadioOperator::ReportArtyReloading() { LogReport(*this, "unable, reloading"); }
void RadioOperator::ReportArtyTargetOutOfRange() { LogReport(*this, "unable, target out of range"); }
void RadioOperator::ReportArtyNoAmmo() { LogReport(*this, "unable, no ammunition"); }
void RadioOperator::ReportUnableNow() { LogReport(*this, "unable at this time"); }
void RadioOperator::ReportArtyOrderAccepted() { LogReport(*this, "fire mission accepted"); }
void RadioOperator::ReportArtyReady() { LogReport(*this, "battery ready"); }
void RadioOperator::ReportAmmoCritical() { LogReport(*this, "ammunition critical"); }
void RadioOperator::ReportFireMissionComplete() { LogReport(*this, "fire mission complete"); }
void RadioOperator::ReportAirStrikeUnavailable() { LogReport(*this, "air strike unavailable"); }
void RadioOperator::ReportAirStrikeUnderway(std::optional<int> minutes) {
    LogReport(*this, minutes ? fmt::format("air strike underway, {} minutes", *minutes) : std::string("air strike underway"));
}
void RadioOperator::ReportAirStrikeOnTarget() { LogReport(*this, "air strike on target"); }
void RadioOperator::ReportAirStrikeComplete() { LogReport(*this, "air strike complete"); }
void RadioOperator::ReportUnitDestroyed() { LogReport(*this, "unit destroyed"); }
void RadioOperator::ReportUnitBroken() { LogReport(*this, "unit broken"); }
void RadioOperator::ReportPositionRegained() { LogReport(*this, "position known again"); }
void RadioOperator::ReportTargetDestroyed(UnitController& target) {
    LogReport(*this, "target destroyed: " + UnitName(target));
}
void RadioOperator::ReportTargetBroken(UnitController& target) { LogReport(*this, "target broken: " + UnitName(target)); }

namespace {
std::string RecordName(const ContactRecord& record) { return record.unit ? UnitName(*record.unit) : std::string("-"); }
}  // namespace

void RadioOperator::ReportContactConfirmed(const ContactRecord& r) { LogReport(*this, "contact identified: " + RecordName(r)); }
void RadioOperator::ReportNewContact(const ContactRecord& r) { LogReport(*this, "new contact: " + RecordName(r)); }
void RadioOperator::ReportUnconfirmedContact(const ContactRecord& r) {
    LogReport(*this, "movement spotted: " + RecordName(r));
}
void RadioOperator::ReportContactLost(const ContactRecord& r) { LogReport(*this, "contact lost: " + RecordName(r)); }
void RadioOperator::ReportUnderFire(UnitController& attacker) { LogReport(*this, "under fire from " + UnitName(attacker)); }
void RadioOperator::ReportFireCeased() { LogReport(*this, "fire ceased"); }
void RadioOperator::ReportEngagement(UnitController& target) { LogReport(*this, "engaging " + UnitName(target)); }
void RadioOperator::ReportMemberWounded() { LogReport(*this, "member wounded"); }
void RadioOperator::ReportMemberKilled() { LogReport(*this, "member killed"); }
void RadioOperator::ReportWoundedCritical() { LogReport(*this, "wounded member critical"); }
void RadioOperator::ReportWoundedDied() { LogReport(*this, "wounded member died"); }
bool RadioOperator::ReportMeterCrossed(float, float) { return false; }
void RadioOperator::ReportAmmunitionThresholds(float, float) {}

}  // namespace game
