/*
 * Copies each shipped example mission folder into the player's missions folder, once.
 * InstallOnFirstStart supplies the two paths and Install does the work: check the marker, copy
 * folder by folder, write the marker. A failed folder or file is logged and the loop moves on to
 * the next one.
 */
#include "editor/user_mission_examples.h"

#include "editor/mission_editor_manager.h"
#include "platform/core/debug.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"

namespace game {

using engine::FileSystem;

void UserMissionExamples::InstallOnFirstStart() {
    Install(FileSystem::Combine(engine::Application::dataPath(), "missions"), MissionEditorManager::GetMissionsFolder());
}

void UserMissionExamples::Install(const std::string& examplesFolder, const std::string& missionsFolder) {
    const std::string marker = FileSystem::Combine(missionsFolder, kMarkerFile);
    // No marker is written when the examples folder is absent, so a later start tries again.
    if (FileSystem::FileExists(marker) || !FileSystem::DirectoryExists(examplesFolder)) return;
    if (const engine::Status made = FileSystem::CreateDirectory(missionsFolder); !made) {
        engine::Debug::LogError("UserMissionExamples: " + made.error());
        return;
    }
    for (const std::string& example : FileSystem::ListDirectories(examplesFolder)) {
        const std::string target = FileSystem::Combine(missionsFolder, FileSystem::FileName(example));
        // A folder of the same name stays as it is; nothing is merged or overwritten.
        if (FileSystem::DirectoryExists(target)) continue;
        if (const engine::Status made = FileSystem::CreateDirectory(target); !made) {
            engine::Debug::LogError("UserMissionExamples: " + made.error());
            continue;
        }
        for (const std::string& file : FileSystem::ListFiles(example)) {
            const engine::Result<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(file);
            // A failed read becomes a Status, so read and write errors share the log line below.
            const engine::Status copied = bytes ? FileSystem::WriteAllBytes(FileSystem::Combine(target, FileSystem::FileName(file)), *bytes)
                                                : engine::Status{engine::Error{bytes.error()}};
            if (!copied) engine::Debug::LogError("UserMissionExamples: " + copied.error());
        }
    }
    // Written last: a run that breaks off earlier leaves no marker.
    if (const engine::Status written = FileSystem::WriteAllText(marker, "The example missions were installed.\n"); !written)
        engine::Debug::LogError("UserMissionExamples: " + written.error());
}

}  // namespace game
