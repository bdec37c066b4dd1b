#include "mission/replay_bundle.h"

#include "platform/io/record_json.h"

namespace game {

ReplayBundle::ReplayBundle() = default;
ReplayBundle::ReplayBundle(int s, const ReplayFrameList& f, MissionSaveRecord r)
    : slot(s), frames(f), record(std::move(r)) {}
ReplayBundle::ReplayBundle(const ReplayBundle&) = default;
ReplayBundle& ReplayBundle::operator=(const ReplayBundle&) = default;
ReplayBundle::~ReplayBundle() = default;

void EngineRecordWrite(engine::OrderedJson& out, const ReplayBundle& b) {
    out["slot"] = engine::record::Write(b.slot);
    out["frames"] = engine::record::Write(*b.frames);
    out["record"] = engine::record::Write(b.record);
}

void EngineRecordRead(const engine::OrderedJson& in, ReplayBundle& b, const std::string& path, int /*version*/) {
    engine::record::ReadField(in, "slot", b.slot, path);
    engine::record::ReadField(in, "frames", *b.frames, path);
    engine::record::ReadField(in, "record", b.record, path);
}

}  // namespace game
