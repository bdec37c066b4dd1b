// CborWriter and CborReader: CBOR items written and read one at a time, without building a JSON
// tree in between. The record layer uses them to store large records quickly (record_cbor.h).
//
// The writer encodes every item exactly as nlohmann's to_cbor encodes the same JSON value
// (shortest integer heads; a number that a float holds exactly as a single float, others as a
// double; NaN and infinities as half floats), so a record written directly has the very bytes it
// would have through a JSON tree.
//
//     CborWriter w;
//     w.Map(2); w.Text("id"); w.Int(7); w.Text("name"); w.Text("Ann");
//     std::vector<std::uint8_t> bytes = w.Take();
//
// The reader walks bytes the object serialiser has already checked (ValidateCbor), but it still
// checks every length against the bytes left. Whatever it does not expect -- a different kind of
// item, an out-of-range number, a key other than the one asked for -- throws CborReader::Miss;
// the caller then reads the bytes the general way, which reports the problem with its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CborWriter {
public:
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    void Null() { out_.push_back(0xF6); }
    void Bool(bool value) { out_.push_back(value ? 0xF5 : 0xF4); }
    void Int(std::int64_t value);
    void Unsigned(std::uint64_t value) { Head(0, value); }
    // A double as nlohmann stores a JSON number of that value.
    void Number(double value);
    void Text(std::string_view text);
    void Array(std::size_t count) { Head(4, count); }
    void Map(std::size_t count) { Head(5, count); }
    // Bytes that already form whole items (a subtree encoded elsewhere).
    void Raw(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

    std::size_t size() const { return out_.size(); }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
    void Head(int major, std::uint64_t value);
    // The initial byte and the low `bytes` bytes of value, most significant first.
    void Put(std::uint8_t initial, std::uint64_t value, int bytes);
    std::vector<std::uint8_t> out_;
};

class CborReader {
public:
    // Thrown on anything the direct reader does not handle; carries no text on purpose.
    struct Miss {};

    explicit CborReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Kinds of the next item, by CBOR major type (0 unsigned, 1 negative, 2 bytes, 3 text,
    // 4 list, 5 map, 6 tag, 7 simple values and floats).
    int PeekMajor() const;
    bool PeekNull() const { return pos_ < bytes_.size() && bytes_[pos_] == 0xF6; }

    void Null();
    bool Bool();
    // An integer item as a signed 64-bit value (a larger unsigned one misses).
    std::int64_t Int();
    // An integer item as unsigned (a negative one misses).
    std::uint64_t Unsigned();
    // Any integer or float item as a double, as nlohmann's get<double> gives it; half floats
    // (only NaN and infinities are written so) miss.
    double Number();
    std::string_view Text();
    std::size_t Array();
    std::size_t Map();
    // Reads a text item and misses unless it is `key`.
    void Key(std::string_view key);
    // Reads the next item if it is the text `key`; otherwise leaves it unread.
    bool TryKey(std::string_view key);
    // Passes over one whole item; returns its bytes.
    std::span<const std::uint8_t> Skip();

    bool AtEnd() const { return pos_ == bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - pos_; }

private:
    struct HeadValue {
        int major = 0;
        int info = 0;
        std::uint64_t value = 0;
    };
    HeadValue Head();
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace engine
