// MissionSettingsPanel: the mission editor's settings of the mission being edited
// (MissionEditorManager::currentMission): its title and text, its start date and time (five
// inputs: year, month, day, hour, minute) and its map, plus the preview picture of its folder
// when there is one. Every change goes into the record at once (the record is the state; saving
// writes it); a date text that is not an integer stores 0. The map dropdown offers the editor's
// maps by their objects' names, and choosing one shows it (MissionEditorManager::SelectMap).
// The controls are filled from the record each time the panel is shown (OnEnable) and at start.
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"

namespace game {

class MissionSettingsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> previewImage;
    engine::Ref<engine::ui::InputField> titleInput;
    engine::Ref<engine::ui::InputField> textInput;
    engine::Ref<engine::ui::Dropdown> mapDropdown;
    // Year, month, day, hour, minute.
    std::array<engine::Ref<engine::ui::InputField>, 5> dateInputs;
    std::string previewPath;

    template <class V>
    void Fields(V& v) {
        v("previewImage", previewImage);
        v("titleInput", titleInput);
        v("textInput", textInput);
        v("mapDropdown", mapDropdown);
        v("yearInput", dateInputs[0]);
        v("monthInput", dateInputs[1]);
        v("dayInput", dateInputs[2]);
        v("hourInput", dateInputs[3]);
        v("minuteInput", dateInputs[4]);
    }

    // The preview picture (a PNG at the mission folder's preview path; anything else leaves the
    // image as it was), then, with a current mission, the controls show its values and the map
    // dropdown takes its mapIndex with its change event.
    void LoadPreviewImage();

    // The handlers; each changes nothing without a current mission.
    static void SetTitle(const std::string& text);
    static void SetText(const std::string& text);
    // field 0 to 4: year, month, day, hour, minute; the text as an integer, 0 when it is none.
    static void SetDateField(int field, const std::string& text);
    static void SetMap(int index);
    // The integer of a date text; 0 when the whole text is not one.
    static int ParseInteger(const std::string& text);

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool wired_ = false;
};

}  // namespace game
