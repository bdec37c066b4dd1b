// Byte-exact binary writer and reader in the scripting runtime's layout, for files whose byte
// layout is fixed (the key-value store):
//   string  : UTF-8 bytes prefixed by their byte count as a 7-bit variable-length integer
//             (low 7 bits first, the high bit set on every byte but the last);
//   int32, int64, float32, double : little-endian (IEEE 754 for the floating types);
//   bool    : one byte, 0 or 1 (any non-zero byte reads as true);
//   byte    : one byte.
// The reader never reads past the end and never allocates more than the bytes left: running out
// of bytes, a malformed length or a 7-bit integer longer than five bytes makes the read return
// nullopt and sets failed(); every later read then fails too, so a caller may check once at the
// end. Invalid UTF-8 in a string reads as U+FFFD, as in the runtime.
//
//   BinaryWriter w; w.Write("header"); w.Write(std::int32_t{3});
//   FileSystem::WriteAllBytes(path, w.bytes());
//   BinaryReader r(bytes); auto header = r.ReadString(); auto count = r.ReadInt32();
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BinaryWriter {
public:
    void Write(std::string_view utf8);  // length-prefixed string
    void Write(const char* utf8) { Write(std::string_view(utf8)); }
    void Write(const std::string& utf8) { Write(std::string_view(utf8)); }
    void Write(std::int32_t value);
    void Write(std::int64_t value);
    void Write(float value);
    void Write(double value);
    void Write(bool value);
    void WriteByte(std::uint8_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    // The runtime's 7-bit encoding of the value taken as unsigned (a negative value takes 5 bytes).
    void Write7BitEncodedInt(std::int32_t value);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

class BinaryReader {
public:
    // The bytes must outlive the reader.
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<std::string> ReadString();
    std::optional<std::int32_t> ReadInt32();
    std::optional<std::int64_t> ReadInt64();
    std::optional<float> ReadSingle();
    std::optional<double> ReadDouble();
    std::optional<bool> ReadBoolean();
    std::optional<std::uint8_t> ReadByte();
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::size_t count);
    std::optional<std::int32_t> Read7BitEncodedInt();

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    bool failed() const { return failed_; }
    // What went wrong first, with its byte offset ("" while nothing failed).
    const std::string& error() const { return error_; }

private:
    bool Take(std::size_t count, const char* what, const std::uint8_t*& out);
    void Fail(std::string what);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
