// InputField: a one-line text entry. A click selects it and gives it the focus; while focused it
// takes the frame's typed text (Input::inputString), Backspace removes the last character, and
// Return submits: onSubmit and onEndEdit with the text, and the focus is gone. Losing the focus
// otherwise (a click elsewhere) raises onEndEdit. The text shows in textComponent. Setting the
// text from code fires onValueChanged, SetTextWithoutNotify does not. Return or Space while the
// keyboard's focus rests on it (not yet editing) starts editing, as a click does.
//
// Every typed character first passes the field's character checks (onValidateInput), called in
// the order added with the text so far, the insert position and the character; the answer of
// the last check is the character inserted, and U+0000 refuses it. A check may also set the
// field's text, which then replaces what was typed before.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace engine::ui {

class InputField : public Selectable, public PointerHandler {
public:
    // Most characters the field holds; 0 for no limit.
    int characterLimit = 0;
    Ref<Text> textComponent;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;
    using CharacterCheck = std::function<char32_t(const std::string& text, int position, char32_t character)>;
    std::vector<CharacterCheck> onValidateInput;

    template <class V>
    void Fields(V& v) {
        v("text", text_);
        v("interactable", interactable);
        v("characterLimit", characterLimit);
        v("textComponent", textComponent);
        v("onValueChanged", onValueChanged);
        v("onEndEdit", onEndEdit);
        v("onSubmit", onSubmit);
        v("navigation", navigation);
    }

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    // Types the characters (UTF-8) at the end of the text as the player's typing does: the
    // character limit, the character checks, then onValueChanged once when the text changed.
    // Line breaks are left out.
    void Type(std::string_view typed);

    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;
    // Code's focus: selects the field's object (the focus follows when the field is interactable
    // and active), or focuses it again when it is still the selected object.
    void ActivateInputField();
    // Ends the focus as a click elsewhere would (onEndEdit); the field's object is deselected.
    void DeactivateInputField();

protected:
    void Awake() override { Show(); }
    void Update() override;
    void OnDisable() override { focused_ = false; }

private:
    void Show();
    std::string text_;
    bool focused_ = false;
    // Editing began from the keyboard this frame: its Return or Space is not the field's.
    bool keyStarted_ = false;
    // Counts the changes of text_, so that Type sees a check's replacement.
    unsigned textVersion_ = 0;
};

}  // namespace engine::ui
