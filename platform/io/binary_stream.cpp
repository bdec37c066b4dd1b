/*
 * Writes values into a growing byte vector and reads them back from a borrowed span, independent
 * of the host's byte order. Every read goes through Take, which checks the bytes left before it
 * moves the position. The first failure is kept with its offset and blocks all later reads, so
 * values must be read in the order they were written and the failure flag can be checked once at
 * the end.
 */
#include "platform/io/binary_stream.h"

#include <bit>
#include <cstring>

#include "platform/io/text.h"

namespace engine {
namespace {

template <class T>
void AppendLittleEndian(std::vector<std::uint8_t>& out, T value) {
    using U = std::make_unsigned_t<T>;
    // Unsigned, so that the shifts bring in zeros for negative values. 0x01020304 is stored as 04
    // 03 02 01, and -2 as an int32 as FE FF FF FF.
    const auto u = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

template <class U>
U LoadLittleEndian(const std::uint8_t* p) {
    U value = 0;
    // The inner cast widens the byte before the shift; a plain byte would be promoted to int, too
    // narrow for the upper half of a 64-bit value.
    for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return value;
}

}  // namespace

void BinaryWriter::Write7BitEncodedInt(std::int32_t value) {
    // A signed negative value would skip the loop. As unsigned, -1 becomes FF FF FF FF 0F.
    auto v = static_cast<std::uint32_t>(value);
    while (v >= 0x80) {
        // The cast keeps the low eight bits. 300 gives AC here, then 300 >> 7 leaves 2 as the last
        // byte: AC 02.
        bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
}

void BinaryWriter::Write(std::string_view utf8) {
    // The prefix counts bytes, not characters, and no terminator is written: a two-byte character
    // is stored as 02 and its two bytes.
    Write7BitEncodedInt(static_cast<std::int32_t>(utf8.size()));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
}

void BinaryWriter::Write(std::int32_t value) { AppendLittleEndian(bytes_, value); }
void BinaryWriter::Write(std::int64_t value) { AppendLittleEndian(bytes_, value); }
// Copies the bit pattern, not the numeric value: 1.0f is stored as 00 00 80 3F.
void BinaryWriter::Write(float value) { AppendLittleEndian(bytes_, std::bit_cast<std::uint32_t>(value)); }
void BinaryWriter::Write(double value) { AppendLittleEndian(bytes_, std::bit_cast<std::uint64_t>(value)); }
void BinaryWriter::Write(bool value) { bytes_.push_back(value ? 1 : 0); }
void BinaryWriter::WriteByte(std::uint8_t value) { bytes_.push_back(value); }
void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void BinaryReader::Fail(std::string what) {
    // Later failures keep the first message, which names the real cause.
    if (!failed_) error_ = std::move(what) + " at byte " + std::to_string(pos_);
    failed_ = true;
}

bool BinaryReader::Take(std::size_t count, const char* what, const std::uint8_t*& out) {
    if (failed_) return false;
    // Comparing with what is left, instead of adding to the position, cannot overflow for a huge
    // count. A refused read leaves the position unchanged.
    if (count > remaining()) {
        Fail(std::string("unexpected end of data reading ") + what);
        return false;
    }
    out = bytes_.data() + pos_;
    pos_ += count;
    return true;
}

std::optional<std::int32_t> BinaryReader::Read7BitEncodedInt() {
    std::uint32_t value = 0;
    // Shifts run 0, 7, 14, 21, 28, so at most five bytes are read. AC 02 gives 44 + (2 << 7) =
    // 300.
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t* p = nullptr;
        if (!Take(1, "a 7-bit encoded length", p)) return std::nullopt;
        value |= static_cast<std::uint32_t>(*p & 0x7F) << shift;
        if ((*p & 0x80) == 0) return static_cast<std::int32_t>(value);
    }
    Fail("a 7-bit encoded integer longer than five bytes");
    return std::nullopt;
}

std::optional<std::string> BinaryReader::ReadString() {
    const std::size_t start = pos_;
    const auto length = Read7BitEncodedInt();
    if (!length) return std::nullopt;
    if (*length < 0) {
        // Steps back so that the reported offset is that of the length prefix, not the byte after
        // it.
        pos_ = start;
        Fail("a negative string length");
        return std::nullopt;
    }
    const std::uint8_t* p = nullptr;
    // An oversized length fails here, before any string is allocated.
    if (!Take(static_cast<std::size_t>(*length), "a string", p)) return std::nullopt;
    return Text::MakeValidUtf8(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(*length)));
}

std::optional<std::int32_t> BinaryReader::ReadInt32() {
    const std::uint8_t* p = nullptr;
    if (!Take(4, "an int32", p)) return std::nullopt;
    return static_cast<std::int32_t>(LoadLittleEndian<std::uint32_t>(p));
}

std::optional<std::int64_t> BinaryReader::ReadInt64() {
    const std::uint8_t* p = nullptr;
    if (!Take(8, "an int64", p)) return std::nullopt;
    return static_cast<std::int64_t>(LoadLittleEndian<std::uint64_t>(p));
}

std::optional<float> BinaryReader::ReadSingle() {
    const std::uint8_t* p = nullptr;
    if (!Take(4, "a float", p)) return std::nullopt;
    return std::bit_cast<float>(LoadLittleEndian<std::uint32_t>(p));
}

std::optional<double> BinaryReader::ReadDouble() {
    const std::uint8_t* p = nullptr;
    if (!Take(8, "a double", p)) return std::nullopt;
    return std::bit_cast<double>(LoadLittleEndian<std::uint64_t>(p));
}

std::optional<bool> BinaryReader::ReadBoolean() {
    const std::uint8_t* p = nullptr;
    if (!Take(1, "a bool", p)) return std::nullopt;
    return *p != 0;
}

std::optional<std::uint8_t> BinaryReader::ReadByte() {
    const std::uint8_t* p = nullptr;
    if (!Take(1, "a byte", p)) return std::nullopt;
    return *p;
}

std::optional<std::vector<std::uint8_t>> BinaryReader::ReadBytes(std::size_t count) {
    const std::uint8_t* p = nullptr;
    if (!Take(count, "bytes", p)) return std::nullopt;
    // Returns a copy, so the result does not depend on the input staying alive. A count of zero
    // gives an empty vector, even at the end of the data.
    return std::vector<std::uint8_t>(p, p + count);
}

}  // namespace engine
