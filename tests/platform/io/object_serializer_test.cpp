/*
 * Checks the binary record files of ObjectSerializer: a record becomes a tree of fields, Encode
 * wraps that tree with a type name and a version, and Read or FromBytes checks the wrapping before
 * it fills a record. The first group of tests covers values, damaged bytes and wrong fields,
 * mostly by changing the bytes or tree made from Sample(). The RecordVersions group reads one type
 * name, "Save", through three struct versions to fix which fields a file of a given version must
 * hold. Failures are expected as false results with an error text, not as exceptions.
 */
#include "platform/io/object_serializer.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "platform/core/debug.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using testing_support::TempDir;

// The gap between 0 and 7 means a stored position in the list of names could not pass for the
// stored value.
enum class Mood { Calm = 0, Angry = 7 };

struct Inner {
    std::string label;
    float weight = 0;
    ENGINE_RECORD(Inner, label, weight)
};

// Holds one field of each kind the tests cover, including a filled and an empty optional. The type
// name and version are what a file of this record is checked against when it is read.
struct Everything {
    static constexpr std::string_view kRecordType = "Everything";
    static constexpr int kRecordVersion = 2;

    std::string text;
    bool flag = false;
    std::int32_t small = 0;
    std::int64_t big = 0;
    float single = 0;
    double precise = 0;
    DateTime when;
    TimeSpan span;
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    std::map<std::string, Inner> byName;
    std::vector<Inner> inners;
    std::optional<Inner> maybe;
    std::optional<int> none;
    ENGINE_RECORD(Everything, text, flag, small, big, single, precise, when, span, mood, numbers, byName, inners,
                  maybe, none)
};

// Shares the field `text` with Everything but has its own type name, so a file of it is well
// formed yet foreign to a reader of Everything.
struct Other {
    static constexpr std::string_view kRecordType = "Other";
    static constexpr int kRecordVersion = 1;
    std::string text;
    ENGINE_RECORD(Other, text)
};

struct EverythingV1 {  // the same type name, an older reader
    static constexpr std::string_view kRecordType = "Everything";
    static constexpr int kRecordVersion = 1;
    std::string text;
    ENGINE_RECORD(EverythingV1, text)
};

// Builds the same values on each call, so a test can write one copy and compare the result with
// another. The values sit at edges: quotes and non-ASCII text, the smallest 32-bit integer, a
// negative time span, an empty map key and a very small float.
Everything Sample() {
    Everything e;
    e.text = "Zoë \"quoted\" 张伟";
    e.flag = true;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so a plain
    // -2147483648 would be a negated literal of a wider type.
    e.small = -2147483647 - 1;
    // This is 2^53 + 1; a detour through a double would turn it into 9007199254740992.
    e.big = 9007199254740993LL;  // not representable as a double
    e.single = 0.1f;
    e.precise = 1.0 / 3.0;
    e.when = *DateTime::Create(1944, 6, 6, 5, 30, 15, 250);
    e.span = TimeSpan::FromSeconds(-90.5);
    e.mood = Mood::Angry;
    e.numbers = {1, -2, 300000};
    e.byName = {{"alpha", {"a", 1.5f}}, {"", {"empty key", -0.0f}}};
    e.inners = {{"x", 2.25f}, {"y", 1e-30f}};
    e.maybe = Inner{"m", 3};
    return e;
}

// Compares floats exactly, since a round trip must not lose a bit of precision. `b` must come from
// Sample(), because the two optionals are checked against its fixed values. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void ExpectSame(const Everything& a, const Everything& b) {
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.small, b.small);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.single, b.single);
    EXPECT_EQ(a.precise, b.precise);
    EXPECT_EQ(a.when, b.when);
    EXPECT_EQ(a.span, b.span);
    EXPECT_EQ(a.mood, b.mood);
    EXPECT_EQ(a.numbers, b.numbers);
    // Equal sizes, together with finding each key of `a` in `b`, prove that both maps have the
    // same keys.
    ASSERT_EQ(a.byName.size(), b.byName.size());
    for (const auto& [k, v] : a.byName) {
        EXPECT_EQ(b.byName.at(k).label, v.label);
        EXPECT_EQ(b.byName.at(k).weight, v.weight);
    }
    // The loop below indexes `b` by the size of `a`, so the sizes must be known to match first.
    ASSERT_EQ(a.inners.size(), b.inners.size());
    for (std::size_t i = 0; i < a.inners.size(); ++i) EXPECT_EQ(a.inners[i].weight, b.inners[i].weight);
    ASSERT_TRUE(b.maybe);
    EXPECT_EQ(b.maybe->label, "m");
    EXPECT_FALSE(b.none);
}

