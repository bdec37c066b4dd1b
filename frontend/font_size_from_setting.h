// FontSizeFromSetting: a label whose font size at start is a base size plus an int setting (a
// negative setting makes the text smaller).
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class FontSizeFromSetting : public engine::Behaviour {
public:
    std::shared_ptr<ConfigEntity> setting;
    int baseSize = 14;
    engine::Ref<engine::ui::Text> label;

    template <class V>
    void Fields(V& v) {
        v("setting", setting);
        v("baseSize", baseSize);
    }

protected:
    void Awake() override { label = GetComponent<engine::ui::Text>(); }
    void Start() override {
        if (engine::ui::Text* l = label.get(); l && setting) l->fontSize = baseSize + setting->GetInt();
    }
};

}  // namespace game
