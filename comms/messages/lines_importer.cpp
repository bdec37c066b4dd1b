/*
 * Builds the radio's line containers and fills their texts from CSV tables. BuildLines has to run
 * before an import, since importing looks up lines in groups and directLines and creates none.
 * Both entry points work out the file name, decide from it which table kind applies and read the
 * file into grid. The table functions then match lines, pass the wanted texts to the speech
 * synthesiser in one call, and write through LineContainer. The working fields are shared by
 * successive imports, so one import must finish before the next begins. Recordings come after
 * texts, because AssignClip reaches just the variants that exist.
 */
#include "comms/messages/lines_importer.h"

#include <set>

#include <fmt/format.h>

#include "comms/messages/operator_lines.h"
#include "platform/core/debug.h"
#include "platform/core/engine_static.h"
#include "platform/core/type_registry.h"
#include "platform/io/culture.h"
#include "platform/io/file_system.h"

namespace game {
namespace {

// The running engine's static instance.
engine::EngineStatic<std::shared_ptr<LinesImporter>> g_instance;

std::shared_ptr<LinesImporter>& Instance() { return g_instance.value(); }

// Every variant of the line has a text.
bool HasText(const LineContainer& line) {
    if (line.variants.empty()) return false;
    for (const auto& v : line.variants) {
        if (v.text.empty()) return false;
    }
    return true;
}

}  // namespace

// Replaces the containers with new, empty ones, so a second call loses imported texts, and holders
// of the old lines no longer see imports. Throws a FieldError naming the offending field; groups
// handled before the error keep their new lines.
void LinesImporter::BuildLines() {
    const std::vector<std::string>& fieldNames = OperatorLines::LineFieldNames();
    auto make = [this](const std::string& field, const std::vector<std::string>& names, const std::string& groupKey,
                       const std::shared_ptr<const LineSpeech>& speech) {
        std::vector<std::shared_ptr<LineContainer>> lines;
        std::set<std::string> seen;
        for (const auto& n : names) {
            // A slash would add a level to the asset path that LinePath builds from the name.
            if (n.empty() || n.find('/') != std::string::npos) {
                throw engine::FieldError{field, "'" + n + "' is no line name"};
            }
            if (!seen.insert(n).second) throw engine::FieldError{field, "line '" + n + "' is named twice"};
            auto line = std::make_shared<LineContainer>();
            line->name = n;
            line->groupKey = groupKey;
            line->languageEntry = languageEntry;
            line->speech = speech;
            lines.push_back(std::move(line));
        }
        return lines;
    };
    std::set<std::string> keys;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        LineGroup& g = groups[i];
        const std::string field = "groups[" + std::to_string(i) + "]";
        if (g.key.empty() || g.key.find('/') != std::string::npos) {
            throw engine::FieldError{field + ".key", "a group needs a key without '/'"};
        }
        if (g.key == kDirectGroup) throw engine::FieldError{field + ".key", "'direct' names the direct lines"};
        if (!keys.insert(g.key).second) throw engine::FieldError{field + ".key", "group '" + g.key + "' twice"};
        // The field names and the extra names go through one duplicate check, so with allFields
        // on, listing a name that is already a field fails the load.
        std::vector<std::string> names = g.allFields ? fieldNames : std::vector<std::string>{};
        names.insert(names.end(), g.lineNames.begin(), g.lineNames.end());
        // The lines of a group share one LineSpeech, which holds a copy of speechLanguages; later
        // changes to that list or to the voice reach the lines when BuildLines runs again.
        g.lines = make(field + ".lines", names, g.key, std::make_shared<LineSpeech>(LineSpeech{g.voice, speechLanguages}));
    }
    directLines = make("directLines", directLineNames, "", std::make_shared<LineSpeech>(LineSpeech{directVoice, speechLanguages}));
}

void LinesImporter::OnLoaded(engine::AssetDatabase& db) {
    // Runs first because it may throw: a bad name or key then stops the load before a line is
    // registered.
    BuildLines();
    for (const auto& g : groups) {
        for (const auto& line : g.lines) db.Add(LinePath(g.key, line->name), line);
    }
    for (const auto& line : directLines) db.Add(LinePath(kDirectGroup, line->name), line);
}

// The direct group yields a shared empty LineGroup rather than null, so the key counts as known
// although its lines are kept in directLines.
const LineGroup* LinesImporter::FindGroup(const std::string& key) const {
    static const LineGroup kDirect{};
    if (key == kDirectGroup) return &kDirect;
    for (const auto& g : groups) {
        if (g.key == key) return &g;
    }
    return nullptr;
}

