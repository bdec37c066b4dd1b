// The replay recorder and player: recording by the record interval and the game speed,
// playback timing and modes, seeks, and the replay panel -- on a controller without a registry,
// whose frames carry no unit states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/quiet_slider.h"
#include "mission/replay_controller.h"
#include "mission/replay_panel.h"
#include "mission/replay_settings.h"
#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using engine::DateTime;

// The common zero of the replay times: frame times below are seconds added to it. The dereference
// relies on the date being valid.
const DateTime kStart = *DateTime::Create(1944, 6, 6, 5, 30);

// A controller and a mission clock; frames of 0.25 s (exact in binary), so that timers add up
// without rounding.
class ReplayTest : public ::testing::Test {
protected:
    ReplayTest() {
        auto settings = std::make_shared<ReplaySettings>();
        settings->recordInterval = 1.0f;
        replay.settings = settings;
        // Must follow the settings, because the reset fills the record timer with their interval.
        // The timer then starts at 1.0, and the first step of a mission records at once.
        replay.ResetRecording();
        replay.onFrameApplied.AddListener([this] { ++applied; });
        replay.onPlaybackFinished.AddListener([this](const std::string&) { ++finished; });
        replay.onSeek.AddListener([this](const std::string&) { ++seeks; });
        replay.onSpeedToggled.AddListener([this] { ++toggles; });
        MissionClock::SetCurrentTime(kStart);
    }
    // The flags are static, so pause, mission and replay flags set by one test would otherwise
    // reach the next one.
    ~ReplayTest() override { GameStateFlags::ResetAll(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The engine's frame comes before the controller's tick, so the mission clock has
            // already moved when a frame is recorded. That is why a recorded time equals the
            // clock's time read after the step.
            engine.Frame(0.25f);
            ReplayController::Tick();
        }
    }
    void RunMission(int speed) {
        // The speed is stored before the call that makes the clock take it up. Flag 0 marks the
        // mission as running; without it nothing is recorded.
        clock.normalSpeed = speed;
        GameStateFlags::SetFlag0(true);
        MissionClock::UnlockAndSetNormalSpeed();
    }
    // Frames at these mission seconds after the start, without unit states.
    void SetFrames(const std::vector<int>& seconds) {
        // Keeps the times exactly as given, so a test can pass equal or unsorted ones.
        ReplayFrameList list;
        for (const int s : seconds) list.frames.push_back(ReplayFrame{kStart.AddSeconds(s), std::nullopt});
        ReplayController::SetFrames(list);
    }
    // The frames stepped until the current frame changes (at most `limit`).
    int StepsToNextFrame(int limit = 1000) {
        // Compares with the starting index instead of looking for a higher one, so it serves both
        // directions. The result counts the step that made the change: 1 means the very next step,
        // and -1 that the limit ran out.
        const int from = replay.currentIndex;
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (replay.currentIndex != from) return i;
        }
        return -1;
    }
    // The order is forward, fast forward, backward, fast backward, so {1, 0, 0, 0} is normal
    // forward play and four zeros mean that no mode is set.
    std::vector<int> Modes() const {
        return {replay.playForward, replay.playFastForward, replay.playBackward, replay.playFastBackward};
    }

    // Has to stay above the clock and the controller: members are initialised in declaration
    // order, and creating their game objects needs the engine to exist.
    engine::Engine engine;
    MissionClock& clock = engine::GameObject::Create("Clock").AddComponent<MissionClock>();
    ReplayController& replay = engine::GameObject::Create("Replay").AddComponent<ReplayController>();
    // The four counters rise through the listeners added in the constructor. They are not reset
    // between the phases of a test, so a test clears them itself where earlier calls have already
    // counted.
    int applied = 0;
    int finished = 0;
    int seeks = 0;
    int toggles = 0;
};

// ---- Recording ---------------------------------------------------------------------------------

