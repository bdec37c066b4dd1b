/*
 * Drives the components that start music and sound effects, and one that raises an event by
 * chance, inside a live engine with the audio sources of the rig. Each test adds a trigger to an
 * object of its own and sets its fields. It then calls the trigger directly or steps the engine so
 * that its start runs. Outcomes are read back as the name of the clip playing on a source of the
 * shared manager, with an empty string for silence. Because that manager is shared, whatever one
 * trigger leaves playing is seen by the next check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/audio_manager.h"
#include "foundation/game_state_flags.h"
#include "foundation/music_trigger.h"
#include "foundation/random_chance_trigger.h"
#include "foundation/random_clip_player.h"
#include "foundation/sfx_trigger.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "tests/foundation/audio_rig.h"

namespace game {
namespace {

using audio_rig::Clip;
using audio_rig::Playing;
using audio_rig::Set;

// Members are built in the order they are declared and destroyed in reverse, so the engine is
// there before the rig and outlives it.
class SoundTriggerTest : public ::testing::Test {
protected:
    template <class T>
    T& Add(const char* name) {
        // The object is active from the start, yet fields set after this call are still in time
        // for the component's start, which waits for the next engine step.
        return engine::GameObject::Create(name).AddComponent<T>();
    }
    // An object that begins switched off, so a test can tell that a trigger switched it on.
    engine::GameObject& Hidden(const char* name) {
        auto& go = engine::GameObject::Create(name);
        go.SetActive(false);
        return go;
    }

    engine::Engine engine;
    audio_rig::AudioRig rig;
    AudioManager& m = rig.manager;
};

TEST_F(SoundTriggerTest, MusicTriggerPlaysPairBByClipOrIndexAndSwitchesItsObjectOn) {
    m.soundtrackB1Clips = Set({"b1-0", "b1-1"});
    auto& byIndex = Add<MusicTrigger>("index");
    // With ListIndex the trigger takes its clip from the channel's own list: index 1 of B1 gives
    // "b1-1".
    byIndex.source = MusicSource::ListIndex;
    byIndex.channel = PairBChannel::B1;
    byIndex.clipIndex = 1;
    auto& noClip = Add<MusicTrigger>("no clip");
    auto& target = Hidden("target");
    noClip.activateObject = &target;

    byIndex.Play();
    EXPECT_EQ(Playing(m.soundtrackB1), "b1-1");
    noClip.Play();
    EXPECT_EQ(Playing(m.soundtrackB1), "b1-1") << "source 0 without a clip plays nothing";
    EXPECT_TRUE(target.activeSelf());

    // The same trigger now has a clip, and its untouched channel setting leads to B2. Starting B2
    // silences B1.
    noClip.clip = Clip("own");
    noClip.Play();
    EXPECT_EQ(Playing(m.soundtrackB2), "own");
    EXPECT_EQ(Playing(m.soundtrackB1), "") << "one channel of a pair at a time";
}

TEST_F(SoundTriggerTest, AltMusicTriggerPlaysPairAAtStartAndCanSilencePairB) {
    // B2 is made to play first, so that stopPairB has something to silence.
    AudioManager::PlaySoundtrackClipB2(Clip("battle"));
    auto& alt = Add<AltMusicTrigger>("alt");
    alt.channel = PairAChannel::A2;
    alt.clip = Clip("calm");
    alt.stopPairB = true;
    engine.Step();
    EXPECT_EQ(Playing(m.soundtrackA2), "calm");
    EXPECT_EQ(Playing(m.soundtrackB2), "");
    EXPECT_FALSE(AudioManager::autoRestart(3));
}

TEST_F(SoundTriggerTest, SfxTriggerModesPickTheirChannel) {
    struct Case {
        SfxMode mode;
        SfxChannel channel;
        const char* music;
        const char* effectA;
        const char* effectB;
    } cases[] = {
        {SfxMode::EffectB, SfxChannel::Music, "", "", "fx"},
        {SfxMode::EffectB, SfxChannel::EffectA, "", "", "fx"},
        {SfxMode::ByChannel, SfxChannel::Music, "fx", "", ""},
        {SfxMode::ByChannel, SfxChannel::EffectA, "", "fx", ""},
        {SfxMode::ByChannel, SfxChannel{2}, "", "", ""},
        {SfxMode{2}, SfxChannel::Music, "", "", ""},
    };
    // EffectB mode ignores the channel field, while ByChannel follows it. A mode or channel
    // outside the tested names, here the value 2, plays nothing.
    for (const auto& c : cases) {
        // Silence first, since all rows share one manager: the third row leaves "fx" on the music
        // source, where the fourth expects nothing.
        m.StopAllInstance();
        AudioManager::StopEffectA();
        auto& t = Add<SfxTrigger>("sfx");
        t.playOnStart = false;
        t.mode = c.mode;
        t.channel = c.channel;
        t.loop = true;
        t.clips = {Clip("fx")};
        t.PlayConfigured();
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + "/" + std::to_string(static_cast<int>(c.channel)));
        EXPECT_EQ(Playing(m.musicSource), c.music);
        EXPECT_EQ(Playing(m.effectSourceA), c.effectA);
        EXPECT_EQ(Playing(m.effectSourceB), c.effectB);
    }
    // The fourth row was the last to play on this source, and the two rows after it play nothing,
    // so the flag read here is the one that row set.
    EXPECT_TRUE(m.effectSourceA->loop) << "the loop flag goes to the channel";
}

TEST_F(SoundTriggerTest, ADelayedSfxTriggerWaitsRealTimeEvenWhilePaused) {
    // Paused before the trigger starts, so the whole delay has to run during the pause.
    GameStateFlags::SetPaused(true);
    auto& t = Add<SfxTrigger>("delayed");
    t.delay = 2.0f;
    t.clips = {Clip("late", 1.0f)};
    engine.Step(120);  // Start, then 119 frames: just under two seconds
    EXPECT_EQ(Playing(m.effectSourceB), "");
    // At 60 frames a second, 119 frames make 1.983 s and these two bring it to 2.017 s, just past
    // the delay of 2 s.
    engine.Step(2);
    EXPECT_EQ(Playing(m.effectSourceB), "late");
}

TEST_F(SoundTriggerTest, AnSfxTriggerWithoutClipsWarnsAndStillSwitchesItsObjectOn) {
    engine::LogCapture log;
    auto& t = Add<SfxTrigger>("empty");
    auto& target = Hidden("target");
    t.activateObject = &target;
    engine.Step();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"SfxTrigger", "no clip"}));
    EXPECT_TRUE(target.activeSelf());
    EXPECT_EQ(Playing(m.effectSourceB), "");
    // The count must stay at 1 after this second play, so a looping caller does not fill the log.
    t.PlayConfigured();  // the fast-mode loop plays its trigger again and again
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"SfxTrigger", "no clip"}), 1);
}

TEST_F(SoundTriggerTest, RandomClipPlayerPlaysOnItsOwnSource) {
    auto& go = engine::GameObject::Create("player");
    auto& source = go.AddComponent<engine::audio::AudioSource>();
    auto& player = go.AddComponent<RandomClipPlayer>();
    player.clips = {Clip("one")};
    engine.Step();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip->name, "one");

    // A second player on the same object, without clips. The shared source is stopped first, so
    // any sound it started would show.
    auto& empty = go.AddComponent<RandomClipPlayer>();
    source.Stop();
    empty.Play();
    EXPECT_FALSE(source.isPlaying());
    auto& lonely = engine::GameObject::Create("no source").AddComponent<RandomClipPlayer>();
    lonely.clips = {Clip("one")};
    lonely.Play();  // nothing to play on
}

TEST_F(SoundTriggerTest, RandomChanceTriggerComparesTheDrawWithTheChance) {
    struct Case {
        float chance, draw;
        bool success;
    } cases[] = {
        {1.0f, 1.0f, true},  {0.25f, 0.25f, true}, {0.25f, 0.2501f, false},
        {0.5f, 0.0f, true},  {0.0f, 0.0f, false},  {0.0f, 0.5f, false},
    };
    auto& t = Add<RandomChanceTrigger>("chance");
    t.argument = "arg";
    std::vector<std::string> got;
    t.onSuccess.AddListener([&](std::string a) { got.push_back("success " + a); });
    t.onFailure.AddListener([&](std::string a) { got.push_back("failure " + a); });
    // A draw equal to the chance succeeds, so 0.25 against 0.25 passes and 0.2501 fails. A chance
    // of 0 is the exception: even a draw of 0 fails.
    for (const auto& c : cases) {
        got.clear();
        engine::ScriptedRandom draw{c.draw};
        t.chance = c.chance;
        t.Roll();
        EXPECT_EQ(got, std::vector<std::string>{c.success ? "success arg" : "failure arg"})
            << c.chance << " " << c.draw;
    }

    // The fixed seed makes the count repeatable. With 4000 rolls at 0.25 the mean is 1000 and the
    // standard deviation about 27, so 90 allows a little over three deviations.
    engine::Random::InitState(3);
    t.chance = 0.25f;
    int successes = 0;
    t.onSuccess.AddListener([&](std::string) { ++successes; });
    for (int i = 0; i < 4000; ++i) t.Roll();
    EXPECT_NEAR(successes, 1000, 90);
}

TEST_F(SoundTriggerTest, RandomChanceTriggerRollsAtStartOnlyWhenAsked) {
    auto& quiet = Add<RandomChanceTrigger>("quiet");
    auto& eager = Add<RandomChanceTrigger>("eager");
    eager.rollOnStart = true;
    eager.chance = 1.0f;
    int rolls = 0;
    quiet.onSuccess.AddListener([&](std::string) { ++rolls; });
    quiet.onFailure.AddListener([&](std::string) { ++rolls; });
    // Adding 10 here and 1 for the quiet trigger keeps them apart in one sum: 10 means one eager
    // roll and no quiet one, while 11 would mean that both rolled.
    eager.onSuccess.AddListener([&](std::string) { rolls += 10; });
    engine.Step();
    EXPECT_EQ(rolls, 10);
}

}  // namespace
}  // namespace game
