// The scene objects of later folders that the scene registry collects and drives, as the
// registry sees them: each is a behaviour whose owner (units/, comms/, frontend/) implements the
// few operations the registry's start-up, frame steps, world snapshot and spawners call.
//
//     class SupplyBase : public RegisteredSupplyBase, public SceneRegistrant { ... };
#pragma once

#include "mission/world_object_records.h"
#include "platform/core/component.h"

namespace game {

class RegisteredUnit;

// A supply base (units/supply_base.h).
class RegisteredSupplyBase : public engine::Behaviour {
public:
    virtual int GetId() const = 0;
    virtual SupplyBaseRecord SaveState() const = 0;
    virtual void RestoreState(const SupplyBaseRecord& record) = 0;
    // At start-up: the base reads its settings asset again.
    virtual void RefreshFromAsset() = 0;
    // Every frame while the mission runs and the base is active in the scene.
    virtual void Tick() = 0;
};

// A mine field (units/mine_field.h).
class RegisteredMineField : public engine::Behaviour {
public:
    virtual int GetId() const = 0;
    virtual MineFieldRecord SaveState() const = 0;
    virtual void RestoreState(const MineFieldRecord& record) = 0;
    // At start-up.
    virtual void RefreshFlag() = 0;
    // Every frame while the mission runs and the field is active in the scene.
    virtual void TickIfActive() = 0;
};

// A patrol route (units/patrol_route.h); spawned units are bound to one through their link.
class RegisteredPatrolRoute : public engine::Behaviour {
public:
    virtual int GetId() const = 0;
    virtual PatrolRouteRecord SaveState() const = 0;
    virtual void RestoreState(const PatrolRouteRecord& record) = 0;
};

// The leash a spawner hands its spawned units to (units/unit_leash.h).
class SpawnLeash : public engine::Behaviour {
public:
    virtual void PullSpawned(RegisteredUnit& unit) = 0;
};

// The AI target setter of a spawner (units/ai_set_controller.h): aims a spawned unit's AI at
// the nearest target; a unit without AI is left alone.
class SpawnTargetSetter : public engine::Behaviour {
public:
    virtual void AimSpawned(RegisteredUnit& unit) = 0;
};

// The airwaves hub (comms/airwaves_hub.h): started at scene start-up, stepped every frame.
class RegisteredRadioHub : public engine::Behaviour {
public:
    virtual void Init() = 0;
    virtual void Tick() = 0;
};

// The radio message composer (comms/radio_message_composer.h), registered at start-up.
class RegisteredComposer : public engine::Behaviour {
public:
    virtual void Register() = 0;
};

// A scene set-up applied before the registry collects its scene (the quick battle's,
// frontend/quick_battle_scene_setup.h).
class SceneSetup : public engine::Behaviour {
public:
    virtual void Apply() = 0;
};

}  // namespace game
