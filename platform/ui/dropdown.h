// Dropdown: the option-list control model of the UI kit: a list of option texts, the selected
// index and the caption that shows the selected option's text. Setting the value from code clamps
// it to the options, refreshes the caption and fires onValueChanged when it changes, as the
// engine's dropdown does (with no options it stays as it is); SetValueWithoutNotify does the
// same silently. ClearOptions puts the value back to 0; AddOptions leaves value and caption alone
// until RefreshShownValue. A click on the closed dropdown, or Return or Space
// while it holds the focus, selects the next option (after the last, the first) while it is
// interactable. Its caption shows in captionTextComponent (optional) when refreshed.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Dropdown : public Selectable, public PointerHandler {
public:
    struct OptionData {
        std::string text;
        template <class V>
        void Fields(V& v) {
            v("text", text);
        }
    };

    std::vector<OptionData> options;
    Event<int> onValueChanged;
    Ref<Text> captionTextComponent;

    int value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // The text the closed dropdown shows: the selected option's text, "" without options.
    const std::string& captionText() const { return caption_; }
    void RefreshShownValue();

    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit() override { OnPointerClick({}); }

    template <class V>
    void Fields(V& v) {
        v("options", options);
        v("value", value_);
        v("onValueChanged", onValueChanged);
        v("interactable", interactable);
        v("navigation", navigation);
        v("captionTextComponent", captionTextComponent);
    }

protected:
    void Awake() override { RefreshShownValue(); }

private:
    void Set(int value, bool notify);
    int value_ = 0;
    std::string caption_;
};

}  // namespace engine::ui
