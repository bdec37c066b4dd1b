/*
 * Copies the cells of CSV files into text objects, matching a row to an object by its name. Both
 * import paths work alike: the file name picks an entry, ReadGrid loads the file into the shared
 * grid, and the rows are then copied target by target. A table file replaces all texts of its
 * targets, while a language file adds or overwrites a single language. The working fields are
 * overwritten by each import; the language list carries over from one to the next.
 */
#include "foundation/localization_importer.h"

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/io/culture.h"
#include "platform/io/file_system.h"

namespace game {
namespace {

// The first line from line 2 whose key cell equals the name, or -1.
int FindKeyLine(const CsvGrid& grid, const std::string& name) {
    for (int line = 2; line < grid.lines(); ++line) {
        if (grid.cell(0, line) == name) return line;
    }
    return -1;
}

}  // namespace

bool LocalizationImporter::ReadGrid(const std::string& path) {
    engine::Result<std::string> text = engine::FileSystem::ReadAllText(path);
    if (!text) {
        engine::Debug::LogError("LocalizationImporter: " + text.error());
        // Drops the previous file's content, so that a failed read leaves no stale grid behind.
        fileText.clear();
        grid = CsvGrid();
        return false;
    }
    fileText = std::move(*text);
    grid = CsvGridReader::SplitCsvGrid(fileText);
    return true;
}

const ImportEntry* LocalizationImporter::FindEntry(const std::string& fileName) const {
    for (const auto& e : entries) {
        if (e.fileName == fileName) return &e;
    }
    return nullptr;
}

void LocalizationImporter::ImportTable(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // For "a/b/texts.csv" the separator index is 3 and the name starts at 4. Without a slash the
    // index is -1 and the whole path is the name.
    lastSeparatorIndex = slash == std::string::npos ? -1 : static_cast<int>(slash);
    currentFileName = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const ImportEntry* e = FindEntry(currentFileName)) {
        // A copy: the import must not depend on the entry list staying put.
        const ImportEntry entry = *e;
        ImportTableFile(path, entry.targets, entry.definesLanguage);
    }
}

void LocalizationImporter::ImportTableFile(const std::string& path,
                                           const std::vector<std::shared_ptr<TextObject>>& targets,
                                           bool definesLanguage) {
    // Reset before the read, so an import that fails early leaves a count of 0.
    foundCount = 0;
    if (!ReadGrid(path)) return;
    // A file with no language column could set no text, only clear them all and, defining, empty
    // the language list: it is not a table, and the texts and languages held stay as they are.
    bool hasLanguageColumn = false;
    // One integer header is enough, so the search stops at the first one found.
    for (int column = 2; column < grid.columns() && !hasLanguageColumn; ++column)
        hasLanguageColumn = engine::Culture::Invariant().ParseInt(grid.cell(column, 0)).has_value();
    if (!hasLanguageColumn) {
        engine::Debug::LogError(fmt::format(
            "LocalizationImporter: {}: line 1 has no language index from column 3 on; not a text table, nothing imported",
            path));
        return;
    }
    // The old list is cleared only now, after the file has proved readable and to be a table.
    if (definesLanguage) {
        languages.clear();
        for (int column = 2; column < grid.columns(); ++column) {
            const std::optional<int> n = engine::Culture::Invariant().ParseInt(grid.cell(column, 0));
            if (!n) continue;
            // The record takes the number from the header, not the column's position: a 5 in
            // column 2 defines language 5.
            headerIndex = *n;
            languages.push_back({*n, grid.cell(column, 1)});
            engine::Debug::Log(fmt::format("LocalizationImporter: language {} '{}'", *n, grid.cell(column, 1)));
        }
    }
    for (const auto& target : targets) {
        if (!target) continue;
        // Clearing comes before the key lookup, so a target whose key is missing ends up without
        // texts and is named in the closing log.
        target->ClearTexts();
        const int line = FindKeyLine(grid, target->name);
        lineMatches = line < 0 ? 0 : 1;
        if (line < 0) continue;
        // The header cell is passed on as text, and columns without an integer header are not
        // skipped here as they are for the language list.
        for (int column = 2; column < grid.columns(); ++column)
            target->SetText(grid.cell(column, 0), grid.cell(column, line));
        ++foundCount;
    }
    engine::Debug::Log(fmt::format("LocalizationImporter: {}: {} of {} texts found", path, foundCount, targets.size()));
    for (const auto& target : targets) {
        if (target && target->texts.empty())
            engine::Debug::Log(fmt::format("LocalizationImporter: {}: no text for '{}'", path, target->name));
    }
}

