// TextRenderer: a text shown on the map beside what its object marks (the units' callsign
// labels). Like a sprite it lies in its object's local x-y plane and is sized in world units,
// so it grows and shrinks with the camera's zoom and the window; unlike a sprite it stays
// upright on the screen. The frame pass draws it through every camera after the sprites, so a
// label is never hidden under a marker.
//
// The text's anchor point sits on the object's position: with MiddleLeft (the default) the
// text begins there and is centred on it in height.
//
//     auto& label = GameObject::Create("Label", &visual).AddComponent<engine::TextRenderer>();
//     label.text = "Alpha 1-1";
//     label.characterSize = 0.08f;   // a line 0.08 world units high
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/vector.h"
#include "platform/servers/canvas_server.h"

namespace engine {

class TextRenderer : public Behaviour {
public:
    std::string text;
    Color color = Color::white();
    // The height of one line and the width the text wraps in, world units along the object's
    // local y and x (its scale applies).
    float characterSize = 0.1f;
    float width = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleLeft;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("color", color);
        v("characterSize", characterSize);
        v("width", width);
        v("anchor", anchor);
    }
};

}  // namespace engine