// A saved record with NaN and infinities where numbers belong: each such field reads as its
// default (not the value written), and one error per field names the file and the field.
struct Gauge {
    // A default other than zero lets a test tell a field set to its default from one filled with
    // zero.
    float level = 0.75f;
    std::vector<float> marks;
    ENGINE_RECORD(Gauge, level, marks)
};

// Places Gauge in a list, a map and an optional, so that error paths of each form can be checked.
// The defaults differ from zero and from what the test writes.
struct Panel {
    static constexpr std::string_view kRecordType = "Panel";
    static constexpr int kRecordVersion = 1;
    float volume = 0.5f;
    double seconds = 12.0;
    std::vector<Gauge> gauges;
    std::map<std::string, Gauge> byName;
    std::optional<Gauge> spare;
    int count = 3;
    ENGINE_RECORD(Panel, volume, seconds, gauges, byName, spare, count)
};

TEST(ObjectSerializer, NonFiniteNumbersInAFileTakeTheirFieldsDefaultsWithAnError) {
    TempDir dir;
    const std::string path = dir.str() + "/panel.dat";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Panel p;
    p.volume = nan;
    p.seconds = -std::numeric_limits<double>::infinity();
    p.gauges = {Gauge{0.25f, {1.0f, inf}}, Gauge{nan, {}}};
    p.byName = {{"left", Gauge{inf, {}}}};
    p.spare = Gauge{nan, {}};
    p.count = 9;
    // Writing NaN and infinities succeeds; it is the reading side that replaces them.
    ASSERT_TRUE(ObjectSerializer::Write(path, p));
    // The capture starts after the write and before the read, so the count at the end covers the
    // errors of the read.
    LogCapture log;
    const Result<Panel> read = ObjectSerializer::Read<Panel>(path);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->volume, 0.5f);
    EXPECT_EQ(read->seconds, 12.0);
    ASSERT_EQ(read->gauges.size(), 2u);
    EXPECT_EQ(read->gauges[0].level, 0.25f);
    // A list element has no declared default of its own, so the infinity becomes 0 and the list
    // keeps its length.
    EXPECT_EQ(read->gauges[0].marks, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(read->gauges[1].level, 0.75f);
    EXPECT_EQ(read->byName.at("left").level, 0.75f);
    EXPECT_EQ(read->spare->level, 0.75f);
    // 9 is the written value and not the default 3, which shows that the fields after a replaced
    // one are still read.
    EXPECT_EQ(read->count, 9);
    for (const char* field :
         {"volume", "seconds", "gauges[0].marks[1]", "gauges[1].level", "byName[\"left\"].level", "spare.level"})
        EXPECT_TRUE(log.Has(LogLevel::Error, {path, field})) << field;
    // Six values are not finite: volume, seconds, one mark, and the level of one listed, one
    // mapped and one optional gauge. An exact count also rules out a second error for the same
    // field.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

TEST(ObjectSerializer, EveryValueKindRoundTripsThroughAFile) {
    TempDir dir;
    const std::string path = dir.str() + "/everything.dat";
    ASSERT_TRUE(ObjectSerializer::Write(path, Sample()));
    const Result<Everything> back = ObjectSerializer::Read<Everything>(path);
    ASSERT_TRUE(back) << back.error();
    ExpectSame(Sample(), *back);
}

TEST(ObjectSerializer, TextThatIsNotUtf8IsNotWrittenAndTheOldFileStays) {
    TempDir dir;
    const std::string path = dir.str() + "/other.dat";
    ASSERT_TRUE(ObjectSerializer::Write(path, Other{"first"}));
    // The byte F6 cannot occur in UTF-8. The letter r after it is no hex digit, so the escape ends
    // where it should.
    const Status written = ObjectSerializer::Write(path, Other{"/home/j\xF6rg/p.profile"});
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("not written"), std::string::npos) << written.error();
    // Reading "first" back shows that the refused write neither replaced nor emptied the earlier
    // file.
    const Result<Other> back = ObjectSerializer::Read<Other>(path);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->text, "first");
}

TEST(ObjectSerializer, FieldsAreStoredInDeclarationOrder) {
    // WriteFields gives the bare fields, without the version key that record::Write puts at the
    // root of a record past version 1, so that key is absent from the list below.
    const OrderedJson j = record::WriteFields(Sample());
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"text", "flag", "small", "big", "single", "precise", "when", "span",
                                              "mood", "numbers", "byName", "inners", "maybe", "none"}));
    // Widened to a double, 0.1f would print as 0.10000000149011612.
    EXPECT_EQ(j["single"].dump(), "0.1");  // the float's own short text
}

