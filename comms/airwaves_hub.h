// AirwavesHub: the mission's airwaves -- the roster of operators, transmission scheduling,
// duplicate suppression, the delayed dialogue queue and signal levels. Reached through static
// calls; the static instance is set by Init at the scene registry's start-up. Only the call the
// audio manager makes is here so far; the hub itself comes with the radio.
#pragma once

#include "mission/scene_registrant.h"
#include "comms/registered_unit_id_list.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class AirwavesHub : public engine::Behaviour, public SceneRegistrant {
public:
    static inline engine::EngineStatic<engine::Ref<AirwavesHub>> instance;

    // Arms the delayed playback of the next queued dialogue line after a transmission with a
    // dialogue target has been played. Without a hub: the missing-instance error, nothing else.
    static void ArmDelayedPlayback();

    // The scene registry's hooks: SetRegistry stores this hub as the registry's hub (the
    // registrant operation the registry's collection walk calls); Init, at the registry's
    // start-up, makes it the static instance and resets it; Tick is its frame step while the
    // mission runs (virtual so tests can record the calls).
    void SetRegistry(SceneRegistry* registry);
    void RegisterWith(SceneRegistry* registry) override { SetRegistry(registry); }
    virtual void Init();
    virtual void Tick();
    // The roster's unit ids in roster order; an empty list (silently) without a hub. The roster
    // comes with the hub; until then the list is empty.
    static RegisteredUnitIdList SaveRoster();
    // Rebuilds the roster from the ids (an id without a unit logs an error); silently nothing
    // without a hub.
    static void RestoreRoster(const RegisteredUnitIdList& list);
    // Empties the roster, memories and queues.
    virtual void Reset();
};

}  // namespace game
