// The settings screen's pieces of the key bindings:
//  - KeyBindingRow shows one binding (its name and both keys) and starts its rebinding; the
//    waiting key label turns red, shows the prompt and blinks until a key is taken.
//  - AlphaBlink pulses the alpha of the text and image on its own object between minAlpha and
//    maxAlpha at `speed` alpha units per second while blinking.
//  - KeyPreset applies a fixed key to a binding (a settings button).
//  - KeyPollingSwitch suspends and resumes all key polling (for example while a text field has
//    focus), through the keyPollingSuspended state flag.
#pragma once

#include <memory>
#include <string>

#include "foundation/key_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/servers/key_code.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class AlphaBlink : public engine::Behaviour {
public:
    float speed = 1.0f;
    float minAlpha = 0.0f;
    float maxAlpha = 1.0f;
    bool rising = false;
    bool blinking = true;

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("minAlpha", minAlpha);
        v("maxAlpha", maxAlpha);
        v("rising", rising);
        v("blinking", blinking);
    }

    // Full alpha, then blinking on / off.
    void StartBlink();
    void StopBlink();
    // Each present graphic keeps its colour and takes maxAlpha.
    void ResetAlpha();

protected:
    // Finds the graphics and sets both to maxAlpha.
    void Awake() override;
    // While blinking, for the text and then the image: alpha moves by speed x frame time towards
    // maxAlpha when rising, else towards minAlpha, clamped; reaching the bound turns it round.
    void Update() override;

private:
    engine::Ref<engine::ui::Text> textGraphic_;
    engine::Ref<engine::ui::Image> imageGraphic_;
    void Step(engine::Color& colour, float dt);
};

class KeyBindingRow : public engine::Behaviour {
public:
    // Shown on the waiting key label.
    static constexpr const char* kRebindPrompt = "press a key";

    std::shared_ptr<KeyController> binding;
    engine::Ref<engine::ui::Text> nameLabel;
    engine::Ref<engine::ui::Text> primaryLabel;
    engine::Ref<engine::ui::Text> alternateLabel;

    template <class V>
    void Fields(V& v) {
        v("binding", binding);
        v("nameLabel", nameLabel);
        v("primaryLabel", primaryLabel);
        v("alternateLabel", alternateLabel);
    }

    // Stores the binding, shows its display name, then Refresh.
    void Bind(std::shared_ptr<KeyController> controller);
    // Both key labels show their key's name in the normal colour; both blinks stop at full alpha.
    void Refresh();
    // The binding waits for a new key; the matching label shows the prompt in red and blinks.
    void StartRebindPrimary();
    void StartRebindAlternate();

    engine::Color normalColour() const { return normalColour_; }

protected:
    // Takes the key labels' colour and the blinks on their objects.
    void Awake() override;

private:
    engine::Color normalColour_ = engine::Color::white();
    engine::Ref<AlphaBlink> primaryBlink_;
    engine::Ref<AlphaBlink> alternateBlink_;
    void StartRebind(engine::ui::Text* label, AlphaBlink* blink);
};

class KeyPreset : public engine::Behaviour {
public:
    std::shared_ptr<KeyController> binding;
    engine::KeyCode key = engine::KeyCode::None;
    bool applyToPrimary = false;
    bool applyToAlternate = false;

    template <class V>
    void Fields(V& v) {
        v("binding", binding);
        v("key", key);
        v("applyToPrimary", applyToPrimary);
        v("applyToAlternate", applyToAlternate);
    }

    // SetPrimaryKey with the key when applyToPrimary, then SetAlternateKey when applyToAlternate.
    void Apply();
};

class KeyPollingSwitch : public engine::Behaviour {
public:
    void Suspend();
    void Resume();
};

}  // namespace game
