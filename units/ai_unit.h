// AiUnit: the computer-controlled behaviour of a unit -- its modes, target choice and decisions.
// The unit sets it up at spawn (Init), ticks it every frame and deactivates it when the unit is
// taken out of play. While active it decides once per decisionInterval of game time: the
// contact balance may switch the mode, then the mode's rules move the unit towards or away from
// its target, set its engagement value, fall back when shot at, open fire and hold guard points.
// Every move goes through UnitLeash::SendUnitTo. Target setters (AISetController) and designer
// hooks set its target and mode from outside.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "units/ai_unit_stats.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

// The kind of an AI mode, 0 to 5; each kind has its mode slot. Three kinds have a rule of their
// own: units in a kind-3 mode are left alone by area triggers, a kind-4 mode falls back when
// shot at, and a kind-5 mode falls back and then holds the nearest guard point. Kind 0 is the
// kind of a module without a current mode.
enum class AiModeKind : int { Initial = 0, Attack = 1, Defend = 2, AreaExempt = 3, FallBackWhenShot = 4, HoldGuardPoint = 5 };

class AiUnit : public UnitModule {
public:
    std::shared_ptr<AIUnitStats> stats;  // scene; required
    // Decisions run only while set.
    bool active = false;
    engine::Ref<UnitController> fixedTarget;  // scene; narrows the target filter to itself
    engine::Ref<UnitController> target;
    engine::Ref<UnitController> unit;
    float decisionCountdown = 0.0f;  // game seconds
    bool overrideStartMode = false;  // scene
    int startModeOverride = 0;       // scene
    std::shared_ptr<AIBehaviorStats> currentMode;
    float lastTargetDistance = std::numeric_limits<float>::infinity();
    int friendlyCount = 0;
    int enemyCount = 0;
    std::vector<engine::Ref<engine::GameObject>> waypoints;  // scene; guard points of kind-5 modes
    engine::Ref<UnitController> alignUnitA;
    engine::Ref<UnitController> alignUnitB;
    engine::Event<> onAligned;  // scene

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
        v("fixedTarget", fixedTarget);
        v("overrideStartMode", overrideStartMode);
        v("startModeOverride", startModeOverride);
        v("waypoints", waypoints);
        v("onAligned", onAligned);
    }

    // Once at spawn: takes the unit, sets the start mode (the override when set), the distance
    // to infinity and the fixed target as target, and becomes active. Warns when a mode slot
    // holds a mode of another kind (a restore takes the kind as the slot).
    virtual void Init(UnitController& owner);
    int TickOrder() const override { return 600; }
    void SetUp(UnitController& owner) override { Init(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    void ApplyReplayStatus(const UnitStatus& status) override;
    // While active: decides when the countdown is spent (then it restarts at the interval), and
    // counts down one game step every active frame.
    void Tick() override;
    // The eight steps of one decision; a missing setting, unit or mode logs an error and skips it.
    void Decide();
    // Slot 0 to 5 becomes the current mode; any other index changes nothing.
    void SetMode(int index);
    // Decisions stop / resume.
    virtual void Deactivate();
    virtual void Activate();
    void SetTarget(UnitController* unit_) { target = unit_; }
    // The name of the current mode's kind ("none" without a mode).
    virtual std::string GetModeName() const;
    // The kind of the current mode; without one logs an error and returns Initial.
    virtual AiModeKind GetModeKind() const;
    // The same as a number, 0 without a mode and without a log line (the state capture).
    int GetModeKindOrZero() const;
    // The settings' ignoreAreaCalls (false without settings).
    virtual bool IgnoresAreaCalls() const { return stats && stats->ignoreAreaCalls; }
    // The target filter of the engagement: the allegiance, else only the fixed target, else the
    // target kinds (empty: every unit).
    virtual bool IsValidTarget(UnitController& candidate) const;
    // The unit was first fired at by `attacker`: mode 1 (switchOnAttack), the attacker as target
    // (adoptAttacker, not a non-combatant), the alignment watch's attackers.
    virtual void OnAttackedBy(UnitController& attacker);

    // State capture and restore.
    bool IsActive() const { return active; }
    void SetActive(bool value) { active = value; }
    // The target's unit id, 0 without a target.
    int GetTargetId() const;
    // The registered unit with that id, or none.
    void SetTargetId(int id);
    // The captured kind passed back as the slot index (a slot holding a mode of another kind
    // is warned about at set-up).
    void SetModeByKind(int kind) { SetMode(kind); }

    // Designer hooks.
    void UseMode1() { SetMode(1); }
    void UseMode2() { SetMode(2); }
    void UseMode5();
    void StartInMode2() {
        overrideStartMode = true;
        startModeOverride = 2;
    }

private:
    void SendTo(float x, float y, float z) const;
    bool missingStatsLogged_ = false;
};

}  // namespace game
