// EditorMissionFile: the user mission file, one EditorMissionData as pretty-printed JSON (4-space
// indent, LF, UTF-8 without a byte-order mark, fields in declaration order, empty lists as [],
// floats as the shortest text that reads back to the same float, always with a point or an
// exponent). Reading is lenient, as the editor's files must stay playable as the game grows: a
// missing key keeps the field's default, an unknown key is ignored, and a value of the wrong
// kind (a text where a number belongs, a float for an int, a number beyond the field's range)
// keeps the default with one warning naming the file and the field. Only a file that is not
// JSON, is too large, or whose root is not an object is an error. A byte-order mark is accepted.
//
//     engine::Result<EditorMissionData> m = EditorMissionFile::Read(folder + "/mission.json");
//     engine::Status s = EditorMissionFile::Write(path, *m);   // atomically
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "mission/editor_mission_data.h"
#include "platform/io/result.h"

namespace game {

class EditorMissionFile {
public:
    // Larger files are refused unread: a mission of thousands of objects stays far below it.
    static constexpr std::size_t kMaxBytes = 32u * 1024u * 1024u;
    // Warnings beyond this many are summed up in one last line.
    static constexpr int kMaxWarningLines = 20;

    // The record of a file's text; sourceName names it in the log lines and the error. The
    // warnings are logged; when warnings is given they are also appended to it.
    static engine::Result<EditorMissionData> Parse(std::string_view text, std::string_view sourceName,
                                                   std::vector<std::string>* warnings = nullptr);
    static engine::Result<EditorMissionData> Read(const std::string& path, std::vector<std::string>* warnings = nullptr);

    // The file's text, with a final newline.
    static std::string ToText(const EditorMissionData& mission);
    static engine::Status Write(const std::string& path, const EditorMissionData& mission);
};

}  // namespace game
