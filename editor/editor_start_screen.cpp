/*
 * Lists, creates and opens missions, each kept as a folder with a mission file under the missions
 * root. BuildList makes a row for each folder ListMissions returns, and a click goes through
 * OpenMission; NewFromInput goes through NewMission. Both paths meet in OpenInEditor, which
 * replaces MissionEditorManager's static currentMission and missionFolder. Whatever can fail,
 * reading the file or making the folder, is done before that, so a failure leaves the editor's
 * current mission in place.
 */
#include "editor/editor_start_screen.h"

#include <memory>

#include "editor/editor_mission_file.h"
#include "editor/editor_notice.h"
#include "editor/mission_editor_manager.h"
#include "platform/core/debug.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/io/file_system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// "missions/Ford" becomes "missions/Ford/", and a folder that already ends in the separator is
// unchanged, so applying this twice does no harm.
std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

void OpenInEditor(std::shared_ptr<EditorMissionData> mission, const std::string& folder) {
    // Clearing comes first so that it applies to the old mission and not to the one put in place
    // below.
    MissionEditorManager::ClearAll();
    MissionEditorManager::currentMission = std::move(mission);
    MissionEditorManager::missionFolder = WithSeparator(folder);
    // Without a manager instance the mission and folder are still set, but no map is selected and
    // no scene loaded.
    if (MissionEditorManager* m = MissionEditorManager::instance.get()) {
        MissionEditorManager::SelectMap(MissionEditorManager::currentMission.value()->mapIndex);
        m->LoadScene();
    }
}

}  // namespace

std::string EditorStartScreen::NewMissionFolder(const std::string& title) {
    std::string base = engine::FileSystem::SanitizeFileName(title);
    // A title of dots, spaces or control bytes only leaves nothing of its own.
    if (base.find_first_not_of('_') == std::string::npos) base = kDefaultFolderName;
    const std::string root = MissionEditorManager::GetMissionsFolder();
    std::string name = base;
    // Numbering starts at 2 because the bare name counts as the first: with "Mission" and "Mission
    // 2" on disk the loop stops at "Mission 3".
    for (int n = 2; engine::FileSystem::DirectoryExists(engine::FileSystem::Combine(root, name)); ++n)
        name = base + " " + std::to_string(n);
    return WithSeparator(engine::FileSystem::Combine(root, name));
}

void EditorStartScreen::NewMission(const std::string& title) {
    const std::string folder = NewMissionFolder(title);
    const engine::Status made = engine::FileSystem::CreateDirectory(folder);
    if (!made) {
        engine::Debug::LogError("EditorStartScreen: no folder for the new mission: " + made.error());
        EditorNotice::Warn(MissionEditorManager::kSaveFailedNotice);
        return;
    }
    auto mission = std::make_shared<EditorMissionData>();
    // The title is kept as typed; only the folder name is sanitized.
    mission->missionTitle = title;
    OpenInEditor(std::move(mission), folder);
    // Has to follow OpenInEditor, which sets the mission and folder. ListMissions skips a folder
    // without a mission file, so an unsaved mission would not be listed.
    MissionEditorManager::Save();
}

bool EditorStartScreen::OpenMission(const std::string& folder) {
    const std::string path = WithSeparator(folder) + MissionEditorManager::missionFileName;
    engine::Result<EditorMissionData> read = EditorMissionFile::Read(path);
    if (!read) {
        engine::Debug::LogWarning("EditorStartScreen: " + read.error());
        EditorNotice::Warn(kUnreadableNotice);
        return false;
    }
    OpenInEditor(std::make_shared<EditorMissionData>(std::move(*read)), folder);
    return true;
}

std::vector<std::string> EditorStartScreen::ListMissions() {
    std::vector<std::string> out;
    const std::string root = MissionEditorManager::GetMissionsFolder();
    if (!engine::FileSystem::DirectoryExists(root)) return out;
    for (const std::string& sub : engine::FileSystem::ListDirectories(root))
        if (engine::FileSystem::FileExists(WithSeparator(sub) + MissionEditorManager::missionFileName)) out.push_back(sub);
    return out;
}

void EditorStartScreen::NewFromInput() {
    NewMission(titleInput ? titleInput->text() : std::string());
    gameObject().SetActive(false);
}

void EditorStartScreen::BuildList() {
    engine::GameObject* templ = rowTemplate.get();
    engine::Transform* area = rowArea.get();
    if (!templ || !area) return;
    // Every child of the area goes, so the template must not be one of them. Walking up by index
    // relies on Destroy leaving the children in place during the loop.
    for (int i = 0; i < area->childCount(); ++i) engine::Destroy(area->GetChild(i).gameObject());
    for (const std::string& folder : ListMissions()) {
        engine::GameObject& row = engine::Instantiate(*templ, engine::Vector3{}, engine::Quaternion::identity());
        row.transform().SetParent(area, false);
        row.SetActive(true);
        if (engine::ui::Text* t = row.GetComponentInChildren<engine::ui::Text>(true))
            t->text = std::string(engine::FileSystem::FileName(folder));
        if (engine::ui::Button* b = row.GetComponent<engine::ui::Button>()) {
            const engine::Ref<EditorStartScreen> self(this);
            b->onClick.AddListener([folder, self] {
                // The screen is checked after OpenMission, as loading the scene may have destroyed
                // it. A failed opening leaves it visible.
                if (OpenMission(folder) && self) self->gameObject().SetActive(false);
            });
        }
    }
}

}  // namespace game
