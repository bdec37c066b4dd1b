/*
 * Imports text tables and radio lines from the streaming-assets folder through two components, one
 * guarded by a marker file and one by a configuration switch. Start joins the configured names to
 * folder paths as plain text, so it depends on the containment checks in CheckLoaded having run
 * before. In the marker-guarded loader the language files go first, because the index they leave
 * behind is passed on to the radio-line import.
 */
#include "foundation/streaming_assets_loader.h"

#include "foundation/language_state.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"

namespace game {
namespace {

// A marker holds one short line; anything larger is not a marker.
constexpr std::size_t kMarkerReadLimit = 4096;

}  // namespace

std::string StreamingAssetsLoader::DataFolderPath() const {
    return engine::Application::streamingAssetsPath() + "/" + dataFolder;
}

void StreamingAssetsLoader::CheckLoaded() {
    // Checked first, since the folder used by the next three checks is built from dataFolder.
    engine::RequireInside(engine::Application::streamingAssetsPath(), "dataFolder", dataFolder);
    engine::RequireInside(DataFolderPath(), "markerFile", markerFile);
    engine::RequireInside(DataFolderPath(), "languageFiles", languageFiles);
    engine::RequireInside(DataFolderPath(), "lineFiles", lineFiles);
}

void TableLoader::CheckLoaded() {
    engine::RequireInside(engine::Application::streamingAssetsPath(), "tableFiles", tableFiles);
    engine::RequireInside(engine::Application::streamingAssetsPath(), "lineFiles", lineFiles);
}

bool StreamingAssetsLoader::CheckDataFolder() {
    engine::Debug::Log("StreamingAssetsLoader: checking the text tables");
    const std::string folder = DataFolderPath();
    if (!engine::FileSystem::DirectoryExists(folder)) {
        engine::Debug::LogWarning("StreamingAssetsLoader: no data folder " + folder);
        return false;
    }
    const std::string marker = folder + "/" + markerFile;
    if (!engine::FileSystem::FileExists(marker)) {
        engine::Debug::LogWarning("StreamingAssetsLoader: no marker file " + marker);
        return false;
    }
    const engine::Result<std::string> text = engine::FileSystem::ReadAllText(marker, kMarkerReadLimit);
    if (!text) {
        engine::Debug::LogWarning("StreamingAssetsLoader: marker unreadable: " + text.error());
        return false;
    }
    // The comparison is exact, so even a trailing line break in the marker stops the import.
    if (*text != kMarkerText) {
        engine::Debug::Log("StreamingAssetsLoader: the marker of " + folder + " does not match; tables not imported");
        return false;
    }
    return true;
}

void StreamingAssetsLoader::LoadAll() {
    engine::Debug::Log("StreamingAssetsLoader: importing the text tables");
    const std::string folder = DataFolderPath();
    if (!importer) {
        engine::Debug::LogError("StreamingAssetsLoader on '" + gameObject().path() + "': no localisation importer");
    } else {
        for (const auto& name : languageFiles) {
            // A result of 0 keeps the index. Starting at 0 with results 2, 0 and 5, the second and
            // third files are imported with 2 and the radio lines get 5. The index is a member and
            // is not reset here, so another call would start from 5.
            lastImportResult = importer->ImportLanguageFile(folder + "/" + name, fileNamePrefix, languageIndex);
            if (lastImportResult != 0) languageIndex = lastImportResult;
        }
    }
    // Leaving before the importer check lets a loader without line files go without a radio-line
    // importer and log no error.
    if (lineFiles.empty()) return;
    if (!linesImporter) {
        engine::Debug::LogError("StreamingAssetsLoader on '" + gameObject().path() + "': no radio-line importer");
        return;
    }
    for (const auto& name : lineFiles) linesImporter->ImportFromRoot(folder + "/" + name, fileNamePrefix, languageIndex);
}

void StreamingAssetsLoader::Start() {
    if (CheckDataFolder()) LoadAll();
    LanguageState::Validate();
}

void TableLoader::Start() {
    // A missing switch counts as off, and nothing is logged.
    if (!importSwitch || !importSwitch->defaultBool) return;
    const std::string root = engine::Application::streamingAssetsPath();
    if (!importer) {
        // A missing importer is an error only when there are tables to import; either way the line
        // files below still get their turn.
        if (!tableFiles.empty())
            engine::Debug::LogError("TableLoader on '" + gameObject().path() + "': no localisation importer");
    } else {
        for (const auto& name : tableFiles) importer->ImportTable(root + "/" + name);
    }
    if (lineFiles.empty()) return;
    if (!linesImporter) {
        engine::Debug::LogError("TableLoader on '" + gameObject().path() + "': no radio-line importer");
        return;
    }
    for (const auto& name : lineFiles) linesImporter->ImportFile(root + "/" + name);
}

}  // namespace game
