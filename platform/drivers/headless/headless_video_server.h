// The headless video server, the default of every engine: it opens a clip by reading its
// container's header through FFmpeg's demuxer (duration, frame rate, size; nothing is decoded),
// so players keep exact times, frame indices and end events, and a test runs in a fraction of
// the clip's length. Its streams show no picture and have no sound.
#pragma once

#include <memory>
#include <string>

#include "platform/servers/video_server.h"

namespace engine {

class HeadlessVideoServer : public VideoServer {
public:
    std::unique_ptr<VideoStream> Open(const std::string& file, std::string& error) override;
};

}  // namespace engine
