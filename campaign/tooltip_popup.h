// TooltipTrigger and TooltipPopup: one tooltip box for the campaign screens. A trigger on an
// element shows the popup at its anchor with its text while the pointer is over the element
// (nothing while it has no text); the popup is the single box, found through its instance.
//
//     trigger.SetText("+0.5 sight: Marksman");   // the stat rows set their modifier texts
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace game {

class TooltipTrigger : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    engine::Ref<engine::Transform> anchor;
    std::string text;
    bool hasText = false;
    bool buildFromParts = false;
    std::vector<std::shared_ptr<TextObject>> parts;

    template <class V>
    void Fields(V& v) {
        v("anchor", anchor);
        v("text", text);
        v("hasText", hasText);
        v("buildFromParts", buildFromParts);
        v("parts", parts);
    }

    // With buildFromParts: text = the parts' localised texts joined without a separator.
    void BuildText();
    void SetText(const std::string& value);
    // hasText = false; the text itself stays.
    void ClearText() { hasText = false; }

    void OnPointerEnter(const engine::ui::PointerEventData&) override;
    void OnPointerExit(const engine::ui::PointerEventData&) override;

protected:
    void Start() override { BuildText(); }
};

class TooltipPopup : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<TooltipPopup>> instance;

    engine::Ref<engine::ui::Text> label;

    template <class V>
    void Fields(V& v) {
        v("label", label);
    }

    // Places the popup at the anchor's world position with the text and shows it; nothing
    // without an instance.
    static void Show(const engine::Transform* anchor, const std::string& text);
    static void Hide();

protected:
    void Awake() override;
};

}  // namespace game
