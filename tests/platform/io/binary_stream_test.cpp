/*
 * Pins the byte layout that BinaryWriter produces and checks that BinaryReader turns it back into
 * the same values. Strings carry a length prefix of seven bits per byte, and numbers are stored
 * low byte first. The reader returns optionals and remembers a failure, so the tests feed it
 * truncated and malformed input and expect empty results with an error that gives the byte
 * position.
 */
#include "platform/io/binary_stream.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BinaryStream, SevenBitLengthPrefixes) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // The lengths sit on both sides of each point where the prefix grows. 16384 is 0x4000: its two
    // low groups of seven bits are zero and give 0x80 0x80 with the continuation bit set, and the
    // remaining 1 ends the prefix.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        BinaryWriter w;
        w.Write(std::string(c.length, 'k'));
        const Bytes& bytes = w.bytes();
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix) << c.length;
        BinaryReader r(bytes);
        EXPECT_EQ(r.ReadString().value().size(), c.length);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(BinaryStream, NumbersAreLittleEndianAndByteExact) {
    BinaryWriter w;
    w.Write(std::int32_t{0x01020304});
    w.Write(std::int32_t{-2});
    w.Write(1.0f);
    w.Write(true);
    w.WriteByte(0xAB);
    w.Write(std::int64_t{-1});
    w.Write(2.0);
    w.Write("é");
    // 1.0f is 0x3F800000 and 2.0 is 0x4000000000000000, both reversed here. The string prefix
    // counts UTF-8 bytes, not characters, so "é" has length 2.
    const Bytes expected = {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x01, 0xAB,
                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x40,
                            0x02, 0xC3, 0xA9};
    EXPECT_EQ(w.bytes(), expected);

    BinaryReader r(expected);
    EXPECT_EQ(r.ReadInt32(), 0x01020304);
    EXPECT_EQ(r.ReadInt32(), -2);
    EXPECT_EQ(r.ReadSingle(), 1.0f);
    EXPECT_EQ(r.ReadBoolean(), true);
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_EQ(r.ReadInt64(), -1);
    EXPECT_EQ(r.ReadDouble(), 2.0);
    EXPECT_EQ(r.ReadString(), "é");
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.failed());
}

TEST(BinaryStream, TruncationAtEveryOffsetFailsCleanly) {
    BinaryWriter w;
    w.Write("header text");
    w.Write(std::int32_t{2});
    w.Write("key");
    w.Write(3.5f);
    w.Write(std::string(200, 'v'));
    const Bytes& whole = w.bytes();
    // Stops one short of the full size, so the last string is incomplete at each cut, whichever
    // earlier reads succeed.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        BinaryReader r(std::span(whole.data(), n));
        const auto header = r.ReadString();
        const auto count = r.ReadInt32();
        const auto key = r.ReadString();
        const auto value = r.ReadSingle();
        const auto text = r.ReadString();
        EXPECT_TRUE(r.failed()) << n;
        EXPECT_FALSE(text) << n;
        EXPECT_LE(r.position(), n);
        EXPECT_NE(r.error().find("at byte"), std::string::npos);
        (void)header, (void)count, (void)key, (void)value;
    }
}

TEST(BinaryStream, MalformedLengthsFailWithoutAllocating) {
    // Declares a 2 GiB string with four bytes behind it.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b', 'c', 'd'};
    // The prefix decodes to 0x7FFFFFFF: four groups of seven ones, then 7 shifted left by 28.
    BinaryReader a(huge);
    EXPECT_FALSE(a.ReadString());
    EXPECT_TRUE(a.failed());
    // A length whose 7-bit encoding runs on past five bytes.
    const Bytes endless = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    BinaryReader b(endless);
    EXPECT_FALSE(b.Read7BitEncodedInt());
    // A negative length (the fifth byte sets the sign bit).
    const Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    BinaryReader c(negative);
    EXPECT_FALSE(c.ReadString());
    // Once failed, every read fails.
    EXPECT_FALSE(c.ReadByte());
}

TEST(BinaryStream, InvalidUtf8ReadsAsReplacementCharacter) {
    const Bytes bytes = {0x03, 'a', 0xFF, 'b'};
    BinaryReader r(bytes);
    // The literal is split because a hex escape would otherwise take the following 'b' as another
    // digit.
    EXPECT_EQ(r.ReadString(), "a\xEF\xBF\xBD" "b");
}

TEST(BinaryStream, NegativeSevenBitIntegerTakesFiveBytes) {
    BinaryWriter w;
    w.Write7BitEncodedInt(-1);
    // The 32 one bits of -1 fill four groups of seven and leave four bits, hence 0x0F at the end.
    EXPECT_EQ(w.bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
    BinaryReader r(w.bytes());
    EXPECT_EQ(r.Read7BitEncodedInt(), -1);
}

}  // namespace
}  // namespace engine
