// ReplayFrame and ReplayFrameList: what a replay keeps of a mission. Every record interval the
// replay controller takes a frame: the mission clock's date and time and the replay states of
// the units that differ from their first recorded state (the first frame holds every unit).
// The list, oldest frame first, is stored with each saved game and read back from its slot,
// so frames read from a file are outside input (see ReplayController for how they are used).
//
//     ReplayFrameList list;
//     list.frames.push_back(ReplayFrame{MissionClock::GetCurrentTime(), SceneRegistry::CollectReplayStates()});
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/io/date_time.h"
#include "platform/io/record.h"

namespace game {

// Declared with the unit's state (mission/unit_status.h); included where frames are built or read.
struct UnitReplayState;

struct ReplayFrame {
    engine::DateTime dateTime;
    // None when the frame was taken without a scene registry: such a frame changes no unit.
    std::optional<std::vector<UnitReplayState>> unitStates;

    ReplayFrame();
    ReplayFrame(engine::DateTime dateTime, std::optional<std::vector<UnitReplayState>> unitStates);
    ReplayFrame(const ReplayFrame&);
    ReplayFrame(ReplayFrame&&) noexcept;
    ReplayFrame& operator=(const ReplayFrame&);
    ReplayFrame& operator=(ReplayFrame&&) noexcept;
    ~ReplayFrame();

    friend void EngineRecordWrite(engine::OrderedJson& out, const ReplayFrame& f);
    friend void EngineRecordRead(const engine::OrderedJson& in, ReplayFrame& f, const std::string& path, int version);
    friend bool operator==(const ReplayFrame&, const ReplayFrame&);
};

struct ReplayFrameList {
    std::vector<ReplayFrame> frames;

    ENGINE_RECORD(ReplayFrameList, frames)
    friend bool operator==(const ReplayFrameList&, const ReplayFrameList&) = default;
};

}  // namespace game
