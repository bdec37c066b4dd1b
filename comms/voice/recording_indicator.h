// RecordingIndicator: shows the voice controls' state. An object shown while a bool setting is
// on (the voice mode), a pair of icons for the setting, and a graphic that blinks between two
// colours while recording and returns to its idle colour once when recording ends.
//
//     {"type": "RecordingIndicator", "shownWhileOn": "Radio/VoiceButton",
//      "setting": "config/voice_mode", "graphic": "Radio/VoiceButton/Lamp",
//      "idleColour": [0.3, 0.3, 0.3, 1], "blinkColour": [1, 0.1, 0.1, 1]}
#pragma once

#include <memory>
#include <optional>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/graphic.h"

namespace game {

class RecordingIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> shownWhileOn;
    std::shared_ptr<ConfigEntity> setting;
    engine::Ref<engine::ui::Graphic> graphic;
    engine::Color idleColour;
    engine::Color blinkColour;
    // The idle colour was written since recording last ran.
    bool idleColourSet = false;
    engine::Ref<engine::GameObject> onIcon;
    engine::Ref<engine::GameObject> offIcon;

    template <class V>
    void Fields(V& v) {
        v("shownWhileOn", shownWhileOn);
        v("setting", setting);
        v("graphic", graphic);
        v("idleColour", idleColour);
        v("blinkColour", blinkColour);
        v("onIcon", onIcon);
        v("offIcon", offIcon);
    }

    // shownWhileOn is activated while the setting is on and deactivated while it is off (only
    // when its state in the hierarchy differs).
    void SyncObject();
    // onIcon shows while the setting is on, offIcon while it is off. Runs at start and whenever
    // the setting has changed since.
    void RefreshIcons();
    // While recording the graphic runs from the idle to the blink colour and back once a
    // second; afterwards the idle colour is written once.
    void UpdateColour();

protected:
    void Start() override { RefreshIcons(); }
    void Update() override;

private:
    bool SettingOn() const { return setting && setting->GetBool(); }
    // The setting's value at the last RefreshIcons.
    std::optional<bool> iconsShowOn_;
};

}  // namespace game
