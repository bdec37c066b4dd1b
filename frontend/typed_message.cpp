/*
 * Types a chosen text into the text element and later clears it. Play, PlaySecond and the calls
 * that lead to Play pick their text in ChooseText and start the tween in Type, while Update
 * advances the shared timer and calls Hide. Both messages share that one timer and one element.
 */
#include "frontend/typed_message.h"

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/tween/typed_text.h"

namespace game {

void TypedMessage::AutoPlay() {
    if (!autoPlay || (playOnce && played) || timerRunning) return;
    Play();
}

void TypedMessage::Play() {
    played = true;
    Type(ChooseText(overrideText, message, "message"), typeDuration);
    timer = 0.0f;
    if (autoHide) timerRunning = true;
}

void TypedMessage::PlaySecond() {
    timerRunning = true;
    Type(ChooseText(secondOverrideText, secondMessage, "secondMessage"), secondTypeDuration);
}

void TypedMessage::ShowText(const std::string& text) {
    // Set before SetActive, because switching the object on can run OnEnable and so AutoPlay,
    // which must already find the new text.
    overrideText = text;
    timer = 0.0f;
    gameObject().SetActive(true);
    Play();
}

void TypedMessage::Hide() {
    onHidden.Invoke();
    if (engine::ui::Text* element = textElement.get()) element->text = kClearedText;
}

void TypedMessage::Update() {
    if (!timerRunning) return;
    if (timer >= hideAfter) {
        Hide();
        return;
    }
    // The clamp lands the timer exactly on the limit: with hideAfter 2, a timer of 1.99 and a
    // frame of 0.02 give 2, and the next Update hides.
    timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, hideAfter);
}

std::string TypedMessage::ChooseText(const std::string& overrideValue, const std::shared_ptr<TextObject>& text,
                                     const char* field) const {
    if (overrideValue != kNoOverrideText) return overrideValue;
    if (text) return text->GetText();
    engine::Debug::LogWarning(
        fmt::format("TypedMessage on '{}' has no {} and no override: nothing to type", gameObject().path(), field));
    return kClearedText;
}

void TypedMessage::Type(const std::string& text, float duration) {
    engine::ui::Text* element = textElement.get();
    if (!element) {
        engine::Debug::LogError(fmt::format("TypedMessage on '{}' has no text element", gameObject().path()));
        return;
    }
    engine::tween::TypeText(*element, text, duration, true);
}

void TypedMessage::TypeMessage(const std::shared_ptr<TextObject>& text) {
    message = text;
    Play();
}

}  // namespace game
