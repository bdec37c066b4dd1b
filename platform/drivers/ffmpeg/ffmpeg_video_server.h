// The FFmpeg video server: opens WebM clips (VP8 or VP9 with Vorbis or Opus; any container and
// codec the libraries read) and decodes their pictures on a worker thread, a few frames ahead of
// the player. The player asks for the picture due at its time on the game's clock; pictures the
// player's clock has already passed are dropped (and counted). The sound is decoded in full
// when the player first asks for it, resampled to the mixer's rate in stereo.
//
//     servers.SetVideo(std::make_unique<engine::ffmpeg::FfmpegVideoServer>());
//
// With exactFrames set, a picture that is due but not decoded yet is waited for instead of
// dropped, so that a run stepped faster than real time (a test, a recording) shows every frame
// at its time.
#pragma once

#include <memory>
#include <string>

#include "platform/servers/video_server.h"

namespace engine::ffmpeg {

class FfmpegVideoServer : public VideoServer {
public:
    explicit FfmpegVideoServer(bool exactFrames = false) : exactFrames_(exactFrames) {}
    std::unique_ptr<VideoStream> Open(const std::string& file, std::string& error) override;

private:
    bool exactFrames_;
};

}  // namespace engine::ffmpeg
