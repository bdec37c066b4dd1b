/*
 * Keeps timeline directors in step with the game by rewriting their root speeds each frame.
 * Members hand their object's director to static functions, which find the sync through instance
 * and add or remove the entries that SyncSpeeds walks. The sync's Awake has to run before members
 * register, because Register does nothing without an instance and Awake empties the list.
 */
#include "frontend/timeline_speed_sync.h"

#include "foundation/game_state_flags.h"
#include "frontend/presentation_clock.h"
#include "platform/core/game_object.h"

namespace game {

void TimelineSpeedSync::Awake() {
    instance = this;
    entries.clear();
}

void TimelineSpeedSync::Register(engine::PlayableDirector& director, float speedFactor) {
    TimelineSpeedSync* sync = instance.get();
    if (!sync) return;
    for (auto it = sync->entries.rbegin(); it != sync->entries.rend(); ++it) {
        if (it->director.get() == &director) return;
    }
    sync->entries.push_back({director, speedFactor});
}

void TimelineSpeedSync::Unregister(engine::PlayableDirector& director) {
    // A looping director returns before the list is touched, so a later Register finds its old
    // entry and keeps the old factor.
    if (director.extrapolationMode == engine::DirectorWrapMode::Loop) {
        director.SetTime(0.0);
        return;
    }
    TimelineSpeedSync* sync = instance.get();
    if (!sync) return;
    for (auto i = sync->entries.size(); i-- > 0;) {
        if (sync->entries[i].director.get() == &director)
            sync->entries.erase(sync->entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TimelineSpeedSync::SyncSpeeds() {
    if (!GameStateFlags::GetFlag0() || GameStateFlags::GetFlag1() || GameStateFlags::GetFlag2() ||
        GameStateFlags::GetFlag3())
        return;
    const double speed = PresentationGameSpeed();
    // Counting down means an erase shifts only entries already visited.
    for (auto i = entries.size(); i-- > 0;) {
        engine::PlayableDirector* director = entries[i].director.get();
        if (!director) {
            // A destroyed director leaves the list.
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::PlayableGraph& graph = director->playableGraph();
        // An entry without a valid graph stays listed and is tried again next frame.
        if (!graph.IsValid()) continue;
        if (engine::Playable* root = graph.GetRootPlayable(0)) root->SetSpeed(entries[i].speedFactor * speed);
    }
}

void TimelineSpeedMember::Start() {
    started_ = true;
    Join();
}

void TimelineSpeedMember::OnEnable() {
    // The first enable comes before Start, when the sync may not have woken yet.
    if (started_) Join();
}

void TimelineSpeedMember::Join() {
    if (auto* director = gameObject().GetComponent<engine::PlayableDirector>())
        TimelineSpeedSync::Register(*director, speedFactor);
}

void TimelineSpeedMember::OnDisable() {
    if (auto* director = gameObject().GetComponent<engine::PlayableDirector>()) TimelineSpeedSync::Unregister(*director);
}

}  // namespace game
