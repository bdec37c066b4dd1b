// ExternalLinkButton: one row of the news list -- an icon that opens the item's web link in the
// system's browser when clicked and grows while the pointer is over it. Setup gives it the link
// (the fallback link built from the item's name when the item has none) and loads the icon from
// the news folder, else the built-in one.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raw_image.h"

namespace game {

class ExternalLinkButton : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    static constexpr const char* kFallbackLinkBase = "https://callsign.example/news";

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::RawImage> icon;
    float hoverScaleX = 1.09f;
    float hoverScaleY = 1.19f;
    float scaleSpeed = 1.0f;
    engine::CoroutineId growRoutine;
    engine::CoroutineId shrinkRoutine;
    std::string url;

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("icon", icon);
        v("hoverScaleX", hoverScaleX);
        v("hoverScaleY", hoverScaleY);
        v("scaleSpeed", scaleSpeed);
    }

    static std::string FallbackLink(const std::string& name);
    void Setup(const std::string& name, const std::string& link, const std::string& folder);
    void OnClick();
    // The icon of the item from the folder, else the built-in one; none when neither reads.
    void LoadIcon(const std::string& name, const std::string& folder);
    void OnPointerEnter(const engine::ui::PointerEventData&) override;
    void OnPointerExit(const engine::ui::PointerEventData&) override;

protected:
    void Awake() override;

private:
    engine::Coroutine ScaleTo(engine::Vector3 target, bool grow);
};

}  // namespace game