TEST_F(ReplayTest, RecordsAtOnceThenEveryIntervalOfGameTime) {
    struct Case {
        int speed;
        std::vector<int> framesAt;  // the step after which the frame count grew
    };
    // With 0.25 s frames and an interval of 1 game second: at speed 1 a frame every fourth
    // step, at speed 2 every second step (two half-second steps fill the interval), at speed 4
    // one every step (the step's own time starts the next interval).
    for (const Case& c : {Case{1, {1, 5, 9, 13}}, Case{2, {1, 3, 5, 7, 9, 11, 13}},
                          Case{4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}}) {
        // Refills the timer, so that every speed starts with a frame on step 1 whatever the
        // previous case left over.
        replay.ResetRecording();
        RunMission(c.speed);
        std::vector<int> at;
        for (int step = 1; step <= 13; ++step) {
            const int before = ReplayController::FrameCount();
            Frames(1);
            if (ReplayController::FrameCount() > before) at.push_back(step);
        }
        EXPECT_EQ(at, c.framesAt) << "speed " << c.speed;
    }
}

TEST_F(ReplayTest, ARecordedFrameHoldsTheMissionTimeAndTheTimerStandsStillWhilePaused) {
    RunMission(1);
    Frames(1);
    ASSERT_EQ(ReplayController::FrameCount(), 1);
    EXPECT_EQ(ReplayController::GetFrames()->frames[0].dateTime, MissionClock::GetCurrentTime());
    EXPECT_FALSE(ReplayController::GetFrames()->frames[0].unitStates) << "no registry: no unit states";
    Frames(1);
    EXPECT_EQ(replay.recordTimer, 0.5f);
    GameStateFlags::SetPaused(true);
    Frames(20);
    EXPECT_EQ(replay.recordTimer, 0.5f);
    EXPECT_EQ(ReplayController::FrameCount(), 1);
    GameStateFlags::SetPaused(false);
    Frames(2);
    EXPECT_EQ(ReplayController::FrameCount(), 1);
    Frames(1);
    EXPECT_EQ(ReplayController::FrameCount(), 2);
    EXPECT_EQ(ReplayController::GetFrames()->frames[1].dateTime, MissionClock::GetCurrentTime());
    // Five unpaused steps of 0.25 s make 1.25 s; the 20 paused ones add nothing to the mission
    // time.
    EXPECT_EQ(MissionClock::GetCurrentTime(), kStart.AddSeconds(1.25));
}

TEST_F(ReplayTest, NothingIsRecordedWhileNoMissionRuns) {
    RunMission(1);
    // Clears the flag that RunMission set but leaves the clock's speed alone, so the flag by
    // itself stops the recording. The 20 steps are five seconds, enough for several frames at this
    // interval.
    GameStateFlags::SetFlag0(false);
    Frames(20);
    EXPECT_EQ(ReplayController::FrameCount(), 0);
    EXPECT_EQ(replay.recordTimer, 1.0f) << "the reset leaves the interval for an immediate first frame";
}

TEST_F(ReplayTest, LoadedFramesAreKeptAndTheRecordingAppendsToThem) {
    SetFrames({0, 120, 240});
    RunMission(1);
    Frames(1);
    ASSERT_EQ(ReplayController::FrameCount(), 4);
    // The new frame is added at the end and not sorted in by time. Recorded right after the start,
    // it would otherwise have come before the one at 120 s and taken index 1.
    EXPECT_EQ(ReplayController::GetFrames()->frames[1].dateTime, kStart.AddSeconds(120));
}

// ---- Playback ----------------------------------------------------------------------------------

TEST_F(ReplayTest, FramesSixHundredSecondsApartTakeAMinuteAtTheNormalRateAndTwoSecondsAtTheFastRate) {
    struct Case {
        bool fast;
        int steps;  // 0.25 s each: the clock reaches the next frame, and one step applies it
    };
    // At the normal rate a step moves the replay clock 2.5 s, so 600 s take 240 steps; at the fast
    // rate it moves 75 s, so they take 8. The extra step is there because a step that reaches a
    // frame's time does not yet apply the frame.
    for (const Case c : {Case{false, 60 * 4 + 1}, Case{true, 2 * 4 + 1}}) {
        SetFrames({0, 600, 1200});
        GameStateFlags::SetFlag6(true);
        replay.StartPlayback();
        // Called after StartPlayback, which itself sets normal forward play and would replace the
        // fast mode.
        if (c.fast) replay.PlayFastForward();
        // Starting the playback has already applied frame 1 and raised its event; clearing the
        // count leaves only the frame reached by stepping.
        applied = 0;
        EXPECT_EQ(StepsToNextFrame(), c.steps) << c.fast;
        EXPECT_EQ(ReplayController::CurrentFrameNumber(), 2);
        EXPECT_EQ(replay.replayClock, kStart.AddSeconds(600)) << "applying a frame sets the clock to its time";
        EXPECT_EQ(MissionClock::GetCurrentTime(), kStart.AddSeconds(600));
        EXPECT_EQ(applied, 1);
    }
}

