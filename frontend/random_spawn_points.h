// RandomSpawnPoints and SpawnPoint: a designer-placed set of spots for a random placement. Each
// spot is an object with a SpawnPoint; TakeRandom hands out one spot at random and takes it off
// the list, so no spot is given twice in one scene run.
//
//     engine::Vector3 p = points.TakeRandom();   // then place the object at p.x, p.z
#pragma once

#include <vector>

#include "mission/hud_parts.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace game {

class SpawnPoint : public engine::Behaviour {
public:
    bool used = false;
    engine::Event<> onTaken;

    template <class V>
    void Fields(V& v) {
        v("used", used);
        v("onTaken", onTaken);
    }

    bool IsUsed() const { return used; }
    // Stores the flag; setting it raises onTaken.
    void SetUsed(bool value);
};

class RandomSpawnPoints : public SpawnPointSource {
public:
    int number = 0;
    std::vector<engine::Ref<SpawnPoint>> points;

    template <class V>
    void Fields(V& v) {
        v("number", number);
        v("points", points);
    }

    int GetNumber() const { return number; }
    void SetNumber(int n) { number = n; }
    // The position of a uniformly drawn point (Random.Range over the list), which is marked used
    // and leaves the list. An empty list (or a point whose object is gone) logs an error and
    // gives the zero point.
    engine::Vector3 TakeRandom() override;
};

}  // namespace game
