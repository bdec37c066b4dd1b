// TextObjectLabel: shows a localised text in the Text on its object, in the current language --
// the fixed labels of menu screens. The text follows a change of language in the next frame.
#pragma once

#include <memory>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class TextObjectLabel : public engine::Behaviour {
public:
    std::shared_ptr<TextObject> text;

    template <class V>
    void Fields(V& v) {
        v("text", text);
    }

protected:
    void Awake() override;
    void OnEnable() override { Show(); }
    void Update() override { Show(); }

private:
    void Show();
    engine::Ref<engine::ui::Text> label_;
};

}  // namespace game
