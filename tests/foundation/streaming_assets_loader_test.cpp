/*
 * Follows translation tables from the streaming-assets folder into the importer, and the chosen
 * language from its entry to the dropdown. The fixture writes small CSV files to a temporary
 * folder and builds a boot object whose language holder and loader share one importer and one
 * language entry. An engine step then starts the load: the marker file decides whether anything is
 * imported, the listed files follow in order under a running language index, and the language is
 * validated even if the import was skipped. The later tests use the same importer with the
 * switch-controlled table loader, the static language calls and the dropdown.
 */
#include <gtest/gtest.h>

#include "comms/messages/lines_importer.h"
#include "foundation/language_dropdown.h"
#include "foundation/language_state.h"
#include "foundation/streaming_assets_loader.h"
#include "platform/ui/dropdown.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

class Loading : public testing::TextFixture {
protected:
    // Both entries fill the same text object, so a test can see which file wrote last. The entry
    // with true names a new language, while the one with false adds texts to the current one.
    Loading() {
        importer = std::make_shared<LocalizationImporter>();
        importer->languages = {{0, "English"}};
        hello = Text("hello", {"Hello"});
        importer->entries = {ImportEntry{"texts.csv", {hello}, true}, ImportEntry{"extra.csv", {hello}, false}};
        language->key = "language";
    }

    void Marker(const std::string& text) { tmp.Write("streaming/tables/marker.txt", text); }
    // The second row carries the language name in its third column, and the third row the
    // translation for the key "hello". The name counts only in a file that defines a language.
    void Table(const std::string& name, const std::string& language, const std::string& text) {
        tmp.Write("streaming/tables/" + name, "k,s,t\n,," + language + "\nhello,Hello," + text + "\n");
    }

    // The language holder and the loader on one object, the way the boot scene has them.
    StreamingAssetsLoader& Scene(std::vector<std::string> files) {
        // The object stays off until its fields are set, so both components wake with the
        // importer, folder and file list in place.
        auto& go = engine::GameObject::Create("Boot");
        go.SetActive(false);
        auto& state = go.AddComponent<LanguageState>();
        state.languageEntry = language;
        state.importer = importer;
        auto& loader = go.AddComponent<StreamingAssetsLoader>();
        loader.dataFolder = "tables";
        loader.markerFile = "marker.txt";
        loader.importer = importer;
        loader.languageFiles = std::move(files);
        // The test files start with "pl_" or "de_" instead of this prefix, and still reach the
        // entries "texts.csv" and "extra.csv".
        loader.fileNamePrefix = "xx_";
        go.SetActive(true);
        return loader;
    }

    std::shared_ptr<LocalizationImporter> importer;
    std::shared_ptr<TextObject> hello;
};

TEST_F(Loading, ADefiningFileSetsTheIndexForTheFilesAfterIt) {
    Marker(StreamingAssetsLoader::kMarkerText);
    Table("pl_texts.csv", "Polski", "Czesc");
    Table("pl_extra.csv", "(ignored)", "Czesc!");
    Table("de_texts.csv", "Deutsch", "Hallo");
    Table("de_extra.csv", "(ignored)", "Hallo!");
    // Order matters here: pl_texts moves the index to 1, pl_extra then replaces "Czesc" with
    // "Czesc!" at that index, and the two German files do the same at index 2.
    auto& loader = Scene({"pl_texts.csv", "pl_extra.csv", "de_texts.csv", "de_extra.csv"});
    engine().Step();
    EXPECT_EQ(importer->GetLanguageNames(), (Strings{"English", "Polski", "Deutsch"}));
    EXPECT_EQ(hello->texts, (Strings{"Hello", "Czesc!", "Hallo!"}));
    EXPECT_EQ(loader.languageIndex, 2);
    EXPECT_EQ(loader.lastImportResult, 0);
    EXPECT_FALSE(log.Has(LogLevel::Error));
    EXPECT_FALSE(log.Has(LogLevel::Warning));
}

TEST_F(Loading, NoImportWithoutAGoodMarkerButTheLanguageIsStillValidated) {
    struct Case {
        const char* name;
        const char* marker;  // null: no marker file
        bool folder;
        LogLevel level;
    };
    // A missing folder or marker file gives a warning, while a marker with other text gives only
    // an information line. The comparison is exact: one trailing line break is enough to refuse
    // the import.
    const std::vector<Case> cases = {
        {"no folder", nullptr, false, LogLevel::Warning},
        {"no marker", nullptr, true, LogLevel::Warning},
        {"other marker", "callsign tables 2", true, LogLevel::Info},
        {"marker with a line break", "callsign tables 1\n", true, LogLevel::Info},
    };
    // Four languages make 0 to 3 the valid range, so the 7 set below is out of range and must fall
    // back to 0 with one warning.
    importer->languages = {{0, "English"}, {1, "Polski"}, {2, "Deutsch"}, {3, "Fr"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, or the table and marker of the case before would
        // still count.
        std::filesystem::remove_all(streaming());
        if (c.folder) Table("pl_texts.csv", "Polski", "Czesc");
        if (c.marker) Marker(c.marker);
        language->currentInt = 7;
        log.Clear();
        auto& loader = Scene({"pl_texts.csv"});
        engine().Step();
        EXPECT_EQ(hello->texts, (Strings{"Hello"}));
        EXPECT_TRUE(log.Has(c.level, {streaming() + "/tables"}));
        EXPECT_EQ(language->GetInt(), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning, {"language 7"}), 1);
        // The boot object goes before the next case builds its own, because the language holder is
        // reached through static calls.
        engine::DestroyImmediate(loader.gameObject());
    }
}

