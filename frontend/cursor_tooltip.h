// CursorTooltip: the one tooltip of a scene, a box with a label that follows the pointer. Any
// component shows or hides it through the static Show / Hide. At start the tooltip registers
// itself, finds its box (child kBoxPath) and label (the Text on child kLabelPath) and hides the
// box.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class CursorTooltip : public engine::Behaviour {
public:
    static constexpr const char* kBoxPath = "Box";
    static constexpr const char* kLabelPath = "Box/Label";

    static inline engine::EngineStatic<engine::Ref<CursorTooltip>> instance;

    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::GameObject> box;

    // With an instance and a label: label text = text and the box shows; otherwise a warning.
    static void Show(const std::string& text);
    // With an instance: the box hides; otherwise a warning.
    static void Hide();

protected:
    void Start() override;
    // The tooltip's object moves to the pointer.
    void Update() override;
};

}  // namespace game
