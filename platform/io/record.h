// Field-by-field mapping between game records (plain structs) and JSON values, shared by the
// binary object serialiser (CBOR files) and the JSON files (user missions). A struct declares its
// saved fields once, in declaration order, and gets both directions:
//
//   struct SavedConfigValue {
//       std::string key;
//       bool boolValue = false;
//       float floatValue = 0;
//       int intValue = 0;
//       ENGINE_RECORD(SavedConfigValue, key, boolValue, floatValue, intValue)
//   };
//   OrderedJson j = record::Write(value);                  // fields in that order
//   Result<SavedConfigValue> v = record::FromJson<SavedConfigValue>(j, "profile.dat");
//
// ENGINE_RECORD_EXTERNAL(Type, fields...) does the same outside the struct (at namespace scope,
// in the struct's namespace) for types that cannot be edited.
//
// Field types: bool, integers (range-checked on reading), enums (as their integer), float,
// double, std::string, DateTime, TimeSpan, std::vector<T>, std::map<std::string, T>,
// std::optional<T> (null when empty), other records, and OrderedJson (kept as it is).
// A float is stored as the double nearest to its shortest decimal text, so JSON shows 0.1, not
// 0.10000000149011612, and reads back to the same float.
// Reading is strict: every field of the value's format version must be present with the right
// kind of value (extra fields are ignored); a mismatch is an error naming the field's path
// ("progress[2].name"). Reading always fills a fresh, default-constructed value.
//
// Format versions. A record type's format version is its `kRecordVersion` (1 when it declares
// none). A field that appeared later names the version it appeared in; a field that was taken
// out names, besides, the last version that had it:
//
//   struct MissionSaveRecord {
//       static constexpr int kRecordVersion = 3;
//       int missionId = 0;
//       int score = 0;
//       int runningScore = 0;      // added in version 2
//       int legacyBonus = 0;       // in versions 1 and 2 only
//       ENGINE_RECORD(MissionSaveRecord, missionId, score, (runningScore, since(2)),
//                     (legacyBonus, since(1).until(2)))
//   };
//
// A plain name is a field since version 1. Writing always writes the type's current version and
// leaves out removed fields. Reading a value of version v reads exactly the fields that version
// had: a field added after v keeps its default, a removed field is read (strictly) from files
// of versions up to its until() and keeps its default otherwise, so a conversion can still use
// the old value after reading; once no conversion needs it, drop the member and its entry
// (older files then carry it as an extra field, which is ignored). A value of a version newer
// than the type's is refused with an error. Existing fields never change name or meaning: a
// changed meaning is a removed field plus an added one.
//
// Where the version is kept: the binary serialiser stores the root record's version in the
// file's envelope (record::WriteFields gives the root's fields alone); every other record value
// whose type is past version 1 carries it as "$version": <int> ahead of its fields (nested
// records, and the root of a JSON file). A version-1 value stores no version, so the stored form
// of a record is unchanged until its type first moves past version 1.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/date_time.h"
#include "platform/io/result.h"

namespace engine {

using OrderedJson = nlohmann::ordered_json;

namespace record {

// Raised only inside the record layer; FromJson and the file readers turn it into an error value.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Types that declared their fields with ENGINE_RECORD.
template <class T>
concept Record = requires(OrderedJson& out, const OrderedJson& in, const T& c, T& m, const std::string& path,
                          int version) {
    EngineRecordWrite(out, c);
    EngineRecordRead(in, m, path, version);
};

// The format version a record type writes: its kRecordVersion, or 1.
template <class T>
constexpr int RecordVersion() {
    if constexpr (requires { T::kRecordVersion; }) return T::kRecordVersion;
    else return 1;
}

// The versions of one field in an ENGINE_RECORD list: the version it appeared in, and for a
// removed field the last version that had it. Written since(2) or since(1).until(2).
struct FieldVersions {
    int first = 1;
    std::optional<int> last;

