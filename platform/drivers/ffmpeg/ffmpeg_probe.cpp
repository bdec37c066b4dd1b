/*
 * Opens a media file with FFmpeg's demuxer and turns what the container and stream headers say
 * into a VideoInfo. ProbeClip chains the steps: OpenInput yields an owning pointer, InfoOf picks
 * the video stream and fills the fields, and the input is closed when ProbeClip returns. Rate and
 * duration each have a fallback source, and zero stands for a value nobody could supply.
 */
#include "platform/drivers/ffmpeg/ffmpeg_probe.h"

#include <cmath>
#include <mutex>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include "platform/drivers/ffmpeg/ffmpeg_util.h"

namespace engine::ffmpeg {

void QuietLibraries() {
    // The libraries' own messages would go to standard error; our callers log what failed.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

void CloseInput::operator()(AVFormatContext* ctx) const { avformat_close_input(&ctx); }

Result<InputPtr> OpenInput(const std::string& file) {
    QuietLibraries();
    AVFormatContext* raw = nullptr;
    // When opening fails, avformat_open_input frees the context itself, so the early return has
    // nothing to close.
    if (const int rc = avformat_open_input(&raw, file.c_str(), nullptr, nullptr); rc < 0)
        return Error{"the video '" + file + "' cannot be opened: " + ErrorText(rc)};
    return InputPtr(raw);
}

int VideoStreamIndex(const AVFormatContext& ctx) {
    for (unsigned i = 0; i < ctx.nb_streams; ++i) {
        const AVStream* st = ctx.streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return static_cast<int>(i);
    }
    return -1;
}

int AudioStreamIndex(const AVFormatContext& ctx) {
    for (unsigned i = 0; i < ctx.nb_streams; ++i) {
        if (ctx.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// An unset rate such as 0/0 or 0/1 becomes 0.0, which callers read as unknown, and never reaches
// the division.
double Rate(AVRational r) { return r.num > 0 && r.den > 0 ? av_q2d(r) : 0.0; }

}  // namespace

Result<VideoInfo> InfoOf(AVFormatContext& ctx, const std::string& file) {
    const int v = VideoStreamIndex(ctx);
    if (v < 0) return Error{"the video '" + file + "' has no video stream"};
    const AVStream* st = ctx.streams[v];
    VideoInfo info;
    info.hasVideo = true;
    info.hasAudio = AudioStreamIndex(ctx) >= 0;
    info.width = st->codecpar->width;
    info.height = st->codecpar->height;
    info.frameRate = Rate(st->avg_frame_rate);
    if (info.frameRate <= 0.0) info.frameRate = Rate(st->r_frame_rate);
    if (info.frameRate <= 0.0 || info.width <= 0) {
        // The header did not say: the demuxer reads the first packets to find out.
        if (avformat_find_stream_info(&ctx, nullptr) >= 0) {
            info.width = st->codecpar->width;
            info.height = st->codecpar->height;
            info.frameRate = Rate(st->avg_frame_rate);
            if (info.frameRate <= 0.0) info.frameRate = Rate(st->r_frame_rate);
        }
    }
    // The container's duration counts in AV_TIME_BASE units, so 2500000 is 2.5 s; the stream's
    // counts in its own time base, so 2500 at 1/1000 is also 2.5 s. AV_NOPTS_VALUE is negative and
    // therefore fails both tests.
    if (ctx.duration > 0)
        info.duration = static_cast<double>(ctx.duration) / AV_TIME_BASE;
    else if (st->duration > 0)
        info.duration = static_cast<double>(st->duration) * av_q2d(st->time_base);
    if (!std::isfinite(info.duration) || info.duration < 0.0) info.duration = 0.0;
    if (info.frameRate <= 0.0 || !std::isfinite(info.frameRate)) info.frameRate = 0.0;
    // Rounded to the nearest whole frame: 2.5 s at 30 frames per second gives 75. An unknown
    // duration or rate gives 0.
    info.frameCount = static_cast<std::int64_t>(std::llround(info.duration * info.frameRate));
    return info;
}

Result<VideoInfo> ProbeClip(const std::string& file) {
    Result<InputPtr> input = OpenInput(file);
    if (!input) return Error{input.error()};
    return InfoOf(**input, file);
}

}  // namespace engine::ffmpeg
