// TypedMessage: a short HUD message typed out letter by letter into a text element and cleared
// again after a set time. Objective entries set `message` and call Play; the soldier campaign
// screens pass a text of their own through ShowText; PlaySecond types a second message.
//
// The text typed is the override text when it differs from kNoOverrideText, else the localised
// text of the message. Typing runs on the tween kit's typed-text tween (real frame time, rich
// text on); the hide timer counts the scaled frame time (engine::Time::deltaTime), so the pause
// (a time scale of 0) keeps a shown message on screen until play goes on. When the timer has
// reached hideAfter, the hide step (onHidden, then the element's text cleared to kClearedText)
// runs on every frame until the object is switched off -- onHidden's listeners usually do that --
// or ShowText starts the timer again; a tween still typing rewrites the text until it is done,
// so a message always finishes typing before it is cleared.
//
// AutoPlay runs each time the component is enabled (scene load, activation of its object).
#pragma once

#include <memory>
#include <string>

#include "foundation/text_object.h"
#include "mission/hud_parts.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class TypedMessage : public MessageTyper {
public:
    // MessageTyper: message = text, then Play.
    void TypeMessage(const std::shared_ptr<TextObject>& text) override;

    // The default of both override texts: an override equal to it is not typed. Not the empty
    // text, so that an empty override (ShowText("")) types nothing rather than the message.
    static constexpr const char* kNoOverrideText = "-";
    // What the hide step leaves in the text element.
    static constexpr const char* kClearedText = "";

    engine::Ref<engine::ui::Text> textElement;
    bool autoPlay = true;
    std::shared_ptr<TextObject> message;
    std::string overrideText = kNoOverrideText;
    float typeDuration = 0.0f;
    bool autoHide = true;
    float hideAfter = 0.0f;
    std::shared_ptr<TextObject> secondMessage;
    std::string secondOverrideText = kNoOverrideText;
    float secondTypeDuration = 0.0f;
    float timer = 0.0f;
    bool timerRunning = false;
    bool playOnce = false;
    bool played = false;
    engine::Event<> onHidden;

    template <class V>
    void Fields(V& v) {
        v("textElement", textElement);
        v("autoPlay", autoPlay);
        v("message", message);
        v("overrideText", overrideText);
        v("typeDuration", typeDuration);
        v("autoHide", autoHide);
        v("hideAfter", hideAfter);
        v("secondMessage", secondMessage);
        v("secondOverrideText", secondOverrideText);
        v("secondTypeDuration", secondTypeDuration);
        v("timer", timer);
        v("timerRunning", timerRunning);
        v("playOnce", playOnce);
        v("played", played);
        v("onHidden", onHidden);
    }

    // Nothing when autoPlay is off, when playOnce and played are both set, or while the timer
    // runs; otherwise Play.
    void AutoPlay();
    // played = true; types the override text or the message's text over typeDuration; restarts
    // the hide timer from 0 and runs it when autoHide is set. (A timer left at its limit by an
    // earlier hide would otherwise clear the new message on the very next frame.)
    void Play();
    // Starts the hide timer (whatever autoHide says, without resetting it) and types the second
    // override text or the second message's text over secondTypeDuration. played is unchanged.
    void PlaySecond();
    // overrideText = text; timer = 0; switches the object on; Play.
    void ShowText(const std::string& text);
    // The hide step: onHidden, then the element's text becomes kClearedText.
    void Hide();

protected:
    void OnEnable() override { AutoPlay(); }
    // While the timer runs: the hide step once it has reached hideAfter, else it counts on,
    // kept within [0, hideAfter].
    void Update() override;

private:
    // The override when it differs from kNoOverrideText, else the message's text (the cleared
    // text, with a warning, when there is no message).
    std::string ChooseText(const std::string& overrideValue, const std::shared_ptr<TextObject>& text,
                           const char* field) const;
    void Type(const std::string& text, float duration);
};

}  // namespace game
