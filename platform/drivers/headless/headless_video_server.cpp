/*
 * Opening a clip yields either a stream that holds only the probed VideoInfo, or null with the
 * probe's error text.
 */
#include "platform/drivers/headless/headless_video_server.h"

#include "platform/drivers/ffmpeg/ffmpeg_probe.h"

namespace engine {
namespace {

class HeadlessVideoStream : public VideoStream {
public:
    explicit HeadlessVideoStream(VideoInfo info) : info_(info) {}
    const VideoInfo& info() const override { return info_; }
    bool decodesPictures() const override { return false; }
    // False for every time asked, and the texture is left untouched, so the caller keeps whatever
    // picture it had.
    bool Present(double, Texture2D&) override { return false; }
    void Seek(double) override {}
    std::shared_ptr<audio::AudioClip> Sound(int) override { return nullptr; }

private:
    VideoInfo info_;
};

}  // namespace

std::unique_ptr<VideoStream> HeadlessVideoServer::Open(const std::string& file, std::string& error) {
    Result<VideoInfo> info = ffmpeg::ProbeClip(file);
    if (!info) {
        // Written only on failure; a successful open leaves the caller's string as it was.
        error = info.error();
        return nullptr;
    }
    return std::make_unique<HeadlessVideoStream>(*info);
}

}  // namespace engine