int LocalizationImporter::ImportLanguageFile(const std::string& path, const std::string& prefix, int languageIndex) {
    if (!engine::FileSystem::FileExists(path)) {
        engine::Debug::LogError("LocalizationImporter: language file not found: " + path);
        return 0;
    }
    const std::size_t slash = path.rfind('/');
    lastSeparatorIndex = slash == std::string::npos ? -1 : static_cast<int>(slash);
    const std::string fileName = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // A name shorter than the prefix must leave here, because substr throws when its start lies
    // past the end. With the prefix "de_", "de_texts.csv" looks up the entry "texts.csv".
    if (fileName.size() < prefix.size()) return 0;
    currentFileName = fileName.substr(prefix.size());
    const ImportEntry* e = FindEntry(currentFileName);
    if (!e) return 0;
    // Copied for the same reason as in ImportTable: the entry list may change during the import.
    const ImportEntry entry = *e;
    return ImportLanguageFileRows(path, entry.targets, entry.definesLanguage, languageIndex);
}

int LocalizationImporter::ImportLanguageFileRows(const std::string& path,
                                                 const std::vector<std::shared_ptr<TextObject>>& targets,
                                                 bool definesLanguage, int languageIndex) {
    foundCount = 0;
    engine::Debug::Log("LocalizationImporter: importing " + path);
    if (!ReadGrid(path)) return 0;
    // One is taken off the grid's column count both for the test and for the number reported, so
    // columns() must be at least 4 to pass.
    if (grid.columns() - 1 < 3) {
        engine::Debug::LogError(fmt::format("LocalizationImporter: {}: a language file needs three columns, found {}", path,
                                            grid.columns() - 1));
        return 0;
    }
    // Stays 0 when the entry defines no language, which is also what the caller then gets back.
    int defined = 0;
    // A language already known keeps its own index: its texts must never go to the caller's
    // index, which is another language's.
    bool knownLanguage = false;
    if (definesLanguage) {
        const std::string& languageName = grid.cell(2, 1);
        const LanguageRecord* known = nullptr;
        // Languages are matched by exact name, so importing the same file again finds its record
        // instead of appending a second one.
        for (const auto& l : languages) {
            if (l.name == languageName) {
                known = &l;
                break;
            }
        }
        if (known) {
            defined = known->index;
            knownLanguage = true;
            engine::Debug::Log(fmt::format("LocalizationImporter: language {} '{}' known already", defined, languageName));
        } else {
            // The new index is the list's size before the append: with three known languages the
            // fourth gets 3.
            defined = static_cast<int>(languages.size());
            languages.push_back({defined, languageName});
            engine::Debug::Log(fmt::format("LocalizationImporter: language {} '{}'", defined, languageName));
        }
    }
    if (knownLanguage && defined == 0) {
        // Index 0 takes no imported texts; the caller's index belongs to another language.
        engine::Debug::LogWarning(fmt::format(
            "LocalizationImporter: {}: its language is index 0, which takes no imported texts; nothing imported", path));
        return 0;
    }
    // A 0 here means that the file defines no language or that its language was just appended to
    // an empty list; a known language at 0 has already returned. In both cases the caller's index
    // decides.
    const int index = defined != 0 ? defined : languageIndex;
    if (index == 0) {
        engine::Debug::LogError(fmt::format("LocalizationImporter: {}: no language index for its texts; nothing imported", path));
        return 0;
    }
    // SetText takes the index as text, as it does with the header cells of a table file.
    const std::string indexText = std::to_string(index);
    for (const auto& target : targets) {
        if (!target) continue;
        const int line = FindKeyLine(grid, target->name);
        lineMatches = line < 0 ? 0 : 1;
        // Unlike a table import, nothing was cleared before, so a target without a key keeps the
        // text it had.
        if (line < 0) continue;
        target->SetText(indexText, grid.cell(2, line));
        ++foundCount;
    }
    engine::Debug::Log(fmt::format("LocalizationImporter: {}: {} of {} texts found", path, foundCount, targets.size()));
    // This is the defined index, not the one written to: a file that defines no language, imported
    // with languageIndex 4, fills language 4 and returns 0.
    return defined;
}

// Names come out by list position without their indices, so a caller that uses the position as a
// language index relies on the list being in index order.
std::vector<std::string> LocalizationImporter::GetLanguageNames() const {
    std::vector<std::string> names;
    names.reserve(languages.size());
    for (const auto& l : languages) names.push_back(l.name);
    return names;
}

}  // namespace game
