// Radio lines: the language variants of a line and their mends, the two table layouts of the
// importer and its two entries, clip assignment, and line binding of operator-lines files.
#include <gtest/gtest.h>

#include "app/register_game_types.h"
#include "comms/messages/lines_importer.h"
#include "comms/messages/operator_lines.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::audio::AudioClip;

// Sets up an importer in code with two groups, inf (alpha, bravo, charlie) and arty (alpha), and
// two direct lines. Those four group lines and two direct lines are the totals behind "of 4" and
// "of 2 direct" in the tests. Tables are written to a temporary folder and imported from there,
// and the results are read back through Line and Texts.
class RadioLines : public ::testing::Test {
protected:
    RadioLines() {
        RegisterGameTypes();
        engine.SetDataPath(tmp.str() + "/data");
        engine::Application::SetTemporaryCachePath(tmp.str() + "/cache");
        // An integer entry, so a test switches the language by writing currentInt.
        language->valueType = ConfigValueType::Int;
        importer.languageEntry = language;
        importer.groups = {LineGroup{"inf", {}, false, {"alpha", "bravo", "charlie"}, {}},
                           LineGroup{"arty", {}, false, {"alpha"}, {}}};
        importer.directLineNames = {"call", "over"};
        // Builds the line objects from the names above, so groups, direct names and the language
        // entry must be set before it. The loop below needs those objects.
        importer.BuildLines();
        // Texts only: these tests speak nothing.
        for (auto* lines : {&importer.groups[0].lines, &importer.groups[1].lines, &importer.directLines}) {
            // With speech set, a text without a recording gets a generated clip, and the test that
            // expects no clip on inf's alpha would fail.
            for (auto& line : *lines) line->speech = nullptr;
        }
    }
    // The Application paths are static. Without the reset, later tests in the process would still
    // point at this test's temporary folder.
    ~RadioLines() override { engine::Application::ResetToDefaults(); }

    std::shared_ptr<LineContainer> Line(const std::string& group, const std::string& name) {
        return importer.FindLine(group, name);
    }
    // One text per language index, in order. The line must exist, as the result of the search is
    // used unchecked.
    std::vector<std::string> Texts(const std::string& group, const std::string& name) {
        std::vector<std::string> texts;
        for (const auto& v : Line(group, name)->variants) texts.push_back(v.text);
        return texts;
    }
    // The file name matters as much as the content, since the importer picks the table layout by
    // it. Writing the same name again replaces the earlier table.
    std::string Table(const std::string& name, const std::string& content) { return tmp.Write("tables/" + name, content); }

    // Declared first and so destroyed last: the folder outlives the engine and the importer that
    // read from it.
    testing_support::TempDir tmp;
    engine::Engine engine;
    engine::LogCapture log;
    std::shared_ptr<ConfigEntity> language = std::make_shared<ConfigEntity>();
    LinesImporter importer;
};

using Strings = std::vector<std::string>;

TEST_F(RadioLines, VariantsFollowTheLanguageAndTheMendsKeepTheListWhole) {
    LineContainer line;
    line.name = "over";
    line.languageEntry = language;
    // No variants: the empty text and no clip.
    EXPECT_EQ(line.GetCurrentVariant().text, "");
    EXPECT_EQ(LineContainer::MakeToken(line, false, 0, true)->clip, nullptr);
    EXPECT_EQ(line.GetFirstText(), LineContainer::kNoTextPlaceholder);

    // Indexes 0 and 1 each extend the list by exactly one, which is ordinary growth and brings no
    // warning.
    line.SetText(0, "Over.");
    line.SetText(1, "Odbior.");
    EXPECT_TRUE(log.entries().empty());
    language->currentInt = 1;
    EXPECT_EQ(line.GetCurrentVariant().text, "Odbior.");
    for (const int index : {2, -1}) {  // beyond the variants, negative: the first
        language->currentInt = index;
        EXPECT_EQ(line.GetCurrentVariant().text, "Over.");
    }
    // Beyond the count: the list grows, the languages between take the text, with a warning.
    auto recording = AudioClip::Create("rec", 1.0f);
    line.SetClipOfAll(recording);
    // From two variants, index 4 makes five: 2 and 3 are filled with the same text as 4. The whole
    // growth is one warning, and variant 3 shows that filled entries take over the recording as
    // well.
    line.SetTextKeepClip(4, "Ende.");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"over"}), 1);
    ASSERT_EQ(line.variants.size(), 5u);
    EXPECT_EQ(line.variants[2].text, "Ende.");
    EXPECT_EQ(line.variants[3].clip, recording);
    EXPECT_EQ(line.variants[4].text, "Ende.");
    // A negative or huge index is never written.
    log.Clear();
    // Three refusals, one warning each: a negative index, one far too large, and a table header
    // that is no number. The list keeps its five entries.
    line.SetText(-1, "x");
    line.SetTextFromTable("100000", "y");
    line.SetTextFromTable("two", "z");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"two", "z"}));
    EXPECT_EQ(line.variants.size(), 5u);
    EXPECT_EQ(line.variants[0].text, "Over.");

    // A token: capitalised on request, or a map-point token with its type.
    language->currentInt = 0;
    // Odd capitals on purpose: capitalising raises the first letter and lowers the rest, giving
    // "Moving to".
    line.variants[0].text = "mOVING to";
    EXPECT_EQ(LineContainer::MakeToken(line, false, 0, true)->text, "Moving to");
    // The last argument asks for capitals here too, yet a map-point token keeps the text as
    // written.
    const auto point = LineContainer::MakeToken(line, true, 7, true);
    EXPECT_EQ(point->type, TokenType::LineWithMapPoint);
    EXPECT_EQ(point->text, "mOVING to");
    EXPECT_EQ(point->pointType, 7);
    EXPECT_EQ(point->clip, recording);
}

