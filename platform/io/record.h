// Field-by-field mapping between game records (plain structs) and their stored forms, shared by
// the binary object serialiser (CBOR files) and the JSON files (user missions). A struct declares
// its saved fields once, in declaration order, and gets both directions:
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
// This header holds the field lists only, and declares OrderedJson without defining it, so that a
// saved struct's header costs its includers no JSON library. The JSON form (record::Write, Read,
// FromJson) is in record_json.h and the direct CBOR form in record_cbor.h: a source that reads or
// writes records includes the one it uses.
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

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

// Types that map themselves to one record value through friends found by argument lookup: a
// holder whose content the code declaring it does not know (another layer fills it in). The JSON
// and CBOR forms (record_json.h, record_cbor.h) call
//
//   friend OrderedJson EngineValueWrite(const T& value);
//   friend void EngineValueRead(const OrderedJson& j, T& value, const std::string& path);
//   friend void EngineValueWriteCbor(engine::CborWriter& w, const T& value);
//   friend void EngineValueReadCbor(engine::CborReader& r, T& value);
//
// and must write and read the same bytes, as every other value does.
template <class T>
concept HeldValue = requires(const T& c, T& m, const OrderedJson& in, const std::string& path) {
    { EngineValueWrite(c) } -> std::same_as<OrderedJson>;
    EngineValueRead(in, m, path);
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

// Whether a field of those versions is stored in a value of format version `version`.
constexpr bool StoredIn(const FieldVersions& field, int version) {
    return field.first <= version && (!field.last || version <= *field.last);
}

// While a saved file is read for the game (ObjectSerializer::Read), non-finite numbers are not
// taken from it: a float or double that holds NaN or an infinity is left at what the reader had
// (the field's default in the fresh record, 0 for an element of a list) and its path is added
// to the list. In force for the life of one object, on its thread; otherwise (the byte readers
// and the record layer itself) numbers are read as they are.
class NonFiniteAsDefault {
public:
    explicit NonFiniteAsDefault(std::vector<std::string>& fields) : saved_(current_) { current_ = &fields; }
    ~NonFiniteAsDefault() { current_ = saved_; }
    NonFiniteAsDefault(const NonFiniteAsDefault&) = delete;
    NonFiniteAsDefault& operator=(const NonFiniteAsDefault&) = delete;
    // The list of the read in force, or null.
    static std::vector<std::string>* current() { return current_; }

private:
    static inline thread_local std::vector<std::string>* current_ = nullptr;
    std::vector<std::string>* saved_;
};

// One field of a record, written and read (used by ENGINE_RECORD; defined in record_json.h).
template <class T>
void WriteField(OrderedJson& j, const char* name, const T& value);
template <class T>
void ReadField(const OrderedJson& j, const char* name, T& out, const std::string& path);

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

#define ENGINE_RECORD_WRITE_0(field) \
    ::engine::record::WriteField(engine_record_out, #field, engine_record_value.field);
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
            ::engine::record::WriteField(engine_record_out, #field, engine_record_value.field); \
    }
#define ENGINE_RECORD_READ_VERSIONED(field, versions)                                                       \
    {                                                                                                       \
        constexpr ::engine::record::FieldVersions engine_record_versions = ::engine::record::versions;     \
        if (::engine::record::StoredIn(engine_record_versions, engine_record_version))                      \
            ::engine::record::ReadField(engine_record_in, #field, engine_record_value.field, engine_record_path); \
    }

// Inside the struct: declares the saved fields, in order (at least one). Besides the two JSON
// directions it gives EngineRecordVisit(value, visit), which calls visit(name, field, versions)
// for every entry in order; the direct CBOR form (record_cbor.h) is built on it. The JSON
// directions are templates on the JSON type, so that their bodies are compiled only where
// record_json.h uses them, with the complete type.
#define ENGINE_RECORD(Type, ...)                                                                         \
    template <class EngineRecordVisitor>                                                                 \
    friend void EngineRecordVisit(const Type& engine_record_value, EngineRecordVisitor&& engine_record_visit) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_VISIT_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    template <class EngineRecordVisitor>                                                                 \
    friend void EngineRecordVisit(Type& engine_record_value, EngineRecordVisitor&& engine_record_visit) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_VISIT_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    template <class EngineRecordJson>                                                                    \
    friend void EngineRecordWrite(EngineRecordJson& engine_record_out, const Type& engine_record_value) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_WRITE_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    template <class EngineRecordJson>                                                                    \
    friend void EngineRecordRead(const EngineRecordJson& engine_record_in, Type& engine_record_value,     \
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
    template <class EngineRecordJson>                                                                    \
    void EngineRecordWrite(EngineRecordJson& engine_record_out, const Type& engine_record_value) {       \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_WRITE_FIELD, __VA_ARGS__)                                   \
    }                                                                                                    \
    template <class EngineRecordJson>                                                                    \
    void EngineRecordRead(const EngineRecordJson& engine_record_in, Type& engine_record_value,           \
                                 const std::string& engine_record_path, [[maybe_unused]] int engine_record_version) { \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_READ_FIELD, __VA_ARGS__)                                    \
    }
