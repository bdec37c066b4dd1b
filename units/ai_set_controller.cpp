#include "units/ai_set_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "units/ai_unit.h"
#include "units/unit_controller.h"

namespace game {

void AISetController::PickNearest() {
    if (!ai) return;
    if (useCandidates && !candidates.empty()) {
        UnitController* choice = candidates.front().get();
        const engine::Vector3 from = ai->transform().position();
        for (const auto& candidate : candidates) {
            UnitController* c = candidate.get();
            if (!c) continue;
            if (skipInactive && !c->gameObject().activeSelf()) continue;
            if (c->IsOutOfPlay()) continue;
            if (!choice || engine::Vector3::Distance(c->transform().position(), from) <
                               engine::Vector3::Distance(choice->transform().position(), from))
                choice = c;
        }
        ai->SetTargetId(choice ? choice->GetId() : 0);
    } else if (fixedTarget) {
        ai->SetTargetId(fixedTarget->GetId());
    }
}

}  // namespace game