TEST(ObjectSerializer, TruncatedAtEveryOffsetIsAnErrorNamingTheSource) {
    const std::vector<std::uint8_t> bytes = ObjectSerializer::ToBytes(Sample());
    // Runs from the empty input up to one byte short of the whole, so each proper prefix is tried.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const auto r = ObjectSerializer::FromBytes<Everything>(std::span(bytes.data(), n), "slot7.dat");
        ASSERT_FALSE(r) << "accepted a file cut to " << n << " bytes";
        EXPECT_NE(r.error().find("slot7.dat"), std::string::npos) << r.error();
    }
    // The uncut bytes are accepted, so the refusals above come from the cut alone.
    EXPECT_TRUE(ObjectSerializer::FromBytes<Everything>(bytes, "whole"));
}

TEST(ObjectSerializer, RandomGarbageAndFlippedBytesNeverCrash) {
    // The fixed seed makes each run use the same bytes, so a failure can be repeated.
    std::mt19937 rng(1234);
    const std::vector<std::uint8_t> good = ObjectSerializer::ToBytes(Sample());
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes;
        // Even rounds use 0 to 199 random bytes. Odd rounds overwrite up to three bytes of a good
        // file, which gets past the outer checks more often.
        if (round % 2 == 0) {
            bytes.resize(rng() % 200);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        } else {
            bytes = good;
            for (int k = 0; k < 3; ++k) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        }
        const auto r = ObjectSerializer::FromBytes<Everything>(bytes, "garbage");
        if (r) ++accepted;  // a flip inside a number can still be a valid record
        else EXPECT_FALSE(r.error().empty());
    }
    // 1500 of the 3000 rounds start from a good file, so this fails if as many inputs are accepted
    // as there are altered files.
    EXPECT_LT(accepted, 1500);
}

