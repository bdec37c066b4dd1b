// The binary object serialiser: one record graph per file (profiles, save slots, the campaign
// file, the configuration file), stored as CBOR with the record's type name and format version at
// its root:  { "type": <type name>, "version": <int>, "data": <the record's fields> }.
//
// A record type declares its fields with ENGINE_RECORD (record.h) and its identity with two
// static members:
//
//   struct ConfigFileData {
//       static constexpr std::string_view kRecordType = "ConfigFileData";
//       static constexpr int kRecordVersion = 1;
//       std::string versionText;
//       std::string profilePath;
//       ENGINE_RECORD(ConfigFileData, versionText, profilePath)
//   };
//   Status s = ObjectSerializer::Write(path, data);          // atomic replace
//   Result<ConfigFileData> r = ObjectSerializer::Read<ConfigFileData>(path);
//
// Reading checks, before anything is decoded, that the bytes form exactly one well-formed CBOR
// item whose every declared length fits in the bytes left (no allocation is ever sized from the
// file, no nesting deeper than kMaxDepth, text strings are valid UTF-8, no trailing bytes), then
// the type name, then the version (1 up to the type's kRecordVersion), then every field that
// version has (a field added in a later version keeps its default; see record.h). A
// missing, truncated, foreign or garbage file gives an error value that names the file; a record
// is returned only when it was read whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/file_system.h"
#include "platform/io/record_cbor.h"
#include "platform/io/record_json.h"
#include "platform/io/result.h"

namespace engine {

template <class T>
concept SavedRecord = record::Record<T> && requires {
    { T::kRecordType } -> std::convertible_to<std::string_view>;
    { T::kRecordVersion } -> std::convertible_to<int>;
};

class ObjectSerializer {
public:
    // Larger files are refused unread.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
    // Deepest nesting of lists, maps and records accepted.
    static constexpr int kMaxDepth = 64;

    template <SavedRecord T>
    static Status Write(const std::string& path, const T& value) {
        return WriteBytes(path, ToBytes(value));
    }

    // A file's record; a float or double field that holds NaN or an infinity takes its default
    // instead (record::NonFiniteAsDefault), each such field logged as an error naming the file and
    // the field: nothing read from a saved file feeds a non-finite number to the game.
    template <SavedRecord T>
    static Result<T> Read(const std::string& path) {
        Result<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(path, kMaxFileBytes);
        if (!bytes) return Error{bytes.error()};
        std::vector<std::string> fields;
        Result<T> read = [&] {
            const record::NonFiniteAsDefault nonFinite(fields);
            return FromBytes<T>(*bytes, "'" + path + "'");
        }();
        if (read && !fields.empty()) LogNonFinite(path, fields);
        return read;
    }

    // The same from and to bytes (sourceName names the bytes in error texts). Both take the
    // direct CBOR form of the record (record_cbor.h): the bytes are those Encode gives for
    // record::WriteFields(value), and a file is read through the JSON tree only when the direct
    // reader does not take it as it is, so errors keep their texts and places.
    template <SavedRecord T>
    static std::vector<std::uint8_t> ToBytes(const T& value) {
        CborWriter w;
        WriteEnvelope(w, T::kRecordType, T::kRecordVersion);
        record::WriteCborRecord(w, value, false);
        return w.Take();
    }
    template <SavedRecord T>
    static Result<T> FromBytes(std::span<const std::uint8_t> bytes, const std::string& sourceName) {
        if (ValidateCbor(bytes).ok()) {
            if (std::optional<T> value = ReadDirect<T>(bytes)) return std::move(*value);
        }
        return FromBytesViaJson<T>(bytes, sourceName);
    }
    // The general reader through the JSON tree, which the direct one agrees with.
    template <SavedRecord T>
    static Result<T> FromBytesViaJson(std::span<const std::uint8_t> bytes, const std::string& sourceName) {
        Result<Stored> stored = DecodeData(bytes, sourceName, T::kRecordType, T::kRecordVersion);
        if (!stored) return Error{stored.error()};
        return record::FromJson<T>(stored->data, sourceName, stored->version);
    }

    // Untyped layer under the templates.
    static std::vector<std::uint8_t> Encode(std::string_view typeName, int version, const OrderedJson& data);
    // A file's format version and its "data" part.
    struct Stored {
        int version = 1;
        OrderedJson data;
    };
    // The content of a file of that type with a version in 1..maxVersion.
    static Result<Stored> DecodeData(std::span<const std::uint8_t> bytes, const std::string& sourceName,
                                     std::string_view typeName, int maxVersion);
    static Result<Stored> ReadData(const std::string& path, std::string_view typeName, int maxVersion);
    static Status WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // The structural check described above; the error text gives the byte offset.
    static Status ValidateCbor(std::span<const std::uint8_t> bytes);

private:
    // One error line per field that NonFiniteAsDefault left at its default.
    static void LogNonFinite(const std::string& path, const std::vector<std::string>& fields);
    // The root map's "type" and "version" entries, and the key of its "data".
    static void WriteEnvelope(CborWriter& w, std::string_view typeName, int version);

    // A checked file whose envelope and record are exactly as ToBytes writes them; none otherwise.
    template <SavedRecord T>
    static std::optional<T> ReadDirect(std::span<const std::uint8_t> bytes) {
        try {
            CborReader r(bytes);
            if (r.Map() != 3) return std::nullopt;
            r.Key("type");
            if (r.Text() != T::kRecordType) return std::nullopt;
            r.Key("version");
            const std::int64_t version = r.Int();
            if (version < 1 || version > T::kRecordVersion) return std::nullopt;
            r.Key("data");
            T value{};
            record::ReadCborRecord(r, value, static_cast<int>(version));
            if (!r.AtEnd()) return std::nullopt;
            return value;
        } catch (const CborReader::Miss&) {
        } catch (const std::exception&) {
        }
        return std::nullopt;
    }
};

}  // namespace engine
