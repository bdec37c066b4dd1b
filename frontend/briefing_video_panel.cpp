#include "frontend/briefing_video_panel.h"

#include "platform/core/debug.h"

namespace game {

bool BriefingVideoPanel::Play(const BriefingVideo& video, MissionManager*, VideoMode mode) {
    if (!instance) return false;
    // The panel has no video player until the video kit exists.
    engine::Debug::Log("BriefingVideoPanel: no video player for '" + video.clip + "' (mode " +
                       std::to_string(static_cast<int>(mode)) + "), not played");
    return false;
}

}  // namespace game
