// Speech for lines without recordings: length and loudness of a spoken order, determinism, the
// voices, the cache and the silent fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/speech_synthesizer.h"
#include "platform/core/debug.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "tests/support/temp_dir.h"

namespace engine::audio {
namespace {

constexpr const char* kOrder = "Alpha one one, moving to one four two, three six five";

// Root mean square loudness on a scale where 1.0 is 16-bit full scale: each squared sample is
// divided by 32768 squared, so a clip holding only 16384 gives sqrt(0.25) = 0.5. An empty clip
// gives 0 instead of dividing by a size of zero.
float Rms(AudioClip& clip) {
    double sum = 0.0;
    for (std::int16_t s : clip.pcm()) sum += static_cast<double>(s) * s / (32768.0 * 32768.0);
    return clip.pcm().empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(clip.pcm().size())));
}

class Speech : public ::testing::Test {
protected:
    // The cache path points into this test's own folder before the first Speak, so no clip from an
    // earlier test can count as a hit. The counters are static and the tests compare absolute
    // numbers, so they start from zero here.
    Speech() {
        Application::SetTemporaryCachePath(tmp.str());
        SpeechSynthesizer::ResetCounters();
    }
    ~Speech() override { Application::ResetToDefaults(); }
    void ForgetCache() { std::filesystem::remove_all(SpeechSynthesizer::CacheFolder()); }

    // Members are built before the constructor body, which already needs the path, and are
    // destroyed after the destructor body has reset the application paths.
    testing_support::TempDir tmp;
    const SpeechVoice infantry{"m3", 165, 45};
    const SpeechVoice battery{"m7", 150, 30};
};

TEST_F(Speech, AnOrderSpeaksForSecondsTheSameEveryTimeAndEachVoiceSoundsApart) {
    auto first = SpeechSynthesizer::Speak("order", kOrder, "en", infantry);
    ASSERT_TRUE(first->hasSamples());
    EXPECT_EQ(first->name, "order");
    EXPECT_EQ(first->channels, 1);
    EXPECT_GT(first->length(), 2.0f);
    EXPECT_LT(first->length(), 6.0f);
    EXPECT_GT(Rms(*first), 0.02f);

    ForgetCache();  // spoken again, not read back
    auto again = SpeechSynthesizer::Speak("order", kOrder, "en", infantry);
    EXPECT_EQ(SpeechSynthesizer::counters().synthesised, 2);
    EXPECT_EQ(again->pcm(), first->pcm());

    auto other = SpeechSynthesizer::Speak("order", kOrder, "en", battery);
    // Same words, but another voice or another language: neither may come back with the samples of
    // the first clip.
    EXPECT_NE(other->pcm(), first->pcm());
    EXPECT_NE(SpeechSynthesizer::Speak("order", kOrder, "pl", infantry)->pcm(), first->pcm());
}

TEST_F(Speech, ASecondRequestIsReadFromTheCacheAndADamagedCacheFileIsSpokenAgain) {
    // The two requests differ in name only. The second is still a cache hit, and its clip carries
    // the name it was asked for, not the one it was first spoken under.
    auto spoken = SpeechSynthesizer::Speak("a", "Contact lost.", "en", infantry);
    auto cached = SpeechSynthesizer::Speak("b", "Contact lost.", "en", infantry);
    EXPECT_EQ(SpeechSynthesizer::counters().synthesised, 1);
    EXPECT_EQ(SpeechSynthesizer::counters().cacheHits, 1);
    EXPECT_EQ(cached->pcm(), spoken->pcm());
    EXPECT_EQ(cached->frequency, spoken->frequency);
    EXPECT_EQ(cached->name, "b");

    // Every cache file cut short: a miss, spoken and written again.
    for (const auto& file : FileSystem::ListFiles(SpeechSynthesizer::CacheFolder())) {
        const auto bytes = FileSystem::ReadAllBytes(file);
        ASSERT_TRUE(bytes.ok());
        // Only the end is cut, so the start of the file still reads as before and the damage has
        // to be noticed from what is missing.
        ASSERT_TRUE(FileSystem::WriteAllBytes(file, bytes->data(), bytes->size() - 3).ok());
    }
    EXPECT_EQ(SpeechSynthesizer::Speak("c", "Contact lost.", "en", infantry)->pcm(), spoken->pcm());
    EXPECT_EQ(SpeechSynthesizer::counters().synthesised, 2);
    // The key is the text, the language and the whole voice.
    EXPECT_NE(SpeechSynthesizer::CacheKey("x", "en", infantry), SpeechSynthesizer::CacheKey("x", "en", {"m3", 165, 46}));
    EXPECT_NE(SpeechSynthesizer::CacheKey("x", "en", infantry), SpeechSynthesizer::CacheKey("x", "pl", infantry));
}

// A clip from the cache knows its length from the file's head and reads its samples only when
// first played, so a start with many cached lines reads next to nothing.
TEST_F(Speech, ACachedClipReadsItsSamplesWhenFirstPlayed) {
    auto spoken = SpeechSynthesizer::Speak("a", "Roger, out.", "en", infantry);
    const std::vector<std::int16_t> samples = spoken->pcm();
    ASSERT_FALSE(samples.empty());
    auto cached = SpeechSynthesizer::Speak("b", "Roger, out.", "en", infantry);
    EXPECT_EQ(SpeechSynthesizer::counters().cacheHits, 1);
    // This has to come before pcm(), which loads the samples. The length is compared in between to
    // show that it needs none of them.
    EXPECT_FALSE(cached->pcmHeld());
    EXPECT_FLOAT_EQ(cached->length(), spoken->length());
    EXPECT_EQ(cached->pcm(), samples);
}

TEST_F(Speech, AMissingVoiceLogsOnceAndGivesASilentClipSizedFromTheText) {
    LogCapture log;
    const SpeechVoice none{"no-such-variant", 160, 50};
    auto a = SpeechSynthesizer::Speak("a", "Over.", "en", none);
    auto b = SpeechSynthesizer::Speak("b", "Roger, out.", "en", none);
    auto c = SpeechSynthesizer::Speak("c", "Over.", "xx-no-language", infantry);
    // Three requests but two warnings: the unknown variant is asked for twice and logged once, the
    // unknown language is logged once.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"no voice"}), 2);
    EXPECT_FALSE(c->hasSamples());
    EXPECT_FALSE(a->hasSamples());
    // A silent clip lasts 0.07 s per character plus 0.3 s: "Over." has 5 characters and gives 0.65
    // s, "Roger, out." has 11 and gives 1.07 s.
    EXPECT_FLOAT_EQ(a->length(), 5 * 0.07f + 0.3f);
    EXPECT_FLOAT_EQ(b->length(), 11 * 0.07f + 0.3f);
    EXPECT_EQ(SpeechSynthesizer::counters().fallbacks, 3);
    // Empty text has no length at all, without even the fixed 0.3 s.
    EXPECT_FLOAT_EQ(SpeechSynthesizer::Speak("e", "", "en", infantry)->length(), 0.0f);
}

}  // namespace
}  // namespace engine::audio
