// LocalizationImporter: a data asset that maps CSV text files onto text objects and keeps the list
// of known languages. Each ImportEntry names one file (by its name without folder) and the text
// objects whose texts come from it; a text object's key in a file is its asset name.
//
// Two file layouts (cells [column, line]):
//   table file (ImportTable): line 0 holds each column's language index (columns 2 and up),
//     line 1 the language names, lines 2 and up a key in column 0 and one text per language;
//   language file (ImportLanguageFile): one language in column 2; line 1 holds its name (read
//     when the entry defines a language), lines 2 and up a key in column 0 and its text.
// Column 1 is never read (a translator's source column).
//
// Importing sets each text at its language index and leaves the other languages where they are,
// so importing the same file twice in one run changes nothing. A file that cannot be read logs
// an error naming it and changes no text object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/csv_grid_reader.h"
#include "foundation/text_object.h"
#include "platform/core/asset.h"

namespace game {

struct LanguageRecord {
    int index = 0;
    std::string name;
    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("name", name);
    }
};

struct ImportEntry {
    std::string fileName = "texts.csv";
    std::vector<std::shared_ptr<TextObject>> targets;
    bool definesLanguage = false;
    template <class V>
    void Fields(V& v) {
        v("fileName", fileName);
        v("targets", targets);
        v("definesLanguage", definesLanguage);
    }
};

class LocalizationImporter : public engine::Asset {
public:
    std::vector<ImportEntry> entries;
    // The known languages in index order.
    std::vector<LanguageRecord> languages;

    // Working storage of the last import.
    int lastSeparatorIndex = -1;
    std::string currentFileName;
    std::string fileText;
    CsvGrid grid;
    int foundCount = 0;
    int lineMatches = 0;
    int headerIndex = 0;

    template <class V>
    void Fields(V& v) {
        v("entries", entries);
        v("languages", languages);
    }

    // Imports the table file at path through the first entry whose fileName equals the path's
    // file name (after the last '/'); nothing when no entry matches.
    void ImportTable(const std::string& path);
    // Imports a table file (a file whose line 0 holds no language index is refused with an
    // error and changes nothing): with definesLanguage the language list is replaced by the file's
    // (columns whose line-0 cell is an integer); every target loses its texts and takes those of
    // the first line from line 2 whose key is its name, one per column at that column's index
    // (a column whose header is not an integer logs SetText's warning). Logs how many targets
    // were found and names each target left without text.
    void ImportTableFile(const std::string& path, const std::vector<std::shared_ptr<TextObject>>& targets,
                         bool definesLanguage);
    // Imports the language file at path through the first entry whose fileName equals the path's
    // file name with its first prefix.size() characters skipped. A missing file logs an error;
    // the result is that of ImportLanguageFileRows, or 0 when the file is missing or no entry
    // matches.
    int ImportLanguageFile(const std::string& path, const std::string& prefix, int languageIndex);
    // Imports a language file. With definesLanguage the language named in cell [2, 1] is looked
    // up: a known name gives its record's index d; a new one is appended with d = the number of
    // known languages. The texts go to index d, or to languageIndex when d is 0; when both are
    // 0 an error is logged and nothing is imported. Each target takes the column-2 text of the
    // first line from line 2 whose key is its name; its other texts are kept. A file with fewer
    // than three columns logs an error and imports nothing. Returns d (0 when the file defines
    // no language).
    int ImportLanguageFileRows(const std::string& path, const std::vector<std::shared_ptr<TextObject>>& targets,
                               bool definesLanguage, int languageIndex);
    // The names of languages in list order.
    std::vector<std::string> GetLanguageNames() const;

private:
    // Reads path into fileText and grid; false (with an error naming the file) when unreadable.
    bool ReadGrid(const std::string& path);
    const ImportEntry* FindEntry(const std::string& fileName) const;
};

}  // namespace game