TEST_F(ReplayTest, PlaybackStandsStillWhilePausedAndWithoutFlagSix) {
    SetFrames({0, 600});
    replay.StartPlayback();
    // 300 steps are 75 s, longer than the minute frame 2 needs, so a clock still at the start has
    // really stood still. The same count is used for the pause.
    Frames(300);
    EXPECT_EQ(replay.replayClock, kStart) << "flag 6 clear";
    GameStateFlags::SetFlag6(true);
    GameStateFlags::SetPaused(true);
    Frames(300);
    EXPECT_EQ(replay.replayClock, kStart);
    GameStateFlags::SetPaused(false);
    Frames(1);
    // Once both conditions hold, the first step moves the clock by 2.5 s from the start; the
    // blocked time is not made up.
    EXPECT_EQ(replay.replayClock, kStart.AddSeconds(2.5));
}

TEST_F(ReplayTest, AtMostOneFrameIsAppliedPerStepWhateverTheirTimes) {
    SetFrames({0, 0, -50, 0, 900, 10});  // equal and out of order
    GameStateFlags::SetFlag6(true);
    replay.StartPlayback();
    replay.PlayFastForward();
    // Step 1 applies frame 2, which shares the start time. Step 2 applies frame 3 and so sets the
    // clock back to 50 s before the start. Step 3 is spent moving the clock past frame 4's time,
    // and step 4 applies it.
    std::vector<int> numbers;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        numbers.push_back(ReplayController::CurrentFrameNumber());
    }
    // Frame 4's time had been reached by the second step as well; it waits for its own step.
    EXPECT_EQ(numbers, (std::vector<int>{2, 3, 3, 4}));
    // Both ways, each step moves one frame at most, and playback reaches the end.
    for (const bool backward : {false, true}) {
        // The backward run begins at frame 6, where the forward run ended. It needs its own call,
        // as reaching the last frame clears the modes.
        if (backward) replay.PlayFastBackward();
        int steps = 0;
        const int end = backward ? 1 : 6;
        // The limit of 100 steps turns a playback that never arrives into a failed check below and
        // not an endless loop.
        while (ReplayController::CurrentFrameNumber() != end && steps < 100) {
            const int before = ReplayController::CurrentFrameNumber();
            Frames(1);
            ++steps;
            EXPECT_LE(std::abs(ReplayController::CurrentFrameNumber() - before), 1);
        }
        EXPECT_EQ(ReplayController::CurrentFrameNumber(), end) << backward;
    }
}

