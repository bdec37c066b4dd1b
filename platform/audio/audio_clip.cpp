/*
 * Holds a sound as float samples, as 16-bit PCM, or only as a length or text, and reads WAV files.
 * LoadFileSamples loads the clip's own file once. PCM is either handed over with SetPcm or read on
 * demand through the reader given to SetPcmReader: pcm() fetches it, and RemovePlayer lets it go
 * when the last player leaves. When the clip's file or reader fails, a warning is logged and the
 * clip stays without samples.
 */
#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/io/file_system.h"

namespace engine::audio {
namespace {

// Assembled byte by byte as little-endian, so neither the host's byte order nor alignment matters.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Scales integers to about -1 to 1: 8-bit samples are unsigned around 128, wider ones signed.
// Float reads four bytes, so the caller must have checked for 32 bits.
float DecodeSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f = 0.0f;
        std::memcpy(&f, p, sizeof f);
        return f;
    }
    switch (bits) {
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        case 24: {
            std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Extends the sign from bit 23: 0xFFFFFF is 16777215, and less 16777216 that gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

}  // namespace

// A set length wins over the samples, and the samples over the estimate from the text.
float AudioClip::length() const {
    if (lengthSeconds > 0.0f) return lengthSeconds;
    if (hasSamples()) {
        // The PCM frame count is kept apart from the data, so the length is known before the
        // reader has run.
        const std::size_t frames = samples.empty() ? pcmFrames_ : samples.size() / static_cast<std::size_t>(channels);
        return static_cast<float>(frames) / static_cast<float>(frequency);
    }
    return LengthForText(text);
}

float AudioClip::LengthForText(std::string_view text) {
    int characters = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes look like 10xxxxxx, so a two-byte letter counts once.
        if ((c & 0xC0) != 0x80) ++characters;  // count lead bytes only
    }
    return characters == 0 ? 0.0f : static_cast<float>(characters) * kSecondsPerCharacter + kTextPause;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->lengthSeconds = lengthSeconds;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ForText(std::string name, std::string_view text) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->text = std::string(text);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error) *error = file + ": " + why;
        return nullptr;
    };
    auto bytes = FileSystem::ReadAllBytes(file);
    if (!bytes) return fail(bytes.error());
    const std::vector<std::uint8_t>& b = *bytes;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return fail("not a RIFF/WAVE file");
    }
    int channels = 0, frequency = 0, bits = 0, format = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + at;
        const std::size_t size = U32(chunk + 4);
        // The loop condition keeps this subtraction from going below zero.
        if (size > b.size() - at - 8) return fail("chunk at byte " + std::to_string(at) + " runs past the end");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("format chunk too short");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            frequency = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks are padded to an even size: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    const bool isFloat = format == 3;
    // Format 1 is integer PCM and 3 is float; without a format chunk the value is still 0 and is
    // refused here.
    if (format != 1 && !(isFloat && bits == 32)) return fail("only PCM or 32-bit float samples are read");
    if (channels < 1 || frequency < 1 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return fail("unsupported channels, rate or sample size");
    }
    if (!data) return fail("no data chunk");
    const std::size_t step = static_cast<std::size_t>(bits / 8);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(file).stem().string();
    clip->channels = channels;
    clip->frequency = frequency;
    clip->samples.reserve(dataSize / step);
    // An incomplete sample at the end is dropped.
    for (std::size_t i = 0; i + step <= dataSize; i += step) clip->samples.push_back(DecodeSample(data + i, bits, isFloat));
    return clip;
}

void AudioClip::LoadFileSamples() {
    if (fileTried_ || file.empty() || hasSamples()) return;
    // Set before the attempt, so a bad file is tried and warned about once.
    fileTried_ = true;
    std::string error;
    // Sound files stay inside the content folder, as every asset path does.
    const std::filesystem::path relative(file);
    if (relative.is_absolute() || std::any_of(relative.begin(), relative.end(), [](const auto& p) { return p == ".."; })) {
        Debug::LogWarning("audio clip '" + name + "': sound file '" + file + "' is outside the content folder; it plays silent");
        return;
    }
    const std::shared_ptr<AudioClip> read = LoadWav(Engine::Current().dataPath() + "/" + file, &error);
    if (!read) {
        Debug::LogWarning("audio clip '" + name + "': " + error + "; it plays silent");
        return;
    }
    channels = read->channels;
    frequency = read->frequency;
    samples = read->samples;
}

const std::vector<std::int16_t>& AudioClip::pcm() {
    if (pcm_.empty() && pcmReader_ && !pcmFailed_ && samples.empty()) {
        std::vector<std::int16_t> read = pcmReader_();
        // The reader has to deliver exactly the promised values: 100 frames of 2 channels make
        // 200. Otherwise the failure is remembered and the list stays empty.
        if (read.size() == pcmFrames_ * static_cast<std::size_t>(std::max(channels, 1))) {
            pcm_ = std::move(read);
        } else {
            pcmFailed_ = true;
            Debug::LogWarning("audio clip '" + name + "': its samples cannot be read again; it plays silent");
        }
    }
    return pcm_;
}

void AudioClip::SetPcm(int channelCount, int rate, std::vector<std::int16_t> data) {
    channels = channelCount;
    frequency = rate;
    pcm_ = std::move(data);
    pcmFrames_ = channels > 0 ? pcm_.size() / static_cast<std::size_t>(channels) : 0;
    // With no reader, RemovePlayer keeps this data, which could not be fetched again.
    pcmReader_ = nullptr;
    pcmFailed_ = false;
}

void AudioClip::SetPcmReader(int channelCount, int rate, std::size_t frames,
                             std::function<std::vector<std::int16_t>()> reader) {
    channels = channelCount;
    frequency = rate;
    pcm_.clear();
    pcmFrames_ = frames;
    pcmReader_ = std::move(reader);
    pcmFailed_ = false;
}

void AudioClip::RemovePlayer() {
    if (players_ > 0) --players_;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // References from pcm() then see an empty list until it is read again.
    if (players_ == 0 && pcmReader_) std::vector<std::int16_t>().swap(pcm_);
}

}  // namespace engine::audio
