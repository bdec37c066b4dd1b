// NewsUrlField: the settings screen's entry for the address the news list is fetched from (the
// player preference NewsPanel::kListUrlKey). Opening the screen shows the stored address in the
// field; the field's end of editing (Return, Tab or a click elsewhere), bound to Apply in the
// screen's prefab, stores what was typed when it is empty (no request, the built-in list shows)
// or an http or https address, and saves the preferences at once so the next start uses it.
// Anything else is refused: the hint object shows and the stored address stays as it was.
// Closing the screen with an edit not yet ended stores it the same way (a refused one is dropped).
//
//     { "type": "NewsUrlField", "field": "Settings screen/Panel/News address/Control",
//       "hint": "Settings screen/Panel/News address/Hint" }
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/input_field.h"

namespace game {

class NewsUrlField : public engine::Behaviour {
public:
    // Looked up on the component's own object when it wakes, when unset.
    engine::Ref<engine::ui::InputField> field;
    // Shown while the last text applied was refused.
    engine::Ref<engine::GameObject> hint;

    template <class V>
    void Fields(V& v) {
        v("field", field);
        v("hint", hint);
    }

    // The address as it is stored: text without the blanks around it, when that is empty or an
    // http or https address with a host and no blank or control character in it. Nothing for
    // any other text.
    static std::optional<std::string> Accepted(const std::string& text);

    // The stored address in the field (without a change event), the hint hidden.
    void Show();
    // Stores Accepted(text) (an empty one removes the preference) and saves the preferences, the
    // field showing what was stored and the hint hidden; a refused text shows the hint and
    // changes nothing that is stored.
    void Apply(const std::string& text);

protected:
    void Awake() override;
    void OnEnable() override { Show(); }
    void OnDisable() override;

private:
    void Store(const std::string& url);
    // What the field showed when the screen opened, or what was stored from it since.
    std::string shown_;
};

}  // namespace game
