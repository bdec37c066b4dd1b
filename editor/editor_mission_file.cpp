/*
 * Turns a user mission between its JSON text and an EditorMissionData record. Two recursive
 * templates do the work: ReadValue goes down the JSON and WriteValue builds it up, both choosing
 * by the field's C++ type at compile time, so a new record field needs no code here while its type
 * is one they handle. Reading shares one ReadContext, which gathers the warnings of the whole
 * descent. Parse stops with an error only before that descent begins; from then on a bad value
 * costs a warning and the mission is still returned.
 */
#include "editor/editor_mission_file.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <limits>
#include <type_traits>

#include "platform/core/debug.h"
#include "platform/io/file_system.h"
#include "platform/io/json_util.h"
#include "platform/io/record_json.h"
#include "platform/io/text.h"

namespace game {

using engine::OrderedJson;

namespace {

// Tells lists from the other field types by partial specialization. A std::string is no
// std::vector, so it keeps its own branch in the templates below.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A type counts as a record when EngineRecordVisit accepts it with a generic visitor. The
// visitor's body is empty because only the call's validity is tested.
template <class T>
concept Visitable = requires(T& t) { EngineRecordVisit(t, [](const char*, auto&, const engine::record::FieldVersions&) {}); };

struct ReadContext {
    std::string source;
    std::vector<std::string> warnings;

    void Warn(const std::string& path, std::string_view what) {
        warnings.push_back(fmt::format("{}: {}: {}; the default is kept", source, path, what));
    }
};

// Builds the field path shown in warnings. The root's path is empty and gets no leading dot: ""
// and "units" give "units", while "units[2]" and "id" give "units[2].id".
std::string Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Reads j into out; false (with a warning, out untouched) when j is of the wrong kind.
template <class T>
bool ReadValue(const OrderedJson& j, T& out, const std::string& path, ReadContext& ctx) {
    // bool has to be tested before the integers, because std::is_integral_v<bool> is true and the
    // next branch would take it.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.Warn(path, "expected true or false, found " + engine::record::detail::KindName(j)), false;
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // A number written with a point or an exponent is stored as a float, so 3.0 is refused for
        // an integer field.
        if (!j.is_number_integer()) return ctx.Warn(path, "expected a whole number, found " + engine::record::detail::KindName(j)), false;
        // Unsigned values are compared as uint64: read as int64, one above 2^63 - 1 would turn
        // negative and could slip past the range test. For a 32-bit int, 2147483647 is accepted
        // and 2147483648 is refused.
        if (j.is_number_unsigned()) {
            const std::uint64_t v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return ctx.Warn(path, "the number is out of range"), false;
            out = static_cast<T>(v);
        } else {
            const std::int64_t v = j.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                return ctx.Warn(path, "the number is out of range"), false;
            out = static_cast<T>(v);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        // Whole numbers pass too, so 5 is fine for a float field.
        if (!j.is_number()) return ctx.Warn(path, "expected a number, found " + engine::record::detail::KindName(j)), false;
        const double v = j.get<double>();
        // The range is tested on the double, before the cast, because converting a double beyond
        // float's range is undefined. 1e300 is finite as a double but no float can hold it.
        if (!std::isfinite(v) || !engine::record::detail::FitsFloat(v)) return ctx.Warn(path, "the number is out of range"), false;
        out = static_cast<float>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return ctx.Warn(path, "expected a text, found " + engine::record::detail::KindName(j)), false;
        out = engine::Text::MakeValidUtf8(j.get<std::string>());
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return ctx.Warn(path, "expected a list, found " + engine::record::detail::KindName(j)), false;
        // Elements are gathered apart and moved into out at the end, so the file's list replaces
        // the field's default entries instead of adding to them.
        T list;
        list.reserve(j.size());
        // An element of the wrong kind is left out (a default id or record would stand for nothing).
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Each pass starts from a fresh element, so nothing carries over from the one before.
            // For a list of ints, [1, "x", 3] gives {1, 3} and a warning for index 1; later
            // elements move up.
            typename T::value_type element{};
            if (ReadValue(j[i], element, fmt::format("{}[{}]", path, i), ctx)) list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (Visitable<T>) {
        if (!j.is_object()) return ctx.Warn(path, "expected an object, found " + engine::record::detail::KindName(j)), false;
        // The walk follows the record's fields, not the JSON's keys, which is why unknown keys go
        // unnoticed. The nested result is ignored on purpose: one bad field keeps its default and
        // the record still counts as read, so a list keeps such an element.
        EngineRecordVisit(out, [&](const char* name, auto& field, const engine::record::FieldVersions&) {
            const auto it = j.find(name);
            if (it != j.end()) ReadValue(*it, field, Join(path, name), ctx);
        });
    } else {
        // The condition depends on T, so it fires only when this branch is chosen for a type, not
        // whenever the template is parsed.
        static_assert(!sizeof(T), "a field type the user mission file does not hold");
    }
    return true;
}

// The counterpart of ReadValue: lists and records recurse, and bools and integers fall through to
// the last branch.
template <class T>
OrderedJson WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        // A value the editor never makes (NaN, an infinity) is written as 0.
        return OrderedJson(std::isfinite(value) ? engine::record::detail::FloatForJson(value) : 0.0);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return OrderedJson(engine::Text::MakeValidUtf8(value));
    } else if constexpr (IsVector<T>::value) {
        // Starting from an explicit array makes an empty list come out as [] and not as null,
        // which ReadValue would refuse.
        OrderedJson out = OrderedJson::array();
        for (const auto& element : value) out.push_back(WriteValue(element));
        return out;
    } else if constexpr (Visitable<T>) {
        OrderedJson out = OrderedJson::object();
        // Keys are added in visiting order and OrderedJson keeps that order, so the file follows
        // the record's fields.
        EngineRecordVisit(value, [&](const char* name, const auto& field, const engine::record::FieldVersions&) {
            out[name] = WriteValue(field);
        });
        return out;
    } else {
        return engine::record::Write(value);
    }
}

}  // namespace

