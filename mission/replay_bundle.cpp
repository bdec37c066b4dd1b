/*
 * Turns a save slot's bundle into a record and back, and checks a slot file before the game takes
 * it. Content builds the one JSON object that both the writer and the checksum use, so what is
 * hashed is what is stored. ReadSlotFile reads the bundle, compares its slot number, then hashes
 * the values again and compares the result with the stored checksum.
 */
#include "mission/replay_bundle.h"

#include <fmt/format.h>

#include <cstdint>

#include "platform/io/object_serializer.h"
#include "platform/io/record_json.h"

namespace game {

ReplayBundle::ReplayBundle() = default;
// The checksum hashes the other three members, so it must stay declared last in the struct:
// members are initialised in declaration order, whatever this list says.
ReplayBundle::ReplayBundle(int s, const ReplayFrameList& f, MissionSaveRecord r)
    : slot(s), frames(f), record(std::move(r)), checksum(ContentChecksum()) {}
ReplayBundle::ReplayBundle(const ReplayBundle&) = default;
ReplayBundle& ReplayBundle::operator=(const ReplayBundle&) = default;
ReplayBundle::~ReplayBundle() = default;

namespace {

// The fields the checksum covers, as the file stores them.
engine::OrderedJson Content(const ReplayBundle& b) {
    engine::OrderedJson out = engine::OrderedJson::object();
    out["slot"] = engine::record::Write(b.slot);
    out["frames"] = engine::record::Write(*b.frames);
    out["record"] = engine::record::Write(b.record);
    return out;
}

}  // namespace

std::string ReplayBundle::ContentChecksum() const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : engine::OrderedJson::to_cbor(Content(*this))) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    // Padded to 16 digits, so a hash of 0xab gives fnv1a64:00000000000000ab.
    return fmt::format("fnv1a64:{:016x}", hash);
}

void EngineRecordWrite(engine::OrderedJson& out, const ReplayBundle& b) {
    out = Content(b);
    out["checksum"] = engine::record::Write(b.checksum);
}

void EngineRecordRead(const engine::OrderedJson& in, ReplayBundle& b, const std::string& path, int version) {
    engine::record::ReadField(in, "slot", b.slot, path);
    engine::record::ReadField(in, "frames", *b.frames, path);
    engine::record::ReadField(in, "record", b.record, path);
    // A version 1 record leaves the checksum empty, which makes ReadSlotFile skip the comparison.
    if (version >= 2) engine::record::ReadField(in, "checksum", b.checksum, path);
}

engine::Result<ReplayBundle> ReadSlotFile(const std::string& path, int slot) {
    engine::Result<ReplayBundle> bundle = engine::ObjectSerializer::Read<ReplayBundle>(path);
    if (!bundle) return bundle;
    if (bundle->slot != slot)
        return engine::Error{fmt::format("'{}' holds slot {}, not {}; nothing applied", path, bundle->slot, slot)};
    if (!bundle->checksum.empty() && bundle->checksum != bundle->ContentChecksum())
        return engine::Error{fmt::format("'{}': the save slot does not match its checksum (the file was changed or "
                                         "damaged); it is refused",
                                         path)};
    return bundle;
}

}  // namespace game
