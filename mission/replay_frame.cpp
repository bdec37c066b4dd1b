#include "mission/replay_frame.h"

#include "units/unit_status.h"

namespace game {

ReplayFrame::ReplayFrame() = default;
ReplayFrame::ReplayFrame(const ReplayFrame&) = default;
ReplayFrame::ReplayFrame(ReplayFrame&&) noexcept = default;
ReplayFrame& ReplayFrame::operator=(const ReplayFrame&) = default;
ReplayFrame& ReplayFrame::operator=(ReplayFrame&&) noexcept = default;
ReplayFrame::~ReplayFrame() = default;

void EngineRecordWrite(engine::OrderedJson& out, const ReplayFrame& f) {
    out["dateTime"] = engine::record::Write(f.dateTime);
    out["unitStates"] = engine::record::Write(f.unitStates);
}

void EngineRecordRead(const engine::OrderedJson& in, ReplayFrame& f, const std::string& path, int /*version*/) {
    engine::record::ReadField(in, "dateTime", f.dateTime, path);
    engine::record::ReadField(in, "unitStates", f.unitStates, path);
}

bool operator==(const ReplayFrame& a, const ReplayFrame& b) {
    return a.dateTime == b.dateTime && a.unitStates == b.unitStates;
}

}  // namespace game
