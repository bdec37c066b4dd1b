// Components switched by settings:
//   ConfigGatedEvents  two entries, each raising its own event only while a bool setting is on;
//   FlagSpriteSwap     shows one sprite and one object or the other by the kSettingKey setting;
//   ConfigBoolReset    switches a list of bool settings off after a confirmation, then tells.
#pragma once

#include <memory>
#include <vector>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/io/sprite.h"
#include "platform/ui/image.h"

namespace game {

class ConfigGatedEvents : public engine::Behaviour {
public:
    std::shared_ptr<ConfigEntity> setting;
    engine::Event<> onA;
    engine::Event<> onB;
    template <class V>
    void Fields(V& v) {
        v("setting", setting);
        v("onA", onA);
        v("onB", onB);
    }
    void RaiseA() {
        if (setting && setting->GetBool()) onA.Invoke();
    }
    void RaiseB() {
        if (setting && setting->GetBool()) onB.Invoke();
    }
};

class FlagSpriteSwap : public engine::Behaviour {
public:
    static constexpr const char* kSettingKey = "automatic_markers";

    engine::Ref<engine::ui::Image> image;
    std::shared_ptr<engine::Sprite> spriteOff;
    std::shared_ptr<engine::Sprite> spriteOn;
    engine::Ref<engine::GameObject> shownWhenOn;
    engine::Ref<engine::GameObject> shownWhenOff;
    template <class V>
    void Fields(V& v) {
        v("spriteOff", spriteOff);
        v("spriteOn", spriteOn);
        v("shownWhenOn", shownWhenOn);
        v("shownWhenOff", shownWhenOff);
    }
    void Refresh();

protected:
    void Start() override { image = GetComponent<engine::ui::Image>(); }
};

class ConfigBoolReset : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<ConfigEntity>> settings;
    engine::Event<> onDone;
    template <class V>
    void Fields(V& v) {
        v("settings", settings);
        v("onDone", onDone);
    }
    void Reset(bool confirm) {
        if (!confirm) return;
        for (const auto& s : settings) {
            if (s) s->SetBool(false);
        }
        onDone.Invoke();
    }
};

}  // namespace game
