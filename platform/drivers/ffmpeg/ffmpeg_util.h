// What the FFmpeg probe and decoder share: an owned demuxer context, the library's error texts
// and the streams of a clip. Private to platform/drivers/ffmpeg.
#pragma once

#include <memory>
#include <string>

#include "platform/io/result.h"
#include "platform/servers/video_server.h"

struct AVFormatContext;

namespace engine::ffmpeg {

struct CloseInput {
    void operator()(AVFormatContext* ctx) const;
};
using InputPtr = std::unique_ptr<AVFormatContext, CloseInput>;

// Turns the libraries' own messages off (once for the process).
void QuietLibraries();
std::string ErrorText(int code);
// The demuxer on file; an error naming the file when it is no media file it can read.
Result<InputPtr> OpenInput(const std::string& file);
// The first video (not a cover picture) and the first audio stream; -1 for none.
int VideoStreamIndex(const AVFormatContext& ctx);
int AudioStreamIndex(const AVFormatContext& ctx);
// The info of an opened clip; an error naming the file without a video stream.
Result<VideoInfo> InfoOf(AVFormatContext& ctx, const std::string& file);

}  // namespace engine::ffmpeg
