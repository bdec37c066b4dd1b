// The JSON form of records (record.h): record::Write gives a value's JSON, record::FromJson reads
// one back whole or gives an error naming the field, under the rules record.h describes. Include
// it where records are read from or written to JSON (json_util.h, the object serialiser's
// general reader); a saved struct's header includes record.h alone.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/date_time.h"
#include "platform/io/record.h"
#include "platform/io/result.h"

namespace engine::record {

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
    } else if constexpr (HeldValue<T>) {
        return EngineValueWrite(value);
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
        if (std::vector<std::string>* nonFinite = NonFiniteAsDefault::current(); nonFinite && !std::isfinite(v)) {
            nonFinite->push_back(path);
            return;
        }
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
    } else if constexpr (HeldValue<T>) {
        EngineValueRead(j, out, path);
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

template <class T>
void WriteField(OrderedJson& j, const char* name, const T& value) {
    j[name] = Write(value);
}

template <class T>
void ReadField(const OrderedJson& j, const char* name, T& out, const std::string& path) {
    const auto it = j.find(name);
    if (it == j.end()) detail::Fail(detail::Join(path, name), "missing");
    Read(*it, out, detail::Join(path, name));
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

}  // namespace engine::record