TEST_F(ReplayTest, ForwardPlaybackFinishesAtTheLastFrameOnceAndAgainWhenAskedAgain) {
    SetFrames({0, 60});
    GameStateFlags::SetFlag6(true);
    std::vector<std::string> started;
    replay.onPlaybackStarted.AddListener([&](const std::string& name) { started.push_back(name); });
    replay.StartPlayback();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(applied, 1) << "frame 1 is applied with its event";
    EXPECT_EQ(Modes(), (std::vector<int>{1, 0, 0, 0}));
    // At 2.5 s a step, the 60 s to frame 2 take 24 steps and one more to apply it, so 30 steps
    // reach the end and leave a few over.
    Frames(30);
    EXPECT_EQ(ReplayController::CurrentFrameNumber(), 2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Modes(), (std::vector<int>{0, 0, 0, 0}));
    Frames(10);
    EXPECT_EQ(finished, 1);
    // Finishing cleared the modes, which is why the ten steps before raised nothing more. Asking
    // for fast play sets a mode again, and the next step finds no further frame, reports the end a
    // second time and clears the mode.
    replay.PlayFastForward();
    Frames(1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Modes(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ReplayTest, BackwardPlaybackRewindsToThePreviousFrameAndWaitsAtTheFirst) {
    SetFrames({0, 600, 1200});
    GameStateFlags::SetFlag6(true);
    replay.StartPlayback();
    // Puts the replay clock at 1200 s, from where it runs down: 8 fast steps of 75 s and one to
    // apply frame 2, then 240 normal steps of 2.5 s and one to apply frame 1.
    ReplayController::Seek(3);
    replay.PlayFastBackward();
    EXPECT_EQ(StepsToNextFrame(), 9);
    EXPECT_EQ(ReplayController::CurrentFrameNumber(), 2);
    replay.PlayBackward();
    EXPECT_EQ(StepsToNextFrame(), 241);
    EXPECT_EQ(ReplayController::CurrentFrameNumber(), 1);
    // Unlike the last frame, the first one does not end the playback: stepping on applies nothing,
    // and the backward mode remains set until another call changes it.
    const int before = applied;
    Frames(50);
    EXPECT_EQ(ReplayController::CurrentFrameNumber(), 1);
    EXPECT_EQ(applied, before);
    EXPECT_EQ(Modes(), (std::vector<int>{0, 0, 1, 0})) << "the mode stays set at frame 1";
}

TEST_F(ReplayTest, SeekAppliesAFrameInRangeWithoutTheFrameEventAndKeepsTheMode) {
    SetFrames({0, 600, 1200});
    GameStateFlags::SetFlag6(true);
    replay.StartPlayback();
    applied = 0;
    struct Case {
        int seekTo;
        int frameAfter;
        int seeks;
    };
    // Frame numbers start at 1 and the seek counts add up over the rows. With three frames, 0, 4
    // and -7 are out of range and ignored; so is a seek to the frame already shown, as 1 is at
    // first and 3 the second time. Only the first seek to 3 and the one to 2 count.
    for (const Case c : {Case{0, 1, 0}, Case{4, 1, 0}, Case{1, 1, 0}, Case{3, 3, 1}, Case{3, 3, 1}, Case{-7, 3, 1},
                         Case{2, 2, 2}}) {
        ReplayController::Seek(c.seekTo);
        EXPECT_EQ(ReplayController::CurrentFrameNumber(), c.frameAfter) << c.seekTo;
        EXPECT_EQ(seeks, c.seeks) << c.seekTo;
    }
    // A seek sets both clocks to the frame's time, as playback does, but raises onSeek instead of
    // onFrameApplied.
    EXPECT_EQ(MissionClock::GetCurrentTime(), kStart.AddSeconds(600));
    EXPECT_EQ(replay.replayClock, kStart.AddSeconds(600));
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(Modes(), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(ReplayTest, ToggleSpeedSwapsWithinTheDirectionOnlyWhileAReplayPlays) {
    struct Case {
        bool replayPlaying;
        std::vector<int> before;
        std::vector<int> after;
        int toggles;
    };
    // A toggle needs flag 6 and a mode that is set: the first row lacks the flag and the last has
    // no mode, so both keep their modes and raise no event.
    const Case cases[] = {
        {false, {1, 0, 0, 0}, {1, 0, 0, 0}, 0}, {true, {1, 0, 0, 0}, {0, 1, 0, 0}, 1},
        {true, {0, 1, 0, 0}, {1, 0, 0, 0}, 1},  {true, {0, 0, 1, 0}, {0, 0, 0, 1}, 1},
        {true, {0, 0, 0, 1}, {0, 0, 1, 0}, 1},  {true, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        GameStateFlags::SetFlag6(c.replayPlaying);
        // The modes are written directly, without starting a playback, so that every row begins
        // from exactly the state it names.
        replay.playForward = c.before[0];
        replay.playFastForward = c.before[1];
        replay.playBackward = c.before[2];
        replay.playFastBackward = c.before[3];
        toggles = 0;
        replay.ToggleSpeed();
        EXPECT_EQ(Modes(), c.after) << c.replayPlaying;
        EXPECT_EQ(toggles, c.toggles) << c.replayPlaying;
    }
}

TEST_F(ReplayTest, WithoutAFrameListNothingPlaysAndApplyingWarns) {
    // Removes the list itself, which is different from a list without frames. The start then
    // warns, and later steps and seeks have to cope with the missing list.
    replay.frames.reset();
    GameStateFlags::SetFlag6(true);
    engine::LogCapture log;
    replay.StartPlayback();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"frames"}));
    Frames(10);
    ReplayController::Seek(1);
    EXPECT_EQ(ReplayController::FrameCount(), 0);
    // The counters only grow, so a sum of zero means that none of the three events was raised.
    EXPECT_EQ(applied + seeks + finished, 0);
}

// Uses no fixture, because ReplayTest would create a controller. Setting frames, seeking and
// starting stay silent, and the queries answer zero or nothing.
TEST(ReplayWithoutController, StaticCallsAnswerNothingAndTheRegistryCallsWarn) {
    engine::Engine engine;
    engine::LogCapture log;
    ReplayController::SetFrames(ReplayFrameList{{ReplayFrame{kStart, std::nullopt}}});
    ReplayController::Seek(1);
    ReplayController::StartReplay();
    EXPECT_EQ(ReplayController::FrameCount(), 0);
    EXPECT_EQ(ReplayController::CurrentFrameNumber(), 0);
    EXPECT_FALSE(ReplayController::GetFrames());
    // Checked before the calls below, which do warn: one warning for attaching a registry and one
    // for each of the two ticks make the three expected, so the warning is not limited to the
    // first tick.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    ReplayController::AttachRegistry(nullptr);
    ReplayController::Tick();
    ReplayController::Tick();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"ReplayController"}), 3);
}

