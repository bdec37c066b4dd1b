// AISetController: a scene component that gives a computer-controlled unit its target from
// outside -- a fixed target, or the nearest live candidate of a list -- and optionally switches
// its mode. It applies itself at start (runAtStart) or when a spawner calls PickNearest after
// filling in `ai`. AiTargetPickerOld is its older form without filters and mode switch.
#pragma once

#include <vector>

#include "mission/registered_parts.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class AiUnit;
class UnitController;

class AISetController : public SpawnTargetSetter {
public:
    // SpawnTargetSetter: a spawned unit with an AI takes it as ai, then PickNearest.
    void AimSpawned(RegisteredUnit& unit) override;

    int id = 0;
    engine::Ref<AiUnit> ai;  // may be filled in by a spawner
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
    // Kept for the scene objects that share this form; does nothing.
    void Refresh() {}
    // With an ai: PickNearest, then the mode switch when switchMode.
    void Apply();
    // The nearest candidate (the first is the starting choice; inactive objects when
    // skipInactive and units out of play are skipped; strictly nearer replaces) becomes the
    // ai's target; without candidates the fixed target, when set.
    void PickNearest();

protected:
    // Runs after the scene registry's Start has spawned every unit.
    void Start() override;
};

class AiTargetPickerOld : public engine::Behaviour {
public:
    engine::Ref<UnitController> fixedTarget;
    engine::Ref<AiUnit> ai;
    std::vector<engine::Ref<UnitController>> candidates;
    bool useCandidates = false;
    bool runAtStart = false;

    template <class V>
    void Fields(V& v) {
        v("fixedTarget", fixedTarget);
        v("ai", ai);
        v("candidates", candidates);
        v("useCandidates", useCandidates);
        v("runAtStart", runAtStart);
    }

protected:
    // With runAtStart and an ai: the nearest candidate (no filters), else the fixed target.
    void Start() override;
};

}  // namespace game
