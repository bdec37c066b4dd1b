/*
 * Stores and reads the replay frames of a save game as two named fields, the time and the unit
 * states. The special members are defined here, where unit_status.h makes UnitReplayState
 * complete, because the header only declares that type.
 */
#include "mission/replay_frame.h"

#include <utility>

#include "mission/unit_status.h"
#include "platform/io/record_json.h"

namespace game {

using engine::OrderedJson;
namespace record = engine::record;

ReplayFrame::ReplayFrame() = default;
ReplayFrame::ReplayFrame(engine::DateTime time, std::optional<std::vector<UnitReplayState>> states)
    : dateTime(time), unitStates(std::move(states)) {}
ReplayFrame::ReplayFrame(const ReplayFrame&) = default;
// Being noexcept, the move lets a growing vector of frames move them instead of copying each unit
// list.
ReplayFrame::ReplayFrame(ReplayFrame&&) noexcept = default;
ReplayFrame& ReplayFrame::operator=(const ReplayFrame&) = default;
ReplayFrame& ReplayFrame::operator=(ReplayFrame&&) noexcept = default;
ReplayFrame::~ReplayFrame() = default;
bool operator==(const ReplayFrame&, const ReplayFrame&) = default;

void EngineRecordWrite(OrderedJson& out, const ReplayFrame& f) {
    out["dateTime"] = record::Write(f.dateTime);
    out["unitStates"] = record::Write(f.unitStates);
}

void EngineRecordRead(const OrderedJson& in, ReplayFrame& f, const std::string& path, int /*version*/) {
    record::ReadField(in, "dateTime", f.dateTime, path);
    record::ReadField(in, "unitStates", f.unitStates, path);
}

}  // namespace game
