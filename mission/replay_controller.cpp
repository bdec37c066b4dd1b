/*
 * Records the mission's units as a list of timed frames and plays that list back. Step drives both
 * halves: while flag 0 is set it gathers game time and appends a frame at each interval, and while
 * flag 6 is set it moves a replay clock and applies the next frame once its time is reached. A
 * frame leaves out units that have not changed, so an index of each unit's first record fills the
 * gaps; playback, seeking and the mismatch count rest on it. The index only grows with appended
 * frames, so a new list goes in through SetFrames, which clears it.
 */
#include "mission/replay_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <type_traits>

#include <utility>

#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/text_object.h"
#include "mission/registered_unit.h"
#include "mission/spawn_counter.h"
#include "mission/map_grid.h"
#include "mission/mission_manager.h"
#include "mission/scene_registry.h"
#include "mission/unit_spawner.h"
#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

ReplayController::ReplayController() = default;
ReplayController::~ReplayController() = default;

// ---- Static entries ----------------------------------------------------------------------------

void ReplayController::AttachRegistry(SceneRegistry* registry) {
    if (!instance) {
        engine::Debug::LogWarning("ReplayController.AttachRegistry: no replay controller in the scene");
        return;
    }
    instance->registry = registry;
    instance->ResetRecording();
}

void ReplayController::Tick() {
    if (!instance) {
        engine::Debug::LogWarning("ReplayController.Tick: no replay controller in the scene");
        return;
    }
    instance->Step();
}

void ReplayController::StartReplay() {
    if (!instance) return;
    engine::Debug::Log(fmt::format("ReplayController: replay started, {} frames", FrameCount()));
    instance->onReplayStarted.Invoke();
    instance->StartPlayback();
}

std::optional<ReplayFrameList> ReplayController::GetFrames() {
    if (!instance) return std::nullopt;
    return instance->frames;
}

void ReplayController::SetFrames(ReplayFrameList list) {
    if (!instance) return;
    instance->frames = std::move(list);
    // The index holds positions in the old list, so it is emptied with it; IndexFrames then starts
    // again at frame 0 on its next call. currentIndex keeps its value, even when the new list is
    // shorter.
    instance->known_.clear();
    instance->knownById_.clear();
    instance->indexedFrames_ = 0;
}

int ReplayController::CurrentFrameNumber() { return instance ? instance->currentIndex + 1 : 0; }

int ReplayController::FrameCount() { return instance ? instance->Count() : 0; }

void ReplayController::Seek(int frameNumber) {
    if (instance) instance->SeekFrame(frameNumber);
}

// ---- Recording ---------------------------------------------------------------------------------

void ReplayController::ResetRecording() {
    recordTimer = settings ? settings->recordInterval : 0.0f;
    SetFrames(ReplayFrameList{});
}

void ReplayController::Step() {
    if (GameStateFlags::GetFlag0()) {
        if (!settings) {
            if (!warnedNoSettings_) engine::Debug::LogError("ReplayController: no replay settings; nothing is recorded");
            warnedNoSettings_ = true;
        } else {
            const float gameStep = engine::Time::deltaTime() * static_cast<float>(MissionClock::GetSpeed());
            // The timer is tested before this step's time is added. With an interval of 5 and
            // steps of 2 game seconds, a frame is recorded with the timer restarted at 2, the next
            // steps bring it to 4 and 6, and the step after those records again, 6 seconds later.
            if (recordTimer >= settings->recordInterval) {
                RecordFrame();
                recordTimer = gameStep;
            } else {
                recordTimer += gameStep;
            }
        }
    }
    if (GameStateFlags::GetFlag6()) PlaybackStep();
}

void ReplayController::RecordFrame() {
    if (!frames) frames.emplace();
    frames->frames.push_back(BuildFrame());
}

ReplayFrame ReplayController::BuildFrame() {
    // None differs from an empty list here: ApplyFrame leaves the units alone on none, but on an
    // empty list it brings known units to their first records.
    if (!registry) return ReplayFrame{MissionClock::GetCurrentTime(), std::nullopt};
    SeedFirstStates();
    return ReplayFrame{MissionClock::GetCurrentTime(), registry->CollectReplayStates()};
}

