/*
 * Ties the input controls of a panel to the current mission record in both directions. Start
 * connects the handlers once, then LoadPreviewImage copies the record into the controls; OnEnable
 * repeats that copy on later showings. An edit runs the other way, from a control's event through
 * a static handler straight into the record. The handlers look the mission up on each call, so
 * replacing the current mission needs no new wiring.
 */
#include "editor/mission_settings_panel.h"

#include <charconv>
#include <memory>

#include "editor/mission_editor_manager.h"
#include "platform/io/file_system.h"
#include "platform/io/sprite.h"
#include "platform/io/texture2d.h"

namespace game {

namespace {

EditorMissionData* Current() { return MissionEditorManager::currentMission.value().get(); }

}  // namespace

int MissionSettingsPanel::ParseInteger(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+7" gives
    // 7.
    if (begin != end && *begin == '+') ++begin;
    const auto [at, ec] = std::from_chars(begin, end, value);
    // The parse must use up the whole text: "12a" stops at the a and gives 0, as do an empty text
    // and a number too large for int.
    if (ec != std::errc() || at != end || begin == end) return 0;
    return value;
}

void MissionSettingsPanel::SetTitle(const std::string& text) {
    if (EditorMissionData* m = Current()) m->missionTitle = text;
}

void MissionSettingsPanel::SetText(const std::string& text) {
    if (EditorMissionData* m = Current()) m->missionText = text;
}

void MissionSettingsPanel::SetDateField(int field, const std::string& text) {
    EditorMissionData* m = Current();
    if (!m) return;
    // The order here must match dateInputs and the date array in LoadPreviewImage, since all three
    // share the index.
    int* fields[5] = {&m->startYear, &m->startMonth, &m->startDay, &m->startHour, &m->startMinute};
    if (field >= 0 && field < 5) *fields[field] = ParseInteger(text);
}

void MissionSettingsPanel::SetMap(int index) { MissionEditorManager::SelectMap(index); }

void MissionSettingsPanel::Start() {
    if (!wired_) {
        wired_ = true;
        if (engine::ui::InputField* f = titleInput.get()) f->onValueChanged.AddListener(&SetTitle);
        if (engine::ui::InputField* f = textInput.get()) f->onValueChanged.AddListener(&SetText);
        for (int i = 0; i < 5; ++i) {
            if (engine::ui::InputField* f = dateInputs[static_cast<std::size_t>(i)].get())
                f->onValueChanged.AddListener([i](const std::string& t) { SetDateField(i, t); });
        }
        if (engine::ui::Dropdown* d = mapDropdown.get()) {
            d->ClearOptions();
            std::vector<std::string> names;
            // A null map still gets an empty name, which keeps option positions equal to positions
            // in maps.
            if (const MissionEditorManager* manager = MissionEditorManager::instance.get())
                for (const auto& map : manager->maps)
                    names.push_back(map ? map->gameObject().name() : std::string());
            d->AddOptions(names);
            d->RefreshShownValue();
            // Attached only after the options are in, so filling the list cannot reach SetMap.
            d->onValueChanged.AddListener(&SetMap);
        }
    }
    LoadPreviewImage();
}

void MissionSettingsPanel::OnEnable() {
    // Before Start has run this does nothing; Start does the first fill itself.
    if (wired_) LoadPreviewImage();
}

void MissionSettingsPanel::LoadPreviewImage() {
    previewPath = MissionEditorManager::missionFolder.value() + MissionEditorManager::previewFileName;
    // With no folder the path would be the bare file name, so the empty check keeps a file of that
    // name elsewhere from being shown.
    if (!MissionEditorManager::missionFolder.value().empty() && engine::FileSystem::FileExists(previewPath)) {
        engine::Result<engine::Texture2D> picture = engine::Texture2D::LoadFromFile(previewPath);
        if (picture && previewImage) {
            auto texture = std::make_shared<engine::Texture2D>(std::move(*picture));
            const engine::Sprite::Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
            previewImage->sprite = engine::Sprite::Create(texture, rect, {0, 0}, 100.0f);
        }
    }
    EditorMissionData* m = Current();
    if (!m) return;
    // Copies: each SetText runs the handlers, which write the record again.
    const EditorMissionData values = *m;
    if (engine::ui::InputField* f = titleInput.get()) f->SetText(values.missionTitle);
    if (engine::ui::InputField* f = textInput.get()) f->SetText(values.missionText);
    const int date[5] = {values.startYear, values.startMonth, values.startDay, values.startHour, values.startMinute};
    for (int i = 0; i < 5; ++i) {
        if (engine::ui::InputField* f = dateInputs[static_cast<std::size_t>(i)].get())
            f->SetText(std::to_string(date[i]));
    }
    if (engine::ui::Dropdown* d = mapDropdown.get()) {
        d->SetValue(values.mapIndex);
        d->RefreshShownValue();
    }
}

}  // namespace game
