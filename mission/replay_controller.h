// ReplayController: records replay frames while a mission runs and plays them back when a saved
// game is watched as a replay. A scene instance reached through static calls (set when it
// wakes); it has no frame message of its own: the scene registry attaches itself when it starts
// and calls Tick every frame.
//
// Recording (while flag 0, the mission, runs): a frame at the first step, then one each time the
// game time gathered before a step has reached the settings' record interval; the step's own
// game time starts the next interval and any excess is dropped.
//
// Playback (while flag 6, a replay, plays): a replay clock runs forward or backward at the normal
// or the fast rate (mission seconds per second of frame time, never multiplied by the game
// speed) and each time it reaches the next frame's time that frame is applied: the mission
// clock and every unit the frames know. At most one frame is applied per step, so frame times
// out of order never hold playback up. The four play modes are one mode: each setter sets one
// flag and clears the others.
//
//     ReplayController::SetFrames(loaded);    // a save slot was read
//     ReplayController::StartReplay();        // fires onReplayStarted, applies frame 1, plays
//     ReplayController::Seek(5);              // the replay panel's slider
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mission/replay_frame.h"
#include "mission/replay_settings.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/io/date_time.h"

namespace game {

class SceneRegistry;

class ReplayController : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<ReplayController>> instance;

    // Out of line: the frames hold unit states, declared in a later folder.
    ReplayController();
    ~ReplayController() override;

    engine::Ref<SceneRegistry> registry;
    std::shared_ptr<const ReplaySettings> settings;
    float recordTimer = 0.0f;  // game seconds since the last recorded frame
    std::optional<ReplayFrameList> frames;
    int currentIndex = 0;  // the frame last applied (0-based)
    engine::DateTime replayClock;
    engine::Event<> onFrameApplied;
    bool playForward = false;
    bool playFastForward = false;
    bool playBackward = false;
    bool playFastBackward = false;
    engine::Event<> onSpeedToggled;
    float normalRate = 10.0f;  // mission seconds per second
    float fastRate = 300.0f;
    engine::Event<std::string> onPlaybackStarted;
    engine::Event<std::string> onPlaybackFinished;
    engine::Event<std::string> onSeek;
    engine::Event<> onReplayStarted;

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
        v("onFrameApplied", onFrameApplied);
        v("onSpeedToggled", onSpeedToggled);
        v("normalRate", normalRate);
        v("fastRate", fastRate);
        v("onPlaybackStarted", onPlaybackStarted);
        v("onPlaybackFinished", onPlaybackFinished);
        v("onSeek", onSeek);
        v("onReplayStarted", onReplayStarted);
    }

    // ---- Static entries: without a controller each does nothing or answers 0 or none --------

    // Keeps the registry and resets the recording; without a controller logs a warning.
    static void AttachRegistry(SceneRegistry* registry);
    // The per-frame entry: the instance's Step; without a controller logs a warning (every frame).
    static void Tick();
    // A saved game was opened as a replay: logs it, fires onReplayStarted, then StartPlayback.
    static void StartReplay();
    // The frames recorded or loaded so far (for the save routine).
    static std::optional<ReplayFrameList> GetFrames();
    // Replaces the frames with a loaded list: recording then appends to it (a continued game),
    // or playback shows it (a replay).
    static void SetFrames(ReplayFrameList list);
    // The frame number shown to the player: currentIndex + 1.
    static int CurrentFrameNumber();
    // The number of frames; 0 without a frame list.
    static int FrameCount();
    // SeekFrame on the instance.
    static void Seek(int frameNumber);

    // ---- Instance operations ---------------------------------------------------------------

    // recordTimer = the record interval, so that the first step of a running mission records
    // at once; frames = a new empty list. Virtual so tests can record the call.
    virtual void ResetRecording();
    // One step of recording and playback (see the top of this file). Virtual for the same reason.
    virtual void Step();
    // Appends BuildFrame to the frames.
    void RecordFrame();
    // The mission clock's date and time with, when a registry is attached, its units' states
    // that differ from their first ones.
    ReplayFrame BuildFrame();
    // One playback step in the current mode.
    void PlaybackStep();
    // The replay clock moves by frame time x the mode's rate.
    void AdvanceClock();
    void RewindClock();
    // currentIndex = 0, frame 1 applied, mode forward, onPlaybackStarted.
    void StartPlayback();
    // Applies the frame at currentIndex (firing onFrameApplied); logs a warning without frames.
    void ApplyCurrentFrame();
    // Sets the mission clock and the replay clock to the time, currentIndex to the index, and
    // brings every unit the frames know to its state at that frame: its record in this frame,
    // or else its first record; units first recorded in a later frame are hidden. Without an
    // attached registry or without unit states in the frame, no unit changes.
    void ApplyFrame(engine::DateTime dateTime, const std::optional<std::vector<UnitReplayState>>& unitStates,
                    int index, bool fireEvent);
    // Applies frame n (1-based) without the frame event and fires onSeek; nothing when n is the
    // current frame or outside 1 to the frame count. The play mode stays.
    void SeekFrame(int frameNumber);
    // The play-mode setters (the replay panel's buttons).
    void PlayForward() { SetMode(true, false, false, false); }
    void PlayFastForward() { SetMode(false, true, false, false); }
    void PlayBackward() { SetMode(false, false, true, false); }
    void PlayFastBackward() { SetMode(false, false, false, true); }
    // Only while a replay plays (flag 6): normal and fast swap within the direction, then
    // onSpeedToggled; nothing when no mode is set.
    void ToggleSpeed();

    // The unit's state at frame `index` as the frames know it (its record there or its first
    // record); none when the frames first hold it later, or not at all. For checking a replay.
    std::optional<UnitReplayState> ExpectedState(int unitId, int index);
    // The ids of every unit the frames hold, in order of first appearance.
    std::vector<int> KnownUnitIds();
    // Checks the scene against the current frame: every unit the frames know must be in its
    // state there (UnitReplayState::DiffersFrom), and one first held by a later frame hidden
    // or not made yet. The number of units that are not.
    int CountMismatches();
    // Checks the values of every frame as read from a file: each number of each unit's state
    // finite, and each position on the map (MapGrid::IsInsideMap, when the scene has a grid).
    // One text per fault, "frame K unit U: ..."; empty when all hold.
    std::vector<std::string> CheckFrameValues() const;

protected:
    void Awake() override { instance = this; }

private:
    struct KnownUnit {
        int id = 0;
        int firstFrame = 0;   // index of the first frame holding it
        int firstRecord = 0;  // its record's index in that frame
    };

    void SetMode(bool forward, bool fastForward, bool backward, bool fastBackward);
    int Count() const { return frames ? static_cast<int>(frames->frames.size()) : 0; }
    static std::string MissionName();
    // The first appearance of every unit id in the frames, brought up to date with frames added
    // since the last call (the index is rebuilt whenever the list is replaced).
    void IndexFrames();
    const UnitReplayState& FirstRecord(const KnownUnit& unit) const;
    // Gives units without a first replay state the one of their first record, so that frames
    // recorded after a continue compare against the same baseline as the frames before it.
    void SeedFirstStates();

    std::vector<KnownUnit> known_;
    std::unordered_map<int, int> knownById_;  // unit id -> index in known_
    int indexedFrames_ = 0;
    bool warnedNoSettings_ = false;
    // Scratch of ApplyFrame, kept to spare an allocation per applied frame.
    std::vector<int> chosen_;
    std::vector<UnitReplayState> toApply_;
};

}  // namespace game
