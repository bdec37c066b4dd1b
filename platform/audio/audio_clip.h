// AudioClip: a sound the game can play. It has a name, a length in seconds and, when it was read
// from a sound file, its samples. A clip asset file either gives only a length
// ({"type": "AudioClip", "length": 1.2}) or only the text it stands for ({"type": "AudioClip",
// "text": "Contact, over."}), in which case its length is derived from the text, so that
// everything that waits for a clip to end keeps its timing without any sound data. Sound files
// (".wav", PCM 8/16/24/32-bit or 32-bit float) load as clips through the asset database by path.
// A clip asset may also name a sound file ({"type": "AudioClip", "length": 4.0, "file":
// "audio/noise.wav"}): its length stays the asset's, and the file's samples are read when the
// clip is first mixed (headless runs never read them); a short file stands for a long clip by
// looping, and one that cannot be read plays silence, with one warning.
// Spoken clips keep 16-bit samples (pcm), at half the size of float ones; a clip given a reader
// of them (SetPcmReader) knows only its length until a source first plays it, reads them then,
// and lets them go again when no source plays it any more (AddPlayer / RemovePlayer).
//
//     auto click = engine::Assets().Load<engine::audio::AudioClip>("audio/clips/radio_click");
//     source.clip = click; source.Play();
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"

namespace engine::audio {

class AudioClip : public Asset {
public:
    // Seconds per character and the fixed pause added to a clip made from a text.
    static constexpr float kSecondsPerCharacter = 0.07f;
    static constexpr float kTextPause = 0.3f;

    // Serialised fields: an explicit length wins over the text.
    float lengthSeconds = 0.0f;
    std::string text;
    // Sample data of a clip read from a sound file: interleaved, in [-1, 1].
    int channels = 1;
    int frequency = 44100;
    std::vector<float> samples;
    // A sound file under the content folder whose samples the clip plays; empty for none.
    std::string file;

    // The playing time in seconds: the explicit length, else the sample data's (held or left
    // with a reader), else the one derived from the text, else 0.
    float length() const;
    // Whether the clip has sample data, held or left with a reader.
    bool hasSamples() const { return (!samples.empty() || pcmFrames_ > 0) && channels > 0 && frequency > 0; }
    // Reads the samples of file once, when it is set and the clip has none yet.
    void LoadFileSamples();

    // The 16-bit samples (interleaved), read by the reader first when they are not held; empty
    // for a clip with float samples or none. A reader that fails (its file gone or changed)
    // leaves the clip silent, with one warning.
    const std::vector<std::int16_t>& pcm();
    // Holds 16-bit samples of the given layout (no reader: they stay).
    void SetPcm(int channelCount, int rate, std::vector<std::int16_t> data);
    // Leaves frames frames of 16-bit samples with a reader that gives them when first played.
    void SetPcmReader(int channelCount, int rate, std::size_t frames, std::function<std::vector<std::int16_t>()> reader);
    // Whether the 16-bit samples are in memory now.
    bool pcmHeld() const { return !pcm_.empty(); }
    // One sample, index counted over the interleaved data, in [-1, 1]: from the float samples,
    // else from the 16-bit ones held (call pcm() first to read them).
    float Sample(std::size_t index) const {
        return samples.empty() ? static_cast<float>(pcm_[index]) / 32768.0f : samples[index];
    }
    // Frames of sample data held now.
    std::size_t heldFrames() const {
        if (channels <= 0) return 0;
        return (samples.empty() ? pcm_.size() : samples.size()) / static_cast<std::size_t>(channels);
    }
    // Sources count themselves while they play the clip; the last one to stop lets the 16-bit
    // samples go when the reader can give them again.
    void AddPlayer() { ++players_; }
    void RemovePlayer();

    // About 70 ms a character (counted in Unicode characters) plus 0.3 s; 0 for an empty text.
    static float LengthForText(std::string_view text);
    // A clip with only a name and a length (tests, generated content).
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);
    // A clip that stands for a spoken text without sound.
    static std::shared_ptr<AudioClip> ForText(std::string name, std::string_view text);
    // Reads a RIFF/WAVE file; null with an error naming the file and the fault otherwise.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string* error);

    template <class V>
    void Fields(V& v) {
        v("length", lengthSeconds);
        v("text", text);
        v("file", file);
    }

private:
    bool fileTried_ = false;
    std::vector<std::int16_t> pcm_;
    std::size_t pcmFrames_ = 0;
    std::function<std::vector<std::int16_t>()> pcmReader_;
    bool pcmFailed_ = false;
    int players_ = 0;
};

}  // namespace engine::audio