// ---- The replay panel --------------------------------------------------------------------------

TEST_F(ReplayTest, ThePanelShowsTheNumbersAfterEveryFrameAndSeeksFromItsSlider) {
    SetFrames({0, 1, 2, 3, 4});
    engine::GameObject& panelObject = engine::GameObject::Create("Replay panel");
    auto& text = engine::GameObject::Create("Frame text").AddComponent<engine::ui::Text>();
    auto& slider = engine::GameObject::Create("Frame slider").AddComponent<QuietSlider>();
    // Frame numbers start at 1, so the slider's lowest value is 1; the panel itself raises the
    // maximum to the frame count.
    slider.minValue = 1.0f;
    slider.wholeNumbers = true;
    auto& panel = panelObject.AddComponent<ReplayPanel>();
    panel.frameText = &text;
    panel.frameSlider = &slider;
    auto entry = std::make_shared<ConfigEntity>();
    // Keeps the entry's changes in memory, as opening and closing the panel write to it.
    entry->persistOnChange = false;
    panel.replayModeEntry = entry;
    std::string order;
    panel.onToggled.AddListener([&] { order += "T"; });
    panel.onOpened.AddListener([&] { order += "O"; });
    // Connects the slider to the panel, so a changed value becomes a seek. The panel's own updates
    // must not raise this event, or every refresh during playback would seek.
    slider.onValueChanged.AddListener([&](float v) { panel.OnSliderChanged(v); });

    engine::LogCapture log;  // no map grid: its token calls log
    panel.Open();
    EXPECT_TRUE(GameStateFlags::GetFlag6());
    EXPECT_TRUE(entry->GetBool());
    EXPECT_EQ(order, "TO");
    ReplayController::StartReplay();
    // Frame 2 lies one second after the start. The first step carries the clock past it, the
    // second applies it, and the third lets the panel show the new number.
    Frames(3);  // frame 2 is applied by the second step; the panel refreshes in the next frame
    EXPECT_EQ(text.text, "2 / 5");
    EXPECT_EQ(slider.maxValue, 5.0f);
    EXPECT_EQ(slider.value(), 2.0f);
    EXPECT_EQ(seeks, 0) << "the panel moves its slider without seeking";

    slider.SetValue(3.5f);  // the player drags: rounded to 4
    EXPECT_EQ(ReplayController::CurrentFrameNumber(), 4);
    EXPECT_EQ(seeks, 1);
    // The text is right without another engine frame, so a seek refreshes the panel at once, while
    // playback waits for the next frame.
    EXPECT_EQ(text.text, "4 / 5");

    panel.Close();
    EXPECT_FALSE(entry->GetBool());
    EXPECT_TRUE(GameStateFlags::GetFlag6()) << "closing leaves flag 6";
    // Closing raises the toggled event again but not the opened one, which turns "TO" into "TOT".
    EXPECT_EQ(order, "TOT");
}

}  // namespace
}  // namespace game