engine::Result<EditorMissionData> EditorMissionFile::Parse(std::string_view text, std::string_view sourceName,
                                                           std::vector<std::string>* warnings) {
    // Tested here as well as in Read, because callers may pass text that came from elsewhere. The
    // three bytes of a byte-order mark count towards the limit.
    if (text.size() > kMaxBytes)
        return engine::Error{fmt::format("{}: the file is larger than {} bytes", sourceName, kMaxBytes)};
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    engine::Result<OrderedJson> json = engine::JsonUtil::Parse(text, sourceName);
    if (!json) return engine::Error{engine::Text::MakeValidUtf8(json.error())};
    if (!json->is_object())
        return engine::Error{fmt::format("{}: expected an object at the root, found {}", sourceName,
                                         engine::record::detail::KindName(*json))};
    ReadContext ctx;
    ctx.source = engine::Text::MakeValidUtf8(sourceName);
    EditorMissionData mission;
    // The result can be ignored: the root is known to be an object by now, and a record read from
    // an object returns true.
    ReadValue(*json, mission, "", ctx);
    // With 25 warnings, 20 are logged singly and one last line reports 5 more; with exactly 20
    // there is no last line.
    const int shown = std::min<int>(static_cast<int>(ctx.warnings.size()), kMaxWarningLines);
    for (int i = 0; i < shown; ++i) engine::Debug::LogWarning(ctx.warnings[static_cast<std::size_t>(i)]);
    if (static_cast<int>(ctx.warnings.size()) > shown)
        engine::Debug::LogWarning(fmt::format("{}: {} more fields of the wrong kind keep their defaults", ctx.source,
                                              ctx.warnings.size() - static_cast<std::size_t>(shown)));
    // The caller gets the full list, not cut at kMaxWarningLines, after whatever the vector
    // already held.
    if (warnings) warnings->insert(warnings->end(), ctx.warnings.begin(), ctx.warnings.end());
    return mission;
}

// The limit goes to the file read too, so an oversized file already fails there.
engine::Result<EditorMissionData> EditorMissionFile::Read(const std::string& path, std::vector<std::string>* warnings) {
    engine::Result<std::string> text = engine::FileSystem::ReadAllText(path, kMaxBytes);
    if (!text) return engine::Error{text.error()};
    return Parse(*text, path, warnings);
}

std::string EditorMissionFile::ToText(const EditorMissionData& mission) {
    return engine::JsonUtil::Pretty(WriteValue(mission)) + "\n";
}

engine::Status EditorMissionFile::Write(const std::string& path, const EditorMissionData& mission) {
    return engine::FileSystem::WriteAllText(path, ToText(mission));
}

}  // namespace game
