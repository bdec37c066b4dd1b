// VideoServer: opens video clips for the video players (platform/video/video_player.h) and
// moves every playing player on once a frame, after LateUpdate, by the frame's scaled game time,
// so a time scale of 0 holds every video and headless runs keep exact, repeatable video times.
//
// A driver opens a clip as a VideoStream: what the container says about it (VideoInfo), the
// picture due at a given time written into a texture, and its sound resampled for the mixer.
// Two drivers: the headless one (platform/drivers/headless/headless_video_server.h) reads only
// the container's header (duration, frame rate, size) and never decodes, so its streams have
// exact times and frame indices and no pictures or sound; the FFmpeg one
// (platform/drivers/ffmpeg/ffmpeg_video_server.h) decodes on a worker thread.
//
//     std::string error;
//     std::unique_ptr<engine::VideoStream> s = engine::Servers::Current().video().Open(file, error);
//     if (!s) engine::Debug::LogWarning(error);         // the error names the file
//     s->Present(2.0, texture);                          // the picture due at 2 s, when decoded
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace engine {
class Texture2D;
}
namespace engine::audio {
class AudioClip;
}

namespace engine {

class VideoPlayer;

// What a clip's container says about it.
struct VideoInfo {
    // Seconds; 0 when unknown.
    double duration = 0.0;
    // Frames a second of the video stream; 0 without one.
    double frameRate = 0.0;
    // round(duration x frameRate).
    std::int64_t frameCount = 0;
    int width = 0;
    int height = 0;
    bool hasVideo = false;
    bool hasAudio = false;
};

// One opened clip. Not shared between players; destroyed when its player closes it.
class VideoStream {
public:
    virtual ~VideoStream() = default;
    virtual const VideoInfo& info() const = 0;
    // Whether Present writes pictures at all (headless streams do not).
    virtual bool decodesPictures() const = 0;
    // Writes the picture due at seconds into texture (resized to the clip's size when needed)
    // and answers whether it changed; the previous picture stays when the decoder is behind.
    virtual bool Present(double seconds, Texture2D& texture) = 0;
    // Playback goes on from seconds (the next Present shows the picture due there).
    virtual void Seek(double seconds) = 0;
    // The clip's sound, stereo at the given rate; null when it has none or it is not decoded.
    virtual std::shared_ptr<audio::AudioClip> Sound(int sampleRate) = 0;
    // Pictures decoded but never presented because a later one was already due.
    virtual std::int64_t droppedFrames() const { return 0; }
    // Set once the clip, though it opened, turned out to hold no picture that decodes (a file cut
    // after its header): an error naming the file. The player then counts the clip as ended.
    virtual std::optional<std::string> failure() const { return std::nullopt; }
};

class VideoServer {
public:
    virtual ~VideoServer() = default;

    // Opens the clip at file (a path on disk); null with an error naming the file when it cannot
    // be opened, holds no video stream or is no video at all.
    virtual std::unique_ptr<VideoStream> Open(const std::string& file, std::string& error) = 0;

    // Moves the player on each frame from now on (its Play calls it).
    void Track(VideoPlayer& player);
    // Moves every tracked player on by seconds of game time (the frame driver, once a frame).
    void Advance(float seconds);

private:
    std::vector<Ref<VideoPlayer>> players_;
};

}  // namespace engine
