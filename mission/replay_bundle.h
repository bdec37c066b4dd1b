// ReplayBundle: the record of a save slot file (<home>/slots/<profile>/slot_<missionId>.slot;
// see SaveFiles) -- its number, checked against the file's name when loading, the replay frames
// and the mission's save record with the world state, and a checksum of those three. The mission
// writes and reads it through the save files' slot hooks (mission/foundation_services.cpp).
//
//     ObjectSerializer::Write(path, ReplayBundle(slot, frames, MissionManager::CaptureSaveRecord(true)));
//     Result<ReplayBundle> b = ReadSlotFile(path, slot);   // checked: number and checksum
//
// The checksum (format version 2 on) is "fnv1a64:" and 16 lower-case hex digits: the 64-bit
// FNV-1a hash of the CBOR bytes of { "slot", "frames", "record" } as the record layer writes
// them. It tells a changed or damaged file from the one the game wrote (it is no seal: whoever
// edits the file can compute it again). A file of version 1 has none and is read as before.
#pragma once

#include <string>
#include <string_view>

#include "foundation/mission_save_record.h"
#include "mission/world_snapshot.h"
#include "mission/replay_frame.h"
#include "platform/io/record.h"
#include "platform/io/result.h"

namespace game {

struct ReplayBundle {
    static constexpr std::string_view kRecordType = "ReplayBundle";
    static constexpr int kRecordVersion = 2;

    int slot = 0;
    SnapshotPart<ReplayFrameList> frames;
    MissionSaveRecord record;
    // Empty in a file of version 1 (added in version 2).
    std::string checksum;

    ReplayBundle();
    // A bundle of these parts, carrying their checksum.
    ReplayBundle(int slot, const ReplayFrameList& frames, MissionSaveRecord record);
    ReplayBundle(const ReplayBundle&);
    ReplayBundle& operator=(const ReplayBundle&);
    ~ReplayBundle();

    // The checksum of slot, frames and record as they are now.
    std::string ContentChecksum() const;

    friend void EngineRecordWrite(engine::OrderedJson& out, const ReplayBundle& b);
    friend void EngineRecordRead(const engine::OrderedJson& in, ReplayBundle& b, const std::string& path, int version);
};

// The slot file at path as the game takes it: read, of slot number `slot`, and with a checksum
// that matches its content when it has one; an error naming the file otherwise.
engine::Result<ReplayBundle> ReadSlotFile(const std::string& path, int slot);

}  // namespace game
