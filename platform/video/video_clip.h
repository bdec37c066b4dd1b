// VideoClip: a video file of the content folder as a data asset. A scene field or a mission
// asset names it by its path ("video/briefing_demo.webm"); loading it only records the file, so a
// missing or broken clip is found when a player opens it (one log line, then it counts as a clip
// of length 0).
//
//     auto clip = engine::Assets().Load<engine::VideoClip>("video/loading_1.webm");
//     player.clip = clip; player.Play();
#pragma once

#include <memory>
#include <string>

#include "platform/core/asset.h"

namespace engine {

class VideoClip : public Asset {
public:
    // The file on disk.
    std::string file;

    // A clip of the file (tests, clips outside the content folder).
    static std::shared_ptr<VideoClip> FromFile(std::string file);
};

// Registers the VideoPlayer component, the RawImage and the ".webm" loader.
void RegisterVideoTypes();

}  // namespace engine
