/*
 * Drives a mine field from its frame step to its outcome. TickIfActive gates ScanTick, which
 * spaces the scans; Scan picks a victim and Trigger disarms the field, then leaves the result to a
 * scripted outcome or to a weighted roll. The scripted outcomes share one armed flag across all
 * fields, held together with a count of living components.
 */
#include "units/mine_field.h"

#include <fmt/format.h>

#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "units/impact_hooks.h"
#include "units/mine_target.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"

namespace game {

namespace {

// A missing entry counts as 0, so a trigger chance without one cannot beat a roll scaled by a
// non-negative avoidance.
float DefaultFloat(const std::shared_ptr<ConfigEntity>& entry) { return entry ? entry->defaultFloat : 0.0f; }

}  // namespace

void MineField::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("MineField");
    registry->RegisterMineField(*this);
}

// Asked on every frame step of an armed field, so the flag keeps a missing asset from filling the
// log.
const MineStats* MineField::Settings() {
    if (settings) return settings.get();
    if (!faultLogged_) {
        faultLogged_ = true;
        engine::Debug::LogError(fmt::format("MineField {}: no settings; the field does nothing", gameObject().name()));
    }
    return nullptr;
}

void MineField::RefreshFlag() {
    if (const MineStats* s = Settings()) armed = s->startArmed;
}

void MineField::TickIfActive() {
    if (armed && gameObject().activeInHierarchy()) ScanTick();
}

void MineField::ScanTick() {
    const MineStats* s = Settings();
    if (!s) return;
    if (scanTimer >= s->scanInterval) {
        // Restarts from this frame's step, not zero, so the time up to the next frame counts. With
        // an interval of 1 and steps of 0.25, the next scan comes four frames later.
        scanTimer = UnitController::GameStep();
        Scan();
    } else {
        scanTimer += UnitController::GameStep();
    }
}

void MineField::Scan() {
    const MineStats* s = Settings();
    if (!s) return;
    lastFound = nullptr;
    const engine::Vector3 p = transform().position();
    // The query takes map units and applies the map scale itself.
    for (const auto& ref : UnitRegistry::FindUnitsInRadius(true, true, false, p.x, p.y, p.z, s->radius)) {
        UnitController* u = ref.get();
        if (!u || !u->GetMineTarget()) continue;
        // A unit without a stats view has no known side and is not filtered out.
        if (s->sideFilter && u->GetStats() && u->GetStats()->GetSide() == s->ownSide) continue;
        lastFound = u->GetMineTarget();
        Trigger(*u->GetMineTarget());
        return;
    }
}

void MineField::Trigger(MineTarget& target) {
    const MineStats* s = Settings();
    if (!s) return;
    UnitController* u = target.unit.get();
    engine::Debug::Log(fmt::format("MineField {}: set off by {}", gameObject().name(),
                                   u ? u->gameObject().name() : target.gameObject().name()));
    // Cleared before any outcome runs, so an event that arms the field again is not undone here.
    armed = false;
    victim = &target;
    scriptedOutcome = GetComponent<ScriptedMineOutcome>();
    // The scripted path skips the roll, the impact effect and the hits; only the designer events
    // follow.
    if (scriptedOutcome) {
        scriptedOutcome->Decide(target);
        return;
    }
    if (!u) {
        engine::Debug::LogError(fmt::format("MineField {}: the victim has no unit; no outcome", gameObject().name()));
        return;
    }
    float chance = 0.0f;
    switch (static_cast<int>(u->GetBodySpeedMode())) {
        case 0: chance = DefaultFloat(s->triggerChanceSlow); break;
        case 1: chance = DefaultFloat(s->triggerChanceNormal); break;
        case 2: chance = DefaultFloat(s->triggerChanceFast); break;
        // Any other speed mode ends without blast or report, though the field is already disarmed.
        default: return;
    }
    lastRoll = engine::Random::value();
    RaiseImpact(ImpactKind::MineBlast, target.transform().position());
    const float avoidance = u->GetStats() ? u->GetStats()->GetMineAvoidance() : 1.0f;
    // Avoidance scales the roll, so a higher value favours the victim. With chance 0.5 and roll
    // 0.4, avoidance 1 gives 0.4 and hits; avoidance 2 gives 0.8 and misses.
    if (chance > lastRoll * avoidance) {
        target.TakeMineHits(s->silent, s->hitAttempts, s->hitPower, DefaultFloat(s->hitChance));
    } else {
        target.ReportMineMiss(s->silent);
    }
}

void ScriptedMineOutcome::Awake() {
    counted_ = true;
    alive = alive + 1;
}

// Only ever sets the flag, so a component without armAtStart does not disarm one that has it.
void ScriptedMineOutcome::Start() {
    if (armAtStart) scriptArmed = true;
}

// counted_ pairs each decrement with an Awake. With two components alive, the first to go leaves
// the flag alone and the second clears it.
void ScriptedMineOutcome::OnDestroy() {
    if (!counted_) return;
    counted_ = false;
    alive = alive - 1;
    if (alive <= 0) scriptArmed = false;
}

void ScriptedMineOutcome::Decide(MineTarget& target) {
    // The designated unit must be set: otherwise an empty reference would match a target that has
    // no unit. The flag clears before the event, so a listener can arm it again.
    if (scriptArmed && designatedUnit && designatedUnit.get() == target.unit.get()) {
        scriptArmed = false;
        engine::Debug::Log(fmt::format("ScriptedMineOutcome {}: the designated unit set it off", gameObject().name()));
        onDesignatedUnit.Invoke();
        return;
    }
    engine::Debug::Log(fmt::format("ScriptedMineOutcome {}: another unit set it off", gameObject().name()));
    onOtherUnit.Invoke();
}

}  // namespace game
