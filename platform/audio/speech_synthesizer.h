// SpeechSynthesizer: speaks a text into a mono clip with libespeak-ng, for voices that have no
// recordings. Text, language ("en", "pl": an espeak-ng language) and a SpeechVoice in, a clip of
// 16-bit samples out.
//
//     SpeechVoice voice{"m3", 165, 40};
//     auto clip = SpeechSynthesizer::Speak("arrivedLine", "Arrived at the objective.", "en", voice);
//
// Deterministic: the same text, language and voice give the same samples in every run. The
// synthesiser keeps state from one utterance to the next, so every utterance is spoken by a fresh
// copy of a process that initialised it once and has never spoken; that is also what makes the
// library's lack of thread safety harmless (calls are serialised besides).
//
// Clips are cached under <temporaryCachePath>/speech, one file per clip named by a hash of the
// cache key (text, language, voice and synthesiser version); the file holds the key itself, so a
// hash collision or a damaged file is a miss, never the wrong clip. A second start therefore
// synthesises nothing, and reads only each file's head at first: a clip from the cache reads its
// samples when first played and lets them go when no source plays it (AudioClip::pcm). When the synthesiser cannot start, or a voice is missing, one line is
// logged (once per cause) and the clip is a silent one of AudioClip::LengthForText's length.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine::audio {

struct SpeechVoice {
    // The espeak-ng variant ("m3", "f2" ...); empty for the language's own voice.
    std::string variant;
    // Words per minute.
    int rate = 165;
    // Base pitch, 0 to 99.
    int pitch = 50;

    template <class V>
    void Fields(V& v) {
        v("variant", variant);
        v("rate", rate);
        v("pitch", pitch);
    }
    friend bool operator==(const SpeechVoice&, const SpeechVoice&) = default;
};

struct SpeechRequest {
    std::string text;
    std::string language;
    SpeechVoice voice;
};

class SpeechSynthesizer {
public:
    // Raised whenever the samples for one key could change (the cache file format, the way
    // voices are set up).
    static constexpr int kFormatVersion = 1;

    // The clip, named name, of text spoken in language with voice: from the cache, else
    // synthesised and cached, else the silent fallback. An empty text gives an empty clip.
    static std::shared_ptr<AudioClip> Speak(const std::string& name, const std::string& text,
                                            const std::string& language, const SpeechVoice& voice);

    // Speaks every request whose clip is not cached yet into the cache, several at a time, so
    // that the Speak calls that follow read them back (an importer hands over a table's lines
    // first). Changes no result: each clip is spoken exactly as Speak would speak it.
    static void Prefetch(const std::vector<SpeechRequest>& requests);

    // The cache key and the folder the cache files go to.
    static std::string CacheKey(const std::string& text, const std::string& language, const SpeechVoice& voice);
    static std::string CacheFolder();

    // What the last calls did, for benchmarks and tests: clips read from the cache, clips
    // synthesised, clips that fell back to silence.
    struct Counters {
        int cacheHits = 0;
        int synthesised = 0;
        int fallbacks = 0;
    };
    static Counters counters();
    static void ResetCounters();
};

}  // namespace engine::audio