void ReplayController::SeedFirstStates() {
    IndexFrames();
    if (known_.empty()) return;
    for (const auto& unit : registry->units) {
        if (!unit || unit->HasFirstReplayState()) continue;
        const auto it = knownById_.find(unit->GetId());
        if (it != knownById_.end()) unit->SetFirstReplayState(FirstRecord(known_[it->second]));
    }
}

// ---- The frames' index -------------------------------------------------------------------------

void ReplayController::IndexFrames() {
    const int count = Count();
    // Carries on where the last call stopped, so a call costs only the frames added since. This
    // holds as long as frames are only appended; changing an indexed frame in place would leave
    // stale positions behind.
    for (; indexedFrames_ < count; ++indexedFrames_) {
        const auto& states = frames->frames[indexedFrames_].unitStates;
        if (!states) continue;
        for (int k = 0; k < static_cast<int>(states->size()); ++k) {
            const int id = (*states)[k].unitId;
            // Id 0 is "no unit": such a record can never be matched to the unit it came from.
            if (id == 0 || knownById_.count(id)) continue;
            knownById_.emplace(id, static_cast<int>(known_.size()));
            known_.push_back(KnownUnit{id, indexedFrames_, k});
        }
    }
}

// Needs a unit from an up-to-date index, since neither the frame's states nor the indexes are
// checked. The reference points into the frame list and must not be kept across a change to it.
const UnitReplayState& ReplayController::FirstRecord(const KnownUnit& unit) const {
    return (*frames->frames[unit.firstFrame].unitStates)[unit.firstRecord];
}

std::vector<int> ReplayController::KnownUnitIds() {
    IndexFrames();
    std::vector<int> ids;
    ids.reserve(known_.size());
    for (const KnownUnit& k : known_) ids.push_back(k.id);
    return ids;
}

std::optional<UnitReplayState> ReplayController::ExpectedState(int unitId, int index) {
    IndexFrames();
    const auto it = knownById_.find(unitId);
    if (it == knownById_.end() || index < 0 || index >= Count()) return std::nullopt;
    const KnownUnit& unit = known_[it->second];
    // For a unit first held at index 2, index 1 gives none, while index 4 gives its record there
    // or, if it has none, the one from index 2.
    if (unit.firstFrame > index) return std::nullopt;
    if (const auto& states = frames->frames[index].unitStates) {
        for (const UnitReplayState& s : *states) {
            // The first match wins, as in ApplyFrame, so both agree when a frame holds an id
            // twice.
            if (s.unitId == unitId) return s;
        }
    }
    return FirstRecord(unit);
}

int ReplayController::CountMismatches() {
    IndexFrames();
    int mismatches = 0;
    for (const KnownUnit& known : known_) {
        const std::optional<UnitReplayState> expected = ExpectedState(known.id, currentIndex);
        RegisteredUnit* unit = SceneRegistry::FindUnitById(known.id);
        if (!expected) {
            if (unit && unit->IsVisible()) ++mismatches;  // not there yet: hidden
        } else if (!unit || unit->CaptureReplayState().DiffersFrom(*expected)) {
            ++mismatches;
        }
    }
    return mismatches;
}

std::vector<std::string> ReplayController::CheckFrameValues() const {
    std::vector<std::string> faults;
    if (!frames) return faults;
    for (std::size_t k = 0; k < frames->frames.size(); ++k) {
        const auto& states = frames->frames[k].unitStates;
        if (!states) continue;
        for (const UnitReplayState& s : *states) {
            const std::string where = fmt::format("frame {} unit {}", k + 1, s.unitId);
            bool finite = true;
            UnitReplayState::VisitFields(s, [&](const char* name, const auto& field) {
                // Other field types are skipped at compile time, as only floating-point values can
                // be infinite or not a number.
                if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(field)>>) {
                    if (!std::isfinite(field)) {
                        finite = false;
                        faults.push_back(fmt::format("{}: {} is not a finite number", where, name));
                    }
                }
            });
            const engine::Vector3 at{s.positionX, s.positionY, s.positionZ};
            if (finite && MapGrid::instance && !MapGrid::IsInsideMap(at))
                faults.push_back(fmt::format("{}: position x {:.2f} z {:.2f} is off the map", where, at.x, at.z));
        }
    }
    return faults;
}

