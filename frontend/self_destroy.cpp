/*
 * Two ways for an object to remove itself, after a wait in a coroutine or on a direct call, and a
 * spin whose Update scales frame time by the presentation game speed before handing it to Step.
 */
#include "frontend/self_destroy.h"

#include "frontend/presentation_clock.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

void SelfDestroyTimer::Start() { StartCoroutine(Run()); }

engine::Coroutine SelfDestroyTimer::Run() {
    co_await engine::WaitForSeconds{delay};
    engine::Destroy(gameObject());
}

void DestroySelf::Destroy() { engine::Destroy(gameObject()); }

void Rotator::Update() { Step(engine::Time::deltaTime() * PresentationGameSpeed()); }

// Selecting several axes only logs: the turns are still applied, x then y then z, each about the
// axis as tilted by the turn before. With all three set, one call logs four errors.
void Rotator::Step(float seconds) {
    const int axes = (aboutX ? 1 : 0) + (aboutY ? 1 : 0) + (aboutZ ? 1 : 0);
    if (axes == 3) engine::Debug::LogError("Rotator: all three axes are selected");
    if (aboutX && aboutY) engine::Debug::LogError("Rotator: both x and y are selected");
    if (aboutX && aboutZ) engine::Debug::LogError("Rotator: both x and z are selected");
    if (aboutY && aboutZ) engine::Debug::LogError("Rotator: both y and z are selected");
    engine::Transform& t = transform();
    const float turn = speed * seconds;
    if (aboutX) t.SetRotation(t.rotation() * engine::Quaternion::AngleAxis(turn, engine::Vector3::right()));
    if (aboutY) t.SetRotation(t.rotation() * engine::Quaternion::AngleAxis(turn, engine::Vector3::up()));
    if (aboutZ) t.SetRotation(t.rotation() * engine::Quaternion::AngleAxis(turn, engine::Vector3::forward()));
}

}  // namespace game
