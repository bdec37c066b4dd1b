/*
 * Checks how CSV text becomes a grid of cells: the grid's size, line endings, quoting, the debug
 * dump and very odd or lopsided input. SplitCsvLine is tested alone for a single line's fields,
 * and SplitCsvGrid for whole texts.
 */
#include <gtest/gtest.h>

#include "foundation/csv_grid_reader.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using Fields = std::vector<std::string>;

TEST(CsvGrid, HasOneSpareColumnAndLineAndEmptyMissingCells) {
    // The longest line has 3 fields and there are 3 lines, so with the spare ones both sizes are
    // 4. cell takes the column first, then the line.
    const CsvGrid g = CsvGridReader::SplitCsvGrid("a,b\nc,d,e\nf,g");
    EXPECT_EQ(g.columns(), 4);
    EXPECT_EQ(g.lines(), 4);
    EXPECT_EQ(g.cell(2, 1), "e");
    EXPECT_EQ(g.cell(2, 0), "");  // short line
    EXPECT_EQ(g.cell(3, 1), "");  // spare column
    EXPECT_EQ(g.cell(0, 3), "");  // spare line
    EXPECT_EQ(g.cell(-1, 0), "");
    EXPECT_EQ(g.cell(0, 99), "");
}

TEST(CsvGrid, LineEndingsMakeLines) {
    struct Case {
        const char* text;
        int lines;
        const char* lastCell;
    };
    const std::vector<Case> cases = {
        {"a\nb\n", 4, ""},          // a final line break leaves one more, empty line
        {"a\r\nb\r\n", 4, ""},      // Windows line ends read the same
        {"a\r\nb", 3, "b"},
        {"", 2, ""},
    };
    for (const auto& c : cases) {
        const CsvGrid g = CsvGridReader::SplitCsvGrid(c.text);
        EXPECT_EQ(g.lines(), c.lines) << c.text;
        // Index lines - 2 skips the spare line and lands on the last real one: for "a\r\nb" that
        // is 3 - 2 = 1, which holds "b".
        EXPECT_EQ(g.cell(0, c.lines - 2), c.lastCell) << c.text;
        EXPECT_EQ(g.cell(0, 0).find('\r'), std::string::npos);
    }
}

TEST(CsvGrid, QuotedFieldsHoldSeparatorsAndQuotes) {
    // An empty line has no fields, yet a trailing comma adds an empty one. An unclosed quote runs
    // to the end of the line, and doubled quotes stay doubled at this stage.
    const std::vector<std::pair<const char*, Fields>> lines = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},
        {"a,", {"a", ""}},
        {"", {}},
        {"\"x, y\",z", {"x, y", "z"}},
        {"\"say \"\"over\"\"\",2", {"say \"\"over\"\"", "2"}},
        {"\"open", {"open"}},
        {"\xc5\x81\xc3\xb3\x64\xc5\xba,\"\"", {"\xc5\x81\xc3\xb3\x64\xc5\xba", ""}},
    };
    for (const auto& [line, fields] : lines) EXPECT_EQ(CsvGridReader::SplitCsvLine(line), fields) << line;
    // The grid turns doubled quotes into one.
    EXPECT_EQ(CsvGridReader::SplitCsvGrid("k,\"say \"\"over\"\"\"").cell(1, 0), "say \"over\"");
}

TEST(CsvGrid, DumpListsTheDataCells) {
    engine::LogCapture log;
    CsvGridReader::DebugOutputGrid(CsvGridReader::SplitCsvGrid("a,b\nc"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "a | b | \nc |  | \n");
}

TEST(CsvGrid, GarbageNeverCrashes) {
    std::string garbage;
    // 7919 is odd, so the products step through all 256 byte values, each 16 times, including
    // quotes, commas, line breaks and zero.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
    const CsvGrid g = CsvGridReader::SplitCsvGrid(garbage);
    EXPECT_GE(g.lines(), 2);
    // One very wide line next to many short ones costs no more than its text.
    const CsvGrid wide = CsvGridReader::SplitCsvGrid(std::string(200000, ',') + std::string(200000, '\n'));
    // 200000 commas make 200001 fields, plus the spare column; the lines add up likewise. Storing
    // the full rectangle would take about 40 billion cells.
    EXPECT_EQ(wide.columns(), 200002);
    EXPECT_EQ(wide.lines(), 200002);
    EXPECT_EQ(wide.cell(150000, 150000), "");
}

}  // namespace
}  // namespace game
