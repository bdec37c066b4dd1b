// ReplayFrame and ReplayFrameList: what the replay controller records while a mission runs and
// what a save slot keeps of it. A frame is the mission clock's date and time and the replay states
// of the units that differ from their first recorded state (none when no registry was attached,
// and such a frame changes no unit). The list holds the frames oldest first.
//
// The unit states belong to a later folder: they are declared here and held by value, with the
// members that need them defined in replay_frame.cpp, so this header includes no later folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/io/date_time.h"
#include "platform/io/record.h"

namespace game {

struct UnitReplayState;

struct ReplayFrame {
    engine::DateTime dateTime;
    std::optional<std::vector<UnitReplayState>> unitStates;

    ReplayFrame();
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
