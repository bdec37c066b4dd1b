// ReplayBundle: the record of a save slot file (<home>/slots/<profile>/slot_<missionId>.slot;
// see SaveFiles) -- its number, checked against the file's name when loading, the replay frames
// and the mission's save record with the world state. The mission writes and reads it through
// the save files' slot hooks (mission/foundation_services.cpp).
//
//     ObjectSerializer::Write(path, ReplayBundle(slot, frames, MissionManager::CaptureSaveRecord(true)));
#pragma once

#include <string>
#include <string_view>

#include "foundation/mission_save_record.h"
#include "mission/world_snapshot.h"
#include "mission/replay_frame.h"
#include "platform/io/record.h"

namespace game {

struct ReplayBundle {
    static constexpr std::string_view kRecordType = "ReplayBundle";
    static constexpr int kRecordVersion = 1;

    int slot = 0;
    SnapshotPart<ReplayFrameList> frames;
    MissionSaveRecord record;

    ReplayBundle();
    ReplayBundle(int slot, const ReplayFrameList& frames, MissionSaveRecord record);
    ReplayBundle(const ReplayBundle&);
    ReplayBundle& operator=(const ReplayBundle&);
    ~ReplayBundle();

    friend void EngineRecordWrite(engine::OrderedJson& out, const ReplayBundle& b);
    friend void EngineRecordRead(const engine::OrderedJson& in, ReplayBundle& b, const std::string& path, int version);
};

}  // namespace game
