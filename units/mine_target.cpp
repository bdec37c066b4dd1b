/*
 * Turns a mine's outcome into effects on the bound unit: its event fires first, then any hit rolls
 * are made, and the radio report comes last, the only step that `silent` suppresses.
 */
#include "units/mine_target.h"

#include <fmt/format.h>

#include "mission/unit_event_trigger.h"
#include "platform/core/debug.h"
#include "units/unit_controller.h"
#include "units/unit_radio.h"

namespace game {

void MineTarget::SetUnit(UnitController& owner) { unit = &owner; }

void MineTarget::TakeMineHits(bool silent, int attempts, float power, float chance) {
    if (!unit) {
        engine::Debug::LogError(fmt::format("MineTarget on {}: no unit; the mine hits nothing", gameObject().name()));
        return;
    }
    if (UnitEventTrigger* events = unit->GetEventTrigger()) events->onIncomingFireSalvo.Invoke();
    bool anyHit = false;
    // Each attempt is rolled even after a hit, yet at most one report follows. With attempts at 0
    // or below nothing is rolled, and the no-hit report still goes out unless silent.
    for (int i = 0; i < attempts; ++i) {
        if (unit->RollHit(nullptr, false, power, chance)) anyHit = true;
    }
    if (silent) return;
    if (UnitRadio* radio = unit->GetRadio()) {
        if (anyHit) {
            radio->ReportAlarmHit();
        } else {
            radio->ReportAlarmNoHit();
        }
    }
}

void MineTarget::ReportMineMiss(bool silent) {
    if (!unit) {
        engine::Debug::LogError(fmt::format("MineTarget on {}: no unit; no miss to report", gameObject().name()));
        return;
    }
    if (UnitEventTrigger* events = unit->GetEventTrigger()) events->onIncomingFireOther.Invoke();
    if (silent) return;
    if (UnitRadio* radio = unit->GetRadio()) radio->ReportAlarmAvoided();
}

}  // namespace game