std::shared_ptr<LineContainer> LinesImporter::FindLine(const std::string& group, const std::string& line) const {
    const std::vector<std::shared_ptr<LineContainer>>* lines = &directLines;
    if (group != kDirectGroup) {
        const LineGroup* g = FindGroup(group);
        if (!g) return nullptr;
        lines = &g->lines;
    }
    for (const auto& l : *lines) {
        if (l && l->name == line) return l;
    }
    return nullptr;
}

// Replaces the last part of the importer's own path: for "radio/lines_importer", group "infantry"
// and line "arrivedLine" this gives "radio/lines/infantry/arrivedLine".
std::string LinesImporter::LinePath(const std::string& group, const std::string& line) const {
    const auto slash = assetPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : assetPath.substr(0, slash + 1);
    return folder + "lines/" + group + "/" + line;
}

void LinesImporter::SetInstance(std::shared_ptr<LinesImporter> importer) { Instance() = std::move(importer); }

std::shared_ptr<LinesImporter> LinesImporter::GetInstance() { return Instance(); }

// Both patterns must occur, in either order and with matching case; an empty pattern matches every
// name.
bool LinesImporter::IsGroupTable(const std::string& name) const {
    return name.find(groupPatternA) != std::string::npos && name.find(groupPatternB) != std::string::npos;
}

// On failure fileText and grid still hold the previous table, so callers must stop when this
// returns false.
bool LinesImporter::ReadTable(const std::string& path) {
    engine::Result<std::string> text = engine::FileSystem::ReadAllText(path);
    if (!text) {
        engine::Debug::LogError("LinesImporter: " + text.error());
        return false;
    }
    fileText = std::move(*text);
    grid = CsvGridReader::SplitCsvGrid(fileText);
    return true;
}

void LinesImporter::ImportFile(const std::string& path) {
    const auto slash = path.rfind('/');
    // With no slash, -1 makes the next line start at 0 and take the whole path; for
    // "tables/radio_groups.csv" the slash is at 6 and the name starts at 7.
    lastSlash = slash == std::string::npos ? -1 : static_cast<int>(slash);
    fileName = path.substr(static_cast<std::size_t>(lastSlash + 1));
    const bool groupTable = IsGroupTable(fileName);
    const bool languageTable = fileName == languageTableName;
    if (!groupTable && !languageTable) return;
    if (!ReadTable(path)) return;
    // The two kinds are tested separately, so a name that fits both is read once and imported both
    // ways.
    if (groupTable) ImportGroupTable(Entry::File, 0);
    if (languageTable) ImportLanguageTable(Entry::File, 0);
}

void LinesImporter::ImportFromRoot(const std::string& path, const std::string& prefix, int languageIndex) {
    if (!engine::FileSystem::FileExists(path)) return;
    engine::Debug::Log("LinesImporter: importing " + path);
    const auto slash = path.rfind('/');
    lastSlash = slash == std::string::npos ? -1 : static_cast<int>(slash);
    const std::string name = path.substr(static_cast<std::size_t>(lastSlash + 1));
    // Taking a substring from beyond the end of the name would throw, so shorter names are turned
    // away here.
    if (name.size() < prefix.size()) {
        engine::Debug::Log("LinesImporter: '" + name + "' is shorter than the prefix '" + prefix + "'; not a radio table");
        return;
    }
    // The prefix is dropped by length and not compared: with prefix "en_", "en_radio_direct.csv"
    // becomes "radio_direct.csv".
    fileName = name.substr(prefix.size());
    engine::Debug::Log("LinesImporter: table name '" + fileName + "'");
    const bool groupTable = IsGroupTable(fileName);
    const bool languageTable = fileName == languageTableName;
    if (!groupTable && !languageTable) return;
    // Checked after the table kind, so unrelated files raise no error, and before reading, so a
    // bad index gives one error instead of a warning from LineContainer for each text.
    if (languageIndex < 0 || languageIndex >= LineContainer::kMaxLanguages) {
        engine::Debug::LogError(fmt::format("LinesImporter: no language {}; {} not imported", languageIndex, path));
        return;
    }
    if (!ReadTable(path)) return;
    if (groupTable) ImportGroupTable(Entry::Root, languageIndex);
    if (languageTable) ImportLanguageTable(Entry::Root, languageIndex);
}

