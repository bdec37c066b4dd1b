// AiUnit: the computer-controlled behaviour of a unit -- its modes, target choice and decisions.
// The unit initialises it at spawn, ticks it every frame and deactivates it when the unit is
// taken out of play.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

// The kind of an AI mode, 0 to 5; each kind has its mode slot. Three kinds have a rule of their
// own: units in a kind-3 mode are left alone by area triggers, a kind-4 mode falls back when
// shot at, and a kind-5 mode falls back and then holds the nearest guard point. Kind 0 is the
// kind of a module without a current mode.
enum class AiModeKind : int { Initial = 0, AreaExempt = 3, FallBackWhenShot = 4, HoldGuardPoint = 5 };

class AiUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;
    // Decisions run only while set.
    bool active = false;

    virtual void Init(UnitController& owner);
    void SetUp(UnitController& owner) override { Init(owner); }
    void Tick() override;
    // Decisions stop / resume.
    virtual void Deactivate();
    virtual void Activate();
    // The name of the current mode's kind.
    virtual std::string GetModeName() const;
    // The kind of the current mode (Initial until the modes are in).
    virtual AiModeKind GetModeKind() const { return modeKind; }
    // The AI settings' ignoreAreaCalls (false until the settings are in).
    virtual bool IgnoresAreaCalls() const { return false; }
    // Whether the engagement may take `target` (every target until the target rules are in).
    virtual bool IsValidTarget(UnitController& target) const;
    // The unit was first fired at by `attacker`.
    virtual void OnAttackedBy(UnitController& attacker);
    // The unit the decisions aim at, by unit id (0: none), and the kind of the current mode.
    int targetId = 0;
    AiModeKind modeKind = AiModeKind::Initial;
    bool IsActive() const { return active; }
    void SetActive(bool value) { active = value; }
    int GetTargetId() const { return targetId; }
    void SetTargetId(int id) { targetId = id; }
    // The current mode's kind; 0 without a mode.
    int GetModeKindOrZero() const { return static_cast<int>(GetModeKind()); }
    // Takes the first mode of that kind (kept as the kind until the modes are in).
    virtual void SetModeByKind(int kind) { modeKind = static_cast<AiModeKind>(kind); }
};

}  // namespace game
