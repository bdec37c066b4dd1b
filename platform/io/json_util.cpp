#include "platform/io/json_util.h"

#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/io/file_system.h"

namespace engine {
namespace {

// The offset of the first bracket nested deeper than maxDepth, outside strings, or none. One
// linear pass: the parser itself then runs without a callback (whose bookkeeping made long
// arrays load in quadratic time). Brackets the scan counts are the ones the parser would open
// before any syntax error, so no text the parser would nest deeper gets through.
std::optional<std::size_t> TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The first key that one object of the text holds twice, with the offset of its second
// occurrence, or none. The text is valid JSON (the parser has read it), so a string directly
// inside an object and followed by ':' is a key. One linear pass.
std::optional<std::pair<std::size_t, std::string>> DuplicateKey(std::string_view text) {
    struct Open {
        bool object;
        std::unordered_set<std::string> keys;
    };
    std::vector<Open> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            open.push_back({c == '{', {}});
        } else if (c == '}' || c == ']') {
            if (!open.empty()) open.pop_back();
        } else if (c == '"') {
            std::size_t end = i + 1;
            bool escaped = false;
            while (end < text.size() && text[end] != '"') {
                if (text[end] == '\\') {
                    escaped = true;
                    ++end;
                }
                ++end;
            }
            std::size_t next = end + 1;
            while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\n' || text[next] == '\r'))
                ++next;
            if (!open.empty() && open.back().object && next < text.size() && text[next] == ':') {
                std::string key(text.substr(i + 1, end - i - 1));
                // Escapes name the same key in other spellings ("\u0061" is "a").
                if (escaped) key = nlohmann::json::parse(text.substr(i, end - i + 1)).get<std::string>();
                if (!open.back().keys.insert(key).second) return std::pair{i, std::move(key)};
            }
            i = end;
        }
    }
    return std::nullopt;
}

// Line and column (both from 1) of the byte at offset (0-based).
std::pair<std::size_t, std::size_t> LineColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// nlohmann's message without its "[json.exception...] parse error at line x, column y: " prefix.
std::string Description(const char* what) {
    std::string s = what;
    const std::size_t colon = s.find(": ");
    if (s.rfind("[json.exception", 0) == 0 && colon != std::string::npos) s = s.substr(colon + 2);
    return s;
}

}  // namespace

std::string JsonUtil::Pretty(const OrderedJson& value) {
    return value.dump(4, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string JsonUtil::Compact(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

namespace {

template <class J>
Result<J> ParseAs(std::string_view text, std::string_view sourceName) {
    const std::string name(sourceName);
    if (const std::optional<std::size_t> at = TooDeepAt(text, JsonUtil::kMaxDepth)) {
        const auto [line, column] = LineColumn(text, *at);
        return Error{name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": nested deeper than " +
                     std::to_string(JsonUtil::kMaxDepth) + " levels"};
    }
    try {
        J parsed = J::parse(text.begin(), text.end());
        if (const auto duplicate = DuplicateKey(text)) {
            const auto [line, column] = LineColumn(text, duplicate->first);
            return Error{name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": duplicate key '" +
                         duplicate->second + "' (each key is given once in an object)"};
        }
        return parsed;
    } catch (const typename J::parse_error& e) {
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        const auto [line, column] = LineColumn(text, offset);
        return Error{name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + Description(e.what())};
    } catch (const std::exception& e) {
        return Error{name + ": " + Description(e.what())};
    }
}

}  // namespace

Result<OrderedJson> JsonUtil::Parse(std::string_view text, std::string_view sourceName) {
    return ParseAs<OrderedJson>(text, sourceName);
}

Result<nlohmann::json> JsonUtil::ParseUnordered(std::string_view text, std::string_view sourceName) {
    return ParseAs<nlohmann::json>(text, sourceName);
}

Result<OrderedJson> JsonUtil::ReadFile(const std::string& path) {
    Result<std::string> text = FileSystem::ReadAllText(path);
    if (!text) return Error{text.error()};
    return Parse(*text, path);
}

Status JsonUtil::WriteFile(const std::string& path, const OrderedJson& value) {
    return FileSystem::WriteAllText(path, Pretty(value) + "\n");
}

}  // namespace engine
