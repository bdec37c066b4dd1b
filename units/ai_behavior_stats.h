// AIBehaviorStats: one behaviour mode of a computer-controlled unit -- its kind, the engagement
// value it pushes, whether it follows its target, at which speed it moves, whether it keeps its
// distance, opens fire and holds on to the mode. A shared read-only data asset, referenced six
// times by AIUnitStats (slot k holds the mode of kind k). Every field starts at 0 or false.
#pragma once

#include "platform/core/asset.h"

namespace game {

class AIBehaviorStats : public engine::Asset {
public:
    int kind = 0;             // 0 to 5, see AiModeKind
    int fireMode = 0;         // copied into the unit's modeValue at every decision; 1 holds fire
    bool moveToTarget = false;
    int moveSpeedMode = 0;    // SpeedMode of every move ordered in this mode
    bool keepDistance = false;
    bool openFire = false;
    bool keepMode = false;    // the contact balance never switches away from this mode

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("fireMode", fireMode);
        v("moveToTarget", moveToTarget);
        v("moveSpeedMode", moveSpeedMode);
        v("keepDistance", keepDistance);
        v("openFire", openFire);
        v("keepMode", keepMode);
    }
};

}  // namespace game
