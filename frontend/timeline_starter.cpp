/*
 * Looks the director up in Awake and plays it from Start, by which time the scene's objects have
 * woken.
 */
#include "frontend/timeline_starter.h"

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {

void TimelineStarter::Awake() { director = gameObject().GetComponent<engine::PlayableDirector>(); }

void TimelineStarter::Start() {
    if (engine::PlayableDirector* d = director.get())
        d->Play();
    else
        engine::Debug::LogError("TimelineStarter on '" + gameObject().name() + "' has no timeline director to play");
}

}  // namespace game
