// LanguageDropdown: the settings screen's language choice, on an object with a dropdown. When it
// becomes active it lists the known languages (option i is the language of index i) and shows the
// current one; choosing an option sets the language and fires languageChanged.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"

namespace game {

class LanguageDropdown : public engine::Behaviour {
public:
    engine::Event<> languageChanged;

    template <class V>
    void Fields(V& v) {
        v("languageChanged", languageChanged);
    }

    // Replaces the options by the language names and shows the current language. Without a
    // language list (no LanguageState, entry or importer) it leaves the dropdown empty.
    void Fill();
    // Selects the option without firing the dropdown's change event, and refreshes the caption.
    void SetShownValue(int index);
    // LanguageState::SetLanguage(the dropdown's value), then languageChanged.
    void OnChanged(engine::ui::Dropdown& changed);

protected:
    void Awake() override;
    void OnEnable() override { Fill(); }
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Dropdown> dropdown_;
    engine::ListenerId listener_;
};

}  // namespace game
