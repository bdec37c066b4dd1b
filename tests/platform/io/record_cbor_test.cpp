// The direct CBOR form of records against the JSON tree it stands in for: the same bytes when
// writing, the same values when reading, and the general reader wherever the direct one misses.
#include "platform/io/record_cbor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "platform/io/object_serializer.h"

namespace engine {
namespace {

enum class Kind : std::uint8_t { None = 0, Big = 200 };

struct Part {
    static constexpr int kRecordVersion = 2;
    std::string name;
    float weight = 0;
    std::string note = "none";
    ENGINE_RECORD(Part, name, weight, (note, since(2)))
};

struct Sheet {
    static constexpr std::string_view kRecordType = "Sheet";
    static constexpr int kRecordVersion = 3;
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint16_t port = 0;
    int count = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    Kind kind = Kind::None;
    float single = 0;
    double precise = 0;
    std::string text;
    DateTime when;
    TimeSpan span;
    std::optional<int> maybe;
    std::vector<float> values;
    std::map<std::string, Part> byName;
    std::vector<Part> parts;
    OrderedJson extra;
    int legacy = 4;  // in versions 1 and 2 only
    ENGINE_RECORD(Sheet, flag, tiny, port, count, big, huge, kind, single, precise, text, when, span, maybe, values,
                  byName, parts, extra, (legacy, since(1).until(2)))
};

// The bytes the serialiser wrote before it had a direct form.
std::vector<std::uint8_t> ThroughJson(const Sheet& s) {
    return ObjectSerializer::Encode(Sheet::kRecordType, Sheet::kRecordVersion, record::WriteFields(s));
}

// Every head width and sign, floats a single holds and ones it does not, texts past 23 bytes.
std::vector<Sheet> Samples() {
    std::vector<Sheet> out;
    Sheet empty;
    out.push_back(empty);
    const std::int64_t ints[] = {23, 24, 255, 256, 65535, 65536, 4294967295LL, 4294967296LL, -1, -24, -25, -256, -257,
                                 std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    const float floats[] = {0.1f, -0.0f, 1.0f, 16777216.0f, 3.4028235e38f, 1e-45f, -2.5e-7f, 123456.789f,
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        Sheet s;
        s.flag = i % 2 == 0;
        s.tiny = static_cast<std::int8_t>(-static_cast<int>(i));
        s.port = static_cast<std::uint16_t>(ints[i]);
        s.count = static_cast<int>(ints[i] % 1000000);
        s.big = ints[i];
        s.huge = static_cast<std::uint64_t>(ints[i]);
        s.kind = i % 2 ? Kind::Big : Kind::None;
        s.single = floats[i % std::size(floats)];
        s.precise = i % 3 == 0 ? 1.0 / 3.0 : static_cast<double>(ints[i]);
        s.text = std::string(i * 3, 'x') + "\xc5\xbc";
        s.when = *DateTime::Create(1944, 6, 6, 5, 30, static_cast<int>(i), 0);
        s.span = TimeSpan::FromSeconds(-90.5 * static_cast<double>(i));
        if (i % 2) s.maybe = static_cast<int>(i);
        s.values.assign(floats, floats + i % std::size(floats));
        s.byName = {{"a", {"left", 1.5f, "n"}}, {std::string(30, 'k'), {"", -1e10f, ""}}};
        s.parts.assign(i, Part{"p", 0.3f, "q"});
        s.extra = i % 2 ? OrderedJson::object({{"z", 1}, {"a", {1.5, "t", nullptr}}}) : OrderedJson(nullptr);
        out.push_back(s);
    }
    return out;
}

// A sheet read directly from the data of a file ToBytes wrote.
Sheet ReadDirectly(const std::vector<std::uint8_t>& bytes) {
    CborReader r(bytes);
    r.Map();
    r.Key("type");
    r.Text();
    r.Key("version");
    const auto version = static_cast<int>(r.Int());
    r.Key("data");
    Sheet s;
    record::ReadCborRecord(r, s, version);
    EXPECT_TRUE(r.AtEnd());
    return s;
}

TEST(RecordCbor, WritesTheBytesOfTheJsonTreeAndReadsBackTheValuesOfTheGeneralReader) {
    for (const Sheet& s : Samples()) {
        const std::vector<std::uint8_t> direct = ObjectSerializer::ToBytes(s);
        ASSERT_EQ(direct, ThroughJson(s)) << record::Write(s).dump();
        // A nested record carries its version, as record::Write gives it.
        CborWriter w;
        record::WriteCbor(w, s.parts);
        EXPECT_EQ(w.Take(), OrderedJson::to_cbor(record::Write(s.parts)));

        // NaN and the infinities are stored as half floats, which only the general reader takes.
        const bool finite = std::isfinite(s.single) && std::all_of(s.values.begin(), s.values.end(),
                                                                   [](float f) { return std::isfinite(f); });
        if (finite) {
            EXPECT_EQ(ObjectSerializer::ToBytes(ReadDirectly(direct)), direct);
        } else {
            EXPECT_THROW(ReadDirectly(direct), CborReader::Miss);
        }
        // Every value written reads back, the largest float and the infinities included.
        const auto read = ObjectSerializer::FromBytes<Sheet>(direct, "s");
        const auto general = ObjectSerializer::FromBytesViaJson<Sheet>(direct, "s");
        ASSERT_TRUE(read) << read.error();
        ASSERT_TRUE(general) << general.error();
        EXPECT_EQ(ObjectSerializer::ToBytes(*read), direct);
        EXPECT_EQ(ObjectSerializer::ToBytes(*general), direct);
    }
}

// A float is stored as the double nearest its shortest text (what parsing that text gives), for
// floats of every size and sign.
TEST(RecordCbor, FloatsAreStoredAsTheDoubleNearestTheirShortestText) {
    std::mt19937 bits(7);
    for (int i = 0; i < 200000; ++i) {
        const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (!std::isfinite(value)) continue;
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        double parsed = 0;
        std::from_chars(text, end, parsed);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(record::detail::FloatForJson(value)), std::bit_cast<std::uint64_t>(parsed))
            << std::string(text, end);
    }
}

// Files of an older version: the removed field read back, the added one at its default.
TEST(RecordCbor, ReadsOlderVersionsDirectly) {
    Sheet s = Samples()[3];
    OrderedJson v1 = record::WriteFields(s);
    v1["legacy"] = 9;
    for (OrderedJson& part : v1["parts"]) {
        part.erase(record::kVersionKey);
        part.erase("note");
    }
    const std::vector<std::uint8_t> bytes = ObjectSerializer::Encode("Sheet", 1, v1);
    const Sheet direct = ReadDirectly(bytes);
    EXPECT_EQ(direct.legacy, 9);
    ASSERT_FALSE(direct.parts.empty());
    EXPECT_EQ(direct.parts[0].note, "none");
    EXPECT_EQ(direct.parts[0].name, "p");
}

// Anything the writer would not have put so is left to the general reader, which accepts it or
// names the field.
TEST(RecordCbor, WhatTheDirectReaderMissesIsReadTheGeneralWay) {
    struct Case {
        const char* what;
        std::function<void(OrderedJson&)> change;
        bool readable;
    };
    const Case cases[] = {
        {"fields in another order",
         [](OrderedJson& j) {
             const OrderedJson flag = j["flag"];
             j.erase("flag");
             j["flag"] = flag;
         },
         true},
        {"an extra field", [](OrderedJson& j) { j["later"] = 1; }, true},
        {"a nested version 1 stated", [](OrderedJson& j) { j["parts"][0][record::kVersionKey] = 1; }, true},
        {"a missing field", [](OrderedJson& j) { j.erase("count"); }, false},
        {"an integer too large", [](OrderedJson& j) { j["tiny"] = 128; }, false},
        {"a negative unsigned", [](OrderedJson& j) { j["port"] = -1; }, false},
        {"a float out of range", [](OrderedJson& j) { j["single"] = 1e300; }, false},
        {"a text for a number", [](OrderedJson& j) { j["count"] = "1"; }, false},
        {"a date of another shape", [](OrderedJson& j) { j["when"]["more"] = 1; }, true},
        {"a float not a number", [](OrderedJson& j) { j["single"] = std::nan(""); }, true},
        {"a newer nested record", [](OrderedJson& j) { j["parts"][0][record::kVersionKey] = 3; }, false},
    };
    for (const Case& c : cases) {
        OrderedJson j = record::WriteFields(Samples()[2]);
        c.change(j);
        const std::vector<std::uint8_t> bytes = ObjectSerializer::Encode("Sheet", 3, j);
        EXPECT_THROW(ReadDirectly(bytes), CborReader::Miss) << c.what;
        const auto read = ObjectSerializer::FromBytes<Sheet>(bytes, "f.dat");
        const auto general = ObjectSerializer::FromBytesViaJson<Sheet>(bytes, "f.dat");
        ASSERT_EQ(read.ok(), c.readable) << c.what << ": " << read.error();
        ASSERT_EQ(general.ok(), c.readable) << c.what;
        if (read) {
            EXPECT_EQ(ObjectSerializer::ToBytes(*read), ObjectSerializer::ToBytes(*general)) << c.what;
        } else {
            EXPECT_EQ(read.error(), general.error()) << c.what;
        }
    }
}

}  // namespace
}  // namespace engine
