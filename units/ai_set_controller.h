// AISetController: a scene component that gives a computer-controlled unit its target -- a fixed
// unit, or the nearest of a candidate list. A unit spawner fills in `ai` for each new unit and
// calls PickNearest.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class AiUnit;
class UnitController;

class AISetController : public engine::Behaviour {
public:
    int id = 0;
    engine::Ref<AiUnit> ai;
    bool runAtStart = true;
    engine::Ref<UnitController> fixedTarget;
    std::vector<engine::Ref<UnitController>> candidates;
    bool useCandidates = false;
    bool skipInactive = false;
    bool switchMode = false;
    int modeIndex = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("ai", ai);
        v("runAtStart", runAtStart);
        v("fixedTarget", fixedTarget);
        v("candidates", candidates);
        v("useCandidates", useCandidates);
        v("skipInactive", skipInactive);
        v("switchMode", switchMode);
        v("modeIndex", modeIndex);
    }

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    // With useCandidates and candidates: the nearest candidate to the AI's unit (strictly nearer
    // replaces; inactive ones skipped on request, out-of-play ones always; the first entry is the
    // starting choice). Otherwise the fixed target. Nothing without `ai`.
    void PickNearest();
};

}  // namespace game
