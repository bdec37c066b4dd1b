// MineField: an area that, while armed, looks every scanInterval game seconds for a unit with a
// mine target module within its radius (of another side than its own, with the side filter) and
// goes off once on the first one the registry's query returns. The victim then rolls its hits
// or escapes with a report; a ScriptedMineOutcome on the field's object replaces that random
// outcome with designer events. Values come from a MineStats asset.
//
// The scene registry drives it: RefreshFlag at start-up, TickIfActive every frame; the world
// snapshot keeps (id, armed, active).
#pragma once

#include <memory>

#include "mission/registered_parts.h"
#include "platform/io/record.h"

#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "units/mine_stats.h"

namespace game {

class MineTarget;
class ScriptedMineOutcome;
class UnitController;

class MineField : public RegisteredMineField, public SceneRegistrant {
public:
    int id = 0;
    std::shared_ptr<MineStats> settings;  // scene; required
    // The field scans only while armed; cleared when it goes off.
    bool armed = false;
    float scanTimer = 0.0f;  // game seconds since the last scan
    engine::Ref<MineTarget> lastFound;
    engine::Ref<ScriptedMineOutcome> scriptedOutcome;
    float lastRoll = 0.0f;
    engine::Ref<MineTarget> victim;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("settings", settings);
    }

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    // Kept for the scene-object id protocol; nothing to do for a mine field.
    void RefreshId() {}
    MineFieldRecord SaveState() const { return {id, armed, gameObject().activeSelf()}; }
    // armed as recorded; the field object is activated or deactivated as recorded.
    void RestoreState(const MineFieldRecord& record) {
        armed = record.armed;
        gameObject().SetActive(record.active);
    }
    // SceneRegistry::RegisterMineField (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up: armed = the settings' startArmed (virtual so tests can record the call).
    virtual void RefreshFlag();
    // Frame step: ScanTick while armed and active in the hierarchy.
    virtual void TickIfActive();
    // Scans when scanInterval has passed since the last scan.
    void ScanTick();
    // The first unit in the radius with a mine target, not of ownSide under the side filter,
    // sets the field off.
    void Scan();
    // Goes off on the target: disarmed; the scripted outcome when there is one, else the
    // victim's chance by its speed mode against a roll scaled by its mine avoidance decides
    // between its hits and a miss report.
    void Trigger(MineTarget& target);

private:
    // The settings; none with one error per field.
    const MineStats* Settings();
    bool faultLogged_ = false;
};

// ScriptedMineOutcome: on a mine field's object, decides what happens when the field goes off:
// while the shared scriptArmed flag is set and the victim is the designated unit, the flag clears
// and onDesignatedUnit runs; otherwise onOtherUnit runs. The flag is one value for all such
// components (one designated victim disarms them all) and is cleared when the last of them goes
// with its scene, so an armed outcome never reaches the next mission.
class ScriptedMineOutcome : public engine::Behaviour {
public:
    static inline engine::EngineStatic<bool> scriptArmed = false;

    engine::Ref<UnitController> designatedUnit;  // scene
    engine::Event<> onDesignatedUnit;                  // scene
    engine::Event<> onOtherUnit;                       // scene
    bool armAtStart = false;                           // scene

    template <class V>
    void Fields(V& v) {
        v("designatedUnit", designatedUnit);
        v("onDesignatedUnit", onDesignatedUnit);
        v("onOtherUnit", onOtherUnit);
        v("armAtStart", armAtStart);
    }

    // Designer hook.
    void SetScriptArmed(bool value) { scriptArmed = value; }
    void Decide(MineTarget& target);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::EngineStatic<int> alive = 0;
    bool counted_ = false;
};

}  // namespace game
