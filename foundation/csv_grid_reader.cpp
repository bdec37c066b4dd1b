/*
 * Parses CSV text in two passes: each line is cut into raw fields whose doubled quotes stay
 * doubled, then the grid pass turns each pair into one quote. The grid keeps the fields as they
 * were found, with lines of unequal length, and the cell lookup answers for the gaps. As a
 * component it reads its file at start and logs the size and the cells; a failed read ends in a
 * warning.
 */
#include "foundation/csv_grid_reader.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/type_registry.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/io/text.h"

namespace game {
namespace {

// cell returns a reference, so its empty answer needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

CsvGrid::CsvGrid(std::vector<std::vector<std::string>> lines) : lines_(std::move(lines)) {
    std::size_t widest = 0;
    for (const auto& l : lines_) widest = std::max(widest, l.size());
    // Lines of 3 and 5 fields give 6 columns; a grid without lines gives 1.
    columns_ = static_cast<int>(widest) + 1;
}

const std::string& CsvGrid::cell(int column, int line) const {
    if (column < 0 || line < 0 || static_cast<std::size_t>(line) >= lines_.size()) return kEmpty;
    const auto& fields = lines_[static_cast<std::size_t>(line)];
    if (static_cast<std::size_t>(column) >= fields.size()) return kEmpty;
    return fields[static_cast<std::size_t>(column)];
}

std::vector<std::string> CsvGridReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    if (line.empty()) return fields;
    std::size_t i = 0;
    for (;;) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            // Quoted: up to the quote that is not doubled; text after it up to the comma is kept.
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        // Both quotes are kept for SplitCsvGrid to collapse: the quoted field
                        // "a""b" leaves here as a""b and ends in the grid as a"b.
                        field += "\"\"";
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        }
        while (i < line.size() && line[i] != ',') field += line[i++];
        fields.push_back(std::move(field));
        if (i >= line.size()) break;
        ++i;  // the comma; a comma at the end leaves one more, empty field
    }
    return fields;
}

CsvGrid CsvGridReader::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string> fields = SplitCsvLine(line);
        for (auto& f : fields) {
            if (f.find("\"\"") != std::string::npos) f = engine::Text::ReplaceAll(f, "\"\"", "\"");
        }
        lines.push_back(std::move(fields));
        // Tested after the push, so text that ends in a line break adds a last line without
        // fields: "a\n" gives two data lines, and lines() returns 3.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return CsvGrid(std::move(lines));
}

void CsvGridReader::DebugOutputGrid(const CsvGrid& grid) {
    std::string out;
    // Both bounds stop one short to leave out the spare line and column.
    for (int y = 0; y < grid.lines() - 1; ++y) {
        for (int x = 0; x < grid.columns() - 1; ++x) {
            out += grid.cell(x, y);
            out += " | ";
        }
        out += '\n';
    }
    engine::Debug::Log(out);
}

void CsvGridReader::CheckLoaded() {
    engine::RequireInside(engine::Application::streamingAssetsPath(), "csvFile", csvFile);
}

void CsvGridReader::Start() {
    if (csvFile.empty()) return;
    const std::string path = engine::Application::streamingAssetsPath() + "/" + csvFile;
    const engine::Result<std::string> text = engine::FileSystem::ReadAllText(path);
    if (!text) {
        engine::Debug::LogWarning("CsvGridReader: " + text.error());
        return;
    }
    const CsvGrid grid = SplitCsvGrid(*text);
    engine::Debug::Log(fmt::format("CsvGridReader: {} has {} columns and {} lines", path, grid.columns(), grid.lines()));
    DebugOutputGrid(grid);
}

}  // namespace game
