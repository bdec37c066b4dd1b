/*
 * Turns C++ values into CBOR bytes and back, one item at a time. When writing, Head picks the
 * shortest length form and Put appends the initial byte with its argument in big-endian order;
 * output follows call order, so a list or map head must be followed by as many items as it
 * announced. When reading, a single cursor, pos_, moves through a span the reader does not own,
 * and each typed read checks the kind and length of its item before using it. A Miss may leave the
 * cursor partway through an item.
 */
#include "platform/io/cbor.h"

#include <bit>
#include <cmath>
#include <limits>

namespace engine {

void CborWriter::Head(int major, std::uint64_t value) {
    const auto m = static_cast<std::uint8_t>(major << 5);
    // Values below 24 sit in the low five bits of the initial byte; larger ones follow it in 1, 2,
    // 4 or 8 bytes. A text head for length 300 is 0x79 0x01 0x2C.
    if (value < 24) {
        out_.push_back(static_cast<std::uint8_t>(m | value));
        return;
    }
    int bytes = 8;
    std::uint8_t info = 27;
    if (value <= 0xFF) bytes = 1, info = 24;
    else if (value <= 0xFFFF) bytes = 2, info = 25;
    else if (value <= 0xFFFFFFFF) bytes = 4, info = 26;
    Put(static_cast<std::uint8_t>(m | info), value, bytes);
}

void CborWriter::Put(std::uint8_t initial, std::uint64_t value, int bytes) {
    const std::size_t at = out_.size();
    out_.resize(at + 1 + static_cast<std::size_t>(bytes));
    std::uint8_t* d = out_.data() + at;
    d[0] = initial;
    for (int i = 0; i < bytes; ++i) d[1 + i] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
}

// CBOR stores a negative n as -1 - n, so -500 is written as 499. The subtraction cannot overflow,
// even for the lowest int64.
void CborWriter::Int(std::int64_t value) {
    if (value >= 0) Head(0, static_cast<std::uint64_t>(value));
    else Head(1, static_cast<std::uint64_t>(-1 - value));
}

void CborWriter::Number(double value) {
    if (std::isnan(value)) {
        out_.insert(out_.end(), {0xF9, 0x7E, 0x00});
    } else if (std::isinf(value)) {
        out_.insert(out_.end(), {0xF9, static_cast<std::uint8_t>(value > 0 ? 0x7C : 0xFC), 0x00});
    } else if (value >= static_cast<double>(std::numeric_limits<float>::lowest()) &&
               value <= static_cast<double>(std::numeric_limits<float>::max()) &&
               static_cast<double>(static_cast<float>(value)) == value) {
        Put(0xFA, std::bit_cast<std::uint32_t>(static_cast<float>(value)), 4);
    } else {
        Put(0xFB, std::bit_cast<std::uint64_t>(value), 8);
    }
}

void CborWriter::Text(std::string_view text) {
    Head(3, text.size());
    out_.insert(out_.end(), text.begin(), text.end());
}

CborReader::HeadValue CborReader::Head() {
    if (pos_ >= bytes_.size()) throw Miss{};
    const std::uint8_t ib = bytes_[pos_++];
    HeadValue h{ib >> 5, ib & 0x1F, 0};
    if (h.info < 24) {
        h.value = static_cast<std::uint64_t>(h.info);
        return h;
    }
    // Info 28 to 30 is reserved and 31 marks an indefinite length, which this reader does not
    // take.
    if (h.info > 27) throw Miss{};
    const std::size_t n = std::size_t{1} << (h.info - 24);
    if (Left() < n) throw Miss{};
    for (std::size_t i = 0; i < n; ++i) h.value = (h.value << 8) | bytes_[pos_++];
    return h;
}

int CborReader::PeekMajor() const {
    if (pos_ >= bytes_.size()) throw Miss{};
    return bytes_[pos_] >> 5;
}

void CborReader::Null() {
    if (!PeekNull()) throw Miss{};
    ++pos_;
}

bool CborReader::Bool() {
    if (pos_ >= bytes_.size() || (bytes_[pos_] != 0xF4 && bytes_[pos_] != 0xF5)) throw Miss{};
    return bytes_[pos_++] == 0xF5;
}

std::int64_t CborReader::Int() {
    const HeadValue h = Head();
    // With the value capped at the int64 maximum, -1 - v reaches exactly the int64 minimum and no
    // further.
    if ((h.major != 0 && h.major != 1) || h.value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw Miss{};
    const auto v = static_cast<std::int64_t>(h.value);
    return h.major == 0 ? v : -1 - v;
}

std::uint64_t CborReader::Unsigned() {
    const HeadValue h = Head();
    if (h.major != 0) throw Miss{};
    return h.value;
}

double CborReader::Number() {
    if (pos_ >= bytes_.size()) throw Miss{};
    const std::uint8_t ib = bytes_[pos_];
    if (ib == 0xFA || ib == 0xFB) {
        const std::size_t n = ib == 0xFA ? 4 : 8;
        // The initial byte is still unread here, so it counts towards the bytes needed.
        if (Left() < n + 1) throw Miss{};
        ++pos_;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < n; ++i) bits = (bits << 8) | bytes_[pos_++];
        if (n == 4) return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        return std::bit_cast<double>(bits);
    }
    const HeadValue h = Head();
    if (h.major == 0) return static_cast<double>(h.value);
    if (h.major == 1 && h.value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<double>(-1 - static_cast<std::int64_t>(h.value));
    throw Miss{};
}

std::string_view CborReader::Text() {
    const HeadValue h = Head();
    // Compared in 64 bits before the narrowing below. The returned view points into the reader's
    // bytes and lives only as long as they do.
    if (h.major != 3 || h.value > Left()) throw Miss{};
    const auto n = static_cast<std::size_t>(h.value);
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return text;
}

std::size_t CborReader::Array() {
    const HeadValue h = Head();
    if (h.major != 4 || h.value > Left()) throw Miss{};
    return static_cast<std::size_t>(h.value);
}

std::size_t CborReader::Map() {
    const HeadValue h = Head();
    // A key and its value take at least one byte each, so a count above half the remaining bytes
    // cannot be genuine.
    if (h.major != 5 || h.value > Left() / 2) throw Miss{};
    return static_cast<std::size_t>(h.value);
}

void CborReader::Key(std::string_view key) {
    if (Text() != key) throw Miss{};
}

bool CborReader::TryKey(std::string_view key) {
    const std::size_t start = pos_;
    // A false return puts the cursor back, but the end of the bytes or a malformed text still
    // throws.
    if (PeekMajor() == 3 && Text() == key) return true;
    pos_ = start;
    return false;
}

std::span<const std::uint8_t> CborReader::Skip() {
    const std::size_t start = pos_;
    // Items still to pass over; a list or map adds its elements.
    std::uint64_t pending = 1;
    while (pending > 0) {
        --pending;
        const HeadValue h = Head();
        switch (h.major) {
            case 2:
            case 3:
                if (h.value > Left()) throw Miss{};
                pos_ += static_cast<std::size_t>(h.value);
                break;
            case 4:
            case 5: {
                const std::uint64_t items = h.major == 4 ? h.value : h.value * 2;
                // Doubling a huge map count can wrap to a small number, so the count itself is
                // checked as well.
                if (h.value > Left() || items > Left()) throw Miss{};
                pending += items;
                break;
            }
            case 6:
                throw Miss{};
            // Integers, simple values and floats are complete once Head has consumed their
            // argument bytes.
            default:
                break;
        }
    }
    return bytes_.subspan(start, pos_ - start);
}

}  // namespace engine
