// The direct CBOR form of records: the same bytes as record::Write followed by nlohmann's to_cbor,
// and the same values as from_cbor followed by record::Read, without the JSON tree in between.
// The object serialiser uses it for every saved record (object_serializer.h); a large save is
// written and read several times faster this way.
//
// Records declared with ENGINE_RECORD are covered through the field visitor the macro gives
// them. A record with hand-written JSON functions can add its own direct form with two friends,
//
//   friend void EngineRecordWriteCbor(engine::CborWriter& w, const T& value, bool withVersion);
//   friend void EngineRecordReadCbor(engine::CborReader& r, T& value, std::optional<int> version);
//
// which begin with WriteCborHead<T> / ReadCborHead<T> and then write and read its entries in
// its JSON order; any other record goes through its JSON form for that part only.
//
// Reading directly is a fast path, never a second set of rules: whatever it does not expect
// exactly as the writer puts it (fields in another order, extra fields, a number out of range,
// the wrong kind of item) throws CborReader::Miss, and the caller reads the bytes the general way,
// which accepts what it accepts and names the place of any error.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/io/cbor.h"
#include "platform/io/record_json.h"

namespace engine::record {

namespace detail {
struct FieldProbe {
    template <class F>
    void operator()(const char*, F&&, FieldVersions) const {}
};
}  // namespace detail

template <class T>
concept VisitedRecord = requires(const T& c, T& m) {
    EngineRecordVisit(c, detail::FieldProbe{});
    EngineRecordVisit(m, detail::FieldProbe{});
};

template <class T>
concept DirectCborRecord = requires(CborWriter& w, CborReader& r, const T& c, T& m, std::optional<int> version) {
    EngineRecordWriteCbor(w, c, true);
    EngineRecordReadCbor(r, m, version);
};

// The map head of a record with `fields` entries, preceded by its version entry when asked and
// the type is past version 1 (as record::Write stores a nested record).
template <class T>
void WriteCborHead(CborWriter& w, std::size_t fields, bool withVersion) {
    if (withVersion && RecordVersion<T>() > 1) {
        w.Map(fields + 1);
        w.Text(kVersionKey);
        w.Int(RecordVersion<T>());
    } else {
        w.Map(fields);
    }
}

// A record's map head: the entries left after its version entry, and the version -- the one
// given (the file's envelope holds the root's), else its "$version" entry, else 1.
struct CborHead {
    std::size_t fields = 0;
    int version = 1;
};
template <class T>
CborHead ReadCborHead(CborReader& r, std::optional<int> version) {
    const std::size_t n = r.Map();
    if (version) return {n, *version};
    if (n > 0 && r.TryKey(kVersionKey)) {
        const std::int64_t v = r.Int();
        if (v < 1 || v > RecordVersion<T>()) throw CborReader::Miss{};
        return {n - 1, static_cast<int>(v)};
    }
    return {n, 1};
}

template <class T>
void WriteCbor(CborWriter& w, const T& value);
template <class T>
void ReadCbor(CborReader& r, T& out);

// A record's fields; its version entry too unless it is the root of a file.
template <class T>
void WriteCborRecord(CborWriter& w, const T& value, bool withVersion) {
    if constexpr (DirectCborRecord<T>) {
        EngineRecordWriteCbor(w, value, withVersion);
    } else if constexpr (VisitedRecord<T>) {
        std::size_t fields = 0;
        EngineRecordVisit(value, [&](const char*, const auto&, FieldVersions v) { fields += v.last ? 0 : 1; });
        WriteCborHead<T>(w, fields, withVersion);
        EngineRecordVisit(value, [&](const char* name, const auto& field, FieldVersions v) {
            if (v.last) return;
            w.Text(name);
            WriteCbor(w, field);
        });
    } else {
        const std::vector<std::uint8_t> bytes =
            OrderedJson::to_cbor(withVersion ? Write(value) : WriteFields(value));
        w.Raw(bytes);
    }
}

// Into a fresh value, moved into `out` once whole. `version` is the root's, from the envelope.
template <class T>
void ReadCborRecord(CborReader& r, T& out, std::optional<int> version) {
    T fresh{};
    if constexpr (DirectCborRecord<T>) {
        EngineRecordReadCbor(r, fresh, version);
    } else if constexpr (VisitedRecord<T>) {
        const CborHead head = ReadCborHead<T>(r, version);
        std::size_t fields = 0;
        EngineRecordVisit(fresh, [&](const char*, auto&, FieldVersions v) { fields += StoredIn(v, head.version) ? 1 : 0; });
        if (fields != head.fields) throw CborReader::Miss{};
        EngineRecordVisit(fresh, [&](const char* name, auto& field, FieldVersions v) {
            if (!StoredIn(v, head.version)) return;
            r.Key(name);
            ReadCbor(r, field);
        });
    } else {
        const auto bytes = r.Skip();
        const OrderedJson j = OrderedJson::from_cbor(bytes.begin(), bytes.end());
        try {
            if (version) ReadRecord(j, fresh, "", *version);
            else Read(j, fresh, "");
        } catch (const ReadError&) {
            throw CborReader::Miss{};
        }
    }
    out = std::move(fresh);
}

// The value as record::Write stores it.
template <class T>
void WriteCbor(CborWriter& w, const T& value) {
    if constexpr (std::is_same_v<T, OrderedJson>) {
        w.Raw(OrderedJson::to_cbor(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        w.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_unsigned_v<T>) w.Unsigned(static_cast<std::uint64_t>(value));
        else w.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        w.Number(detail::FloatForJson(value));
    } else if constexpr (std::is_same_v<T, double>) {
        w.Number(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.Text(value);
    } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) {
        w.Map(1);
        w.Text(std::is_same_v<T, DateTime> ? "$dateTime" : "$timeSpan");
        w.Int(value.Ticks());
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value) WriteCbor(w, *value);
        else w.Null();
    } else if constexpr (detail::IsVector<T>::value) {
        w.Array(value.size());
        for (const auto& element : value) WriteCbor(w, static_cast<const typename T::value_type&>(element));
    } else if constexpr (detail::IsStringMap<T>::value) {
        w.Map(value.size());
        for (const auto& [key, element] : value) {
            w.Text(key);
            WriteCbor(w, element);
        }
    } else if constexpr (HeldValue<T>) {
        EngineValueWriteCbor(w, value);
    } else if constexpr (Record<T>) {
        WriteCborRecord(w, value, true);
    } else {
        static_assert(detail::kUnsupported<T>, "type has no record mapping: declare ENGINE_RECORD");
    }
}

// The value as record::Read reads it; CborReader::Miss where that would fail or differ.
template <class T>
void ReadCbor(CborReader& r, T& out) {
    if constexpr (std::is_same_v<T, OrderedJson>) {
        const auto bytes = r.Skip();
        out = OrderedJson::from_cbor(bytes.begin(), bytes.end());
    } else if constexpr (std::is_same_v<T, bool>) {
        out = r.Bool();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using I = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
        using Int = typename I::type;
        if (r.PeekMajor() == 0) {
            const std::uint64_t v = r.Unsigned();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) throw CborReader::Miss{};
            out = static_cast<T>(static_cast<Int>(v));
        } else {
            const std::int64_t v = r.Int();  // a negative one: unsigned types refuse it
            if constexpr (std::is_unsigned_v<Int>) {
                throw CborReader::Miss{};
            } else {
                if (v < std::numeric_limits<Int>::min()) throw CborReader::Miss{};
                out = static_cast<T>(static_cast<Int>(v));
            }
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        const double v = r.Number();
        // A game read that does not take it: the general reader leaves the field at its default.
        if (NonFiniteAsDefault::current() && !std::isfinite(v)) throw CborReader::Miss{};
        if constexpr (std::is_same_v<T, float>) {
            if (!detail::FitsFloat(v)) throw CborReader::Miss{};
        }
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = std::string(r.Text());
    } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) {
        if (r.Map() != 1) throw CborReader::Miss{};
        r.Key(std::is_same_v<T, DateTime> ? "$dateTime" : "$timeSpan");
        const std::int64_t ticks = r.Int();
        if constexpr (std::is_same_v<T, DateTime>) {
            const auto date = DateTime::TryFromTicks(ticks);
            if (!date) throw CborReader::Miss{};
            out = *date;
        } else {
            out = TimeSpan(ticks);
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (r.PeekNull()) {
            r.Null();
            out.reset();
        } else {
            typename T::value_type v{};
            ReadCbor(r, v);
            out = std::move(v);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        const std::size_t n = r.Array();
        T result;
        result.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            typename T::value_type v{};
            ReadCbor(r, v);
            result.push_back(std::move(v));
        }
        out = std::move(result);
    } else if constexpr (detail::IsStringMap<T>::value) {
        const std::size_t n = r.Map();
        T result;
        for (std::size_t i = 0; i < n; ++i) {
            std::string key(r.Text());
            typename T::mapped_type v{};
            ReadCbor(r, v);
            // A repeated key: left to the general reader.
            if (!result.emplace(std::move(key), std::move(v)).second) throw CborReader::Miss{};
        }
        out = std::move(result);
    } else if constexpr (HeldValue<T>) {
        EngineValueReadCbor(r, out);
    } else if constexpr (Record<T>) {
        ReadCborRecord(r, out, std::nullopt);
    } else {
        static_assert(detail::kUnsupported<T>, "type has no record mapping: declare ENGINE_RECORD");
    }
}

}  // namespace engine::record
