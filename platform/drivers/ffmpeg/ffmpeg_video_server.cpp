/*
 * Plays a clip by decoding its pictures on a worker thread into a short queue, from which the
 * player takes the one due at its time. Open builds the demuxer and decoder and hands both to a
 * stream, whose worker then runs until the stream is destroyed. Seek only leaves a request for the
 * worker, which carries it out between two decoding steps. One mutex guards the queue and the
 * flags that both threads use, while reading, decoding and colour conversion run outside it. Sound
 * takes a separate path: it is decoded in one go on the calling thread, through a second demuxer
 * on the same file.
 */
#include "platform/drivers/ffmpeg/ffmpeg_video_server.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/audio/audio_clip.h"
#include "platform/core/debug.h"
#include "platform/drivers/ffmpeg/ffmpeg_util.h"
#include "platform/io/texture2d.h"

namespace engine::ffmpeg {
namespace {

struct FreeCodec {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FreeFrame {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct FreePacket {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FreeSws {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct FreeSwr {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, FreeCodec>;
using FramePtr = std::unique_ptr<AVFrame, FreeFrame>;
using PacketPtr = std::unique_ptr<AVPacket, FreePacket>;

// A decoder for the stream, or an error naming the file.
Result<CodecPtr> OpenDecoder(const AVFormatContext& ctx, int index, const std::string& file) {
    const AVStream* st = ctx.streams[index];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) return Error{"the video '" + file + "' uses a codec this build cannot decode"};
    CodecPtr c(avcodec_alloc_context3(codec));
    // The parameters carry the stream's size, format and codec setup data, which the decoder needs
    // before it is opened.
    if (!c || avcodec_parameters_to_context(c.get(), st->codecpar) < 0)
        return Error{"the video '" + file + "' has a stream that cannot be set up"};
    // Has to be set before avcodec_open2, which creates the decoding threads.
    c->thread_count = 2;
    if (const int rc = avcodec_open2(c.get(), codec, nullptr); rc < 0)
        return Error{"the video '" + file + "' cannot be decoded: " + ErrorText(rc)};
    return c;
}

// The pictures ahead of the player.
constexpr std::size_t kAhead = 4;

struct Picture {
    double seconds = 0.0;
    std::vector<Color32> pixels;  // bottom row first, as a texture holds them
};

// Once the constructor has started the worker, input_ and codec_ are used by the worker alone, so
// they need no lock. The fields from queue_ to failure_ are read and written under mutex_.
class FfmpegStream : public VideoStream {
public:
    FfmpegStream(std::string file, InputPtr input, CodecPtr codec, int index, VideoInfo info, bool exact)
        : file_(std::move(file)),
          input_(std::move(input)),
          codec_(std::move(codec)),
          index_(index),
          info_(info),
          exact_(exact) {
        // Started in the constructor's body, when every member already has its initial value,
        // because Run may read them at once.
        worker_ = std::thread([this] { Run(); });
    }

