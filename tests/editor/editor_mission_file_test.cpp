// The user mission file: a golden mission with every kind reads back and writes byte for byte,
// the reader keeps defaults for missing keys, ignores unknown ones and warns about wrong kinds,
// and broken texts are an error or a default, never a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor/editor_mission_file.h"
#include "platform/core/debug.h"
#include "platform/io/file_system.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

// Holds the mission text format in place from both sides: the golden text must survive a round
// trip unchanged, and altered or broken texts must end in defaults, warnings or an error. Parse
// and ToText do the work in memory, while Write and Read repeat the round trip through a file.
// ReadGolden opens its file in binary mode, so line endings reach the comparison as they are
// stored. It returns an empty string if the file can't be opened, so a test that needs the content
// has to check for that first.
std::string ReadGolden() {
    std::ifstream in(std::string(CALLSIGN_SOURCE_DIR) + "/tests/editor/every_kind_mission.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MissionFile : public testing::TextFixture {};

TEST_F(MissionFile, TheGoldenMissionOfEveryKindReadsAndWritesBackByteForByte) {
    const std::string golden = ReadGolden();
    ASSERT_FALSE(golden.empty());
    const engine::Result<EditorMissionData> m = EditorMissionFile::Parse(golden, "every_kind");
    ASSERT_TRUE(m) << m.error();
    EXPECT_FALSE(log.Has(LogLevel::Warning));
    EXPECT_EQ(m->missionTitle, "Every kind");
    EXPECT_EQ(m->linkableIds, (std::vector<int>{1, 4, 5, 6, 8, 9, 10, 13, 14}));
    ASSERT_EQ(m->events.size(), 1u);
    EXPECT_FLOAT_EQ(m->events[0].valueA, 0.1f);
    EXPECT_EQ(m->events[0].successIds, (std::vector<int>{4, 8}));
    EXPECT_TRUE(m->events[0].optionFlagE);
    ASSERT_EQ(m->placedUnits.size(), 1u);
    EXPECT_EQ(m->placedUnits[0].prefabName, "Rifle platoon");
    // Comparing the whole text also covers the many fields that have no check of their own above.
    EXPECT_EQ(EditorMissionFile::ToText(*m), golden);

    const std::string path = tmp.str() + "/m.json";
    ASSERT_TRUE(EditorMissionFile::Write(path, *m));
    const engine::Result<EditorMissionData> again = EditorMissionFile::Read(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(EditorMissionFile::ToText(*again), golden);
}

TEST_F(MissionFile, AnEmptyMissionWritesEveryListAsAnEmptyArrayAndFloatsWithAPoint) {
    EditorMissionData m;
    std::string text = EditorMissionFile::ToText(m);
    EXPECT_NE(text.find("    \"linkableIds\": [],\n"), std::string::npos) << text;
    // This pins placedUnits as the last key, directly before the closing brace.
    EXPECT_NE(text.find("    \"placedUnits\": []\n}\n"), std::string::npos) << "4-space indent, LF, final newline";
    EXPECT_NE(text.find("\"missionTitle\": \"\","), std::string::npos);
    m.mapNotes.push_back({});
    // The nearest float to 0.1, widened to a double, would print as 0.10000000149011612, so the
    // writer has to format the float itself. The last number is the largest finite float.
    m.mapNotes[0].position = {1.0f, 0.1f, 3.4028235e38f};
    text = EditorMissionFile::ToText(m);
    EXPECT_NE(text.find("\"x\": 1.0,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"y\": 0.1,"), std::string::npos) << "the shortest text of the float, not of the double";
    EXPECT_NE(text.find("\"z\": 3.4028235e+38"), std::string::npos) << text;
}

TEST_F(MissionFile, MissingKeysKeepDefaultsUnknownKeysAreIgnoredAndWrongKindsWarnOnce) {
    struct Case {
        const char* what;
        const char* text;
        int warnings;
        // A plain function pointer, so the checks in the table must be lambdas without captures.
        void (*check)(const EditorMissionData&);
    };
    const Case cases[] = {
        {"no keys at all", "{}", 0, [](const EditorMissionData& m) { EXPECT_TRUE(m.mapPoints.empty()); }},
        {"an unknown key", R"({"missionTitle": "A", "colour": [1, 2]})", 0,
         [](const EditorMissionData& m) { EXPECT_EQ(m.missionTitle, "A"); }},
        {"a text for an int", R"({"mapIndex": "2", "startYear": 1983})", 1, [](const EditorMissionData& m) {
             // The text "2" isn't converted to a number. The field keeps its default, and reading
             // goes on with the next key.
             EXPECT_EQ(m.mapIndex, 0);
             EXPECT_EQ(m.startYear, 1983);
         }},
        {"a float for an int", R"({"mapIndex": 1.5})", 1, [](const EditorMissionData& m) { EXPECT_EQ(m.mapIndex, 0); }},
        {"an int beyond int32", R"({"startYear": 4294967296})", 1,
         [](const EditorMissionData& m) { EXPECT_EQ(m.startYear, 0); }},
        {"1e300 for a float", R"({"events": [{"id": 3, "valueA": 1e300, "chance": 0.5}]})", 1,
         [](const EditorMissionData& m) {
             // 1e300 fits a double but not a float. Just that field falls back to 0; the id before
             // it and the chance after it are kept.
             ASSERT_EQ(m.events.size(), 1u);
             EXPECT_EQ(m.events[0].id, 3);
             EXPECT_EQ(m.events[0].valueA, 0.0f);
             EXPECT_EQ(m.events[0].chance, 0.5f);
         }},
        {"a wrong element is left out", R"({"linkableIds": [1, "x", 3], "spawnGroups": [7, {"id": 2}]})", 2,
         [](const EditorMissionData& m) {
             // Two warnings, one for "x" and one for the 7 in spawnGroups. The good elements close
             // up, so positions in the list may differ from those in the text.
             EXPECT_EQ(m.linkableIds, (std::vector<int>{1, 3}));
             ASSERT_EQ(m.spawnGroups.size(), 1u);
             EXPECT_EQ(m.spawnGroups[0].id, 2);
         }},
        {"an object for a list", R"({"mapNotes": {"id": 1}})", 1,
         [](const EditorMissionData& m) { EXPECT_TRUE(m.mapNotes.empty()); }},
        {"a byte-order mark", "\xEF\xBB\xBF{\"missionTitle\": \"B\"}", 0,
         [](const EditorMissionData& m) { EXPECT_EQ(m.missionTitle, "B"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> warnings;
        const engine::Result<EditorMissionData> m = EditorMissionFile::Parse(c.text, "case.json", &warnings);
        ASSERT_TRUE(m) << m.error();
        // The count shows what the value can't: 4294967296 is 2 to the power of 32, and simply
        // cutting it to 32 bits would give 0 as well, but without a warning.
        EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
        // Each warning must carry the name passed to Parse, so a reader of the log knows which
        // mission it concerns.
        for (const std::string& w : warnings) EXPECT_NE(w.find("case.json"), std::string::npos) << w;
        c.check(*m);
    }
}

TEST_F(MissionFile, BrokenTextsAreOneErrorAndNeverACrash) {
    for (const char* text : {"", "[1, 2]", "{\"a\": 1, \"a\": 2}", "nul", "{\"missionTitle\": \"\xff\"}"}) {
        SCOPED_TRACE(text);
        const engine::Result<EditorMissionData> m = EditorMissionFile::Parse(text, "bad.json");
        // Either outcome is accepted for these texts; if one is refused, the error has to name the
        // file.
        if (!m) {
            EXPECT_NE(m.error().find("bad.json"), std::string::npos) << m.error();
        }
    }
    // The 300 brackets are balanced, so this text isn't refused for being cut short.
    EXPECT_FALSE(EditorMissionFile::Parse(std::string(300, '[') + std::string(300, ']'), "deep.json"));
    // One byte over kMaxBytes, the shortest text that the size limit has to refuse.
    EXPECT_FALSE(EditorMissionFile::Parse(std::string(EditorMissionFile::kMaxBytes + 1, ' '), "huge.json"));
    // Cut at every length: an error or a record, never a crash.
    const std::string golden = ReadGolden();
    int read = 0;
    // The cuts are 0, 7, 14 bytes long and so on, starting with the empty text and stopping before
    // the full length, so the whole golden text is never among them.
    for (std::size_t n = 0; n < golden.size(); n += 7)
        if (EditorMissionFile::Parse(std::string_view(golden).substr(0, n), "cut.json")) ++read;
    EXPECT_EQ(read, 0) << "no cut of the golden text is a whole JSON object";
}

}  // namespace
}  // namespace game
