// Small helpers of the campaign screens: a name or title that a player typed or a content file
// gave may be of any length, and a row has room for one line of it; the screens' optional scene
// objects and widgets are shown, hidden and written only where the scene set them.
//
//     SetText(nameText, FitText(CampaignManager::GetUnitDisplayName(unit, true), kRowNameChars));
//     SetShown(noTraitObject, !hasTrait);
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/text_object.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/io/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// The characters a one-line name field of a campaign row has room for.
inline constexpr std::size_t kRowNameChars = 28;
// The same for the wide name field of a journal line (a soldier's name and his unit's).
inline constexpr std::size_t kWideRowNameChars = 56;

// The text when it has at most maxChars characters (UTF-8 code points); otherwise its first
// maxChars - 1 characters followed by an ellipsis, so that the result has maxChars characters.
// A maxChars of 0 gives an empty text.
std::string FitText(std::string_view text, std::size_t maxChars);

// The localised text; empty without a text object.
inline std::string TextOf(const std::shared_ptr<TextObject>& text) { return text ? text->GetText() : std::string(); }

// Activates or deactivates the object when there is one.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Puts the sprite in the image when there is an image; the image draws exactly while it has a
// sprite (one without would draw a blank box over the row).
inline void ShowSprite(const engine::Ref<engine::ui::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::ui::Image* i = image.get()) {
        i->sprite = std::move(sprite);
        i->SetEnabled(i->sprite != nullptr);
    }
}

// Writes the widget's text when there is a widget.
inline void SetText(const engine::Ref<engine::ui::Text>& widget, std::string text) {
    if (engine::ui::Text* t = widget.get()) t->text = std::move(text);
}

}  // namespace game
