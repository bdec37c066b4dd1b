/*
 * Gives a computer-controlled unit its target from scene data and can switch its mode. Apply, run
 * by Start or from outside, picks the target first and then sets the mode; AimSpawned takes over
 * the AI of a spawned unit and picks a target only. Both components search with Nearest, one with
 * a filter and one without. A candidate list that is in use and not empty takes precedence over
 * the fixed target.
 */
#include "units/ai_set_controller.h"

#include "platform/core/game_object.h"
#include "units/ai_unit.h"
#include "units/unit_controller.h"

namespace game {

using engine::Vector3;

namespace {

// The distance from the AI's unit (its own object when it has no unit yet) to a candidate.
float DistanceTo(const AiUnit& ai, const UnitController& candidate) {
    const Vector3 from = ai.unit ? ai.unit->Position() : ai.gameObject().transform().position();
    return Vector3::Distance(from, candidate.Position());
}

// The first candidate is the starting choice; every other one not skipped replaces it when
// strictly nearer.
template <class Skip>
UnitController* Nearest(const AiUnit& ai, const std::vector<engine::Ref<UnitController>>& candidates, Skip skip) {
    // front() needs a non-empty list, which both callers check first. The entry itself may be
    // null.
    UnitController* choice = candidates.front().get();
    float best = choice ? DistanceTo(ai, *choice) : 0.0f;
    for (const auto& c : candidates) {
        UnitController* u = c.get();
        if (!u || skip(*u)) continue;
        const float d = DistanceTo(ai, *u);
        // Without a choice, best is still 0 and no distance could beat it, so the first accepted
        // candidate is taken untested. Equal distances keep the earlier one.
        if (!choice || d < best) {
            choice = u;
            best = d;
        }
    }
    return choice;
}

}  // namespace

void AISetController::Start() {
    if (runAtStart) Apply();
}

void AISetController::Apply() {
    if (!ai) return;
    PickNearest();
    if (switchMode) ai->SetMode(modeIndex);
}

void AISetController::PickNearest() {
    if (!ai) return;
    if (useCandidates && !candidates.empty()) {
        UnitController* choice = Nearest(*ai, candidates, [&](const UnitController& u) {
            return (skipInactive && !u.gameObject().activeInHierarchy()) || u.IsOutOfPlay();
        });
        ai->SetTarget(choice);
    } else if (fixedTarget) {
        ai->SetTarget(fixedTarget.get());
    }
}

void AiTargetPickerOld::Start() {
    if (!runAtStart || !ai) return;
    if (useCandidates && !candidates.empty()) {
        UnitController* choice = Nearest(*ai, candidates, [](const UnitController&) { return false; });
        ai->SetTarget(choice);
    } else if (fixedTarget) {
        ai->SetTarget(fixedTarget.get());
    }
}

void AISetController::AimSpawned(RegisteredUnit& unit) {
    // Registered units of other types, and units without an AI, leave the current ai as it was.
    auto* controller = dynamic_cast<UnitController*>(&unit);
    if (!controller || !controller->GetAiUnit()) return;
    ai = controller->GetAiUnit();
    PickNearest();
}

}  // namespace game
