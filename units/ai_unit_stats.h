// AIUnitStats: the settings of a unit type's computer-controlled behaviour -- the target filter,
// the six modes and the start mode, the reactions to being fired at, the contact balance that
// switches modes, the decision interval and the alignment watch. A shared read-only data asset
// referenced by the unit's AiUnit.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/asset.h"
#include "units/ai_behavior_stats.h"

namespace game {

class AIUnitStats : public engine::Asset {
public:
    bool filterByAllegiance = false;
    int targetAllegiance = 0;
    std::vector<int> targetKinds;  // unit kinds accepted; empty accepts every unit
    int startMode = 0;
    std::shared_ptr<AIBehaviorStats> mode0, mode1, mode2, mode3, mode4, mode5;
    bool switchOnAttack = false;
    bool adoptAttacker = false;
    bool knowTargetPosition = false;
    bool ignoreAreaCalls = false;
    bool modeByBalance = false;
    int modeWhenStronger = 0;
    int modeWhenWeaker = 0;
    float decisionInterval = 1.5f;  // game seconds
    bool watchAlignment = false;
    int alignKindA = 0;
    int alignKindB = 0;
    float alignAngle = 0.0f;  // degrees

    // The mode in slot index (0 to 5); null for another index or an empty slot.
    AIBehaviorStats* Mode(int index) const {
        switch (index) {
            case 0: return mode0.get();
            case 1: return mode1.get();
            case 2: return mode2.get();
            case 3: return mode3.get();
            case 4: return mode4.get();
            case 5: return mode5.get();
            default: return nullptr;
        }
    }

    template <class V>
    void Fields(V& v) {
        v("filterByAllegiance", filterByAllegiance);
        v("targetAllegiance", targetAllegiance);
        v("targetKinds", targetKinds);
        v("startMode", startMode);
        v("mode0", mode0);
        v("mode1", mode1);
        v("mode2", mode2);
        v("mode3", mode3);
        v("mode4", mode4);
        v("mode5", mode5);
        v("switchOnAttack", switchOnAttack);
        v("adoptAttacker", adoptAttacker);
        v("knowTargetPosition", knowTargetPosition);
        v("ignoreAreaCalls", ignoreAreaCalls);
        v("modeByBalance", modeByBalance);
        v("modeWhenStronger", modeWhenStronger);
        v("modeWhenWeaker", modeWhenWeaker);
        v("decisionInterval", decisionInterval);
        v("watchAlignment", watchAlignment);
        v("alignKindA", alignKindA);
        v("alignKindB", alignKindB);
        v("alignAngle", alignAngle);
    }
};

}  // namespace game
