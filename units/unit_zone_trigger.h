// UnitZoneTrigger: a trigger volume that multiplies the protection of the units inside it
// (protectionFactor on entry, 1 again on leaving) and passes each enter and leave on to the unit
// arrival triggers on its own object. With skipCarried a unit on board a transporter is ignored
// both ways, so it keeps the factor it had when it was taken on board.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class UnitArrivalTrigger;
class UnitController;

class UnitZoneTrigger : public engine::Behaviour {
public:
    float protectionFactor = 3.0f;
    std::vector<engine::Ref<UnitArrivalTrigger>> companions;  // found on its own object at awake
    bool skipCarried = true;

    template <class V>
    void Fields(V& v) {
        v("protectionFactor", protectionFactor);
        v("skipCarried", skipCarried);
    }

    void UnitEntered(UnitController& unit);
    void UnitLeft(UnitController& unit);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool Skips(const UnitController& unit) const;
};

}  // namespace game
