/*
 * Each tick measures the distance since the last one, turns it into drain while the unit moves, or
 * adds recovery while it rests. Drain also sends reports and status rolls and hands the stamina to
 * the body as its speed factor. Init has to run first, since Tick does nothing without a unit.
 */
#include "units/stamina_unit.h"

#include "units/unit_campaign.h"
#include "units/unit_radio.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "mission/unit_status.h"

namespace game {

using engine::Mathf;

void StaminaUnit::Init(UnitController& owner) {
    unit = &owner;
    if (owner.GetStats()) stamina = owner.GetStats()->GetMaxStamina();
    lastPosition = transform().position();
}

void StaminaUnit::Tick() {
    if (!unit) return;
    // The order matters: stats is tested before its entries are read through it. The first missing
    // piece is named, and nullptr means complete.
    const char* missing = !stats                         ? "stats asset"
                          : !stats->recoveryRate         ? "recoveryRate entry"
                          : !stats->fatigueRollThreshold ? "fatigueRollThreshold entry"
                          : !unit->GetStats()            ? "stats view"
                                                         : nullptr;
    if (!SetUpComplete("StaminaUnit", missing)) return;
    const QX_UniversalStatsSO& view = *unit->GetStats();
    // Both steps clamp to the same maximum, and the unit's moving state does not change between
    // them: each is read once a tick.
    const float max = view.GetMaxStamina();
    const bool moving = unit->GetMoving() == MoveState::Moving;
    // With no consumption Drain is skipped whole, so lastPosition and the body's speed factor are
    // not updated here either.
    if (!view.GetNoConsumption()) Drain(view, moving, max);
    if (!moving) stamina = Mathf::Clamp(stamina + stats->recoveryRate->defaultFloat * UnitController::GameStep(), 0.0f, max);
}

void StaminaUnit::Drain(const QX_UniversalStatsSO& view, bool moving, float max) {
    const engine::Vector3 position = transform().position();
    UnitBody* body = unit->GetBody();
    if (moving) {
        const float distance = (position - lastPosition).magnitude();
        const bool fast = body && body->GetSpeedMode() == SpeedMode::Fast;
        const float rate = fast ? stats->drainPerDistanceFast : stats->drainPerDistance;
        const float penalty = body ? body->GetTerrainFactor() : 1.0f;
        // For example, distance 10 at rate 0.01 with penalty 1.5 drains 0.15.
        float drain = distance * rate * penalty;
        if (view.GetStaminaTerrainEnabled()) drain *= view.GetStaminaTerrainFactor();
        lastDrain = drain;
        nextStamina = stamina - drain;
        fatigueSinceRoll += drain;
        // The sum restarts at 0, so any excess over the threshold is lost.
        if (fatigueSinceRoll > stats->fatigueRollThreshold->defaultFloat) {
            UnitCampaign::Get().RollRandomSoldierStatus(*unit);
            fatigueSinceRoll = 0.0f;
        }
        if (UnitRadio* radio = unit->GetRadio()) {
            const float low = radio->GetLowSupplyThreshold();
            // Reports only on the crossing: with low 0.3, a step from 0.32 to 0.28 reports, and
            // the next from 0.28 does not. One large step can pass both this test and the one for
            // 0.
            if (stamina > low && nextStamina <= low) {
                radio->ReportTired();
                UnitCampaign::Get().ApplyRandomSoldierStatus(view.unitId);
            }
            if (stamina > 0.0f && nextStamina <= 0.0f) {
                radio->ReportExhausted();
                UnitCampaign::Get().ApplyRandomSoldierStatus(view.unitId);
            }
        }
        stamina = Mathf::Clamp(nextStamina, 0.0f, max);
    }
    // Updated at rest too, so a shift while resting is not charged to the next move.
    lastPosition = position;
    if (body) body->SetSpeedFactor(stamina);
}

void StaminaUnit::CaptureStatus(UnitStatus& s) const {
    s.staminaValue = GetStamina();
    s.staminaLastPosition = SerializableVector3(GetLastPosition());
}

void StaminaUnit::ApplyStatus(const UnitStatus& s) {
    SetStamina(s.staminaValue);
    SetLastPosition(s.staminaLastPosition.ToVector3());
}

void StaminaUnit::ApplyReplayStatus(const UnitStatus& s) {
    // The replay leaves lastPosition alone.
    SetStamina(s.staminaValue);
}

}  // namespace game
