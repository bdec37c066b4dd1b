/*
 * Edits one line of UTF-8 text at its end and reports changes through events. Once focused, Update
 * feeds the frame's input through Type, then handles Backspace and then Return. Typing and
 * deleting both end in SetText, which ignores an equal value, so an idle frame raises nothing.
 * Handlers and checks may change the field while it works, so state is updated before events are
 * raised and read again afterwards.
 */
#include "platform/ui/input_field.h"

#include "platform/core/game_object.h"
#include "platform/servers/input.h"

namespace engine::ui {
namespace {

std::size_t CountCharacters(const std::string& s) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted: C3 A9 is one character.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Drops continuation bytes until a lead byte has gone too: for E2 82 AC it removes AC, 82, then
// E2. An empty string stays empty.
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}

// Needs one to four bytes, and the length alone picks the form: E2 82 AC gives 0x2000 + 0x80 +
// 0x2C = 0x20AC.
char32_t Decode(std::string_view ch) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
        case 1: return b(0);
        case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

// A value above 0x10FFFF yields an empty string, so Type then adds nothing.
std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

void InputField::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    ++textVersion_;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = std::move(value);
    // Counted even when the value is the same, so Type notices a check that sets the text.
    ++textVersion_;
    Show();
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
}

void InputField::OnSelect() { focused_ = interactable && isActiveAndEnabled(); }

void InputField::OnDeselect() {
    // After Return has ended the editing, the deselection that follows stops here and onEndEdit is
    // not raised twice.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnSubmit() {
    if (focused_) return;
    OnSelect();
    keyStarted_ = focused_;
}

void InputField::ActivateInputField() {
    if (EventSystem::currentSelectedGameObject() == &gameObject()) OnSelect();
    else EventSystem::SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (EventSystem::currentSelectedGameObject() == &gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    else OnDeselect();
}

void InputField::Type(std::string_view typed) {
    std::string edited = text_;
    for (std::size_t i = 0; i < typed.size();) {
        // One UTF-8 character at a time, so the limit never splits one.
        std::size_t len = 1;
        const auto lead = static_cast<unsigned char>(typed[i]);
        if (lead >= 0xF0) len = 4; else if (lead >= 0xE0) len = 3; else if (lead >= 0xC0) len = 2;
        std::string ch(typed.substr(i, len));
        i += len;
        if (ch == "\n" || ch == "\r") continue;
        // Tested before the checks run, so a full field drops the rest of the input without asking
        // them.
        if (characterLimit > 0 && CountCharacters(edited) >= static_cast<std::size_t>(characterLimit)) break;
        if (!onValidateInput.empty()) {
            const unsigned before = textVersion_;
            // A copy, so a check may add or remove checks without upsetting the loop.
            const std::vector<CharacterCheck> checks = onValidateInput;
            char32_t answer = 0;
            for (const CharacterCheck& check : checks)
                if (check) answer = check(edited, static_cast<int>(CountCharacters(edited)), Decode(ch));
            // If a check sets the text to "X" and answers 'c', the result is "Xc"; if it answers
            // 0, "X" remains.
            if (textVersion_ != before) edited = text_;
            if (answer == 0) continue;
            ch = Encode(answer);
        }
        edited += ch;
    }
    SetText(std::move(edited));
}

void InputField::Update() {
    if (!focused_) return;
    if (keyStarted_) {
        // Without this skipped frame, the Return that started the editing would also submit it.
        keyStarted_ = false;
        return;
    }
    Type(Input::inputString());
    std::string edited = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(edited);
    SetText(std::move(edited));
    if (Input::GetKeyDown(KeyCode::Return)) {
        focused_ = false;
        // A handler may destroy the field, so this is tested before members are used again.
        const Ref<InputField> self(this);
        onSubmit.Invoke(text_);
        if (!self) return;
        onEndEdit.Invoke(text_);
        // A handler may have selected another object, and that selection is kept.
        if (self && EventSystem::currentSelectedGameObject() == &gameObject())
            EventSystem::SetSelectedGameObject(nullptr);
    }
}

}  // namespace engine::ui