// Works in three passes: find the column and rows of each line, prefetch the speech, then write
// and count. With Entry::File the languageIndex argument is ignored in favour of cell (0, 0).
void LinesImporter::ImportGroupTable(Entry entry, int languageIndex) {
    int language = languageIndex;
    if (entry == Entry::File) {
        const std::optional<int> parsed = engine::Culture::Invariant().ParseInt(grid.cell(0, 0));
        if (!parsed || *parsed < 0 || *parsed >= LineContainer::kMaxLanguages) {
            engine::Debug::LogError("LinesImporter: " + fileName + ": cell (0, 0) '" + grid.cell(0, 0) +
                                    "' is no language index; the table is not imported");
            return;
        }
        language = *parsed;
    }
    workingLanguage = language;
    // The dryRun switch has no effect on Entry::Root, which writes regardless.
    const bool write = !(entry == Entry::File && dryRun);
    // Each line with its column (-1: none) and the table lines that name it.
    struct Match {
        std::shared_ptr<LineContainer> line;
        int column = -1;
        std::vector<int> rows;
    };
    std::vector<Match> matches;
    std::vector<engine::audio::SpeechRequest> speech;
    for (const auto& g : groups) {
        for (const auto& line : g.lines) {
            if (!line) continue;
            Match m{line, -1, {}};
            // Column 0 holds the line names, so only the columns after it head a group.
            for (int c = 1; c < grid.columns() && m.column < 0; ++c) {
                if (grid.cell(c, 0) == line->groupKey) m.column = c;
            }
            // All rows naming the line are kept, not just the first, so that duplicates can be
            // counted and reported below.
            for (int l = 1; m.column >= 0 && l < grid.lines(); ++l) {
                if (grid.cell(0, l) != line->name) continue;
                m.rows.push_back(l);
                if (write && line->speech) {
                    // Text, language and voice must be the ones LineContainer::Speak will pass
                    // during the write, or the prefetched speech would not be what the write asks
                    // for.
                    speech.push_back({grid.cell(m.column, l), line->speech->LanguageOf(language), line->speech->voice});
                }
            }
            matches.push_back(std::move(m));
        }
    }
    // Must come before the writing loop, where each new text asks for its own clip.
    engine::audio::SpeechSynthesizer::Prefetch(speech);
    lookedFor = 0;
    found = 0;
    for (const Match& m : matches) {
        ++lookedFor;
        lineMatches = 0;
        for (const int l : m.rows) {
            if (write) {
                // The two setters differ when a variant is added: SetText gives it speech,
                // SetTextKeepClip lets it take over the first variant's recording.
                if (entry == Entry::File) {
                    m.line->SetText(language, grid.cell(m.column, l));
                } else {
                    m.line->SetTextKeepClip(language, grid.cell(m.column, l));
                }
            }
            ++lineMatches;
        }
        // Only a single match counts as found. A line named on two rows is written twice, so the
        // later row's text stays, and it is logged as found on 2 lines.
        if (lineMatches == 1) {
            ++found;
        } else if (m.column < 0) {
            engine::Debug::Log("LinesImporter: " + fileName + ": no column '" + m.line->groupKey + "' for line '" +
                               m.line->name + "'");
        } else {
            engine::Debug::Log(fmt::format("LinesImporter: {}: line '{}' of group '{}' found on {} lines", fileName,
                                           m.line->name, m.line->groupKey, lineMatches));
        }
    }
    engine::Debug::Log(fmt::format("LinesImporter: {}: found {} of {} radio lines (language {})", fileName, found,
                                   lookedFor, language));
    // The missing-text report is left to Entry::File. In a dry run it describes the texts the
    // lines already had.
    if (entry != Entry::File) return;
    for (const auto& g : groups) {
        for (const auto& line : g.lines) {
            // The size test comes first because the list may be shorter than language + 1, and
            // indexing past its end is undefined.
            const bool hasText = line && static_cast<int>(line->variants.size()) > language &&
                                 !line->variants[static_cast<std::size_t>(language)].text.empty();
            if (line && !hasText) {
                engine::Debug::Log(fmt::format("LinesImporter: {}: line without text in language {}: '{}' of group '{}'",
                                               fileName, language, line->name, line->groupKey));
            }
        }
    }
}

