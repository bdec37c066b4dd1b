#include "platform/io/record_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine::record::detail {

double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // A whole number below 2^24 is its own shortest text (every shorter one is at least 1 away,
    // farther than the float's spacing there), so the double is the float itself.
    if (std::fabs(value) < 16777216.0f && std::trunc(value) == value) return static_cast<double>(value);
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    // The text's digits as a whole number m and its power of ten k: the text is m x 10^k.
    std::uint64_t m = 0;
    int digits = 0;
    int fraction = 0;
    int k = 0;
    bool negative = false;
    bool inFraction = false;
    const char* p = buf;
    if (p < r.ptr && *p == '-') negative = true, ++p;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        m = m * 10 + static_cast<std::uint64_t>(*p - '0');
        if (m != 0) ++digits;
        if (inFraction) ++fraction;
    }
    if (p < r.ptr) {
        ++p;
        const bool down = p < r.ptr && *p == '-';
        if (p < r.ptr && (*p == '-' || *p == '+')) ++p;
        int e = 0;
        for (; p < r.ptr; ++p) e = e * 10 + (*p - '0');
        k = down ? -e : e;
    }
    k -= fraction;
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double nearest = 0;
    if (digits <= 15 && k >= -22 && k <= 22) {
        // m and 10^|k| are exact doubles, so one correctly rounded step gives the nearest double
        // to the text, as parsing it would (checked against from_chars for every float).
        const double exact = static_cast<double>(m);
        nearest = k >= 0 ? exact * kPow10[k] : exact / kPow10[-k];
        if (negative) nearest = -nearest;
    } else if (std::from_chars(buf, r.ptr, nearest).ec != std::errc()) {
        return static_cast<double>(value);
    }
    if (static_cast<float>(nearest) != value) return static_cast<double>(value);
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
