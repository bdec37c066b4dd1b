// CsvGridReader: turns CSV text into a grid of cells indexed [column, line], for the localisation
// and radio-line importers. Lines are split at '\n' (a '\r' before it is dropped, so Windows
// files read the same); fields are split at ',' outside double quotes; a quoted field may hold
// commas and doubled quotes (""), which read as one quote. A line break inside a cell is written
// as the text objects' line-break placeholder.
//
// The grid always has one spare column and one spare line beyond the data: (widest line's field
// count + 1) columns by (line count + 1) lines. A cell that no field filled -- the spare column
// and line, and the missing trailing fields of short lines -- reads as the empty text.
//
//     CsvGrid grid = CsvGridReader::SplitCsvGrid(text);
//     const std::string& key = grid.cell(0, 2);
//
// As a component it dumps the grid of its csvFile (a file under the streaming-assets folder) to
// the log at start, for checking a table by hand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace game {

class CsvGrid {
public:
    CsvGrid() = default;
    explicit CsvGrid(std::vector<std::vector<std::string>> lines);

    // Columns and lines, the spare ones included.
    int columns() const { return columns_; }
    int lines() const { return static_cast<int>(lines_.size()) + 1; }
    // The cell's text; "" for cells no field filled and for places outside the grid.
    const std::string& cell(int column, int line) const;

private:
    // The fields of each data line; the grid is not stored as a full rectangle, so a file with one
    // very wide line and many short ones costs what its text costs.
    std::vector<std::vector<std::string>> lines_;
    int columns_ = 1;
};

class CsvGridReader : public engine::Behaviour {
public:
    // A file under the streaming-assets folder, e.g. "tables/xx_texts.csv".
    std::string csvFile;

    template <class V>
    void Fields(V& v) {
        v("csvFile", csvFile);
    }

    static CsvGrid SplitCsvGrid(std::string_view text);
    // When its file is read: csvFile stays inside the streaming assets folder.
    void CheckLoaded();
    // The raw fields of one line in order (doubled quotes are still doubled); an empty line has
    // none, and a line ending in ',' ends with an empty field.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // Logs the data cells at info level, each followed by " | ", one grid line per text line.
    static void DebugOutputGrid(const CsvGrid& grid);

protected:
    void Start() override;
};

}  // namespace game
