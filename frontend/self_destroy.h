// SelfDestroyTimer, DestroySelf and Rotator: small ambient props. A SelfDestroyTimer destroys
// its object delay seconds of engine time after start-up (a pause holds it: the wait is scaled
// by the time scale, not by the mission clock); DestroySelf destroys its object when a designer
// or animation event calls Destroy. A Rotator spins its object about its own selected axes at
// speed degrees per second of game time; selecting more than one axis logs an error every
// frame, as the prop is meant to turn about one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/coroutine.h"

namespace game {

class SelfDestroyTimer : public engine::Behaviour {
public:
    float delay = 5.0f;

    template <class V>
    void Fields(V& v) {
        v("delay", delay);
    }

protected:
    void Start() override;

private:
    engine::Coroutine Run();
};

class DestroySelf : public engine::Behaviour {
public:
    void Destroy();
};

class Rotator : public engine::Behaviour {
public:
    float speed = 1.0f;
    bool aboutX = false;
    bool aboutY = false;
    bool aboutZ = false;

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("aboutX", aboutX);
        v("aboutY", aboutY);
        v("aboutZ", aboutZ);
    }

    void Step(float seconds);

protected:
    void Update() override;
};

}  // namespace game