    ~FfmpegStream() override {
        {
            // The flag changes under the mutex so that the worker cannot test it, miss the
            // notification and then sleep for good. The join must finish before the members that
            // Run uses are destroyed.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    const VideoInfo& info() const override { return info_; }
    bool decodesPictures() const override { return true; }
    std::int64_t droppedFrames() const override {
        std::lock_guard lock(mutex_);
        return dropped_;
    }
    std::optional<std::string> failure() const override {
        std::lock_guard lock(mutex_);
        return failure_;
    }

    void Seek(double seconds) override {
        std::lock_guard lock(mutex_);
        // A stream that has shown nothing since its start is already there.
        if (seconds <= 0.0 && !presentedSinceSeek_ && !seekPending_ && lastSeek_ <= 0.0) return;
        // Only the request is stored here; a second Seek before the worker gets to it simply
        // replaces the target. The queue is emptied at once so that Present cannot show a picture
        // from the old position, and clearing finished_ lets a stream that had reached its end
        // decode again.
        seekTarget_ = std::max(0.0, seconds);
        lastSeek_ = seekTarget_;
        seekPending_ = true;
        finished_ = false;
        queue_.clear();
        presentedSinceSeek_ = false;
        wake_.notify_all();
    }

    // Returns true only when a new picture was written to the texture; otherwise the texture keeps
    // what it had. With the tolerance, at 25 frames per second a picture stamped 0.040 is due from
    // 0.036 on, so small rounding differences do not delay it by a frame.
    bool Present(double seconds, Texture2D& texture) override {
        // A picture is due when its time has come, give or take a tenth of a frame.
        const double due = seconds + (info_.frameRate > 0.0 ? 0.1 / info_.frameRate : 0.0);
        Picture shown;
        bool have = false;
        {
            std::unique_lock lock(mutex_);
            if (exact_) {
                // Until a picture after the one due is decoded (or the decoder is done).
                while (!stopping_ && !finished_ && (seekPending_ || queue_.empty() || queue_.back().seconds <= due)) {
                    // Here every queued picture is due and the queue is full, so the worker is
                    // asleep and waiting would never end. Taking the pictures makes room: after a
                    // jump of one second at 25 frames per second the queue is emptied several
                    // times, and shown keeps the latest picture across the rounds. These skipped
                    // pictures are not counted as dropped.
                    if (!seekPending_ && queue_.size() >= kAhead) {
                        TakeDue(due, shown, have, false);
                        wake_.notify_all();
                        if (queue_.size() >= kAhead) break;
                        continue;
                    }
                    // Releases the mutex while waiting; the worker notifies after each picture it
                    // queues and when it finishes.
                    ready_.wait(lock);
                }
            }
            // While a seek is pending the queue is empty, and nothing is taken until the worker
            // has moved. Without exact frames this is the only take, and the pictures it passes
            // over count as dropped.
            if (!seekPending_) TakeDue(due, shown, have, !exact_);
            presentedSinceSeek_ = true;
        }
        // Pictures may have left the queue, so the worker can have room to decode again.
        wake_.notify_all();
        if (!have) return false;
        if (texture.width() != info_.width || texture.height() != info_.height)
            texture = Texture2D(info_.width, info_.height);
        if (!texture.SetPixels32(shown.pixels)) return false;
        // A drawing driver uploads the texture again only once it is marked changed.
        texture.Apply();
        return true;
    }

    std::shared_ptr<audio::AudioClip> Sound(int sampleRate) override {
        // Results are kept per sample rate, a null one included, so a clip without usable sound is
        // not opened and decoded again at each call.
        if (auto it = sounds_.find(sampleRate); it != sounds_.end()) return it->second;
        std::shared_ptr<audio::AudioClip> clip = DecodeSound(sampleRate);
        sounds_[sampleRate] = clip;
        return clip;
    }

private:
    // Moves the latest due picture of the queue into shown; the due ones before it are dropped.
    void TakeDue(double due, Picture& shown, bool& have, bool countDropped) {
        // The caller holds mutex_. With pictures at 0.00, 0.04, 0.08 and 0.12 and due at 0.10, the
        // first three leave the queue, shown ends as 0.08, two count as dropped and 0.12 stays for
        // later.
        while (!queue_.empty() && queue_.front().seconds <= due) {
            if (have && countDropped) ++dropped_;
            shown = std::move(queue_.front());
            have = true;
            queue_.pop_front();
        }
    }

    // The worker's loop. Each turn either stops, carries out a seek, or takes one step of
    // decoding, so a stop or a seek waits for at most the step in progress.
    void Run() {
        PacketPtr packet(av_packet_alloc());
        FramePtr frame(av_frame_alloc());
        std::unique_ptr<SwsContext, FreeSws> sws;
        double discardBefore = 0.0;
        bool draining = false;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                // Sleeps while the queue is full or the stream has finished; a stop or a seek
                // wakes it in either case.
                wake_.wait(lock, [&] { return stopping_ || seekPending_ || (!finished_ && queue_.size() < kAhead); });
                if (stopping_) return;
                if (seekPending_) {
                    // The request is copied and cleared under the lock, then the slow seek runs
                    // without it. A Seek that arrives meanwhile sets the flag again and is handled
                    // on the next turn.
                    const double target = seekTarget_;
                    seekPending_ = false;
                    lock.unlock();
                    const AVStream* st = input_->streams[index_];
                    const auto ts = static_cast<std::int64_t>(target / av_q2d(st->time_base));
                    // Goes to a keyframe at or before the target, since the pictures after it are
                    // decoded from it. The flush then drops what the decoder held from the old
                    // position and lets it accept packets again after a drain.
                    av_seek_frame(input_.get(), index_, ts, AVSEEK_FLAG_BACKWARD);
                    avcodec_flush_buffers(codec_.get());
                    // Pictures between the keyframe and the target are decoded but not shown. For
                    // a target of 2.0 s at 25 frames per second the limit is 1.98, so 1.96 is
                    // discarded and 2.00 kept; the half frame absorbs rounding in the timestamps.
                    discardBefore = target - (info_.frameRate > 0.0 ? 0.5 / info_.frameRate : 0.0);
                    draining = false;
                    continue;
                }
            }
            // Feed the decoder until it gives a picture, or the file ends.
            int rc = avcodec_receive_frame(codec_.get(), frame.get());
            if (rc == AVERROR(EAGAIN) && !draining) {
                const int read = av_read_frame(input_.get(), packet.get());
                if (read < 0) {
                    // A null packet tells the decoder that no more input comes, so it gives out
                    // the pictures it still holds before reporting the end.
                    avcodec_send_packet(codec_.get(), nullptr);
                    draining = true;
                } else {
                    // Packets of other streams are skipped, but each one read is released below,
                    // because av_read_frame hands over a reference.
                    if (packet->stream_index == index_) avcodec_send_packet(codec_.get(), packet.get());
                    av_packet_unref(packet.get());
                }
                continue;
            }
            if (rc < 0) {
                // The end of the file, or a picture that cannot be decoded: nothing more comes.
                std::lock_guard lock(mutex_);
                // With a seek pending, this end belongs to the old position. Marking it would undo
                // the reset made by Seek and leave the worker asleep after the move.
                if (!seekPending_) finished_ = true;
                if (finished_ && !decodedAny_ && !failure_)
                    failure_ = "the video '" + file_ + "' holds no picture that can be decoded";
                ready_.notify_all();
                continue;
            }
            const AVStream* st = input_->streams[index_];
            const std::int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
            // Times count from the stream's start: a timestamp of 1500 with a start of 500 and a
            // time base of 1/1000 gives 1.0 s. A picture without a timestamp gets 0.
            const double seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts - (st->start_time != AV_NOPTS_VALUE ? st->start_time : 0)) * av_q2d(st->time_base);
            if (seconds < discardBefore || frame->width != info_.width || frame->height != info_.height) {
                av_frame_unref(frame.get());
                continue;
            }
            Picture picture;
            picture.seconds = seconds;
            picture.pixels.resize(static_cast<std::size_t>(info_.width) * static_cast<std::size_t>(info_.height));
            // sws_getCachedContext takes over the old context and returns either that one or a
            // replacement, having freed the old. Releasing it first keeps the smart pointer from
            // freeing it a second time.
            sws.reset(sws_getCachedContext(sws.release(), frame->width, frame->height,
                                           static_cast<AVPixelFormat>(frame->format), info_.width, info_.height,
                                           AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
            if (sws) {
                // Written bottom row first: the texture's row 0 is the picture's bottom.
                const int stride = info_.width * 4;
                // The negative stride makes the scaler walk upwards. At 1280 by 720 a row is 5120
                // bytes, so the picture's top row goes to offset 719 * 5120 = 3681280 and its
                // bottom row to offset 0.
                std::uint8_t* last = reinterpret_cast<std::uint8_t*>(picture.pixels.data()) +
                                     static_cast<std::ptrdiff_t>(info_.height - 1) * stride;
                std::uint8_t* planes[4] = {last, nullptr, nullptr, nullptr};
                int strides[4] = {-stride, 0, 0, 0};
                sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
            }
            av_frame_unref(frame.get());
            std::lock_guard lock(mutex_);
            decodedAny_ = true;
            // A seek came in while this picture was being decoded; queueing it would put a picture
            // of the old position into the queue that Seek has just cleared.
            if (seekPending_) continue;
            queue_.push_back(std::move(picture));
            ready_.notify_all();
        }
    }

    // Uses a demuxer and decoder of its own, so the worker's reading position is not disturbed.
    // Returns null when there is no audio stream or nothing could be decoded.
    std::shared_ptr<audio::AudioClip> DecodeSound(int rate) {
        Result<InputPtr> input = OpenInput(file_);
        if (!input) return nullptr;
        const int index = AudioStreamIndex(**input);
        if (index < 0) return nullptr;
        Result<CodecPtr> codec = OpenDecoder(**input, index, file_);
        if (!codec) {
            Debug::LogWarning("VideoPlayer: the sound of " + codec.error() + "; the clip plays silent");
            return nullptr;
        }
        AVCodecContext* c = codec->get();
        SwrContext* raw = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        AVChannelLayout in = c->ch_layout;
        // A decoder that does not know its channel count is treated as mono.
        if (in.nb_channels <= 0) av_channel_layout_default(&in, 1);
        if (swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, rate, &in, c->sample_fmt, c->sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(raw) < 0) {
            swr_free(&raw);
            Debug::LogWarning("VideoPlayer: the sound of the video '" + file_ + "' cannot be resampled; it plays silent");
            return nullptr;
        }
        std::unique_ptr<SwrContext, FreeSwr> swr(raw);
        auto clip = std::make_shared<audio::AudioClip>();
        clip->name = file_ + " (sound)";
        clip->channels = 2;
        clip->frequency = rate;
        PacketPtr packet(av_packet_alloc());
        FramePtr frame(av_frame_alloc());
        const auto drain = [&] {
            while (avcodec_receive_frame(c, frame.get()) >= 0) {
                // An upper bound per channel, so the vector grows by twice that for stereo and is
                // trimmed to what was written. With room for 1200 and 1115 converted, it grows by
                // 2400 floats and keeps 2230; a failed conversion keeps none.
                const int room = swr_get_out_samples(swr.get(), frame->nb_samples);
                if (room > 0) {
                    const std::size_t at = clip->samples.size();
                    clip->samples.resize(at + static_cast<std::size_t>(room) * 2);
                    auto* out = reinterpret_cast<std::uint8_t*>(clip->samples.data() + at);
                    const int got = swr_convert(swr.get(), &out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                                frame->nb_samples);
                    clip->samples.resize(at + static_cast<std::size_t>(std::max(got, 0)) * 2);
                }
                av_frame_unref(frame.get());
            }
        };
        while (av_read_frame(input->get(), packet.get()) >= 0) {
            if (packet->stream_index == index) {
                avcodec_send_packet(c, packet.get());
                drain();
            }
            av_packet_unref(packet.get());
        }
        // Ends the input so that the frames still held by the decoder come out in the last drain.
        avcodec_send_packet(c, nullptr);
        drain();
        if (clip->samples.empty()) return nullptr;
        return clip;
    }

    std::string file_;
    InputPtr input_;
    CodecPtr codec_;
    int index_;
    VideoInfo info_;
    bool exact_;
    std::map<int, std::shared_ptr<audio::AudioClip>> sounds_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;   // the worker waits on it
    std::condition_variable ready_;  // Present waits on it (exact frames)
    std::deque<Picture> queue_;
    bool stopping_ = false;
    bool seekPending_ = false;
    // True once nothing more will come from the current position; only a seek clears it.
    bool finished_ = false;
    bool presentedSinceSeek_ = false;
    double seekTarget_ = 0.0;
    double lastSeek_ = 0.0;
    std::int64_t dropped_ = 0;
    // Whether any picture decoded since the clip opened, and the failure when none did.
    bool decodedAny_ = false;
    std::optional<std::string> failure_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<VideoStream> FfmpegVideoServer::Open(const std::string& file, std::string& error) {
    Result<InputPtr> input = OpenInput(file);
    if (!input) {
        error = input.error();
        return nullptr;
    }
    Result<VideoInfo> info = InfoOf(**input, file);
    if (!info) {
        error = info.error();
        return nullptr;
    }
    // InfoOf has succeeded, so a video stream exists and the index is not -1.
    const int index = VideoStreamIndex(**input);
    Result<CodecPtr> codec = OpenDecoder(**input, index, file);
    if (!codec) {
        error = codec.error();
        return nullptr;
    }
    // The stream sizes its pixel buffers and strides from these values, so both must be positive
    // before it is built.
    if (info->width <= 0 || info->height <= 0) {
        error = "the video '" + file + "' has no picture size";
        return nullptr;
    }
    return std::make_unique<FfmpegStream>(file, std::move(*input), std::move(*codec), index, *info, exactFrames_);
}

}  // namespace engine::ffmpeg