// ---- Playback ----------------------------------------------------------------------------------

std::string ReplayController::MissionName() {
    const auto name = MissionManager::GetMissionName();
    return name ? name->GetFirstText() : std::string();
}

void ReplayController::SetMode(bool forward, bool fastForward, bool backward, bool fastBackward) {
    playForward = forward;
    playFastForward = fastForward;
    playBackward = backward;
    playFastBackward = fastBackward;
}

// Applying frame 1 sets the replay clock to its time, which gives PlaybackStep its starting point.
// Without frames only a warning comes from that call; the mode is still set and onPlaybackStarted
// still fires.
void ReplayController::StartPlayback() {
    currentIndex = 0;
    ApplyCurrentFrame();
    PlayForward();
    onPlaybackStarted.Invoke(MissionName());
}

void ReplayController::ApplyCurrentFrame() {
    if (!frames) {
        engine::Debug::LogWarning("ReplayController: no frames to apply");
        return;
    }
    if (currentIndex >= 0 && currentIndex < Count()) {
        const ReplayFrame& frame = frames->frames[currentIndex];
        ApplyFrame(frame.dateTime, frame.unitStates, currentIndex, true);
    }
}

void ReplayController::PlaybackStep() {
    if (!frames) return;
    const int count = Count();
    if (playForward || playFastForward) {
        if (currentIndex + 1 < count) {
            // If the next frame lies 60 mission seconds ahead, the normal rate of 10 needs 6
            // seconds of frame time and the fast rate of 300 needs 0.2. Applying the frame puts
            // the clock back to the frame's own time, so any overshoot is dropped.
            if (replayClock >= frames->frames[currentIndex + 1].dateTime) {
                ++currentIndex;
                ApplyCurrentFrame();
            } else {
                AdvanceClock();
            }
        } else {
            // Clearing the mode first makes onPlaybackFinished fire once and lets a mode set by a
            // listener stand. Playing backward has no such end: at the first frame it just stays
            // there with its mode on.
            playForward = false;
            playFastForward = false;
            onPlaybackFinished.Invoke(MissionName());
        }
    } else if (playBackward || playFastBackward) {
        // An index left past the end by a shorter list set meanwhile steps back from the end.
        if (currentIndex <= 0 || count == 0) return;
        // With 4 frames, index 2 steps to 1, and a left-over index of 9 steps to 3.
        const int previous = currentIndex - 1 < count ? currentIndex - 1 : count - 1;
        if (replayClock <= frames->frames[previous].dateTime) {
            currentIndex = previous;
            ApplyCurrentFrame();
        } else {
            RewindClock();
        }
    }
}

void ReplayController::AdvanceClock() {
    const float rate = playFastForward ? fastRate : normalRate;
    replayClock = replayClock.AddSeconds(static_cast<double>(engine::Time::deltaTime()) * rate);
}

void ReplayController::RewindClock() {
    const float rate = playFastBackward ? fastRate : normalRate;
    replayClock = replayClock.AddSeconds(-static_cast<double>(engine::Time::deltaTime()) * rate);
}

