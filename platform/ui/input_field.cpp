#include "platform/ui/input_field.h"

#include "platform/core/game_object.h"
#include "platform/servers/input.h"

namespace engine::ui {
namespace {

std::size_t CountCharacters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void PopCharacter(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}

}  // namespace

void InputField::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = std::move(value);
    Show();
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
}

void InputField::OnSelect() { focused_ = interactable && isActiveAndEnabled(); }

void InputField::OnDeselect() {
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

void InputField::Update() {
    if (!focused_) return;
    if (keyStarted_) {
        keyStarted_ = false;
        return;
    }
    std::string edited = text_;
    for (std::size_t i = 0; i < Input::inputString().size();) {
        // One UTF-8 character at a time, so the limit never splits one.
        std::size_t len = 1;
        const auto lead = static_cast<unsigned char>(Input::inputString()[i]);
        if (lead >= 0xF0) len = 4; else if (lead >= 0xE0) len = 3; else if (lead >= 0xC0) len = 2;
        const std::string ch = Input::inputString().substr(i, len);
        i += len;
        if (ch == "\n" || ch == "\r") continue;
        if (characterLimit > 0 && CountCharacters(edited) >= static_cast<std::size_t>(characterLimit)) break;
        edited += ch;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(edited);
    SetText(std::move(edited));
    if (Input::GetKeyDown(KeyCode::Return)) {
        focused_ = false;
        const Ref<InputField> self(this);
        onSubmit.Invoke(text_);
        if (!self) return;
        onEndEdit.Invoke(text_);
        if (self && EventSystem::currentSelectedGameObject() == &gameObject())
            EventSystem::SetSelectedGameObject(nullptr);
    }
}

}  // namespace engine::ui
