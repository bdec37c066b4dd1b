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
//
//     auto click = engine::Assets().Load<engine::audio::AudioClip>("audio/clips/radio_click");
//     source.clip = click; source.Play();
#pragma once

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

    // The playing time in seconds: the explicit length, else the sample data's, else the one
    // derived from the text, else 0.
    float length() const;
    bool hasSamples() const { return !samples.empty() && channels > 0 && frequency > 0; }
    // Reads the samples of file once, when it is set and the clip has none yet.
    void LoadFileSamples();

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
};

}  // namespace engine::audio
