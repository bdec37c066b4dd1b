/*
 * Both entry points log a warning naming the path and import nothing; ImportFromRoot first returns
 * silently when the file does not exist, while ImportFile warns without checking.
 */
#include "comms/lines_importer.h"

#include "platform/core/debug.h"
#include "platform/io/file_system.h"

namespace game {

void LinesImporter::ImportFromRoot(const std::string& path, const std::string& /*prefix*/, int /*languageIndex*/) {
    if (!engine::FileSystem::FileExists(path)) return;
    engine::Debug::LogWarning("LinesImporter: radio lines are not imported yet; skipped " + path);
}

void LinesImporter::ImportFile(const std::string& path) {
    engine::Debug::LogWarning("LinesImporter: radio lines are not imported yet; skipped " + path);
}

}  // namespace game
