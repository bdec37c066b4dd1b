/*
 * Draws random spawn points from a shrinking list and marks each one as taken.
 */
#include "frontend/random_spawn_points.h"

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace game {

void SpawnPoint::SetUsed(bool value) {
    used = value;
    if (value) onTaken.Invoke();
}

engine::Vector3 RandomSpawnPoints::TakeRandom() {
    if (points.empty()) {
        engine::Debug::LogError("RandomSpawnPoints '" + gameObject().name() + "': no spawn point left");
        return engine::Vector3::zero();
    }
    // The upper bound is exclusive: four points give 0 to 3.
    const int i = engine::Random::Range(0, static_cast<int>(points.size()));
    engine::Ref<SpawnPoint> point = points[static_cast<std::size_t>(i)];
    // Removed before the check below, so an entry whose object is gone cannot be drawn again.
    points.erase(points.begin() + i);
    if (!point) {
        engine::Debug::LogError("RandomSpawnPoints '" + gameObject().name() + "': a spawn point is gone");
        return engine::Vector3::zero();
    }
    const engine::Vector3 p = point->transform().position();
    // Raised after the position is read, since onTaken's listeners may move or destroy the point.
    point->SetUsed(true);
    return p;
}

}  // namespace game