    constexpr FieldVersions until(int lastVersion) const {
        FieldVersions v = *this;
        v.last = lastVersion;
        return v;
    }
};
constexpr FieldVersions since(int firstVersion) { return FieldVersions{firstVersion, std::nullopt}; }

// The key under which a record value past version 1 stores its version.
inline constexpr const char* kVersionKey = "$version";

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class> inline constexpr bool kUnsupported = false;

// The double nearest to the float's shortest decimal text, when it reads back to the same float.
double FloatForJson(float value);
// Whether a float field takes the double: every value a float writes (infinities and NaN too)
// but no finite number beyond the float range. The largest float's shortest text, 3.4028235e38,
// is a double just above it that still rounds to it.
inline bool FitsFloat(double v) {
    return v == std::numeric_limits<double>::infinity() || v == -std::numeric_limits<double>::infinity() ||
           !(v >= 0x1.ffffffp+127 || v <= -0x1.ffffffp+127);
}
[[noreturn]] void Fail(const std::string& path, std::string_view what);
std::string KindName(const OrderedJson& j);
inline std::string Join(const std::string& path, std::string_view field) {
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}
// The version a record value stores under "$version" (1 when absent), checked against the newest
// version this build reads.
int StoredVersion(const OrderedJson& j, const std::string& path, int newest);
}  // namespace detail

template <class T>
OrderedJson Write(const T& value) {
    if constexpr (std::is_same_v<T, OrderedJson>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return OrderedJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        return OrderedJson(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_unsigned_v<T>) return OrderedJson(static_cast<std::uint64_t>(value));
        else return OrderedJson(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return OrderedJson(detail::FloatForJson(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return OrderedJson(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return OrderedJson(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return OrderedJson::object({{"$dateTime", value.Ticks()}});
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        return OrderedJson::object({{"$timeSpan", value.Ticks()}});
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? Write(*value) : OrderedJson(nullptr);
    } else if constexpr (detail::IsVector<T>::value) {
        OrderedJson out = OrderedJson::array();
        for (const auto& element : value) out.push_back(Write(static_cast<const typename T::value_type&>(element)));
        return out;
    } else if constexpr (detail::IsStringMap<T>::value) {
        OrderedJson out = OrderedJson::object();
        for (const auto& [key, element] : value) out[key] = Write(element);
        return out;
    } else if constexpr (Record<T>) {
        OrderedJson out = OrderedJson::object();
        if constexpr (RecordVersion<T>() > 1) out[kVersionKey] = RecordVersion<T>();
        EngineRecordWrite(out, value);
        return out;
    } else {
        static_assert(detail::kUnsupported<T>, "type has no record mapping: declare ENGINE_RECORD");
    }
}

// A record of T as its format version `version` stored it (version in 1..RecordVersion<T>()).
template <class T>
void ReadRecord(const OrderedJson& j, T& out, const std::string& path, int version);

// Reads a value of type T from j; throws ReadError naming `path` on any mismatch.
template <class T>
void Read(const OrderedJson& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, OrderedJson>) {
        out = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) detail::Fail(path, "expected true or false, found " + detail::KindName(j));
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using I = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
        using Int = typename I::type;
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) detail::Fail(path, "integer out of range");
            out = static_cast<T>(static_cast<Int>(v));
        } else if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<Int>) {
                if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<Int>::max())
                    detail::Fail(path, "integer out of range");
            } else {
                if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
                    detail::Fail(path, "integer out of range");
            }
            out = static_cast<T>(static_cast<Int>(v));
        } else {
            detail::Fail(path, "expected an integer, found " + detail::KindName(j));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) detail::Fail(path, "expected a number, found " + detail::KindName(j));
        const double v = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (!detail::FitsFloat(v)) detail::Fail(path, "number out of range");
        }
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) detail::Fail(path, "expected a text, found " + detail::KindName(j));
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) {
        constexpr const char* key = std::is_same_v<T, DateTime> ? "$dateTime" : "$timeSpan";
        const auto it = j.is_object() ? j.find(key) : j.end();
        if (it == j.end() || !it->is_number_integer())
            detail::Fail(path, std::string("expected a ") + (std::is_same_v<T, DateTime> ? "date" : "time span"));
        const auto ticks = it->template get<std::int64_t>();
        if constexpr (std::is_same_v<T, DateTime>) {
            const auto date = DateTime::TryFromTicks(ticks);
            if (!date) detail::Fail(path, "date out of range");
            out = *date;
        } else {
            out = TimeSpan(ticks);
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type v{};
            Read(j, v, path);
            out = std::move(v);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) detail::Fail(path, "expected a list, found " + detail::KindName(j));
        T result;
        result.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type v{};
            Read(j[i], v, path + "[" + std::to_string(i) + "]");
            result.push_back(std::move(v));
        }
        out = std::move(result);
    } else if constexpr (detail::IsStringMap<T>::value) {
        if (!j.is_object()) detail::Fail(path, "expected a map, found " + detail::KindName(j));
        T result;
        for (const auto& [key, element] : j.items()) {
            typename T::mapped_type v{};
            Read(element, v, path + "[\"" + key + "\"]");
            result[key] = std::move(v);
        }
        out = std::move(result);
    } else if constexpr (Record<T>) {
        ReadRecord(j, out, path, detail::StoredVersion(j, path, RecordVersion<T>()));
    } else {
        static_assert(detail::kUnsupported<T>, "type has no record mapping: declare ENGINE_RECORD");
    }
}

