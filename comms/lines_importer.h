// LinesImporter: the data asset that fills the radio lines' texts from CSV tables (group tables
// and language tables), matching each line asset by its name.
//
// So far it offers only the two entry points the text loaders call; they import nothing yet.
#pragma once

#include <string>

#include "platform/core/asset.h"

namespace game {

class LinesImporter : public engine::Asset {
public:
    // Start-up entry: imports the radio-line file at path for the given language index, its file
    // name taken after the last '/' with the first prefix.size() characters skipped. Nothing when
    // the file does not exist.
    void ImportFromRoot(const std::string& path, const std::string& prefix, int languageIndex);
    // Tool entry: imports the radio-line file at path, the language read from the file.
    void ImportFile(const std::string& path);

    template <class V>
    void Fields(V&) {}
};

}  // namespace game
