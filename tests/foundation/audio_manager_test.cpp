/*
 * Exercises AudioManager on the scene that AudioRig builds: mixer snapshots, volumes, paired
 * soundtrack channels, clip sequences and level meters. A typical test starts a sound, steps the
 * engine and reads what a source is playing; the frame counts rest on 60 frames per second of game
 * time. Modes, last drawn indices and restart flags stay in the manager between calls, so the
 * order of calls matters. SequenceTest adds a sender and records the sequence events in order,
 * which tells a sequence that ends by itself from one that is cut off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "comms/messages/operator_lines.h"
#include "comms/radio_operator.h"
#include "comms/register_types.h"
#include "foundation/audio_manager.h"
#include "foundation/config_entity.h"
#include "frontend/animator_level_driver.h"
#include "frontend/light_intensity_controller.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "tests/foundation/audio_rig.h"

namespace game {
namespace {

using audio_rig::Clip;
using audio_rig::Playing;
using audio_rig::Set;
using engine::LogLevel;

class AudioManagerTest : public ::testing::Test {
protected:
    // The engine must be declared before the rig, whose members create game objects as they are
    // built.
    engine::Engine engine;
    audio_rig::AudioRig rig;
    AudioManager& m = rig.manager;
};

// ---------------------------------------------------------------- snapshots

TEST_F(AudioManagerTest, SnapshotTableOverRadioAndFastModes) {
    // The values index the ops array below, so both must keep the same order.
    enum Op { EnterRadio, LeaveRadio, EnterFast, LeaveFast, Pause, Resume, ResumeNow };
    struct Row {
        Op op;
        bool radio, fast;            // modes before
        const char* snapshot;        // transition target, "" for none
        float seconds;
        bool radioAfter, fastAfter;  // modes after
    };
    // Fast mode outranks radio mode. Entering radio while fast is on only sets the flag, and
    // leaving radio then goes to "fast". Leaving fast falls back to "radio" if that mode is on,
    // otherwise to "normal", over half a second. Pausing changes neither flag, so resuming can
    // still choose by them.
    const Row rows[] = {
        {EnterRadio, false, false, "radio", 0.0f, true, false},
        {EnterRadio, true, false, "radio", 0.0f, true, false},
        {EnterRadio, false, true, "", 0.0f, true, true},
        {EnterRadio, true, true, "", 0.0f, true, true},
        {LeaveRadio, false, false, "normal", 0.0f, false, false},
        {LeaveRadio, true, false, "normal", 0.0f, false, false},
        {LeaveRadio, false, true, "fast", 0.0f, false, true},
        {LeaveRadio, true, true, "fast", 0.0f, false, true},
        {EnterFast, false, false, "fast", 0.0f, false, true},
        {EnterFast, true, false, "fast", 0.0f, true, true},
        {EnterFast, false, true, "fast", 0.0f, false, true},
        {EnterFast, true, true, "fast", 0.0f, true, true},
        {LeaveFast, false, false, "normal", 0.5f, false, false},
        {LeaveFast, true, false, "radio", 0.5f, true, false},
        {LeaveFast, false, true, "normal", 0.5f, false, false},
        {LeaveFast, true, true, "radio", 0.5f, true, false},
        {Pause, false, false, "pause", 0.0f, false, false},
        {Pause, true, true, "pause", 0.0f, true, true},
        {Resume, false, false, "normal", 0.5f, false, false},
        {Resume, true, false, "fast", 0.0f, true, false},  // the fast snapshot also for radio mode alone
        {Resume, false, true, "fast", 0.0f, false, true},
        {Resume, true, true, "fast", 0.0f, true, true},
        {ResumeNow, false, false, "normal", 0.0f, false, false},
        {ResumeNow, true, false, "fast", 0.0f, true, false},
        {ResumeNow, false, true, "fast", 0.0f, false, true},
        {ResumeNow, true, true, "fast", 0.0f, true, true},
    };
    const std::function<void()> ops[] = {
        AudioManager::EnterRadioSnapshot, AudioManager::LeaveRadioSnapshot, AudioManager::EnterFastSnapshot,
        AudioManager::LeaveFastSnapshot,  AudioManager::PauseSnapshot,      [] { AudioManager::ResumeSnapshot(false); },
        [] { AudioManager::ResumeSnapshot(true); }};
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(n++));
        // The flags are written directly, so a row does not depend on what the row before it left
        // behind.
        m.radioMode = r.radio;
        m.fastMode = r.fast;
        // The mixer's list of transitions keeps growing across the rows, so only the growth
        // belongs to this row.
        const std::size_t before = rig.mixer->transitions().size();
        ops[r.op]();
        EXPECT_EQ(m.radioMode, r.radioAfter);
        EXPECT_EQ(m.fastMode, r.fastAfter);
        const auto& t = rig.mixer->transitions();
        if (std::string(r.snapshot).empty()) {
            EXPECT_EQ(t.size(), before);
        } else {
            // Asserting the size first keeps back() from showing a transition of an earlier row.
            ASSERT_EQ(t.size(), before + 1);
            EXPECT_EQ(t.back().snapshot, r.snapshot);
            EXPECT_FLOAT_EQ(t.back().seconds, r.seconds);
        }
    }
}

TEST(AudioManagerWithoutInstance, SnapshotAndQueryCallsLogTheMissingInstanceOthersStaySilent) {
    engine::Engine engine;
    engine::LogCapture log;
    AudioManager::EnterRadioSnapshot();
    AudioManager::LeaveRadioSnapshot();
    AudioManager::EnterFastSnapshot();
    AudioManager::LeaveFastSnapshot();
    AudioManager::PauseSnapshot();
    AudioManager::ResumeSnapshot(false);
    // Six calls were made, so there is one error for each of them.
    EXPECT_EQ(log.Count(LogLevel::Error, {"AudioManager", "Snapshot"}), 6);
    EXPECT_FALSE(AudioManager::IsCommandSequencePlaying());
    EXPECT_TRUE(log.Has(LogLevel::Error, {"AudioManager", "IsCommandSequencePlaying"}));
    // Nothing after this may log. IsEffectAPlaying answers false in silence, whereas
    // IsCommandSequencePlaying above also logs an error.
    log.Clear();
    AudioManager::PlayEffectA(Clip("x"), false);
    AudioManager::PlayClipSequence({{Clip("x"), 1.0f}}, nullptr, nullptr, 0.0f);
    AudioManager::PlayRandomSoundtrackA1();
    AudioManager::SetVolume2(0.5f);
    EXPECT_FALSE(AudioManager::IsEffectAPlaying());
    EXPECT_TRUE(log.entries().empty());
    // The volume is kept even with no manager to apply it to, so a value set early can be read
    // back.
    EXPECT_FLOAT_EQ(AudioManager::GetVolume2(), 0.5f);
}

// ---------------------------------------------------------------- volumes

TEST_F(AudioManagerTest, LinearVolumesBecomeDecibelsUnclamped) {
    // The decibel value is 20 times the base-10 logarithm of the volume: 0.5 gives about -6.02,
    // 0.1 gives -20, and 0 gives minus infinity with no lower limit.
    const struct {
        float volume;
        float decibels;
    } cases[] = {{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0f, -std::numeric_limits<float>::infinity()}};
    for (const auto& c : cases) {
        AudioManager::SetVolume3(c.volume);
        EXPECT_FLOAT_EQ(AudioManager::GetVolume3(), c.volume);
        const auto db = rig.mixer->GetFloat("EffectsVolume");
        ASSERT_TRUE(db);
        // The difference of two equal infinities is not a number, so EXPECT_NEAR would fail here
        // and plain equality is used.
        if (std::isinf(c.decibels)) {
            EXPECT_EQ(*db, c.decibels);
        } else {
            EXPECT_NEAR(*db, c.decibels, 1e-3f);
        }
    }
}

TEST_F(AudioManagerTest, StartAppliesTheFourVolumeEntries) {
    // Four different values, so an entry applied to the wrong mixer parameter shows up.
    const float values[] = {1.0f, 0.5f, 0.1f, 0.0f};
    std::shared_ptr<ConfigEntity>* entries[] = {&m.volumeEntry1, &m.volumeEntry2, &m.volumeEntry3, &m.volumeEntry4};
    for (int k = 0; k < 4; ++k) {
        *entries[k] = std::make_shared<ConfigEntity>();
        (*entries[k])->valueType = ConfigValueType::Float;
        (*entries[k])->currentFloat = values[k];
    }
    // The entries are applied when the manager starts, on its first step, so they have to be
    // filled in before this.
    engine.Step();
    EXPECT_FLOAT_EQ(*rig.mixer->GetFloat("MasterVolume"), 0.0f);
    EXPECT_NEAR(*rig.mixer->GetFloat("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(*rig.mixer->GetFloat("EffectsVolume"), -20.0f);
    EXPECT_EQ(*rig.mixer->GetFloat("RadioVolume"), -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(AudioManager::GetVolume2(), 0.5f);
}

// ---------------------------------------------------------------- soundtracks

TEST_F(AudioManagerTest, RandomSoundtracksNeverRepeatAnIndexOnAPairSeeded) {
    engine::Random::InitState(42);
    m.soundtrackA1Clips = Set({"a0", "a1", "a2"});
    m.soundtrackA2Clips = Set({"b0", "b1", "b2"});
    std::set<int> seen;
    // A1 and A2 share this index. It is read before the first draw because even that draw must not
    // repeat it.
    int last = AudioManager::lastIndexA();
    for (int i = 0; i < 60; ++i) {
        // Every third draw goes to A2, so the rule is also tested across a change of channel, not
        // just within one.
        if (i % 3 == 0) {
            AudioManager::PlayRandomSoundtrackA2();
        } else {
            AudioManager::PlayRandomSoundtrackA1();
        }
        const int index = AudioManager::lastIndexA();
        EXPECT_NE(index, last) << "draw " << i;
        last = index;
        seen.insert(index);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // The pair plays one channel at a time.
    EXPECT_EQ(Playing(m.soundtrackA2), "");
    // The last turn is 59, which leaves 2 when divided by 3, so A1 made the final draw and holds
    // the clip with the last index.
    EXPECT_EQ(Playing(m.soundtrackA1), "a" + std::to_string(last));

    // With a single clip the rule against repeats must give way, or nothing could play after the
    // first draw.
    m.soundtrackB1Clips = Set({"only"});
    for (int i = 0; i < 3; ++i) {
        AudioManager::PlayRandomSoundtrackB1();
        EXPECT_EQ(Playing(m.soundtrackB1), "only");
    }
}

TEST_F(AudioManagerTest, AnExplicitClipContinuesWithRandomClipsOfItsChannel) {
    m.soundtrackA1Clips = Set({"a0", "a1"}, 1.0f);
    // A length of 0.1 s is six frames. The clip itself is not in the channel's list, so hearing a0
    // or a1 later proves a fresh draw.
    AudioManager::PlaySoundtrackClipA1(Clip("intro", 0.1f));
    // Index 0 is channel A1 and index 1 is A2.
    EXPECT_TRUE(AudioManager::autoRestart(0));
    engine.Step(6);  // the intro ends at the end of frame 6
    EXPECT_EQ(Playing(m.soundtrackA1), "");
    // The restart comes one frame after the clip ends, so there is a short silence between the
    // two.
    engine.Step();
    const std::string next = Playing(m.soundtrackA1);
    EXPECT_TRUE(next == "a0" || next == "a1") << next;
}

TEST_F(AudioManagerTest, StartingAChannelStopsTheOtherOfItsPair) {
    AudioManager::PlaySoundtrackClipA2(Clip("two"));
    AudioManager::PlaySoundtrackClipB1(Clip("other pair"));
    AudioManager::PlaySoundtrackClipA1(Clip("one"));
    EXPECT_EQ(Playing(m.soundtrackA1), "one");
    EXPECT_EQ(Playing(m.soundtrackA2), "");
    EXPECT_EQ(m.soundtrackA2->clip, nullptr);
    // Stopping the partner must also clear its restart flag. Otherwise A2 would be found silent,
    // start again and stop A1 in turn.
    EXPECT_FALSE(AudioManager::autoRestart(1));
    EXPECT_EQ(Playing(m.soundtrackB1), "other pair");

    m.soundtrackB2Clips = Set({"x", "y", "z"});
    // The index counts from 0, so 2 picks "z". It is also stored as the last index of the B pair,
    // which the next random draw must avoid.
    AudioManager::PlaySoundtrackIndexB2(2);
    EXPECT_EQ(Playing(m.soundtrackB2), "z");
    EXPECT_EQ(AudioManager::lastIndexB(), 2);
    EXPECT_EQ(Playing(m.soundtrackB1), "");
}

TEST_F(AudioManagerTest, EmptyClipListsPlayNothingAndWarnOnceWithoutRetrying) {
    engine::LogCapture log;
    m.soundtrackA1Clips = Set({});
    AudioManager::PlaySoundtrackClipA1(Clip("intro", 0.05f));
    engine.Step(120);  // the intro ends; the restart finds the list empty once
    EXPECT_EQ(Playing(m.soundtrackA1), "");
    // The failed restart clears the flag. If it stayed set, the warning would come again on each
    // of the remaining frames.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"A1"}), 1);
    EXPECT_FALSE(AudioManager::autoRestart(0));

    m.soundtrackB2Clips = Set({"x"});
    // The list holds one clip, so index 3 is out of range: nothing plays and one warning is
    // logged.
    AudioManager::PlaySoundtrackIndexB2(3);
    EXPECT_EQ(Playing(m.soundtrackB2), "");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"B2"}), 1);

    m.radioClips = Set({});
    m.firstClipSet = Set({});
    AudioManager::PlayRandomRadioClip();
    AudioManager::PlayFirstClip();
    EXPECT_EQ(Playing(m.effectSourceB), "");
    // Both calls use effect source B, and each adds one warning for its empty list.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"holds no clip"}), 2);
}

TEST_F(AudioManagerTest, AChannelThatCannotPlayIsNotRestartedAndLeavesItsPairAlone) {
    engine::LogCapture log;
    m.soundtrackA2Clips = Set({"a", "b"});
    // Ten seconds is far longer than the 60 frames stepped below, so A2 can only fall silent if
    // something stops it.
    AudioManager::PlaySoundtrackClipA2(Clip("two", 10.0f));
    m.soundtrackA1 = nullptr;  // a channel without its source
    AudioManager::PlaySoundtrackClipA1(Clip("one"));
    // The flag may only be set for a channel that really started. This one has no source, would
    // look silent on every frame and would be restarted without end.
    EXPECT_FALSE(AudioManager::autoRestart(0));
    EXPECT_EQ(log.Count(LogLevel::Warning, {"A1", "no source or clip"}), 1);
    AudioManager::PlaySoundtrackClipA2(Clip("two again", 10.0f));
    engine.Step(60);
    EXPECT_EQ(Playing(m.soundtrackA2), "two again") << "A1 is not started again every frame, stopping A2";
    EXPECT_EQ(log.Count(LogLevel::Warning, {"A1"}), 1);
}

TEST_F(AudioManagerTest, RadioAndFirstClipsPlayOnlyWhenEffectBIsIdle) {
    m.radioClips = Set({"click"});
    m.firstClipSet = Set({"first", "second"});
    AudioManager::PlayFirstClip();
    EXPECT_EQ(Playing(m.effectSourceB), "first");
    // While the source is busy the request is dropped, and the running clip goes on.
    AudioManager::PlayRandomRadioClip();
    EXPECT_EQ(Playing(m.effectSourceB), "first");
    AudioManager::StopEffectB();
    AudioManager::PlayRandomRadioClip();
    EXPECT_EQ(Playing(m.effectSourceB), "click");
}

// ---------------------------------------------------------------- voices and sequences

TEST_F(AudioManagerTest, AVoiceClipBelowTheThresholdPlaysMutedAndRaisesTheNoise) {
    // The strength 0.3 lies below the threshold 0.5. The clip still runs, only muted, so a
    // sequence keeps its timing. The noise target is 1 minus the strength, here 0.7.
    AudioManager::PlayVoiceClip(Clip("weak"), 0.3f, 0.5f);
    EXPECT_EQ(Playing(m.voiceSource), "weak");
    EXPECT_TRUE(m.voiceSource->mute);
    EXPECT_FLOAT_EQ(m.noiseTarget, 0.7f);
    AudioManager::PlayVoiceClip(Clip("strong"), 0.8f, 0.5f);
    // The next clip has to lift the mute left by the weak one, since both use the same source.
    EXPECT_FALSE(m.voiceSource->mute);
    EXPECT_FLOAT_EQ(m.voiceSource->volume, 0.8f);
    EXPECT_NEAR(m.noiseTarget, 0.2f, 1e-6f);
}

class SequenceTest : public AudioManagerTest {
protected:
    SequenceTest() {
        RegisterCommsTypes();  // the radio listens to the sequences, as in the game
        auto lines = std::make_shared<OperatorLines>();
        lines->voicePitch = 0.8f;
        sender.lines = lines;
        // The listeners write into one list, so the tests can check the order of the events as
        // well as their number.
        m.sequenceStarted.AddListener([this] { events.push_back("started"); });
        m.senderSequenceStarted.AddListener([this] { events.push_back("sender"); });
        m.commandSequenceStarted.AddListener([this] { events.push_back("command"); });
        m.commandSequenceEnded.AddListener([this] { events.push_back("command ended"); });
        m.sequenceEnded.AddListener([this] { events.push_back("ended"); });
    }

    // Only the last event counts, so starting a new sequence makes this false again and RunToEnd
    // can be used a second time.
    bool Ended() const { return !events.empty() && events.back() == "ended"; }

    // Steps until the sequence ends (at most limit frames); returns the clips heard per frame.
    std::vector<std::string> RunToEnd(const AudioManager::Source& source, int limit = 600) {
        std::vector<std::string> heard;
        // The limit of 600 frames is ten seconds; a sequence that hangs then fails the test
        // instead of blocking it.
        for (int i = 0; i < limit && !Ended(); ++i) {
            // Looks before stepping, so the first entry is what plays right after the call, and
            // there is one entry for each step taken.
            heard.push_back(Playing(source));
            engine.Step();
        }
        return heard;
    }

    RadioOperator& sender = engine::GameObject::Create("Unit").AddComponent<RadioOperator>();
    std::vector<std::string> events;
};

TEST_F(SequenceTest, ASendersThreeClipsPlayBackToBackThenTheEndStepRuns) {
    engine::LogCapture log;
    AudioManager::PlayClipSequence({{Clip("c1", 0.2f), 1.0f}, {Clip("c2", 0.3f), 0.9f}, {Clip("c3", 0.1f), 0.2f}},
                                   &sender, &sender, 0.5f);
    // These events are raised inside the call itself, before any frame has run.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "sender"}));
    EXPECT_FLOAT_EQ(m.voiceSource->pitch, 0.8f);
    // The speaker is set because a target was passed; the next test passes none.
    EXPECT_EQ(m.speaker.get(), &sender);
    m.voiceSource->pitch = 1.0f;  // keep the clip lengths in real seconds for the timing below
    const auto heard = RunToEnd(m.voiceSource);
    ASSERT_TRUE(Ended());
    // Each clip plays for its length; the next starts the frame after the source is found stopped.
    // A clip started inside a frame has already played that frame when the next look comes.
    std::vector<std::string> order;
    std::vector<int> frames;
    for (const auto& h : heard) {
        if (h.empty()) continue;
        // A change of name opens a new run, and frames counts the length of each run. Silent
        // frames were skipped above.
        if (order.empty() || order.back() != h) {
            order.push_back(h);
            frames.push_back(0);
        }
        ++frames.back();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c1", "c2", "c3"}));
    // At 60 frames per second 0.2 s, 0.3 s and 0.1 s make 12, 18 and 6 frames.
    EXPECT_EQ(frames, (std::vector<int>{12, 18 - 1, 6 - 1}));
    EXPECT_LE(heard.size(), 12u + 18u + 6u + 3u) << "at most one silent frame per clip";
    EXPECT_TRUE(m.voiceSource->mute) << "the last clip was below the threshold";
    // End step.
    EXPECT_FLOAT_EQ(m.voiceSource->pitch, 1.0f);
    EXPECT_FALSE(m.backgroundSource->isPlaying());
    EXPECT_FALSE(m.noiseSource->isPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "sender", "ended"}));
    EXPECT_FALSE(m.speaker);
    // The scene has no AirwavesHub, so the logged error is the visible sign that the end step made
    // the call.
    EXPECT_TRUE(log.Has(LogLevel::Error, {"AirwavesHub", "ArmDelayedPlayback"})) << "the hub is asked to arm";
}

TEST_F(SequenceTest, WithoutATargetNoSpeakerIsSetAndTheHubIsNotAsked) {
    engine::LogCapture log;
    AudioManager::PlayClipSequence({{Clip("c1", 0.1f), 1.0f}}, &sender, nullptr, 0.0f);
    EXPECT_FALSE(m.speaker);
    RunToEnd(m.voiceSource);
    EXPECT_TRUE(Ended());
    // A request to the hub would log an error here as it does in the test above, so a log free of
    // errors shows that none was made.
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(SequenceTest, AnEmptyCommandPostSequenceWaitsHalfASecondOfGameTime) {
    // A null sender stands for the command post, which raises "command" instead of "sender". With
    // no clip to time it, the sequence waits a fixed time.
    AudioManager::PlayClipSequence({}, nullptr, nullptr, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "command"}));
    EXPECT_TRUE(AudioManager::IsCommandSequencePlaying());
    engine::Time::SetTimeScale(0.0f);
    engine.Step(100);
    EXPECT_FALSE(Ended()) << "the wait stands still at time scale 0";
    engine::Time::SetTimeScale(1.0f);
    // Half a second is 30 frames: 29 are too few, and the two that follow take it past the end.
    engine.Step(29);
    EXPECT_FALSE(Ended());
    engine.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "command", "command ended", "ended"}));
    EXPECT_FALSE(AudioManager::IsCommandSequencePlaying());
}

TEST_F(SequenceTest, CommandPostClipsPlayOnItsOwnSource) {
    AudioManager::PlayClipSequence({{Clip("k1", 0.1f), 1.0f}, {Clip("k2", 0.1f), 1.0f}}, nullptr, nullptr, 0.0f);
    std::set<std::string> heard;
    // The set ignores order and repeats. The empty name comes from frames in which the source was
    // silent.
    for (const auto& h : RunToEnd(m.commandVoiceSource)) heard.insert(h);
    EXPECT_EQ(heard, (std::set<std::string>{"", "k1", "k2"}));
    EXPECT_EQ(Playing(m.voiceSource), "");
    EXPECT_EQ(events.back(), "ended");
}

TEST_F(SequenceTest, PausedVoicesHoldTheSequence) {
    AudioManager::PlayClipSequence({{Clip("c1", 0.1f), 1.0f}, {Clip("c2", 0.1f), 1.0f}}, &sender, nullptr, 0.0f);
    engine.Step(2);
    m.PauseVoices();
    // Both clips together last 12 frames, so 100 would be plenty to finish them if the pause did
    // not hold.
    engine.Step(100);
    EXPECT_FALSE(Ended());
    // A paused source must not be taken for a finished one, or the sequence would move on to c2.
    EXPECT_EQ(m.voiceSource->clip->name, "c1");
    m.ResumeVoices();
    RunToEnd(m.voiceSource);
    EXPECT_TRUE(Ended());
}

TEST_F(SequenceTest, StoppingOrReplacingASequenceSkipsItsEndStep) {
    AudioManager::PlayClipSequence({{Clip("c1", 0.2f), 1.0f}}, &sender, nullptr, 0.0f);
    engine.Step(2);
    m.PauseVoices();
    m.StopSequence();
    // Stopping also lifts the pause; left in place it could hold the sequences started below.
    EXPECT_FALSE(m.voicesPaused);
    // The clip was 12 frames long, so its end step would have run well within these 60 frames.
    engine.Step(60);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ended"), 0);

    AudioManager::PlayClipSequence({{Clip("a", 0.2f), 1.0f}}, &sender, nullptr, 0.0f);
    engine.Step(2);
    AudioManager::PlayClipSequence({{Clip("b", 0.1f), 1.0f}}, &sender, nullptr, 0.0f);
    RunToEnd(m.voiceSource);
    // Two sequences were started since the stop, but only "b" reached its end; the replaced "a"
    // adds no event.
    EXPECT_EQ(std::count(events.begin(), events.end(), "ended"), 1);
}

TEST_F(SequenceTest, StopMusicAndVoicesLetsTheSequenceEndAtItsNextFrame) {
    AudioManager::PlayClipSequence({{Clip("c1", 1.0f), 1.0f}, {Clip("c2", 1.0f), 1.0f}}, &sender, nullptr, 0.0f);
    engine.Step(2);
    // Unlike StopSequence, this silences the sources but leaves the sequence alive. Its next frame
    // runs the end step, and c2 is not played.
    m.StopMusicAndVoices();
    EXPECT_FALSE(Ended());
    engine.Step();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Playing(m.voiceSource), "");
}

// ---------------------------------------------------------------- background, noise, meters

TEST_F(AudioManagerTest, TheBackgroundStartsTheNoiseBedAndNoClipStartsNothing) {
    // Nothing is running yet, so a null clip must start neither the background nor the noise.
    m.PlayBackground(nullptr);
    EXPECT_FALSE(m.backgroundSource->isPlaying());
    EXPECT_FALSE(m.noiseSource->isPlaying());
    m.PlayBackground(Clip("hum", 3.0f));
    EXPECT_EQ(Playing(m.backgroundSource), "hum");
    EXPECT_TRUE(m.noiseSource->isPlaying());
    m.PlayBackground(nullptr);
    EXPECT_EQ(Playing(m.backgroundSource), "hum") << "keeps its state";
    // Stopping drops the background clip and ends the noise bed that came with it.
    m.StopBackground();
    EXPECT_EQ(m.backgroundSource->clip, nullptr);
    EXPECT_FALSE(m.noiseSource->isPlaying());
}

TEST_F(AudioManagerTest, TheNoiseBedVolumeFollowsItsTargetSmoothly) {
    m.noiseSmoothing = std::make_shared<ConfigEntity>();
    m.noiseSmoothing->defaultFloat = 0.2f;
    m.noiseSource->volume = 0.0f;
    // A strength of 0.25 sets the noise target to 0.75. The threshold of 0 keeps the voice itself
    // unmuted.
    AudioManager::PlayVoiceClip(Clip("weak"), 0.25f, 0.0f);
    engine.Step();
    EXPECT_GT(m.noiseSource->volume, 0.0f);
    // One frame may move the volume only part of the way; a jump straight to 0.75 would fail.
    EXPECT_LT(m.noiseSource->volume, 0.3f);
    engine.Step(120);
    EXPECT_NEAR(m.noiseSource->volume, 0.75f, 0.01f);
}

TEST_F(AudioManagerTest, TheMetersReadBothVoiceOutputs) {
    auto& light = engine::GameObject::Create("Light").AddComponent<LightIntensityController>();
    // All samples have the same level, so the expected mean is known exactly.
    auto steady = [](float level) {
        auto clip = Clip("steady");
        clip->lengthSeconds = 0.0f;
        clip->frequency = 1000;
        // At 1000 samples per second, 5000 samples last five seconds, longer than the 120 frames
        // stepped below.
        clip->samples.assign(5000, level);
        return clip;
    };
    AudioManager::PlayCommandClip(steady(0.05f));
    // The samples are negative but the mean is expected at 0.3, so the meter works on absolute
    // values.
    m.PlayOnVoiceSource(steady(-0.3f));
    engine.Step(120);
    EXPECT_NEAR(m.commandMean, 0.05f, 1e-6f);
    EXPECT_GT(m.commandLevel, 0.04f);
    // The driver shows ten times the command level, limited to the range 0 to 1; a level of 0.05
    // would give 0.5.
    EXPECT_NEAR(AnimatorLevelDriver::level(), engine::Mathf::Clamp01(m.commandLevel * 10.0f), 1e-6f);
    EXPECT_NEAR(m.voiceMean, 0.3f, 1e-6f);
    EXPECT_NEAR(light.value, 0.3f, 1e-6f);
}

}  // namespace
}  // namespace game