template <class T>
void ReadRecord(const OrderedJson& j, T& out, const std::string& path, int version) {
    if (!j.is_object()) detail::Fail(path, "expected a record, found " + detail::KindName(j));
    T fresh{};
    EngineRecordRead(j, fresh, path, version);
    out = std::move(fresh);
}

// The fields of a record without its version (the binary serialiser keeps that in the envelope).
template <Record T>
OrderedJson WriteFields(const T& value) {
    OrderedJson out = OrderedJson::object();
    EngineRecordWrite(out, value);
    return out;
}

// One declared field of a record (used by ENGINE_RECORD).
template <class T>
void ReadField(const OrderedJson& j, const char* name, T& out, const std::string& path) {
    const auto it = j.find(name);
    if (it == j.end()) detail::Fail(detail::Join(path, name), "missing");
    Read(*it, out, detail::Join(path, name));
}

// Whether a field of those versions is stored in a value of format version `version`.
constexpr bool StoredIn(const FieldVersions& field, int version) {
    return field.first <= version && (!field.last || version <= *field.last);
}

// A whole value from JSON, or an error "<context>: <field path>: <problem>". Nothing is
// half-filled: the value is returned only when every field was read. A record's version comes
// from its "$version" (1 when absent), or from `version` when the caller holds it (the binary
// serialiser's envelope; the caller has checked it is in 1..RecordVersion<T>()).
template <class T>
Result<T> FromJson(const OrderedJson& j, std::string_view context, std::optional<int> version = std::nullopt) {
    try {
        T value{};
        if constexpr (Record<T>) {
            if (version) ReadRecord(j, value, "", *version);
            else Read(j, value, "");
        } else {
            Read(j, value, "");
        }
        return value;
    } catch (const ReadError& e) {
        return Error{std::string(context) + ": " + e.what()};
    } catch (const std::exception& e) {
        return Error{std::string(context) + ": " + e.what()};
    }
}

}  // namespace record
}  // namespace engine

// ---- Field list macros -----------------------------------------------------------------------

#define ENGINE_RECORD_EXPAND(x) x
#define ENGINE_RECORD_PICK(_1,_2,_3,_4,_5,_6,_7,_8,_9,_10,_11,_12,_13,_14,_15,_16,_17,_18,_19,_20,_21,_22,_23,_24,_25,_26,_27,_28,_29,_30,_31,_32,_33,_34,_35,_36,_37,_38,_39,_40,_41,_42,_43,_44,_45,_46,_47,_48,_49,_50,_51,_52,_53,_54,_55,_56,_57,_58,_59,_60,_61,_62,_63,_64, NAME, ...) NAME
#define ENGINE_RECORD_FOR_EACH(action, ...) \
    ENGINE_RECORD_EXPAND(ENGINE_RECORD_PICK(__VA_ARGS__, ENGINE_RECORD_FE64, ENGINE_RECORD_FE63, ENGINE_RECORD_FE62, ENGINE_RECORD_FE61, ENGINE_RECORD_FE60, ENGINE_RECORD_FE59, ENGINE_RECORD_FE58, ENGINE_RECORD_FE57, ENGINE_RECORD_FE56, ENGINE_RECORD_FE55, ENGINE_RECORD_FE54, ENGINE_RECORD_FE53, ENGINE_RECORD_FE52, ENGINE_RECORD_FE51, ENGINE_RECORD_FE50, ENGINE_RECORD_FE49, ENGINE_RECORD_FE48, ENGINE_RECORD_FE47, ENGINE_RECORD_FE46, ENGINE_RECORD_FE45, ENGINE_RECORD_FE44, ENGINE_RECORD_FE43, ENGINE_RECORD_FE42, ENGINE_RECORD_FE41, ENGINE_RECORD_FE40, ENGINE_RECORD_FE39, ENGINE_RECORD_FE38, ENGINE_RECORD_FE37, ENGINE_RECORD_FE36, ENGINE_RECORD_FE35, ENGINE_RECORD_FE34, ENGINE_RECORD_FE33, ENGINE_RECORD_FE32, ENGINE_RECORD_FE31, ENGINE_RECORD_FE30, ENGINE_RECORD_FE29, ENGINE_RECORD_FE28, ENGINE_RECORD_FE27, ENGINE_RECORD_FE26, ENGINE_RECORD_FE25, ENGINE_RECORD_FE24, ENGINE_RECORD_FE23, ENGINE_RECORD_FE22, ENGINE_RECORD_FE21, ENGINE_RECORD_FE20, ENGINE_RECORD_FE19, ENGINE_RECORD_FE18, ENGINE_RECORD_FE17, ENGINE_RECORD_FE16, ENGINE_RECORD_FE15, ENGINE_RECORD_FE14, ENGINE_RECORD_FE13, ENGINE_RECORD_FE12, ENGINE_RECORD_FE11, ENGINE_RECORD_FE10, ENGINE_RECORD_FE9, ENGINE_RECORD_FE8, ENGINE_RECORD_FE7, ENGINE_RECORD_FE6, ENGINE_RECORD_FE5, ENGINE_RECORD_FE4, ENGINE_RECORD_FE3, ENGINE_RECORD_FE2, ENGINE_RECORD_FE1)(action, __VA_ARGS__))
