/*
 * Checks, writes and reads the typed envelope that wraps each saved record, below the templates
 * that know the record's fields. Reading runs from ReadData through DecodeData, which has
 * ValidateCbor walk the raw bytes before the JSON library builds a tree, then checks type and
 * version and hands back the data part. Writing builds the same three-entry map in two ways, as a
 * tree in Encode or directly in WriteEnvelope, and WriteBytes puts the result through the same
 * walk before the disk is touched.
 */
#include "platform/io/object_serializer.h"

#include "platform/core/debug.h"
#include "platform/io/text.h"

namespace engine {

void ObjectSerializer::LogNonFinite(const std::string& path, const std::vector<std::string>& fields) {
    for (const std::string& field : fields)
        Debug::LogError("'" + path + "': field '" + field + "': not a finite number; it takes its default");
}

namespace {

// Walks the bytes by recursive descent without building any values. The position only moves
// forward, except that some failures put it back to the start of the offending item so that the
// reported offset points there.
class CborWalker {
public:
    explicit CborWalker(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    Status Run() {
        if (bytes_.empty()) return Error{"empty"};
        if (!Item(0)) return Error{error_ + " at byte " + std::to_string(pos_)};
        if (pos_ != bytes_.size()) return Error{"unexpected bytes after the record at byte " + std::to_string(pos_)};
        return Status::Ok();
    }

private:
    std::size_t Left() const { return bytes_.size() - pos_; }

    // Returns false so that a check can record its reason and leave in one statement; Run adds the
    // offset later, from where the position then stands.
    bool Fail(std::string what) {
        error_ = std::move(what);
        return false;
    }

    // Reads the initial byte's argument; sets major and value.
    bool Head(int& major, std::uint64_t& value, int& info) {
        if (Left() < 1) return Fail("truncated");
        const std::uint8_t ib = bytes_[pos_++];
        major = ib >> 5;
        info = ib & 0x1F;
        if (info < 24) {
            value = static_cast<std::uint64_t>(info);
            return true;
        }
        if (info > 27) return Fail(info == 31 ? "indefinite length is not used" : "reserved item");
        // Codes 24 to 27 mean 1, 2, 4 or 8 argument bytes, highest byte first. For example 19 01
        // F4 (hex) has major 0 and info 25, so two bytes follow and the value is 1 * 256 + 244 =
        // 500.
        const std::size_t n = std::size_t{1} << (info - 24);
        if (Left() < n) return Fail("truncated");
        value = 0;
        for (std::size_t i = 0; i < n; ++i) value = (value << 8) | bytes_[pos_++];
        return true;
    }

    bool Item(int depth) {
        // The root is at depth 0, so an item at depth 64 still passes and one at 65 is refused,
        // which bounds the recursion.
        if (depth > ObjectSerializer::kMaxDepth) return Fail("nested too deeply");
        int major = 0, info = 0;
        std::uint64_t value = 0;
        const std::size_t start = pos_;
        if (!Head(major, value, info)) return false;
        switch (major) {
            case 0:
            case 1:
                return true;
            case 2:
            case 3: {
                // The length is compared as 64 bits before it is narrowed or added to the
                // position, so a huge declared length can neither wrap nor run past the end.
                if (value > Left()) return Fail("truncated text or data");
                const auto n = static_cast<std::size_t>(value);
                if (major == 3 &&
                    !Text::IsValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), n))) {
                    pos_ = start;
                    return Fail("text that is not UTF-8");
                }
                pos_ += n;
                return true;
            }
            case 4: {
                // Every element takes at least one byte, so a larger count cannot be true and is
                // refused before the loop starts.
                if (value > Left()) return Fail("list longer than the data");
                for (std::uint64_t i = 0; i < value; ++i)
                    if (!Item(depth + 1)) return false;
                return true;
            }
            case 5: {
                // An entry takes at least two bytes, one for the key and one for the value.
                // Halving what is left, instead of doubling the count, avoids overflow: with 5
                // bytes left, at most 2 entries pass.
                if (value > Left() / 2) return Fail("map longer than the data");
                for (std::uint64_t i = 0; i < value; ++i) {
                    // Looks at the key's major type without consuming it, since JSON objects take
                    // only text keys.
                    if (Left() < 1 || (bytes_[pos_] >> 5) != 3) return Fail(Left() < 1 ? "truncated" : "map key that is not a text");
                    if (!Item(depth + 1) || !Item(depth + 1)) return false;
                }
                return true;
            }
            case 6:
                pos_ = start;
                return Fail("tagged item is not used");
            default:  // 7: simple values and floats
                // These are false, true, null and the half, single and double floats. Head has
                // already consumed a float's bytes as its argument, so nothing is left to skip.
                if (info == 20 || info == 21 || info == 22 || info == 25 || info == 26 || info == 27) return true;
                pos_ = start;
                return Fail("unknown simple value");
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

Status ObjectSerializer::ValidateCbor(std::span<const std::uint8_t> bytes) { return CborWalker(bytes).Run(); }

std::vector<std::uint8_t> ObjectSerializer::Encode(std::string_view typeName, int version, const OrderedJson& data) {
    OrderedJson root = OrderedJson::object();
    // The ordered object keeps insertion order, so these three assignments fix the byte order,
    // which must stay the same as in WriteEnvelope and as ReadDirect expects.
    root["type"] = std::string(typeName);
    root["version"] = version;
    root["data"] = data;
    return OrderedJson::to_cbor(root);
}

// Leaves the map open after the "data" key: the caller must write exactly one value next, as
// ToBytes does with the record.
void ObjectSerializer::WriteEnvelope(CborWriter& w, std::string_view typeName, int version) {
    w.Map(3);
    w.Text("type");
    w.Text(typeName);
    w.Text("version");
    w.Int(version);
    w.Text("data");
}

Result<ObjectSerializer::Stored> ObjectSerializer::DecodeData(std::span<const std::uint8_t> bytes,
                                                              const std::string& sourceName, std::string_view typeName,
                                                              int maxVersion) {
    const std::string expected(typeName);
    const Status shape = ValidateCbor(bytes);
    if (!shape) return Error{sourceName + ": not a readable " + expected + " file (" + shape.error() + ")"};
    OrderedJson root;
    try {
        root = OrderedJson::from_cbor(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        return Error{sourceName + ": not a readable " + expected + " file (" + e.what() + ")"};
    }
    if (!root.is_object()) return Error{sourceName + ": not a " + expected + " file"};
    const auto type = root.find("type");
    const auto stored = root.find("version");
    const auto data = root.find("data");
    if (type == root.end() || !type->is_string() || stored == root.end() || !stored->is_number_integer() ||
        data == root.end())
        return Error{sourceName + ": not a " + expected + " file"};
    if (type->get_ref<const std::string&>() != expected)
        return Error{sourceName + ": holds a " + type->get<std::string>() + ", expected a " + expected};
    // An unsigned version too large for 64 signed bits turns negative here, so the check for less
    // than 1 refuses it.
    const auto v = stored->get<std::int64_t>();
    if (v < 1) return Error{sourceName + ": " + expected + " with a bad format version " + std::to_string(v)};
    if (v > maxVersion)
        return Error{sourceName + ": " + expected + " format version " + std::to_string(v) +
                     " is newer than this build reads (" + std::to_string(maxVersion) + ")"};
    // The version lies in 1..maxVersion by now, so the narrowing to int loses nothing; the data is
    // moved out because the tree ends with this call.
    return Stored{static_cast<int>(v), std::move(*data)};
}

Result<ObjectSerializer::Stored> ObjectSerializer::ReadData(const std::string& path, std::string_view typeName,
                                                            int maxVersion) {
    Result<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(path, kMaxFileBytes);
    if (!bytes) return Error{bytes.error()};
    return DecodeData(*bytes, "'" + path + "'", typeName, maxVersion);
}

Status ObjectSerializer::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The reader's own checks first: a file it would refuse (text that is not UTF-8, say a path
    // from a folder name in another encoding) is reported as not written, and the old file stays.
    const Status readable = ValidateCbor(bytes);
    if (!readable) return Error{"'" + path + "': not written, it could not be read back (" + readable.error() + ")"};
    return FileSystem::WriteAllBytes(path, bytes);
}

}  // namespace engine
