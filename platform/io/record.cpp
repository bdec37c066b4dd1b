#include "platform/io/record.h"

#include <charconv>
#include <cmath>

namespace engine::record::detail {

double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // A whole number below 2^24 is its own shortest text (every shorter one is at least 1 away,
    // farther than the float's spacing there), so the double is the float itself.
    if (std::fabs(value) < 16777216.0f && std::trunc(value) == value) return static_cast<double>(value);
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    double nearest = 0;
    const auto back = std::from_chars(buf, r.ptr, nearest);
    if (back.ec != std::errc() || static_cast<float>(nearest) != value) return static_cast<double>(value);
    return nearest;
}

void Fail(const std::string& path, std::string_view what) {
    throw ReadError((path.empty() ? std::string("value") : "field '" + path + "'") + ": " + std::string(what));
}

int StoredVersion(const OrderedJson& j, const std::string& path, int newest) {
    if (!j.is_object()) return 1;  // the record reader reports the wrong kind
    const auto it = j.find(kVersionKey);
    if (it == j.end()) return 1;
    const std::string at = Join(path, kVersionKey);
    if (!it->is_number_integer()) Fail(at, "expected an integer, found " + KindName(*it));
    const auto v = it->get<std::int64_t>();
    if (v < 1) Fail(at, "bad format version " + std::to_string(v));
    if (v > newest)
        Fail(at, "format version " + std::to_string(v) + " is newer than this build reads (" +
                     std::to_string(newest) + ")");
    return static_cast<int>(v);
}

std::string KindName(const OrderedJson& j) {
    switch (j.type()) {
        case OrderedJson::value_t::null: return "null";
        case OrderedJson::value_t::boolean: return "a bool";
        case OrderedJson::value_t::number_integer:
        case OrderedJson::value_t::number_unsigned: return "an integer";
        case OrderedJson::value_t::number_float: return "a fractional number";
        case OrderedJson::value_t::string: return "a text";
        case OrderedJson::value_t::array: return "a list";
        case OrderedJson::value_t::object: return "a map";
        case OrderedJson::value_t::binary: return "binary data";
        case OrderedJson::value_t::discarded: return "nothing";
    }
    return "something else";
}

}  // namespace engine::record::detail
