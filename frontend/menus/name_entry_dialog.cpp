/*
 * Keeps the typed name in normalised form, lets it decide whether the confirm button is usable,
 * and creates the profile from it on Confirm.
 */
#include "frontend/menus/name_entry_dialog.h"

#include "foundation/game_flow.h"
#include "foundation/save_files.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/io/text.h"

namespace game {

void NameEntryDialog::OnTextChanged(const std::string& text) {
    // The bytes are made valid UTF-8 before they are normalised; an accented letter typed as one
    // code point or as letter plus accent then gives the same name.
    name = engine::Text::NormalizeNfc(engine::Text::MakeValidUtf8(text));
    EnableConfirm();
}

void NameEntryDialog::EnableConfirm() {
    if (engine::ui::Button* b = confirmButton.get()) b->interactable = SaveFiles::IsSafeProfileName(name);
}

void NameEntryDialog::Confirm() {
    // Tested again because Confirm can be called without the button.
    if (!SaveFiles::IsSafeProfileName(name)) {
        engine::Debug::LogWarning("NameEntryDialog: the name is not a usable profile name; no profile made");
        return;
    }
    GameFlow::CreateProfile(name);
    onConfirmed.Invoke();
    gameObject().SetActive(false);
}

}  // namespace game
