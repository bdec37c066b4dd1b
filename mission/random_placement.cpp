/*
 * Moves an object and its attached transforms to a random spot, or back to a recorded one. Start
 * and Place choose the spot, RestoreState takes it from a record, and both ways end in MoveTo,
 * which keeps heights and sets placed.
 */
#include "mission/random_placement.h"

#include "mission/registered_unit.h"
#include "mission/scene_registry.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace game {

void RandomPlacement::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("RandomPlacement");
    registry->RegisterRandomPlacement(*this);
}

void RandomPlacement::Start() {
    if (placeAtStart && !restored) Place();
}

// The draw is 0 or 1, so the result is -1 or +1.
int RandomPlacement::RandomSign() { return engine::Random::Range(0, 2) * 2 - 1; }

engine::GameObject& RandomPlacement::Moved() const { return target ? *target : gameObject(); }

void RandomPlacement::Place() {
    if (spawnPoints) {
        const engine::Vector3 p = spawnPoints->TakeRandom();
        MoveTo(p.x, p.z);
        return;
    }
    const int sx = RandomSign();
    const float mx = engine::Random::Range(minOffset.x, maxOffset.x);
    const int sz = RandomSign();
    const float mz = engine::Random::Range(minOffset.z, maxOffset.z);
    // Offsets count from this object even when a target is moved: own x 100, sign -1 and magnitude
    // 20 put the target at x 80.
    const engine::Vector3 own = transform().position();
    MoveTo(own.x + static_cast<float>(sx) * mx, own.z + static_cast<float>(sz) * mz);
}

void RandomPlacement::MoveTo(float x, float z) {
    engine::GameObject& moved = Moved();
    const float height = moved.transform().position().y;
    if (RegisteredUnit* unit = moved.GetComponent<RegisteredUnit>())
        unit->SetPosition(x, height, z);
    else
        moved.transform().SetPosition({x, height, z});
    for (const auto& t : attached) {
        if (t) t->SetPosition({x, t->position().y, z});
    }
    placed = true;
}

RandomPlacementRecord RandomPlacement::CaptureState() const {
    return {id, gameObject().activeSelf(), SerializableVector3(Moved().transform().position())};
}

void RandomPlacement::RestoreState(const RandomPlacementRecord& record) {
    MoveTo(record.position.x, record.position.z);
    // Start tests this flag, so a restore that comes before it keeps the recorded spot.
    restored = true;
    gameObject().SetActive(record.active);
}

}  // namespace game
