// JSON texts and files: pretty printing with a 4-space indent and fields in declaration order
// (user missions are written this way), and parsing with errors that name the file, line and
// column. Records declared with ENGINE_RECORD go to and from JSON text through ToJson / FromJson.
//
//   Status s = JsonUtil::WriteFile(path, record::Write(mission));
//   Result<MissionData> m = JsonUtil::ReadRecordFile<MissionData>(path);
//   if (!m) Debug::LogError(m.error());   // "missions/a/mission.json:3:14: syntax error ..."
#pragma once

#include <string>
#include <string_view>

#include "platform/io/record_json.h"
#include "platform/io/result.h"

namespace engine {

class JsonUtil {
public:
    // Deepest nesting Parse accepts (deeper texts are refused instead of exhausting the stack).
    static constexpr int kMaxDepth = 256;

    // 4-space indent, fields in their stored order, non-ASCII kept as UTF-8 (invalid UTF-8
    // replaced by U+FFFD), no trailing newline.
    static std::string Pretty(const OrderedJson& value);
    // One line, no spaces.
    static std::string Compact(const OrderedJson& value);

    // Errors read "<sourceName>:<line>:<column>: <what>". A key given twice in one object is an
    // error naming it (the text's meaning would hang on which one wins).
    static Result<OrderedJson> Parse(std::string_view text, std::string_view sourceName);
    // The same for files read by key rather than in order (scenes, prefabs, data assets).
    static Result<nlohmann::json> ParseUnordered(std::string_view text, std::string_view sourceName);
    static Result<OrderedJson> ReadFile(const std::string& path);
    // Pretty text plus a final newline, written atomically.
    static Status WriteFile(const std::string& path, const OrderedJson& value);

    template <class T>
    static std::string ToJson(const T& value, bool pretty = true) {
        return pretty ? Pretty(record::Write(value)) : Compact(record::Write(value));
    }
    template <class T>
    static Result<T> FromJson(std::string_view text, std::string_view sourceName) {
        Result<OrderedJson> j = Parse(text, sourceName);
        if (!j) return Error{j.error()};
        return record::FromJson<T>(*j, sourceName);
    }
    template <class T>
    static Result<T> ReadRecordFile(const std::string& path) {
        Result<OrderedJson> j = ReadFile(path);
        if (!j) return Error{j.error()};
        return record::FromJson<T>(*j, path);
    }
};

}  // namespace engine