void ReplayController::ApplyFrame(engine::DateTime dateTime,
                                  const std::optional<std::vector<UnitReplayState>>& unitStates, int index,
                                  bool fireEvent) {
    MissionClock::SetCurrentTime(dateTime);
    replayClock = dateTime;
    currentIndex = index;
    if (registry && unitStates) {
        // Every unit the frames know is brought to its state at this frame: a unit is recorded in
        // every frame in which it differs from its first state, so its absence means "as first
        // recorded". Re-applying only the units present would leave a unit that changed later
        // in that later state after a seek back.
        IndexFrames();
        // One slot per known unit, in the same order as known_; -1 means that this frame holds no
        // record of it.
        chosen_.assign(known_.size(), -1);
        for (int k = 0; k < static_cast<int>(unitStates->size()); ++k) {
            const auto it = knownById_.find((*unitStates)[k].unitId);
            // Records with id 0 are not in the index, so they drop out here; of two records with
            // one id the first is kept.
            if (it != knownById_.end() && chosen_[it->second] < 0) chosen_[it->second] = k;
        }
        toApply_.clear();
        for (std::size_t u = 0; u < known_.size(); ++u) {
            const KnownUnit& unit = known_[u];
            // Say units 4 and 7 are first held at index 0 and unit 9 at index 3. If the frame at
            // index 2 holds only unit 7, then 7 takes that record, 4 its first one, and 9 is
            // hidden when the scene has it.
            if (chosen_[u] >= 0) {
                toApply_.push_back((*unitStates)[chosen_[u]]);
            } else if (unit.firstFrame <= index) {
                toApply_.push_back(FirstRecord(unit));
            } else if (RegisteredUnit* later = SceneRegistry::FindUnitById(unit.id)) {
                // Not there yet at this frame.
                later->SetVisible(false);
            }
        }
        registry->ApplyReplayStates(toApply_);
    }
    if (fireEvent) onFrameApplied.Invoke();
}

void ReplayController::SeekFrame(int frameNumber) {
    if (frameNumber == currentIndex + 1) return;
    if (!frames || frameNumber < 1 || frameNumber > Count()) return;
    const ReplayFrame& frame = frames->frames[frameNumber - 1];
    // The replay clock moves along with the frame, so playback in the current mode goes on from
    // here.
    ApplyFrame(frame.dateTime, frame.unitStates, frameNumber - 1, false);
    onSeek.Invoke(MissionName());
}

void ReplayController::ToggleSpeed() {
    if (!GameStateFlags::GetFlag6()) return;
    if (playForward || playFastForward) {
        // One flag of the pair is set, so the swap turns (true, false) into (false, true) and
        // back.
        std::swap(playForward, playFastForward);
    } else if (playBackward || playFastBackward) {
        std::swap(playBackward, playFastBackward);
    } else {
        return;
    }
    onSpeedToggled.Invoke();
}

// ---- The scene registry's replay walks ---------------------------------------------------------

std::vector<UnitReplayState> SceneRegistry::CollectReplayStates() {
    // A unit with nothing to report adds no record, so the result may be empty; playback then
    // falls back on the first records.
    std::vector<UnitReplayState> states;
    for (const auto& unit : units) {
        if (!unit) continue;
        if (auto state = unit->CaptureIfChanged()) states.push_back(std::move(*state));
    }
    return states;
}

void SceneRegistry::ApplyReplayStates(const std::vector<UnitReplayState>& records) {
    for (const UnitReplayState& record : records) {
        RegisteredUnit* unit = nullptr;
        // Id 0 matches no unit, so such a record goes straight to the spawner.
        if (record.unitId != 0) {
            for (const auto& u : units) {
                if (u && u->GetId() == record.unitId) {
                    unit = u.get();
                    break;
                }
            }
        }
        if (!unit) {
            unit = UnitSpawner::SpawnById(record.spawnerId, record.spawnIndex);
            if (!unit) {
                engine::Debug::LogWarning(fmt::format("SceneRegistry.ApplyReplayStates: unit {} is not in the scene and "
                                                      "spawner {} cannot make prefab {}; its record is dropped",
                                                      record.unitId, record.spawnerId, record.spawnIndex));
                continue;
            }
            // The new unit carries the record's id, so that the next frame holding the record
            // finds it instead of making one more.
            unit->SetId(record.unitId);
            SpawnCounter::Set(record.unitId);
        }
        unit->ApplyStoredStatus(record);
    }
}

}  // namespace game
