// The HUD pieces of later folders (frontend/) that mission components hold in their scene
// fields or follow, as mission code sees them: each is a behaviour whose frontend class
// implements the one or two operations mission code calls.
//
//     class TypedMessage : public MessageTyper { ... };   // frontend/typed_message.h
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace game {

class MapToken;
class TextObject;

// A HUD message typed out letter by letter (frontend/typed_message.h): an objective's text.
class MessageTyper : public engine::Behaviour {
public:
    // Types the text as the message (TypedMessage: message = text, then Play).
    virtual void TypeMessage(const std::shared_ptr<TextObject>& text) = 0;
};

// The map point list (frontend/map_point_list.h) that places labels on the map.
class MapLabelList : public engine::Behaviour {
public:
    // A map label made from the template object.
    virtual void SpawnMapLabel(engine::GameObject& labelTemplate, bool fromList) = 0;
};

// A set of spawn spots (frontend/random_spawn_points.h).
class SpawnPointSource : public engine::Behaviour {
public:
    // One spot at random, taken off the set.
    virtual engine::Vector3 TakeRandom() = 0;
};

// A HUD marker linked to a map token (frontend/map_point_marker.h), hovered by the pointer.
class TokenMarker : public engine::Behaviour {
public:
    // The linked token, or null.
    virtual MapToken* LinkedToken() const = 0;
};

// A HUD item dragged by the pointer (frontend/ui_drag.h).
class DragItem : public engine::Behaviour {
public:
    // Ends the drag (a dragged label copy is placed at the pointer).
    virtual void EndDragging() = 0;
};

}  // namespace game