#define ENGINE_RECORD_FE1(a, x) a(x)
#define ENGINE_RECORD_FE2(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE1(a, __VA_ARGS__))
#define ENGINE_RECORD_FE3(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE2(a, __VA_ARGS__))
#define ENGINE_RECORD_FE4(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE3(a, __VA_ARGS__))
#define ENGINE_RECORD_FE5(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE4(a, __VA_ARGS__))
#define ENGINE_RECORD_FE6(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE5(a, __VA_ARGS__))
#define ENGINE_RECORD_FE7(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE6(a, __VA_ARGS__))
#define ENGINE_RECORD_FE8(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE7(a, __VA_ARGS__))
#define ENGINE_RECORD_FE9(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE8(a, __VA_ARGS__))
#define ENGINE_RECORD_FE10(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE9(a, __VA_ARGS__))
#define ENGINE_RECORD_FE11(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE10(a, __VA_ARGS__))
#define ENGINE_RECORD_FE12(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE11(a, __VA_ARGS__))
#define ENGINE_RECORD_FE13(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE12(a, __VA_ARGS__))
#define ENGINE_RECORD_FE14(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE13(a, __VA_ARGS__))
#define ENGINE_RECORD_FE15(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE14(a, __VA_ARGS__))
#define ENGINE_RECORD_FE16(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE15(a, __VA_ARGS__))
#define ENGINE_RECORD_FE17(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE16(a, __VA_ARGS__))
#define ENGINE_RECORD_FE18(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE17(a, __VA_ARGS__))
#define ENGINE_RECORD_FE19(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE18(a, __VA_ARGS__))
#define ENGINE_RECORD_FE20(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE19(a, __VA_ARGS__))
#define ENGINE_RECORD_FE21(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE20(a, __VA_ARGS__))
#define ENGINE_RECORD_FE22(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE21(a, __VA_ARGS__))
#define ENGINE_RECORD_FE23(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE22(a, __VA_ARGS__))
#define ENGINE_RECORD_FE24(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE23(a, __VA_ARGS__))
#define ENGINE_RECORD_FE25(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE24(a, __VA_ARGS__))
#define ENGINE_RECORD_FE26(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE25(a, __VA_ARGS__))
#define ENGINE_RECORD_FE27(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE26(a, __VA_ARGS__))
#define ENGINE_RECORD_FE28(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE27(a, __VA_ARGS__))
#define ENGINE_RECORD_FE29(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE28(a, __VA_ARGS__))
#define ENGINE_RECORD_FE30(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE29(a, __VA_ARGS__))
#define ENGINE_RECORD_FE31(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE30(a, __VA_ARGS__))
#define ENGINE_RECORD_FE32(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE31(a, __VA_ARGS__))
#define ENGINE_RECORD_FE33(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE32(a, __VA_ARGS__))
#define ENGINE_RECORD_FE34(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE33(a, __VA_ARGS__))
#define ENGINE_RECORD_FE35(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE34(a, __VA_ARGS__))
#define ENGINE_RECORD_FE36(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE35(a, __VA_ARGS__))
#define ENGINE_RECORD_FE37(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE36(a, __VA_ARGS__))
#define ENGINE_RECORD_FE38(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE37(a, __VA_ARGS__))
#define ENGINE_RECORD_FE39(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE38(a, __VA_ARGS__))
#define ENGINE_RECORD_FE40(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE39(a, __VA_ARGS__))
#define ENGINE_RECORD_FE41(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE40(a, __VA_ARGS__))
#define ENGINE_RECORD_FE42(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE41(a, __VA_ARGS__))
#define ENGINE_RECORD_FE43(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE42(a, __VA_ARGS__))
#define ENGINE_RECORD_FE44(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE43(a, __VA_ARGS__))
#define ENGINE_RECORD_FE45(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE44(a, __VA_ARGS__))
#define ENGINE_RECORD_FE46(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE45(a, __VA_ARGS__))
#define ENGINE_RECORD_FE47(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE46(a, __VA_ARGS__))
#define ENGINE_RECORD_FE48(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE47(a, __VA_ARGS__))
#define ENGINE_RECORD_FE49(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE48(a, __VA_ARGS__))
#define ENGINE_RECORD_FE50(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE49(a, __VA_ARGS__))
#define ENGINE_RECORD_FE51(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE50(a, __VA_ARGS__))
#define ENGINE_RECORD_FE52(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE51(a, __VA_ARGS__))
#define ENGINE_RECORD_FE53(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE52(a, __VA_ARGS__))
#define ENGINE_RECORD_FE54(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE53(a, __VA_ARGS__))
#define ENGINE_RECORD_FE55(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE54(a, __VA_ARGS__))
#define ENGINE_RECORD_FE56(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE55(a, __VA_ARGS__))
#define ENGINE_RECORD_FE57(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE56(a, __VA_ARGS__))
#define ENGINE_RECORD_FE58(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE57(a, __VA_ARGS__))
#define ENGINE_RECORD_FE59(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE58(a, __VA_ARGS__))
#define ENGINE_RECORD_FE60(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE59(a, __VA_ARGS__))
#define ENGINE_RECORD_FE61(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE60(a, __VA_ARGS__))
#define ENGINE_RECORD_FE62(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE61(a, __VA_ARGS__))
#define ENGINE_RECORD_FE63(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE62(a, __VA_ARGS__))
#define ENGINE_RECORD_FE64(a, x, ...) a(x) ENGINE_RECORD_EXPAND(ENGINE_RECORD_FE63(a, __VA_ARGS__))

