// BriefingVideo: a video clip with its caption text, held by the mission settings for the
// opening and the closing video of a mission. An empty clip means the mission has no video.
#pragma once

#include <memory>
#include <string>

#include "foundation/text_object.h"

namespace game {

struct BriefingVideo {
    // The video clip's path; empty: no video.
    std::string clip;
    // The caption text; may be unset.
    std::shared_ptr<TextObject> captions;

    bool HasVideo() const { return !clip.empty(); }

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("captions", captions);
    }
};

}  // namespace game
