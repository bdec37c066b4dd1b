// NameEntryDialog: the dialog in which the player types the name of a new profile. The name
// input calls OnTextChanged on every change; the name is kept in Unicode normalisation form C,
// and the confirm button is offered only while that name is a safe profile name (not empty, not
// too long, no control or path characters: the save files' rule), so an empty or unusable name
// never reaches the game flow. Confirm creates the profile, raises onConfirmed and hides the
// dialog.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace game {

class NameEntryDialog : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> confirmButton;
    std::string name;
    engine::Event<> onConfirmed;

    template <class V>
    void Fields(V& v) {
        v("confirmButton", confirmButton);
        v("onConfirmed", onConfirmed);
    }

    // name = text in form C, then EnableConfirm.
    void OnTextChanged(const std::string& text);
    // The confirm button is interactable exactly while name is a safe profile name.
    void EnableConfirm();
    // With a safe name: the profile created and made current, onConfirmed, the dialog hidden.
    // Otherwise nothing (a warning).
    void Confirm();
};

}  // namespace game
