// AiUnit: the computer-controlled behaviour of a unit -- its modes, target choice and decisions.
// The unit initialises it at spawn, ticks it every frame and deactivates it when the unit is
// taken out of play.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class UnitController;

class AiUnit : public engine::Behaviour {
public:
    engine::Ref<UnitController> unit;
    // Decisions run only while set.
    bool active = false;

    virtual void Init(UnitController& owner);
    virtual void Tick();
    // Decisions stop / resume.
    virtual void Deactivate();
    virtual void Activate();
    // The name of the current mode's kind.
    virtual std::string GetModeName() const;
};

}  // namespace game
