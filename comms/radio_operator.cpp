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
void RadioOperator::ReportUnitDestroyed() { LogReport(*this, "unit destroyed"); }
void RadioOperator::ReportUnitBroken() { LogReport(*this, "unit broken"); }
void RadioOperator::ReportPositionRegained() { LogReport(*this, "position known again"); }
void RadioOperator::ReportTargetDestroyed(UnitController& target) {
    LogReport(*this, "target destroyed: " + UnitName(target));
}
void RadioOperator::ReportTargetBroken(UnitController& target) { LogReport(*this, "target broken: " + UnitName(target)); }

}  // namespace game
