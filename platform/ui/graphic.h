// Graphic: what every drawn UI element (Image, Text) has in common -- its colour. Components
// that tint or fade whichever graphic they are given (a dimmer, a fader) hold a Ref<Graphic>;
// a scene field naming an object resolves to the first graphic on it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine::ui {

class Graphic : public Behaviour {
public:
    Color color = Color::white();
};

}  // namespace engine::ui
