// UnitLabel: keeps a map label on its unit's callsign -- the radio operator's callsign, or the
// unit object's name for a unit without a radio -- so the scene's labels hold no text of their
// own and follow a callsign changed in play. It sits on the label's object, beside the
// TextRenderer it fills; without a unit set it takes the unit among the label's parents.
//
// The label of the unit the radio panel has selected (the one being addressed) takes
// highlightColour, and its own colour again once the selection moves on.
//
// Labels of units that stand close together would print over one another (a cluster at the
// bridge): once a frame the shown labels are laid out in the order they came, each one keeping
// its place beside its marker unless it would cover a label laid out before it, in which case it
// steps down one line at a time until it is clear (at most kMaxSteps lines).
//
//     { "name": "Label", "components": [ { "type": "TextRenderer", "characterSize": 0.07 },
//                                        { "type": "UnitLabel" } ] }
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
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
    // A character's width in line heights, as the map font draws it (a little wider than most
    // letters, so that labels laid out apart stay apart).
    static constexpr float kCharacterWidth = 0.62f;
    // How many lines a label may step down before it stays where it is.
    static constexpr int kMaxSteps = 8;

    engine::Ref<UnitController> unit;
    engine::Color highlightColour{1.0f, 0.78f, 0.1f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("unit", unit);
        v("highlightColour", highlightColour);
    }

    // Lays every shown label out (see above); called once a frame by the first label that
    // draws, and by tests.
    static void LayOutAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Each frame before the frame is drawn: the label's text is the unit's callsign (kept when
    // the unit is gone), its colour says whether the unit is addressed, and the labels are laid
    // out.
    void LateUpdate() override;

private:
    // The text (the unit's callsign) and the colour (highlighted while addressed).
    void Refresh();
    // The label's place beside its marker: its local position when it first drew.
    std::optional<engine::Vector3> home_;
    // Found once: the label's text renderer, and the radio of the unit it was looked up on.
    engine::Ref<engine::TextRenderer> label_;
    engine::Ref<RadioOperator> radio_;
    engine::Ref<UnitController> radioOf_;
    // The label's own colour, taken when it first draws.
    std::optional<engine::Color> ownColour_;

    static inline engine::EngineStatic<std::vector<engine::Ref<UnitLabel>>> shown_;
    static inline engine::EngineStatic<std::int64_t> laidOutFrame_ = -1;
};

}  // namespace game
