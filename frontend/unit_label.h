// UnitLabel: keeps a map label on its unit's callsign -- the radio operator's callsign, or the
// unit object's name for a unit without a radio -- so the scene's labels hold no text of their
// own and follow a callsign changed in play. It sits on the label's object, beside the
// TextRenderer it fills; without a unit set it takes the unit among the label's parents.
//
// The label of the unit the radio panel has selected (the one being addressed) takes
// highlightColour, and its own colour again once the selection moves on.
//
//     { "name": "Label", "components": [ { "type": "TextRenderer", "characterSize": 0.07 },
//                                        { "type": "UnitLabel" } ] }
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {
class TextRenderer;
}

namespace game {

class RadioOperator;
class UnitController;

class UnitLabel : public engine::Behaviour {
public:
    engine::Ref<UnitController> unit;
    engine::Color highlightColour{1.0f, 0.78f, 0.1f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("unit", unit);
        v("highlightColour", highlightColour);
    }

protected:
    // Each frame before the frame is drawn: the label's text is the unit's callsign (kept when
    // the unit is gone) and its colour says whether the unit is addressed.
    void LateUpdate() override;

private:
    // Found once: the label's text renderer, and the radio of the unit it was looked up on.
    engine::Ref<engine::TextRenderer> label_;
    engine::Ref<RadioOperator> radio_;
    engine::Ref<UnitController> radioOf_;
    // The label's own colour, taken when it first draws.
    std::optional<engine::Color> ownColour_;
};

}  // namespace game
