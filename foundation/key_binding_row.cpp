/*
 * Drives the key-binding labels of a settings screen. A row copies its binding's keys into two
 * labels; starting a rebind puts the binding into its waiting state and makes the label red and
 * blinking. The new key arrives through KeyController, whose setters call Refresh on the row they
 * hold, and Refresh restores the text, the colour and a steady alpha. Presets write keys through
 * those same setters, and the polling switch only sets a state flag.
 */
#include "foundation/key_binding_row.h"

#include "foundation/game_state_flags.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace game {

// ---- AlphaBlink ------------------------------------------------------------------------------

void AlphaBlink::Awake() {
    textGraphic_ = GetComponent<engine::ui::Text>();
    imageGraphic_ = GetComponent<engine::ui::Image>();
    ResetAlpha();
}

void AlphaBlink::ResetAlpha() {
    if (engine::ui::Text* t = textGraphic_.get()) t->color.a = maxAlpha;
    if (engine::ui::Image* i = imageGraphic_.get()) i->color.a = maxAlpha;
}

void AlphaBlink::StartBlink() {
    ResetAlpha();
    blinking = true;
}

void AlphaBlink::StopBlink() {
    ResetAlpha();
    blinking = false;
}

// Moves one colour by one frame. With speed 1, bounds 0 and 1 and dt 0.25, a falling alpha goes 1,
// 0.75, 0.5, 0.25, 0; there rising turns true and the next step gives 0.25. The equality tests
// hold because Clamp returns the bound itself once alpha reaches or passes it.
void AlphaBlink::Step(engine::Color& colour, float dt) {
    if (rising) {
        colour.a = engine::Mathf::Clamp(colour.a + speed * dt, minAlpha, maxAlpha);
        if (colour.a == maxAlpha) rising = false;
    } else {
        colour.a = engine::Mathf::Clamp(colour.a - speed * dt, minAlpha, maxAlpha);
        if (colour.a == minAlpha) rising = true;
    }
}

void AlphaBlink::Update() {
    if (!blinking) return;
    const float dt = engine::Time::deltaTime();
    if (engine::ui::Text* t = textGraphic_.get()) Step(t->color, dt);
    if (engine::ui::Image* i = imageGraphic_.get()) Step(i->color, dt);
}

// ---- KeyBindingRow ---------------------------------------------------------------------------

void KeyBindingRow::Awake() {
    if (engine::ui::Text* p = primaryLabel.get()) {
        // Refresh paints both labels with this one colour, so it has to be read before a rebind
        // turns the label red.
        normalColour_ = p->color;
        primaryBlink_ = p->gameObject().GetComponent<AlphaBlink>();
    }
    if (engine::ui::Text* a = alternateLabel.get()) alternateBlink_ = a->gameObject().GetComponent<AlphaBlink>();
}

void KeyBindingRow::Bind(std::shared_ptr<KeyController> controller) {
    binding = std::move(controller);
    if (engine::ui::Text* n = nameLabel.get(); n && binding && binding->displayName)
        n->text = binding->displayName->GetText();
    Refresh();
}

void KeyBindingRow::Refresh() {
    if (!binding) return;
    // A missing label or blink is skipped, so a row may have one without the other.
    const auto show = [this](engine::ui::Text* label, engine::KeyCode key, AlphaBlink* blink) {
        if (label) {
            label->text = std::string(engine::KeyCodeName(key));
            label->color = normalColour_;
        }
        if (blink) blink->StopBlink();
    };
    show(primaryLabel.get(), binding->primary, primaryBlink_.get());
    show(alternateLabel.get(), binding->alternate, alternateBlink_.get());
}

void KeyBindingRow::StartRebind(engine::ui::Text* label, AlphaBlink* blink) {
    if (label) {
        label->text = kRebindPrompt;
        label->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    }
    if (blink) blink->StartBlink();
}

void KeyBindingRow::StartRebindPrimary() {
    if (binding) binding->BeginRebindPrimary();
    StartRebind(primaryLabel.get(), primaryBlink_.get());
}

void KeyBindingRow::StartRebindAlternate() {
    if (binding) binding->BeginRebindAlternate();
    StartRebind(alternateLabel.get(), alternateBlink_.get());
}

// ---- KeyPreset, KeyPollingSwitch -------------------------------------------------------------

void KeyPreset::Apply() {
    if (!binding) return;
    // Each setter announces its own change, so a preset with both flags set causes two table
    // rebuilds and two profile saves.
    if (applyToPrimary) binding->SetPrimaryKey(key);
    if (applyToAlternate) binding->SetAlternateKey(key);
}

void KeyPollingSwitch::Suspend() { GameStateFlags::SetFlag12(true); }

void KeyPollingSwitch::Resume() { GameStateFlags::SetFlag12(false); }

}  // namespace game
