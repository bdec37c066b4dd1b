// TimelineSpeedSync and TimelineSpeedMember: timeline directors that play at the game's speed.
// A member registers its object's director with its speed factor at start-up and when it is
// enabled again, and unregisters it when disabled; every frame while a mission runs and nothing holds it (flag 0
// set, flags 1 to 3 clear) the sync sets each registered director's root playable speed to
// factor x the mission clock's speed. Unregistering a looping director rewinds it and keeps it
// registered. One sync per scene, held in a static slot; a director that is destroyed leaves
// the list.
#pragma once

#include <vector>

#include "platform/anim/playable_director.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

struct TimelineSpeedEntry {
    engine::Ref<engine::PlayableDirector> director;
    float speedFactor = 1.0f;
};

class TimelineSpeedSync : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<TimelineSpeedSync>> instance;
    std::vector<TimelineSpeedEntry> entries;

    // Nothing without an instance, or when the director is in the list already.
    static void Register(engine::PlayableDirector& director, float speedFactor);
    static void Unregister(engine::PlayableDirector& director);
    // One frame's speed setting (what Update does).
    void SyncSpeeds();

protected:
    void Awake() override;
    void Update() override { SyncSpeeds(); }
};

class TimelineSpeedMember : public engine::Behaviour {
public:
    float speedFactor = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("speedFactor", speedFactor);
    }

protected:
    // Registers once every object has woken (the sync among them), and again on each enable.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Join();
    bool started_ = false;
};

}  // namespace game
