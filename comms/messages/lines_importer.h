// LinesImporter: makes the radio's line assets and fills their texts from CSV tables under the
// streaming-assets folder, matching each line by its name; it also assigns recorded clips by
// clip name. LinesImportRunner makes a scene's importer the static instance.
//
// Its asset file lists the line groups (a key, the voice that speaks the group, and its line
// names, or allFields for every OperatorLines line field besides) and the command post's direct
// lines; loading it makes one LineContainer per (group, line) and registers it as the asset
// "<importer folder>/lines/<group>/<line>" (the direct lines under the group name "direct"):
//
//     {"type": "LinesImporter", "languageEntry": "config/language", "speechLanguages": ["en", "pl"],
//      "groups": [{"key": "infantry", "voice": {"variant": "m3", "rate": 160, "pitch": 45},
//                  "allFields": true}],
//      "directVoice": {"variant": "m1"}, "directLines": ["callAlpha", "thisIs"]}
//
// Two table layouts (cells [column, line]):
//   group table, one language per file, a name containing groupPatternA and groupPatternB:
//     cell (0, 0) the language index; line 0 one column per group key; column 0 the line names.
//   language table, the file named languageTableName: column 0 the direct lines' names, line 0
//     from column 2 on each column's language index (columns 0 and 1 hold no texts).
// ImportFile (tools and the boot scene's table loader) takes the language from each file;
// ImportFromRoot (the streaming-assets loader) imports every file at the one language it is given.
// Both log how many lines they looked for and found; ImportFile also names every line left
// without a text. Bad tables are logged and skipped, never a crash.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comms/messages/line_container.h"
#include "foundation/config_entity.h"
#include "foundation/csv_grid_reader.h"
#include "foundation/radio_line_importer.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/speech_synthesizer.h"
#include "platform/core/asset.h"
#include "platform/core/component.h"

namespace game {

struct LineGroup {
    // The column header of the group in group tables, and the prefix of its clip names.
    std::string key;
    // The voice that speaks the group's lines.
    engine::audio::SpeechVoice voice;
    // The group has a line for every OperatorLines line field ...
    bool allFields = false;
    // ... and these (all of its lines when allFields is off).
    std::vector<std::string> lineNames;
    // Made when the importer loads, in that order.
    std::vector<std::shared_ptr<LineContainer>> lines;

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("voice", voice);
        v("allFields", allFields);
        v("lines", lineNames);
    }
};

class LinesImporter : public RadioLineImporter {
public:
    // Where the game's importer is, and the group name of the direct lines.
    static constexpr const char* kDefaultPath = "radio/lines_importer";
    static constexpr const char* kDirectGroup = "direct";
    // Between the prefix and the line name of a clip name ("infantry-arrivedLine").
    static constexpr const char* kClipSeparator = "-";

    std::string groupPatternA = "radio";
    std::string groupPatternB = "groups";
    std::vector<LineGroup> groups;
    std::string languageTableName = "radio_direct.csv";
    std::vector<std::shared_ptr<LineContainer>> directLines;
    // Working fields of the last import.
    int lastSlash = -1;
    std::string fileName;
    std::string fileText;
    CsvGrid grid;
    int lookedFor = 0;
    int found = 0;
    int lineMatches = 0;
    // Tables are matched and counted, but no text is written (ImportFile only).
    bool dryRun = false;
    // Clip names with this prefix address the direct lines.
    std::string clipPrefix = kDirectGroup;
    // The language index of the group table being imported.
    int workingLanguage = 0;

    // Set up of the lines it makes (files only): the language entry they read, the synthesiser
    // language of each language index, and the command post's voice and line names.
    std::shared_ptr<ConfigEntity> languageEntry;
    std::vector<std::string> speechLanguages{"en"};
    engine::audio::SpeechVoice directVoice;
    std::vector<std::string> directLineNames;

    template <class V>
    void Fields(V& v) {
        v("groupPatternA", groupPatternA);
        v("groupPatternB", groupPatternB);
        v("groups", groups);
        v("languageTableName", languageTableName);
        v("directLines", directLineNames);
        v("dryRun", dryRun);
        v("clipPrefix", clipPrefix);
        v("languageEntry", languageEntry);
        v("speechLanguages", speechLanguages);
        v("directVoice", directVoice);
    }

    // Makes and registers the line assets (see the top of this file). A group without a key, a
    // key used twice or the direct group's name, and a line named twice in a group fail the load.
    void OnLoaded(engine::AssetDatabase& db) override;
    // Makes the lines of the groups and the direct lines from their names (OnLoaded's first
    // half, for importers made in code); registers nothing.
    void BuildLines();

    // RadioLineImporter.
    void ImportFile(const std::string& path) override;
    void ImportFromRoot(const std::string& path, const std::string& prefix, int languageIndex) override;
    // Gives a recorded clip to the lines its name addresses: "<prefix><separator><line>", the
    // prefix clipPrefix for the direct lines, else a group key.
    void AssignClip(const std::shared_ptr<engine::audio::AudioClip>& clip);
    void ClearGroupLines();
    void ClearDirectLines();

    // The group of that key (kDirectGroup: none; see FindLine); null when there is none.
    const LineGroup* FindGroup(const std::string& key) const;
    // The line of a group (kDirectGroup: a direct line); null when there is none.
    std::shared_ptr<LineContainer> FindLine(const std::string& group, const std::string& line) const;
    // The asset path of a group's line.
    std::string LinePath(const std::string& group, const std::string& line) const;

    // The static instance the runner sets; null before.
    static void SetInstance(std::shared_ptr<LinesImporter> importer);
    static std::shared_ptr<LinesImporter> GetInstance();

private:
    enum class Entry { File, Root };
    // Reads path into fileText and grid; false when unreadable (logged when logMissing).
    bool ReadTable(const std::string& path);
    void ImportGroupTable(Entry entry, int languageIndex);
    void ImportLanguageTable(Entry entry, int languageIndex);
    bool IsGroupTable(const std::string& name) const;
};

class LinesImportRunner : public engine::Behaviour {
public:
    std::shared_ptr<LinesImporter> importer;

    template <class V>
    void Fields(V& v) {
        v("importer", importer);
    }

protected:
    void Start() override;
};

}  // namespace game
