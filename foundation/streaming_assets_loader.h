// StreamingAssetsLoader: the boot scene's start-up import of the CSV text tables. At start it
// checks the data folder under the streaming-assets folder and its marker file, imports the
// language files through the localisation importer (a file that defines a language makes that
// language the index for the files after it), hands the radio-line files to the radio-line
// importer, and finally has LanguageState validate the current language -- the last also when the
// check failed. The boot scene is loaded once per run, so the import runs once.
//
// TableLoader is the simpler loader: at start, when its switch entry's default is true, it imports
// table files (all languages in one file) and radio-line files straight from the streaming-assets
// folder, with no marker check and no validation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/localization_importer.h"
#include "foundation/radio_line_importer.h"
#include "platform/core/component.h"

namespace game {

class StreamingAssetsLoader : public engine::Behaviour {
public:
    // The whole text the marker file must hold.
    static constexpr const char* kMarkerText = "callsign tables 1";

    std::string dataFolder;
    std::string markerFile;
    std::shared_ptr<LocalizationImporter> importer;
    std::vector<std::string> languageFiles;
    // Only its length counts: that many leading characters of each file name are skipped before
    // the name is matched.
    std::string fileNamePrefix;
    std::shared_ptr<RadioLineImporter> linesImporter;
    std::vector<std::string> lineFiles;
    // The language index handed to the next import.
    int languageIndex = 0;
    int lastImportResult = 0;

    template <class V>
    void Fields(V& v) {
        v("dataFolder", dataFolder);
        v("markerFile", markerFile);
        v("importer", importer);
        v("languageFiles", languageFiles);
        v("fileNamePrefix", fileNamePrefix);
        v("linesImporter", linesImporter);
        v("lineFiles", lineFiles);
        v("languageIndex", languageIndex);
        v("lastImportResult", lastImportResult);
    }

    // streamingAssetsPath + "/" + dataFolder.
    std::string DataFolderPath() const;
    // True when the data folder and the marker file exist and the marker holds kMarkerText; a
    // missing folder or marker, or an unreadable marker, logs a warning naming the path, a
    // different marker text an info line.
    bool CheckDataFolder();
    // Imports the language files, then the radio-line files. No importer: error line, the radio
    // lines still go. With line files but no radio-line importer: error line.
    void LoadAll();
    // When its file is read: the data folder stays inside the streaming assets folder, the
    // marker and the language and line files inside the data folder.
    void CheckLoaded();

protected:
    void Start() override;
};

class TableLoader : public engine::Behaviour {
public:
    std::shared_ptr<ConfigEntity> importSwitch;
    std::shared_ptr<LocalizationImporter> importer;
    std::vector<std::string> tableFiles;
    std::shared_ptr<RadioLineImporter> linesImporter;
    std::vector<std::string> lineFiles;

    template <class V>
    void Fields(V& v) {
        v("importSwitch", importSwitch);
        v("importer", importer);
        v("tableFiles", tableFiles);
        v("linesImporter", linesImporter);
        v("lineFiles", lineFiles);
    }

    // When its file is read: the table and line files stay inside the streaming assets folder.
    void CheckLoaded();

protected:
    void Start() override;
};

}  // namespace game