// The first header cell is the language index and the other header cells are group keys; each
// later row starts with a line name. The table has a repeated inf column, a short row, repeated
// names and a name no group has.
TEST_F(RadioLines, AGroupTableFillsTheLinesOfEachColumnAtTheLanguageOfItsCell) {
    const std::string path = Table("radio_groups_en.csv",
                                   "0,inf,arty,inf\n"
                                   "alpha,\"Alpha, one\",Gun one,ignored\n"
                                   "bravo,Bravo\n"
                                   "alpha,Alpha again,Gun again\n"
                                   "stray,x,y\n");
    importer.ImportFile(path);
    // alpha of inf is named twice: the later text, and not found; charlie is missing.
    EXPECT_EQ(Texts("inf", "alpha"), Strings{"Alpha again"});
    // Also named by two rows, so the later text stays and the line is not counted as found.
    EXPECT_EQ(Texts("arty", "alpha"), Strings{"Gun again"});
    EXPECT_EQ(Texts("inf", "bravo"), Strings{"Bravo"});
    EXPECT_TRUE(Line("inf", "charlie")->variants.empty());
    // Three lines of inf and one of arty. Only bravo counts as found, because exactly one row
    // names it: both alphas come twice and charlie never.
    EXPECT_EQ(importer.lookedFor, 4);
    EXPECT_EQ(importer.found, 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, {"found 1 of 4"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, {"without text", "charlie", "inf"}));

    // The second language from its own file's cell; the caller's index for the start-up entry.
    importer.ImportFile(Table("radio_groups_pl.csv", "1,inf\nbravo,Brawo\n"));
    EXPECT_EQ(Texts("inf", "bravo"), (Strings{"Bravo", "Brawo"}));
    // The cell says 9, but the caller's 2 decides, so the text lands right after the two languages
    // already there.
    importer.ImportFromRoot(Table("xx_radio_groups_de.csv", "9,inf\nbravo,Bravo-de\n"), "xx_", 2);
    EXPECT_EQ(importer.workingLanguage, 2);
    EXPECT_EQ(Texts("inf", "bravo"), (Strings{"Bravo", "Brawo", "Bravo-de"}));
}

TEST_F(RadioLines, BadGroupTablesAreLoggedAndSkipped) {
    struct Case {
        const char* content;
        LogLevel level;
        const char* key;
    };
    const Case cases[] = {
        {"zero,inf\nalpha,A\n", LogLevel::Error, "zero"},   // no language index
        {"-1,inf\nalpha,A\n", LogLevel::Error, "-1"},
        {"0,infantry\nalpha,A\n", LogLevel::Info, "no column"},  // the key heads no column
        {"0,inf\n\"alpha,A\n", LogLevel::Info, "found 0 of 4"},  // a broken quote
        {"\x01\xff\"\"\",,,\n\n,\"", LogLevel::Error, "language"},
    };
    // All cases share one fixture. That works because the log is cleared each time and no case may
    // leave a variant behind for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        log.Clear();
        importer.ImportFile(Table("radio_groups_en.csv", c.content));
        EXPECT_TRUE(log.Has(c.level, {c.key}));
        for (const auto& g : importer.groups) {
            for (const auto& line : g.lines) EXPECT_TRUE(line->variants.empty()) << line->name;
        }
    }
}

