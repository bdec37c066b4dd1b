// The container's view of a clip through FFmpeg's demuxer, without decoding anything: its
// duration, the video stream's frame rate and size, and which streams it has. The headless video
// server's streams are made from it; the FFmpeg server reads the same so that both drivers agree
// on times and frame counts.
#pragma once

#include <string>

#include "platform/io/result.h"
#include "platform/servers/video_server.h"

namespace engine::ffmpeg {

// The clip's info; an error naming the file when it cannot be opened or has no video stream.
Result<VideoInfo> ProbeClip(const std::string& file);

}  // namespace engine::ffmpeg
