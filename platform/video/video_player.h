// VideoPlayer: the component that plays a video clip, a client of the video server (see
// platform/servers/video_server.h). Its time follows the game's scaled time: the server moves
// it on at the end of every frame, so pausing the time scale holds the video, and headless runs
// have exact times, frame indices and end events. The picture is a texture that a RawImage
// (targetImage, or any image given texture()) or a sprite draws; the sound plays through an
// audio source on the same object into the mixer group audioOutputGroup names.
//
//     auto& player = go.AddComponent<engine::VideoPlayer>();
//     player.clip = engine::Assets().Load<engine::VideoClip>("video/briefing_demo.webm");
//     player.loopPointReached.AddListener([] { ... });
//     player.Play();                 // isPlaying() until time() reaches length()
//
// A clip that cannot be opened logs one line naming its file and counts as a clip of length 0:
// Play leaves the player stopped at its end and the end event comes with the next frame. A clip
// without sound plays silent, with one info line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/io/texture2d.h"
#include "platform/servers/video_server.h"
#include "platform/video/video_clip.h"

namespace engine::ui {
class RawImage;
}
namespace engine::audio {
class AudioSource;
}

namespace engine {

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::shared_ptr<VideoClip> clip;
    // Plays the clip when the component is enabled (as the scene starts).
    bool playOnAwake = false;
    bool isLooping = false;
    // The mixer group the sound feeds; empty: the master.
    std::string audioOutputGroup;
    float audioVolume = 1.0f;
    // Optional: the image that shows the picture.
    Ref<ui::RawImage> targetImage;
    // Raised when playback reaches the clip's end (each loop, when looping).
    Event<> loopPointReached;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("playOnAwake", playOnAwake);
        v("isLooping", isLooping);
        v("audioOutputGroup", audioOutputGroup);
        v("audioVolume", audioVolume);
        v("targetImage", targetImage);
        v("loopPointReached", loopPointReached);
    }

    // Plays clip from its start (opening it when it changed; a paused player goes on instead).
    void Play();
    // Holds the video where it is; Play goes on.
    void Pause();
    // Stops and goes back to the start; the clip stays open.
    void Stop();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Position in seconds.
    double time() const { return time_; }
    // Goes to seconds (clamped into the clip).
    void SetTime(double seconds);
    // The index of the picture on show: -1 before the clip is opened; frameCount() at the end.
    std::int64_t frame() const;
    std::int64_t frameCount() const { return info_.frameCount; }
    double length() const { return info_.duration; }
    double frameRate() const { return info_.frameRate; }
    // Whether the clip is open (false for a clip that could not be opened).
    bool isPrepared() const { return stream_ != nullptr; }
    // The picture; empty headless.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Pictures the decoder had to skip so far.
    std::int64_t droppedFrames() const;

    // Moves playback on by seconds of game time (the video server, once a frame).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Opens clip when it is not the open one; false for a clip that cannot be opened.
    bool Prepare();
    void Close();
    void SyncSound(float seconds);
    void StopSound();

    std::shared_ptr<VideoClip> opened_;
    bool openFailed_ = false;
    // The stream's failure (a clip with no picture that decodes) has had its one log line.
    bool failureLogged_ = false;
    std::unique_ptr<VideoStream> stream_;
    VideoInfo info_;
    std::shared_ptr<Texture2D> texture_;
    Ref<audio::AudioSource> sound_;
    double time_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false;
    // The end event is due at the next Advance (a clip of length 0 that just started).
    bool endDue_ = false;
};

}  // namespace engine