TEST_F(Loading, MissingImportersAreErrorsOnlyWhereThereIsWorkForThem) {
    Marker(StreamingAssetsLoader::kMarkerText);
    Table("pl_texts.csv", "Polski", "Czesc");
    auto& loader = Scene({"pl_texts.csv", "pl_missing.csv"});
    // Set after the object woke but before the step, which is still in time for the load. No
    // radio-line importer is given, so this one file is enough to raise the error.
    loader.lineFiles = {"radio.csv"};
    engine().Step();
    EXPECT_TRUE(log.Has(LogLevel::Error, {"pl_missing.csv"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"radio-line importer"}));
    EXPECT_EQ(loader.languageIndex, 1);  // a missing file keeps the running index

    log.Clear();
    loader.importer = nullptr;
    // With no line files left, the absent radio-line importer is no longer reported. That leaves
    // one error for the absent localisation importer, although two language files are listed.
    loader.lineFiles.clear();
    loader.LoadAll();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"localisation importer"}));
}

TEST_F(Loading, LineFilesGoToTheRadioLineImporter) {
    Marker(StreamingAssetsLoader::kMarkerText);
    tmp.Write("streaming/tables/xx_radio.csv", "a,b,c\n");
    auto& loader = Scene({});
    loader.linesImporter = std::make_shared<LinesImporter>();
    // The second file is never written, so only the first may be reported as imported.
    loader.lineFiles = {"xx_radio.csv", "xx_absent.csv"};
    engine().Step();
    EXPECT_TRUE(log.Has(LogLevel::Info, {"xx_radio.csv"}));
    EXPECT_FALSE(log.Has(LogLevel::Info, {"xx_absent.csv"}));
}

TEST_F(Loading, TableLoaderImportsTablesOnlyWhenItsSwitchDefaultIsOn) {
    tmp.Write("streaming/all.csv", "k,n,0,1\n,,English,Polski\nhello,,Hi,Czesc\n");
    importer->entries.push_back(ImportEntry{"all.csv", {hello}, true});
    auto importSwitch = Entry("importTables", ConfigValueType::Bool);
    // The round with the switch off has to come first, since an import changes the text object and
    // the language list for good.
    for (const bool on : {false, true}) {
        importSwitch->defaultBool = on;
        importSwitch->currentBool = !on;  // only the default counts
        auto& go = engine::GameObject::Create("Tables");
        auto& loader = go.AddComponent<TableLoader>();
        loader.importSwitch = importSwitch;
        loader.importer = importer;
        loader.tableFiles = {"all.csv"};
        engine().Step();
        EXPECT_EQ(hello->texts, on ? (Strings{"Hi", "Czesc"}) : (Strings{"Hello"}));
        engine::DestroyImmediate(go);
    }
    EXPECT_EQ(importer->GetLanguageNames(), (Strings{"English", "Polski"}));
}

// ---- Language state and dropdown ------------------------------------------------------------

TEST_F(Loading, LanguageStateWithoutInstanceOrParts) {
    EXPECT_EQ(LanguageState::GetLanguage(), 0);
    EXPECT_FALSE(LanguageState::GetLanguageNames());
    LanguageState::SetLanguage(2);
    LanguageState::Validate();
    EXPECT_EQ(language->GetInt(), 0);
    // One error for each of the four static calls above, made while no holder exists. The getters
    // still return something usable: 0 and an empty result.
    EXPECT_EQ(log.Count(LogLevel::Error, {"LanguageState"}), 4);

    auto& go = engine::GameObject::Create("State");
    auto& state = go.AddComponent<LanguageState>();
    state.languageEntry = language;
    log.Clear();
    LanguageState::SetLanguage(2);
    EXPECT_EQ(language->GetInt(), 0);  // no importer: nothing
    state.importer = importer;
    // Index 2 is accepted although the importer knows only language 0. Checking the range is left
    // to Validate, which brings it back to 0.
    LanguageState::SetLanguage(2);
    EXPECT_EQ(LanguageState::GetLanguage(), 2);
    LanguageState::Validate();
    EXPECT_EQ(LanguageState::GetLanguage(), 0);
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(Loading, DropdownListsTheLanguagesAndSetsTheChosenOne) {
    importer->languages = {{0, "English"}, {1, "Polski"}, {2, "Deutsch"}};
    auto& stateObject = engine::GameObject::Create("State");
    auto& state = stateObject.AddComponent<LanguageState>();
    state.languageEntry = language;
    state.importer = importer;
    language->currentInt = 2;

    auto& go = engine::GameObject::Create("Languages");
    // Kept off until the listeners are attached, so an event raised while the list is filled would
    // be counted.
    go.SetActive(false);
    auto& dropdown = go.AddComponent<engine::ui::Dropdown>();
    auto& choice = go.AddComponent<LanguageDropdown>();
    int changed = 0, dropdownEvents = 0;
    choice.languageChanged.AddListener([&] { ++changed; });
    dropdown.onValueChanged.AddListener([&](int) { ++dropdownEvents; });
    go.SetActive(true);  // Fill
    ASSERT_EQ(dropdown.options.size(), 3u);
    EXPECT_EQ(dropdown.options[1].text, "Polski");
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.captionText(), "Deutsch");
    EXPECT_EQ(changed + dropdownEvents, 0);  // showing the language is not choosing it

    // A choice in the dropdown runs through its value event to the language entry, then raises
    // languageChanged once.
    dropdown.SetValue(1);
    EXPECT_EQ(language->GetInt(), 1);
    EXPECT_EQ(changed, 1);

    engine::DestroyImmediate(stateObject);
    // Switching off and on fills the list again. With the language holder gone, the old options
    // are cleared and a warning is logged.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(dropdown.options.empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"language list"}));
}

}  // namespace
}  // namespace game