TEST_F(RadioLines, ADryRunMatchesAndCountsButWritesNothing) {
    importer.dryRun = true;
    importer.ImportFile(Table("radio_groups_en.csv", "0,inf,arty\nalpha,A,G\nbravo,B\ncharlie,C\n"));
    importer.ImportFile(Table("radio_direct.csv", "line,note,0\ncall,,Alpha\n"));
    // The counts belong to the latest import: this 1 is the direct line call, while the 4 of the
    // group table survives only in the log.
    EXPECT_EQ(importer.found, 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, {"found 4 of 4"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, {"found 1 of 2 direct"}));
    EXPECT_TRUE(Line("inf", "alpha")->variants.empty());
    EXPECT_TRUE(Line(LinesImporter::kDirectGroup, "call")->variants.empty());
    // The start-up entry writes even so.
    importer.ImportFromRoot(Table("radio_groups_en.csv", "5,inf\nalpha,A\n"), "", 0);
    // A single text shows that the caller's index 0 was used; the cell's 5 would have made a
    // longer list.
    EXPECT_EQ(Texts("inf", "alpha"), Strings{"A"});
}

// Here a row is a line name, a note, then one text per language, with the language index in the
// header. The first row of a name wins, the reverse of group tables, and a repeated name still
// counts as found.
TEST_F(RadioLines, ALanguageTableTakesTheFirstRowAndEveryLanguageColumn) {
    importer.ImportFile(Table("radio_direct.csv",
                              "line,note,0,1,x\n"
                              "call,first,Alpha,Alfa,junk\n"
                              "call,second,Wrong,Zle,junk\n"));
    EXPECT_EQ(Texts("direct", "call"), (Strings{"Alpha", "Alfa"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // the header 'x'; the spare column is silent
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"'x'"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, {"found 1 of 2 direct"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, {"without text", "over"}));

    // Start-up: column 2 at the given language.
    importer.ImportFromRoot(Table("xx_radio_direct.csv", "line,note,0\nover,,Koniec\n"), "xx_", 1);
    EXPECT_EQ(Texts("direct", "over"), (Strings{"Koniec", "Koniec"}));  // the gap is filled
}

TEST_F(RadioLines, FilesAreChosenByTheirNameAfterTheLastSlashAndThePrefix) {
    struct Case {
        const char* file;
        const char* prefix;
        bool root;
        bool imported;
    };
    const Case cases[] = {
        {"radio_groups_en.csv", "", false, true},
        {"groups_radio.csv", "", false, true},  // both patterns, in any order
        {"radio_en.csv", "", false, false},
        {"radio/groups/en.csv", "", false, false},  // the folders do not count
        {"xx_radio_groups_en.csv", "xx_", true, true},
        {"radio_groups.csv", "radio_", true, false},  // "groups.csv" lacks "radio"
        {"ra.csv", "radio_groups_", true, false},     // shorter than the prefix: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Empties the lines so that a text from the previous case cannot pass for an import in
        // this one.
        importer.ClearGroupLines();
        const std::string path = Table(c.file, "0,inf\nalpha,A\n");
        if (c.root) {
            // Only this entry takes a prefix, which is cut off before the name is matched:
            // "radio_groups.csv" without "radio_" leaves "groups.csv".
            importer.ImportFromRoot(path, c.prefix, 0);
        } else {
            importer.ImportFile(path);
        }
        EXPECT_EQ(Line("inf", "alpha")->variants.size(), c.imported ? 1u : 0u);
    }
    log.Clear();
    // A start-up table that does not exist is passed over without a log entry.
    importer.ImportFromRoot(tmp.str() + "/tables/xx_radio_groups_absent.csv", "xx_", 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(RadioLines, ARecordingGoesToTheLinesItsNameAddressesAndStaysThroughNewTexts) {
    importer.ImportFile(Table("radio_groups_en.csv", "0,inf,arty\nalpha,A,G\n"));
    importer.ImportFile(Table("radio_direct.csv", "line,note,0\ncall,,Alpha\n"));
    // A clip's name is the group key, a hyphen and the line name, with "direct" standing as the
    // group of the direct lines.
    auto gun = AudioClip::Create("arty-alpha", 1.0f);
    auto call = AudioClip::Create("direct-call", 1.0f);
    importer.AssignClip(gun);
    importer.AssignClip(call);
    // Two different misses: this name has the right form but finds no line, while the next has no
    // hyphen to split at. Each is logged with its own message.
    importer.AssignClip(AudioClip::Create("inf-nobody", 1.0f));
    importer.AssignClip(AudioClip::Create("noseparator", 1.0f));
    EXPECT_EQ(Line("arty", "alpha")->variants[0].clip, gun);
    EXPECT_EQ(Line("inf", "alpha")->variants[0].clip, nullptr);
    EXPECT_EQ(Line("direct", "call")->variants[0].clip, call);
    EXPECT_EQ(log.Count(LogLevel::Info, {"matches no line"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, {"names no line"}), 1);
    // Language 1 is new to this line, so a new variant is added, and it must take the recording
    // already assigned to the line.
    importer.ImportFromRoot(Table("radio_groups_pl.csv", "1,arty\nalpha,Dzialo\n"), "", 1);
    EXPECT_EQ(Line("arty", "alpha")->variants[1].clip, gun);
}

TEST_F(RadioLines, ATextWithoutARecordingGetsSpeechInItsLanguage) {
    LineContainer line;
    line.name = "overLine";
    // The language list runs parallel to the variants: text 0 is spoken as "en" and text 1 as
    // "pl".
    line.speech = std::make_shared<LineSpeech>(LineSpeech{{"m3", 165, 45}, {"en", "pl"}});
    line.SetText(0, "Over.");
    line.SetText(1, "Odbior.");
    ASSERT_NE(line.variants[0].clip, nullptr);
    EXPECT_TRUE(line.variants[0].clip->hasSamples());
    EXPECT_EQ(line.variants[0].clip->name, "overLine");
    EXPECT_NE(line.variants[1].clip->pcm(), line.variants[0].clip->pcm());
    // A new text is spoken again; a recording is kept.
    line.SetText(0, "Over and out.");
    EXPECT_GT(line.variants[0].clip->length(), 0.6f);
    auto recording = AudioClip::Create("rec", 1.0f);
    // Replaces the generated clip by a recording. From then on SetText changes the text of this
    // variant but leaves its clip alone.
    line.variants[1].SetClip(recording);
    line.SetText(1, "Bez odbioru.");
    EXPECT_EQ(line.variants[1].clip, recording);
}

// Adds an importer file to the data folder, so that its lines can be loaded as assets under
// radio/lines/, then the group, then the name. The importer built in code by the base class plays
// no part in these tests.
class OperatorLinesFiles : public RadioLines {
protected:
    OperatorLinesFiles() {
        tmp.Write("data/assets/radio/lines_importer.json",
                  R"({"type": "LinesImporter", "groups": [{"key": "inf", "lines": ["overLine", "alpha"]}],
                      "directLines": ["callAlpha"]})");
    }
    std::shared_ptr<OperatorLines> Load(const std::string& json, std::string* error = nullptr) {
        tmp.Write("data/assets/radio/ops/unit.json", json);
        // Each load writes the same unit.json. Without clearing, the cache could hand back the
        // asset of an earlier case instead of reading the new text.
        engine::Assets().Clear();
        return engine::Assets().Load<OperatorLines>("radio/ops/unit", error);
    }
};

// Covers three ways to bind: overLine is not in the file and is found in the group by its field
// name, closingLine names another line of the group, and callsignLine gives group and line itself.
TEST_F(OperatorLinesFiles, LineFieldsBindToTheirGroupsLinesByNameOrByTheGivenName) {
    auto lines = Load(R"({"type": "OperatorLines", "lineGroup": "inf", "callsignLine": "direct/callAlpha",
                          "closingLine": "alpha", "voicePitch": 0.8})");
    ASSERT_NE(lines, nullptr);
    // Compares pointers: the field must hold the very object the asset cache gives out, not a copy
    // of it.
    EXPECT_EQ(lines->overLine, engine::Assets().Load<LineContainer>("radio/lines/inf/overLine"));
    EXPECT_EQ(lines->closingLine, engine::Assets().Load<LineContainer>("radio/lines/inf/alpha"));
    EXPECT_EQ(lines->callsignLine, engine::Assets().Load<LineContainer>("radio/lines/direct/callAlpha"));
    // A field left out of the file stays null when the group has no line of that name, and the
    // load still succeeds. Only a name written in the file must exist.
    EXPECT_EQ(lines->arrivedLine, nullptr);  // the group has none
    EXPECT_FLOAT_EQ(lines->voicePitch, 0.8f);
    EXPECT_EQ(lines->overLine->groupKey, "inf");
}

TEST_F(OperatorLinesFiles, AnUnknownGroupOrLineFailsTheLoadNamingFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The group inf here has just overLine and alpha, from the importer file, so "bravo" is
    // unknown although the base fixture's group has it.
    const Case cases[] = {
        {R"({"type": "OperatorLines", "lineGroup": "armour"})", "lineGroup"},
        {R"({"type": "OperatorLines", "lineGroup": "inf", "overLine": "bravo"})", "overLine"},
        {R"({"type": "OperatorLines", "callsignLine": "direct/nobody"})", "callsignLine"},
        {R"({"type": "OperatorLines", "callsignLine": "navy/alpha"})", "callsignLine"},
        {R"({"type": "OperatorLines", "overLine": "alpha"})", "overLine"},  // no group to take it from
        {R"({"type": "OperatorLines", "callsignText": "texts/none"})", "callsignText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(Load(c.json, &error), nullptr);
        EXPECT_NE(error.find("unit.json"), std::string::npos) << error;
        // The field is looked for with its quotes, so the check is not met by the bare word
        // turning up elsewhere in the message.
        EXPECT_NE(error.find(std::string("'") + c.field + "'"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace game