TEST(ObjectSerializer, HostileStructuresAreRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> deep(100000, 0x81);  // a list in a list in a list ...
    // Gives the innermost list its item, so the input is complete and is refused for its depth,
    // not for a missing end.
    deep.push_back(0xF6);
    const Case cases[] = {
        {"huge list", {0x9B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
        {"huge map", {0xBB, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x61, 0x61}},
        {"huge text", {0x7B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"deep nesting", deep},
        {"indefinite list", {0x9F, 0x01, 0xFF}},
        {"tag", {0xC1, 0x01}},
        {"bad utf-8 text", {0x62, 0xC3, 0x28}},
        {"trailing bytes", {0xF6, 0xF6}},
        {"non-text key", {0xA1, 0x01, 0x02}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        // The structure check must refuse these by itself, and FromBytes must then refuse them
        // too.
        EXPECT_FALSE(ObjectSerializer::ValidateCbor(c.bytes)) << c.what;
        EXPECT_FALSE(ObjectSerializer::FromBytes<Everything>(c.bytes, "x")) << c.what;
    }
    // A real file passes, so the check does not simply refuse all input.
    EXPECT_TRUE(ObjectSerializer::ValidateCbor(ObjectSerializer::ToBytes(Sample())));
}

TEST(ObjectSerializer, ForeignTypeAndFutureVersionAreRejected) {
    TempDir dir;
    ASSERT_TRUE(ObjectSerializer::Write(dir.str() + "/other.dat", Other{"hello"}));
    const auto foreign = ObjectSerializer::Read<Everything>(dir.str() + "/other.dat");
    ASSERT_FALSE(foreign);
    // The error must name the type found in the file, so a mixed-up file can be recognised.
    EXPECT_NE(foreign.error().find("Other"), std::string::npos) << foreign.error();
    EXPECT_NE(foreign.error().find("other.dat"), std::string::npos);

    ASSERT_TRUE(ObjectSerializer::Write(dir.str() + "/v2.dat", Sample()));
    // Both structs use the type name "Everything", so only the version, 2 against 1, can cause the
    // refusal.
    const auto future = ObjectSerializer::Read<EverythingV1>(dir.str() + "/v2.dat");
    ASSERT_FALSE(future);
    EXPECT_NE(future.error().find("version 2"), std::string::npos) << future.error();

    // An older file is read by a newer reader of the same type.
    const auto bytes = ObjectSerializer::Encode("Everything", 1, record::Write(Sample()));
    EXPECT_TRUE(ObjectSerializer::FromBytes<Everything>(bytes, "old"));
    // Versions start at 1, so 0 is refused even though the fields are complete.
    EXPECT_FALSE(ObjectSerializer::FromBytes<Everything>(
        ObjectSerializer::Encode("Everything", 0, record::Write(Sample())), "zero"));

    EXPECT_FALSE(ObjectSerializer::Read<Everything>(dir.str() + "/missing.dat"));
}

TEST(ObjectSerializer, WrongFieldsNameTheFieldAndFillNothing) {
    struct Case {
        const char* field;
        OrderedJson value;
        const char* path;
    };
    // `path` is where the error must point, which can be deeper than the replaced field: a list
    // item without its weight gives inners[0].weight. 4294967296 is 2^32, too large for 32 bits,
    // and 1e300 is far above the largest float, about 3.4e38.
    const Case cases[] = {
        {"text", 5, "text"},
        {"small", 4294967296LL, "small"},
        {"small", 1.5, "small"},
        {"single", 1e300, "single"},
        {"when", OrderedJson::object({{"$dateTime", -1}}), "when"},
        {"inners", OrderedJson::array({OrderedJson::object({{"label", "x"}})}), "inners[0].weight"},
        {"byName", OrderedJson::object({{"k", 3}}), "byName[\"k\"]"},
        {"numbers", "not a list", "numbers"},
    };
    for (const auto& c : cases) {
        // A fresh tree for each case keeps the replaced field the only wrong one.
        OrderedJson j = record::Write(Sample());
        j[c.field] = c.value;
        const auto r = ObjectSerializer::FromBytes<Everything>(ObjectSerializer::Encode("Everything", 2, j), "f.dat");
        ASSERT_FALSE(r) << c.field;
        EXPECT_NE(r.error().find(c.path), std::string::npos) << r.error();
    }
    OrderedJson missing = record::Write(Sample());
    missing.erase("mood");
    const auto r = record::FromJson<Everything>(missing, "m");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("mood"), std::string::npos);
}

// One record type across three format versions: version 2 added `runningScore` and a nested
// record's `note`, version 3 took `bonus` out.
struct Leg {
    // There is no type name because a Leg is stored only inside another record. Its version counts
    // separately from that of the record around it.
    static constexpr int kRecordVersion = 1;
    std::string name;
    ENGINE_RECORD(Leg, name)
};
// The three Save structs share one type name, so each can be offered the others' files and the
// version decides what happens.
struct SaveV1 {
    static constexpr std::string_view kRecordType = "Save";
    static constexpr int kRecordVersion = 1;
    int score = 0;
    int bonus = 0;
    std::vector<Leg> legs;
    ENGINE_RECORD(SaveV1, score, bonus, legs)
};
struct LegV2 {
    static constexpr int kRecordVersion = 2;
    std::string name;
    std::string note = "none";
    // since(2) refers to the version of this nested record, not to the version of the save that
    // holds it.
    ENGINE_RECORD(LegV2, name, (note, since(2)))
};
struct SaveV2 {
    static constexpr std::string_view kRecordType = "Save";
    static constexpr int kRecordVersion = 2;
    int score = 0;
    int bonus = 0;
    // The default -1 differs from a stored 0, so a test can see whether the field was filled from
    // the file.
    int runningScore = -1;
    std::vector<LegV2> legs;
    ENGINE_RECORD(SaveV2, score, bonus, (runningScore, since(2)), legs)
};
struct SaveV3 {
    static constexpr std::string_view kRecordType = "Save";
    static constexpr int kRecordVersion = 3;
    int score = 0;
    int bonus = 7;  // kept only to convert older files
    int runningScore = -1;
    std::vector<LegV2> legs;
    // Both ends of the range count: bonus is read from files of versions 1 and 2, and is neither
    // written nor read in version 3.
    ENGINE_RECORD(SaveV3, score, (bonus, since(1).until(2)), (runningScore, since(2)), legs)
};

TEST(RecordVersions, AnOlderFileReadsWithTheNewFieldsAtTheirDefaults) {
    TempDir dir;
    const std::string path = dir.str() + "/save.dat";
    ASSERT_TRUE(ObjectSerializer::Write(path, SaveV1{40, 5, {{"north"}}}));
    // Version 1 stores no version inside its records: the form of existing files is unchanged.
    EXPECT_EQ(record::Write(SaveV1{40, 5, {{"north"}}}).dump(), R"({"score":40,"bonus":5,"legs":[{"name":"north"}]})");

    const Result<SaveV2> v2 = ObjectSerializer::Read<SaveV2>(path);
    ASSERT_TRUE(v2) << v2.error();
    EXPECT_EQ(v2->score, 40);
    EXPECT_EQ(v2->bonus, 5);
    EXPECT_EQ(v2->runningScore, -1);
    ASSERT_EQ(v2->legs.size(), 1u);
    EXPECT_EQ(v2->legs[0].name, "north");
    // The stored leg names no version and so counts as version 1, which had no note; the default
    // stands in.
    EXPECT_EQ(v2->legs[0].note, "none");

    // A removed field is still read from the versions that had it.
    const Result<SaveV3> v3 = ObjectSerializer::Read<SaveV3>(path);
    ASSERT_TRUE(v3) << v3.error();
    // 5 comes from the file; the default would have been 7.
    EXPECT_EQ(v3->bonus, 5);
    EXPECT_EQ(v3->runningScore, -1);
}

TEST(RecordVersions, FieldsOfTheFileVersionAreStillRequired) {
    OrderedJson v1 = record::WriteFields(SaveV1{40, 5, {}});
    // Version 1 had bonus, so a version 1 file must hold it even when the reader is SaveV3, whose
    // current form has dropped it.
    v1.erase("bonus");
    const auto r = ObjectSerializer::FromBytes<SaveV3>(ObjectSerializer::Encode("Save", 1, v1), "old.dat");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("bonus"), std::string::npos) << r.error();

    // A version-2 file must hold the field version 2 added.
    OrderedJson v2 = record::WriteFields(SaveV2{});
    v2.erase("runningScore");
    EXPECT_FALSE(ObjectSerializer::FromBytes<SaveV2>(ObjectSerializer::Encode("Save", 2, v2), "v2.dat"));
}

TEST(RecordVersions, ARemovedFieldIsNeitherWrittenNorRead) {
    SaveV3 now;
    now.score = 3;
    // Differs from the default 7 and from the 55 put into the tree below, so the value read back
    // shows where it came from.
    now.bonus = 99;
    now.runningScore = 12;
    now.legs = {{"east", "ford"}};
    const OrderedJson fields = record::WriteFields(now);
    EXPECT_FALSE(fields.contains("bonus"));
    EXPECT_EQ(fields["legs"][0][record::kVersionKey], 2);  // a nested record past version 1 names its version

    OrderedJson withStale = fields;
    withStale["bonus"] = 55;  // a field a version-3 file never has is ignored
    const auto back = ObjectSerializer::FromBytes<SaveV3>(ObjectSerializer::Encode("Save", 3, withStale), "v3.dat");
    ASSERT_TRUE(back) << back.error();
    // Neither 99 nor 55 arrives: the field is outside version 3, so it keeps the struct's default.
    EXPECT_EQ(back->bonus, 7);
    EXPECT_EQ(back->runningScore, 12);
    EXPECT_EQ(back->legs[0].note, "ford");

    // The same value through JSON: the root carries its version there.
    const OrderedJson json = record::Write(now);
    // The version key comes first, ahead of the fields.
    EXPECT_EQ(json.begin().key(), record::kVersionKey);
    const auto fromJson = record::FromJson<SaveV3>(json, "save.json");
    ASSERT_TRUE(fromJson) << fromJson.error();
    EXPECT_EQ(fromJson->runningScore, 12);
}

TEST(RecordVersions, ANewerFileOrRecordIsRefused) {
    TempDir dir;
    const std::string path = dir.str() + "/save.dat";
    ASSERT_TRUE(ObjectSerializer::Write(path, SaveV3{}));
    const auto file = ObjectSerializer::Read<SaveV2>(path);
    ASSERT_FALSE(file);
    EXPECT_NE(file.error().find("version 3 is newer than this build reads (2)"), std::string::npos) << file.error();

    // A nested record newer than its type, inside a file of a version this build reads.
    OrderedJson fields = record::WriteFields(SaveV2{0, 0, 0, {{"a", "b"}}});
    // The file claims version 1, which SaveV1 accepts, but its leg was written by LegV2 and states
    // version 2, while Leg knows only version 1.
    const auto nested = ObjectSerializer::FromBytes<SaveV1>(ObjectSerializer::Encode("Save", 1, fields), "n.dat");
    ASSERT_FALSE(nested);
    EXPECT_NE(nested.error().find("legs[0].$version"), std::string::npos) << nested.error();
    EXPECT_NE(nested.error().find("newer"), std::string::npos) << nested.error();

    // A nested version must be a positive integer. 0 is too low, and "2" is refused as text
    // although the number 2 would fit LegV2.
    for (const OrderedJson& bad : {OrderedJson(0), OrderedJson("2")}) {
        fields["legs"][0][record::kVersionKey] = bad;
        EXPECT_FALSE(ObjectSerializer::FromBytes<SaveV2>(ObjectSerializer::Encode("Save", 2, fields), "b.dat"))
            << bad.dump();
    }
}

}  // namespace
}  // namespace engine
