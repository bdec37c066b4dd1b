/*
 * Checks clips, sources and the mixer by stepping the engine and reading back positions, samples
 * and log messages. A step is a sixtieth of a second, so clip lengths turn into exact frame
 * counts. Sound files are built in memory, written to a temporary folder and loaded from there,
 * while other clips get only a length or a reader that supplies samples on demand. The sources
 * share a clip's samples, so starting and stopping one source affects when they are read and
 * released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/register_types.h"
#include "tests/support/temp_dir.h"

namespace engine::audio {
namespace {

// A 16-bit PCM WAV file of the given mono samples.
std::string Wav16(const std::vector<std::int16_t>& samples, int rate) {
    // Bytes are written lowest first, as WAV files require, whatever the byte order of the
    // machine.
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples. A hundred samples give 236.
    u32(s, 36 + dataSize);
    s += "WAVEfmt ";
    // The format chunk is 16 bytes: PCM, one channel, the rate, bytes per second, bytes per frame
    // and bits per sample. These must agree, so a rate of 1000 goes with 2000 bytes per second.
    u32(s, 16);
    u16(s, 1);
    u16(s, 1);
    u32(s, static_cast<std::uint32_t>(rate));
    u32(s, static_cast<std::uint32_t>(rate * 2));
    u16(s, 2);
    u16(s, 16);
    s += "data";
    u32(s, dataSize);
    for (auto v : samples) u16(s, static_cast<std::uint16_t>(v));
    return s;
}

TEST(AudioClip, LengthComesFromTheLengthElseTheSamplesElseTheText) {
    // A given length wins over the text. Otherwise each character counts 0.07 s plus 0.3 s once,
    // so "Over." lasts 0.65 s. Characters are counted, not bytes, and an empty text gives 0
    // without the extra 0.3 s.
    struct Case {
        float length;
        std::string text;
        float expected;
    } cases[] = {
        {1.5f, "", 1.5f},
        {2.0f, "ignored when a length is given", 2.0f},
        {0.0f, "Over.", 5 * 0.07f + 0.3f},
        {0.0f, "\xC3\x9C" "ber", 4 * 0.07f + 0.3f},  // four characters, five bytes
        {0.0f, "", 0.0f},
    };
    for (const auto& c : cases) {
        AudioClip clip;
        clip.lengthSeconds = c.length;
        clip.text = c.text;
        EXPECT_FLOAT_EQ(clip.length(), c.expected) << c.text;
    }
    AudioClip sampled;
    sampled.frequency = 100;
    sampled.channels = 2;
    // Samples are interleaved, so 300 of them in two channels are 150 frames, or 1.5 s at 100
    // frames a second.
    sampled.samples.assign(300, 0.0f);  // 150 frames
    EXPECT_FLOAT_EQ(sampled.length(), 1.5f);
}

class Playback : public ::testing::Test {
protected:
    Engine engine;
    GameObject& go = GameObject::Create("Speaker");
    AudioSource& source = go.AddComponent<AudioSource>();

    // Frames until the source stops, at most limit.
    int FramesUntilStopped(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            engine.Step();
            if (!source.isPlaying()) return i;
        }
        return -1;
    }
};

TEST_F(Playback, AClipStopsByItselfAtItsEndInRealTimeEvenAtTimeScaleZero) {
    source.clip = AudioClip::Create("one", 0.5f);
    Time::SetTimeScale(0.0f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    engine.Step(10);
    EXPECT_NEAR(source.time(), 10.0f / 60.0f, 1e-4f);
    // Half a second is 30 frames, of which 10 have passed.
    EXPECT_EQ(FramesUntilStopped(), 20);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(Playback, PauseHoldsPlaybackAndUnPauseGoesOn) {
    source.clip = AudioClip::Create("one", 0.5f);
    source.Play();
    engine.Step(6);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    engine.Step(100);
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // Six of 30 frames were played before the pause, and the 100 paused steps used up none of the
    // remaining 24.
    EXPECT_EQ(FramesUntilStopped(), 24);
}

TEST_F(Playback, LoopPitchStopAndDisable) {
    source.clip = AudioClip::Create("loop", 0.5f);
    source.loop = true;
    source.Play();
    engine.Step(40);
    EXPECT_TRUE(source.isPlaying());
    // Wrapping subtracts the clip's length and keeps the remainder, so a loop does not drift:
    // 0.667 s becomes 0.167 s.
    EXPECT_NEAR(source.time(), 40.0f / 60.0f - 0.5f, 1e-4f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);

    source.loop = false;
    source.pitch = 2.0f;  // twice as fast
    source.Play();
    // At double pitch the half second passes in 0.25 s, or 15 frames.
    EXPECT_EQ(FramesUntilStopped(), 15);

    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, OneShotsCountAsPlayingWithoutTouchingTheClip) {
    source.PlayOneShot(AudioClip::Create("shot", 0.24f));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip, nullptr);
    // 0.24 s is 14.4 frames, so the shot ends during the fifteenth.
    EXPECT_EQ(FramesUntilStopped(), 15);
    source.Play();  // no clip: nothing
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, SoundFilesGiveTheirSamplesToTheOutputWhilePlaying) {
    testing_support::TempDir dir;
    std::vector<std::int16_t> samples(100);
    for (int i = 0; i < 100; ++i) samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 100);
    dir.Write("audio/ramp.wav", Wav16(samples, 1000));
    RegisterPlatformTypes();
    engine.SetDataPath(dir.str());
    std::string error;
    auto clip = Assets().Load<AudioClip>("audio/ramp.wav", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->name, "ramp");

    // The 9s are there to be overwritten: silence has to be written into the buffer, not left to
    // the caller.
    std::vector<float> out(4, 9.0f);
    source.GetOutputData(out, 0);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f)) << "stopped";

    source.clip = clip;
    source.volume = 0.5f;
    source.Play();
    source.SetTime(0.05f);  // frame 50
    source.GetOutputData(out, 0);
    // The output is the stretch just before the playing position: at frame 50 a buffer of four
    // holds frames 46 to 49. Samples are divided by 32768 and then scaled by the volume.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i)], (46 + i) * 100 / 32768.0f * 0.5f);
    source.mute = true;
    source.GetOutputData(out, 0);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f)) << "muted";
}

// A clip left with a reader of its 16-bit samples knows its length at once, reads them when a
// source first plays it, keeps them while any source plays it and lets them go after the last.
TEST_F(Playback, SixteenBitSamplesAreReadWhenFirstPlayedAndLetGoAfterTheLastPlayer) {
    std::vector<std::int16_t> ramp(100);
    for (int i = 0; i < 100; ++i) ramp[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 100);
    int reads = 0;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "spoken";
    // The channels, rate and frame count given here are enough for the length: 100 frames at 1000
    // a second make 0.1 s. The reader refers to local variables, so it must not run after this
    // test ends.
    clip->SetPcmReader(1, 1000, ramp.size(), [&] {
        ++reads;
        return ramp;
    });
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_TRUE(clip->hasSamples());
    EXPECT_EQ(reads, 0) << "nothing is read before it plays";

    AudioSource& second = GameObject::Create("Second speaker").AddComponent<AudioSource>();
    source.clip = clip;
    second.clip = clip;
    source.Play();
    second.Play();
    second.SetTime(0.05f);
    std::vector<float> out(4);
    second.GetOutputData(out, 0);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i)], (46 + i) * 100 / 32768.0f);
    EXPECT_EQ(reads, 1);
    source.Stop();
    EXPECT_TRUE(clip->pcmHeld()) << "the other source still plays it";
    // About 0.05 s is left, some three frames; the bound of 20 only keeps a source that never
    // stops from looping forever.
    for (int i = 0; i < 20 && second.isPlaying(); ++i) engine.Step();  // to the clip's end
    EXPECT_FALSE(second.isPlaying());
    EXPECT_FALSE(clip->pcmHeld());

    source.Play();
    source.GetOutputData(out, 0);
    EXPECT_EQ(reads, 2) << "read again when played again";
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);

    // A reader that no longer gives the samples it promised: silence, and one warning.
    LogCapture log;
    auto gone = std::make_shared<AudioClip>();
    gone->name = "gone";
    // The clip announces 100 frames but its reader returns none. The second output request below
    // shows that the warning is not repeated.
    gone->SetPcmReader(1, 1000, 100, [] { return std::vector<std::int16_t>(); });
    source.clip = gone;
    source.Play();
    source.SetTime(0.05f);
    out.assign(4, 9.0f);
    source.GetOutputData(out, 0);
    source.GetOutputData(out, 0);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
    EXPECT_EQ(log.Count(LogLevel::Warning, {"gone"}), 1);
    EXPECT_FLOAT_EQ(gone->length(), 0.1f) << "its length stays, so whoever waits for its end still does";
}

TEST(AudioClipFile, BrokenSoundFilesGiveAnErrorNamingTheFile) {
    testing_support::TempDir dir;
    const std::string good = Wav16({1, 2, 3, 4}, 8000);
    // In order: an empty file, a bare tag, plain text, a cut inside the format chunk, and one byte
    // of data where the header announces eight. The last has no format chunk and claims far more
    // data than it holds; its length of 20 is given because the zero bytes would otherwise end the
    // string early.
    const std::string cases[] = {"", "RIFF", "not a wave file at all", good.substr(0, 30), good.substr(0, 44) + "x",
                                 std::string("RIFF\x04\x00\x00\x00WAVEdata\xff\xff\xff\x7f", 20)};
    int n = 0;
    for (const auto& bytes : cases) {
        const std::string file = dir.Write("bad" + std::to_string(n++) + ".wav", bytes);
        std::string error;
        EXPECT_EQ(AudioClip::LoadWav(file, &error), nullptr) << n;
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
    // The uncut file must load, which shows that the failures above come from the damage and not
    // from the file builder.
    std::string error;
    EXPECT_NE(AudioClip::LoadWav(dir.Write("good.wav", good), &error), nullptr) << error;
}

TEST(AudioMixer, ParametersAcceptNegativeInfinityAndSnapshotsRecordTheirTransitions) {
    Engine engine;
    testing_support::TempDir dir;
    dir.Write("assets/audio/mixer.json",
              R"({"type": "AudioMixer", "groups": ["Music"], "parameters": [{"name": "MusicVolume", "value": -3}]})");
    dir.Write("assets/audio/radio.json", R"({"type": "AudioMixerSnapshot", "mixer": "audio/mixer",
                                            "settings": [{"name": "Lowpass", "value": 800}]})");
    RegisterPlatformTypes();
    engine.SetDataPath(dir.str());
    std::string error;
    auto radio = Assets().Load<AudioMixerSnapshot>("audio/radio", &error);
    ASSERT_TRUE(radio) << error;
    auto mixer = radio->mixer;
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), -3.0f);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -std::numeric_limits<float>::infinity()));
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), -std::numeric_limits<float>::infinity());
    // Setting an unknown parameter reports failure and does not create it, so reading it still
    // gives no value.
    EXPECT_FALSE(mixer->SetFloat("Unknown", 0.0f));
    EXPECT_EQ(mixer->GetFloat("Unknown"), std::nullopt);

    EXPECT_EQ(mixer->currentSnapshot(), "");
    radio->TransitionTo(0.5f);
    // The file sets no name, so the snapshot goes by its file name.
    EXPECT_EQ(mixer->currentSnapshot(), "radio");
    ASSERT_EQ(mixer->transitions().size(), 1u);
    EXPECT_FLOAT_EQ(mixer->transitions()[0].seconds, 0.5f);

    LogCapture log;
    AudioMixerSnapshot loose;
    // A snapshot without a mixer has nothing to change, so the call only warns.
    loose.TransitionTo(0.0f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"no mixer"}));
}

}  // namespace
}  // namespace engine::audio