// Unlike a group table, one file can hold several languages: Entry::File reads each column from 2
// on with the index in its header, while Entry::Root reads column 2 alone and files it under
// languageIndex, whatever the header says.
void LinesImporter::ImportLanguageTable(Entry entry, int languageIndex) {
    // Each direct line with the first table line that names it (-1: none).
    std::vector<std::pair<std::shared_ptr<LineContainer>, int>> rows;
    std::vector<engine::audio::SpeechRequest> speech;
    for (const auto& line : directLines) {
        if (!line) continue;
        int row = -1;
        // Stops at the first row naming the line, so later duplicates are ignored; a group table
        // lets the last one win.
        for (int l = 1; l < grid.lines() && row < 0; ++l) {
            if (grid.cell(0, l) == line->name) row = l;
        }
        rows.emplace_back(line, row);
        if (row < 0 || !line->speech) continue;
        if (entry == Entry::Root) {
            speech.push_back({grid.cell(2, row), line->speech->LanguageOf(languageIndex), line->speech->voice});
        } else if (!dryRun) {
            for (int c = 2; c < grid.columns(); ++c) {
                const auto index = engine::Culture::Invariant().ParseInt(grid.cell(c, 0));
                // A header that is no number is passed over quietly here, since SetTextFromTable
                // warns about it during the write. LanguageOf accepts an index outside its list,
                // so no range check is needed.
                if (index) speech.push_back({grid.cell(c, row), line->speech->LanguageOf(*index), line->speech->voice});
            }
        }
    }
    engine::audio::SpeechSynthesizer::Prefetch(speech);
    found = 0;
    for (const auto& [line, row] : rows) {
        if (row < 0) continue;
        if (entry == Entry::Root) {
            line->SetTextKeepClip(languageIndex, grid.cell(2, row));
        } else if (!dryRun) {
            for (int c = 2; c < grid.columns(); ++c) {
                // The reader's spare column has no header: it holds no language.
                if (grid.cell(c, 0).empty()) continue;
                // Columns are written from left to right. With headers "1" then "0" and an empty
                // line, the first write fills variants 0 and 1 with a warning, and the second
                // replaces variant 0.
                line->SetTextFromTable(grid.cell(c, 0), grid.cell(c, row));
            }
        }
        // Counts matched lines even in a dry run, where nothing was written.
        ++found;
    }
    engine::Debug::Log(fmt::format("LinesImporter: {}: found {} of {} direct lines", fileName, found, directLines.size()));
    if (entry != Entry::File) return;
    for (const auto& line : directLines) {
        if (line && !HasText(*line)) engine::Debug::Log("LinesImporter: line without text: '" + line->name + "'");
    }
}

void LinesImporter::AssignClip(const std::shared_ptr<engine::audio::AudioClip>& clip) {
    if (!clip) return;
    const std::string& clipName = clip->name;
    // Splits at the first separator: "infantry-arrivedLine" gives "infantry" and "arrivedLine",
    // and "a-b-c" gives "a" and "b-c". A line name may therefore contain "-", but a group key
    // containing it is never matched.
    const auto at = clipName.find(kClipSeparator);
    if (at == std::string::npos) {
        engine::Debug::Log("LinesImporter: clip '" + clipName + "' names no line");
        return;
    }
    const std::string prefix = clipName.substr(0, at);
    const std::string lineName = clipName.substr(at + std::string_view(kClipSeparator).size());
    int assigned = 0;
    auto give = [&](const std::shared_ptr<LineContainer>& line) {
        // Sets the clip on the variants present now; a line without variants takes nothing, yet is
        // still counted as assigned.
        line->SetClipOfAll(clip);
        ++assigned;
    };
    // The direct prefix is tested first, so a group whose key equals clipPrefix gets no clips by
    // name.
    if (prefix == clipPrefix) {
        for (const auto& line : directLines) {
            if (line && line->name == lineName) give(line);
        }
    } else {
        for (const auto& g : groups) {
            for (const auto& line : g.lines) {
                if (line && line->groupKey == prefix && line->name == lineName) give(line);
            }
        }
    }
    if (assigned > 0) {
        engine::Debug::Log(fmt::format("LinesImporter: clip '{}' assigned to {} line(s)", clipName, assigned));
    } else {
        engine::Debug::Log("LinesImporter: clip '" + clipName + "' matches no line");
    }
}

// Empties the containers but keeps them, so assets and other holders still point at the live
// lines. Recordings go with the variants and have to be assigned again after the next import.
void LinesImporter::ClearGroupLines() {
    for (const auto& g : groups) {
        for (const auto& line : g.lines) {
            if (line) line->ClearVariants();
        }
    }
}

void LinesImporter::ClearDirectLines() {
    for (const auto& line : directLines) {
        if (line) line->ClearVariants();
    }
}

void LinesImportRunner::Start() {
    // Without an importer the current instance is left as it is rather than reset to null.
    if (importer) LinesImporter::SetInstance(importer);
}

}  // namespace game