// Each entry of a field list is a plain name or a parenthesised (name, versions), the versions
// written since(n) or since(n).until(m) (a FieldVersions). The probe tells the two apart: it
// yields 1 only for an entry that starts with a parenthesis.
#define ENGINE_RECORD_SECOND(a, b, ...) b
#define ENGINE_RECORD_PROBE(...) ~, 1,
#define ENGINE_RECORD_IS_PAREN(x) ENGINE_RECORD_CHECK(ENGINE_RECORD_PROBE x)
#define ENGINE_RECORD_CHECK(...) ENGINE_RECORD_SECOND(__VA_ARGS__, 0, ~)
#define ENGINE_RECORD_CAT(a, b) ENGINE_RECORD_CAT_(a, b)
#define ENGINE_RECORD_CAT_(a, b) a##b

#define ENGINE_RECORD_WRITE_FIELD(entry) ENGINE_RECORD_CAT(ENGINE_RECORD_WRITE_, ENGINE_RECORD_IS_PAREN(entry))(entry)
#define ENGINE_RECORD_READ_FIELD(entry) ENGINE_RECORD_CAT(ENGINE_RECORD_READ_, ENGINE_RECORD_IS_PAREN(entry))(entry)

#define ENGINE_RECORD_VISIT_FIELD(entry) ENGINE_RECORD_CAT(ENGINE_RECORD_VISIT_, ENGINE_RECORD_IS_PAREN(entry))(entry)
#define ENGINE_RECORD_VISIT_0(field) \
    engine_record_visit(#field, engine_record_value.field, ::engine::record::FieldVersions{});
#define ENGINE_RECORD_VISIT_1(entry) ENGINE_RECORD_VISIT_VERSIONED entry
#define ENGINE_RECORD_VISIT_VERSIONED(field, versions) \
    engine_record_visit(#field, engine_record_value.field, ::engine::record::versions);

#define ENGINE_RECORD_WRITE_0(field) engine_record_out[#field] = ::engine::record::Write(engine_record_value.field);
#define ENGINE_RECORD_READ_0(field) \
    ::engine::record::ReadField(engine_record_in, #field, engine_record_value.field, engine_record_path);
#define ENGINE_RECORD_WRITE_1(entry) ENGINE_RECORD_WRITE_VERSIONED entry
#define ENGINE_RECORD_READ_1(entry) ENGINE_RECORD_READ_VERSIONED entry

#define ENGINE_RECORD_CHECK_VERSIONS(versions)                                                            \
    static_assert(versions.first >= 1 &&                                                                  \
                      versions.first <= ::engine::record::RecordVersion<                                  \
                                            std::remove_cvref_t<decltype(engine_record_value)>>(),       \
                  "a field appears in a version from 1 to the record's kRecordVersion");                 \
    static_assert(!versions.last || (*versions.last >= versions.first &&                                  \
                                     *versions.last < ::engine::record::RecordVersion<                   \
                                                            std::remove_cvref_t<decltype(engine_record_value)>>()), \
                  "a removed field's last version is from its first one to before the record's kRecordVersion");

#define ENGINE_RECORD_WRITE_VERSIONED(field, versions)                                         \
    {                                                                                          \
        constexpr ::engine::record::FieldVersions engine_record_versions = ::engine::record::versions; \
        ENGINE_RECORD_CHECK_VERSIONS(engine_record_versions)                                   \
        if constexpr (!engine_record_versions.last)                                            \
            engine_record_out[#field] = ::engine::record::Write(engine_record_value.field);    \
    }
#define ENGINE_RECORD_READ_VERSIONED(field, versions)                                                       \
    {                                                                                                       \
        constexpr ::engine::record::FieldVersions engine_record_versions = ::engine::record::versions;     \
        if (::engine::record::StoredIn(engine_record_versions, engine_record_version))                      \
            ::engine::record::ReadField(engine_record_in, #field, engine_record_value.field, engine_record_path); \
    }

// Inside the struct: declares the saved fields, in order (at least one). Besides the two JSON
// directions it gives EngineRecordVisit(value, visit), which calls visit(name, field, versions)
// for every entry in order; the direct CBOR form (record_cbor.h) is built on it.
#define ENGINE_RECORD(Type, ...)                                                                         \
    template <class EngineRecordVisitor>                                                                 \
    friend void EngineRecordVisit(const Type& engine_record_value, EngineRecordVisitor&& engine_record_visit) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_VISIT_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    template <class EngineRecordVisitor>                                                                 \
    friend void EngineRecordVisit(Type& engine_record_value, EngineRecordVisitor&& engine_record_visit) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_VISIT_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    friend void EngineRecordWrite(::engine::OrderedJson& engine_record_out, const Type& engine_record_value) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_WRITE_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    friend void EngineRecordRead(const ::engine::OrderedJson& engine_record_in, Type& engine_record_value,    \
                                 const std::string& engine_record_path, [[maybe_unused]] int engine_record_version) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_READ_FIELD, __VA_ARGS__)                                    \
    }

// At namespace scope, in the struct's own namespace: the same for public fields of a type that
// cannot carry the macro itself.
#define ENGINE_RECORD_EXTERNAL(Type, ...)                                                                \
    template <class EngineRecordVisitor>                                                                 \
    void EngineRecordVisit(const Type& engine_record_value, EngineRecordVisitor&& engine_record_visit) {  \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_VISIT_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    template <class EngineRecordVisitor>                                                                 \
    void EngineRecordVisit(Type& engine_record_value, EngineRecordVisitor&& engine_record_visit) {        \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_VISIT_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    inline void EngineRecordWrite(::engine::OrderedJson& engine_record_out, const Type& engine_record_value) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_WRITE_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    inline void EngineRecordRead(const ::engine::OrderedJson& engine_record_in, Type& engine_record_value,    \
                                 const std::string& engine_record_path, [[maybe_unused]] int engine_record_version) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_READ_FIELD, __VA_ARGS__)                                    \
    }
