// RadioLineImporter: the asset that fills the radio's line texts from CSV tables, as the table
// loaders of the boot scene see it. The loaders hold it as an asset field ("linesImporter") and
// hand it the radio-line files after the language tables; the radio's own importer asset
// (LinesImporter) implements it.
//
//     if (linesImporter) linesImporter->ImportFromRoot(folder + "/" + name, prefix, languageIndex);
#pragma once

#include <string>

#include "platform/core/asset.h"

namespace game {

class RadioLineImporter : public engine::Asset {
public:
    // Tool entry: imports the file at path, the file name being the text after the last '/'.
    virtual void ImportFile(const std::string& path) = 0;
    // Start-up entry: imports the file at path at languageIndex, its name taken after the last
    // '/' with prefix.size() further characters dropped. Nothing when the file does not exist.
    virtual void ImportFromRoot(const std::string& path, const std::string& prefix, int languageIndex) = 0;
};

}  // namespace game
