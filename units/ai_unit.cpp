/*
 * Drives a computer-controlled unit by timed decisions. Init binds the unit and picks the start
 * mode; Tick then counts down game time and calls Decide, which may switch the mode by contact
 * balance and then turns the current mode into move, fire and fall-back orders. OnAttackedBy works
 * between decisions: it can change the mode and target and notes the two units whose alignment
 * Decide watches. currentMode and target carry the state from one decision to the next, and the
 * status methods save and restore them.
 */
#include "units/ai_unit.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "mission/scene_registry.h"
#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_leash.h"
#include "units/unit_registry.h"

namespace game {

using engine::Vector3;

namespace {

// Indexed by the kind stored in a mode, not by the slot the mode sits in.
constexpr std::array<const char*, 6> kModeNames = {"patrol", "attack", "defend", "hold", "withdraw", "guard"};

}  // namespace

void AiUnit::Init(UnitController& owner) {
    unit = &owner;
    if (stats) {
        for (int k = 0; k < 6; ++k) {
            const AIBehaviorStats* m = stats->Mode(k);
            // Empty slots are allowed, and a mismatch is only warned about: the slot can still be
            // selected by its index.
            if (m && m->kind != k) {
                engine::Debug::LogWarning(fmt::format(
                    "AiUnit of {}: mode slot {} holds a mode of kind {}; a restored game picks the mode by its kind",
                    owner.gameObject().name(), k, m->kind));
            }
        }
        SetMode(overrideStartMode ? startModeOverride : stats->startMode);
    } else {
        engine::Debug::LogError(fmt::format("AiUnit of {}: no AIUnitStats", owner.gameObject().name()));
    }
    // Infinity makes the first measurement count as closer than before. Step 4 of Decide therefore
    // backs off at once, while step 5 only records the distance and waits for it to grow.
    lastTargetDistance = std::numeric_limits<float>::infinity();
    if (fixedTarget) target = fixedTarget;
    active = true;
}

void AiUnit::Tick() {
    if (!active) return;
    if (decisionCountdown <= 0.0f) {
        if (!stats) {
            // Without settings there is no interval either: said once, not every frame.
            if (!missingStatsLogged_) {
                engine::Debug::LogError(fmt::format("AiUnit on {}: no AIUnitStats; no decision", gameObject().name()));
            }
            missingStatsLogged_ = true;
            return;
        }
        Decide();
        // The current step is subtracted right after the reset, so an interval of 5 with steps of
        // 1 decides on every fifth tick. Time overshot below zero is not carried over. While the
        // AI is inactive the countdown stands still.
        decisionCountdown = stats->decisionInterval;
    }
    decisionCountdown -= UnitController::GameStep();
}

// Reads unit and currentMode unchecked, so it may only be called once Decide has tested both.
void AiUnit::SendTo(float x, float y, float z) const {
    UnitLeash::SendUnitTo(unit.get(), static_cast<SpeedMode>(currentMode->moveSpeedMode), x, y, z);
}

void AiUnit::Decide() {
    UnitController* self = unit.get();
    if (!stats || !self || !self->GetStats()) {
        engine::Debug::LogError(fmt::format("AiUnit on {}: {}; no decision", gameObject().name(),
                                            !stats ? "no AIUnitStats" : !self ? "no unit" : "the unit has no stats view"));
        return;
    }
    const auto noMode = [&] {
        engine::Debug::LogError(fmt::format("AiUnit on {}: no current mode; no decision", gameObject().name()));
    };
    if (!currentMode) return noMode();
    const Vector3 here = self->Position();

    // 1. Contact balance, with the alignment watch inside it.
    if (stats->modeByBalance && !currentMode->keepMode) {
        // Counted afresh at each decision. Unconfirmed contacts and those without a unit or stats
        // are left out, and any side other than the unit's own counts as enemy.
        friendlyCount = 0;
        enemyCount = 0;
        const int side = self->GetStats()->GetSide();
        for (const ContactRecord& r : self->GetContacts()) {
            if (r.confirmed == Confirmation::Unconfirmed || !r.unit || !r.unit->GetStats()) continue;
            if (r.unit->GetStats()->GetSide() == side) {
                ++friendlyCount;
            } else {
                ++enemyCount;
            }
        }
        // A tie goes to modeWhenWeaker, and so does having no counted contacts, since 0 > 0 is
        // false.
        SetMode(friendlyCount > enemyCount ? stats->modeWhenStronger : stats->modeWhenWeaker);
        if (stats->watchAlignment && alignUnitA && alignUnitB) {
            // The angle is seen from this unit, between the directions to the two noted units. The
            // event fires again at each balance decision for as long as the angle stays under the
            // limit.
            const float angle = Vector3::Angle(alignUnitA->Position() - here, alignUnitB->Position() - here);
            if (angle < stats->alignAngle) onAligned.Invoke();
        }
        // Tested again because SetMode may have selected an empty slot.
        if (!currentMode) return noMode();
    }
    const AIBehaviorStats& mode = *currentMode;
    UnitController* tgt = target.get();
    // Steps 2, 4 and 5 steer by the target's position, so they need it to be known or seen through
    // a live contact. Steps 6 and 7 ask only for a target.
    const bool usable = tgt && (stats->knowTargetPosition || self->HasLiveContact(*tgt));

    // 2. Move to target.
    if (mode.moveToTarget && usable) {
        const Vector3 p = tgt->Position();
        SendTo(p.x, p.y, p.z);
    }
    // 3. Engagement mode.
    if (self->GetModeValue() != mode.fireMode) self->SetModeValue(mode.fireMode);
    // 4. Back off from a target in weapon range.
    if (mode.keepDistance && usable && self->IsInWeaponRange(*tgt)) {
        const Vector3 there = tgt->Position();
        const float d = Vector3::Distance(here, there);
        const float before = lastTargetDistance;
        lastTargetDistance = d;
        // Backs off when the distance has shrunk or stayed the same. With the target 10 away, the
        // point lies 5 behind the unit, on the far side from the target.
        if (!(d > before)) {
            const Vector3 p = here + (here - there) * 0.5f;
            SendTo(p.x, p.y, p.z);
        }
    }
    // 5. Close in on a target beyond the mid range.
    if (mode.keepDistance && usable && self->IsBeyondMidRange(*tgt)) {
        const Vector3 there = tgt->Position();
        const float d = Vector3::Distance(here, there);
        const float before = lastTargetDistance;
        lastTargetDistance = d;
        // Only a growing distance triggers this. With the target 10 away, the unit is sent 5
        // towards it, to the halfway point.
        if (d > before) {
            const Vector3 p = here + (there - here) * 0.5f;
            SendTo(p.x, p.y, p.z);
        }
    }
    // 6. Kind 4: fall back when shot at, once per fall-back stance.
    if (mode.kind == static_cast<int>(AiModeKind::FallBackWhenShot) && tgt && self->GetStance() != Stance::FallBack &&
        self->HasObservedUnits()) {
        self->FallBackFromAttacker();
    }
    // 7. Open fire.
    if (mode.openFire && tgt && self->IsInWeaponRange(*tgt) && self->GetStance() != Stance::OpenFire) self->OpenFire();
    // 8. Kind 5: fall back, then hold the nearest guard point.
    if (mode.kind == static_cast<int>(AiModeKind::HoldGuardPoint)) {
        const CombatState cs = self->GetCombatState();
        // Unlike step 6 there is no stance test, so the fall-back is ordered again at each
        // decision while the unit is under fire. The move to the guard point follows in the same
        // decision.
        if ((cs == CombatState::FiredAt || cs == CombatState::EngagingAndFiredAt) && self->HasObservedUnits()) {
            self->FallBackFromAttacker();
        }
        const engine::GameObject* nearest = nullptr;
        float best = 0.0f;
        for (const auto& w : waypoints) {
            if (!w) continue;
            // Squared distances rank the points the same way as real ones, without a square root.
            const float d = (w->transform().position() - here).sqrMagnitude();
            if (!nearest || d < best) {
                nearest = w.get();
                best = d;
            }
        }
        if (nearest) {
            const Vector3 p = nearest->transform().position();
            SendTo(p.x, p.y, p.z);
        }
    }
}

// An index outside 0 to 5 leaves the current mode as it is, whereas a valid index of an empty slot
// clears it. Decide then logs the lack of a mode and gives no orders.
void AiUnit::SetMode(int index) {
    if (index < 0 || index > 5) return;
    if (!stats) {
        engine::Debug::LogError(fmt::format("AiUnit on {}: no AIUnitStats; mode {} not set", gameObject().name(), index));
        return;
    }
    switch (index) {
        case 0: currentMode = stats->mode0; break;
        case 1: currentMode = stats->mode1; break;
        case 2: currentMode = stats->mode2; break;
        case 3: currentMode = stats->mode3; break;
        case 4: currentMode = stats->mode4; break;
        default: currentMode = stats->mode5; break;
    }
}

void AiUnit::Deactivate() { active = false; }
void AiUnit::Activate() { active = true; }

std::string AiUnit::GetModeName() const {
    if (!currentMode) return "none";
    const int k = currentMode->kind;
    // A kind without a name is still shown, for example 7 as "mode 7".
    return k >= 0 && k < 6 ? kModeNames[static_cast<size_t>(k)] : fmt::format("mode {}", k);
}

AiModeKind AiUnit::GetModeKind() const {
    if (!currentMode) {
        engine::Debug::LogError(fmt::format("AiUnit on {}: no current mode", gameObject().name()));
        return AiModeKind::Initial;
    }
    return static_cast<AiModeKind>(currentMode->kind);
}

// Returns 0 both for kind 0 and for no mode, and logs nothing, so a status can be captured at any
// time.
int AiUnit::GetModeKindOrZero() const { return currentMode ? currentMode->kind : 0; }

// The first rule that applies decides alone: the allegiance filter, then the fixed target, then
// the list of kinds. With the filter on, the fixed target is not consulted. An empty list accepts
// every kind.
bool AiUnit::IsValidTarget(UnitController& candidate) const {
    if (!stats || !candidate.GetStats()) return false;
    if (stats->filterByAllegiance) return candidate.GetStats()->GetAllegiance() == stats->targetAllegiance;
    if (fixedTarget) return fixedTarget.get() == &candidate;
    if (stats->targetKinds.empty()) return true;
    const int kind = static_cast<int>(candidate.GetStats()->GetKind());
    return std::find(stats->targetKinds.begin(), stats->targetKinds.end(), kind) != stats->targetKinds.end();
}

void AiUnit::OnAttackedBy(UnitController& attacker) {
    if (!stats) {
        engine::Debug::LogError(fmt::format("AiUnit on {}: no AIUnitStats", gameObject().name()));
        return;
    }
    // Switches even if the current mode has keepMode set, because that flag only holds back the
    // contact balance.
    if (stats->switchOnAttack) currentMode = stats->mode1;
    if (stats->adoptAttacker && attacker.GetStats() && !attacker.GetStats()->GetNonCombatant()) target = &attacker;
    if (stats->watchAlignment && attacker.GetStats()) {
        const int kind = static_cast<int>(attacker.GetStats()->GetKind());
        if (kind == stats->alignKindA) alignUnitA = &attacker;
        if (kind == stats->alignKindB) alignUnitB = &attacker;
    }
}

// Id 0 stands for no target.
int AiUnit::GetTargetId() const { return target ? target->GetId() : 0; }

void AiUnit::SetTargetId(int id) { target = UnitRegistry::FindUnitById(id); }

void AiUnit::UseMode5() {
    SetMode(5);
    engine::Debug::Log(fmt::format("AiUnit on {}: guard mode", gameObject().name()));
}

void AiUnit::CaptureStatus(UnitStatus& s) const {
    s.aiActive = IsActive();
    s.aiTargetId = GetTargetId();
    s.aiModeKind = GetModeKindOrZero();
}

void AiUnit::ApplyStatus(const UnitStatus& s) {
    SetActive(s.aiActive);
    // A saved id that the scene does not know is replaced by 0 before the lookup.
    SetTargetId(SceneRegistry::FindUnitById(s.aiTargetId) ? s.aiTargetId : 0);
    SetModeByKind(s.aiModeKind);
}

// A replay restores the mode only; the target and the active flag keep their present values.
void AiUnit::ApplyReplayStatus(const UnitStatus& s) {
    SetModeByKind(s.aiModeKind);
}

}  // namespace game
