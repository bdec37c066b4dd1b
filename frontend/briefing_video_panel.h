// BriefingVideoPanel: the full-screen panel that plays a mission's opening or closing video and
// then hands control back to its caller (the mission manager begins the mission after the
// briefing, completes it after the closing video). Callers ask through the static Play and carry
// on themselves when it answers false:
//
//     if (!BriefingVideoPanel::Play(stats->briefingVideo, this, VideoMode::Briefing)) BeginMission();
//
// So far the panel exists only as this entry point: there is no video player yet, so Play never
// plays and every caller goes on at once.
#pragma once

#include "mission/briefing_video.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class MissionManager;

// What the video is for: the briefing before the mission begins, or the closing video after it.
enum class VideoMode : int { Briefing = 0, Closing = 1 };

class BriefingVideoPanel : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<BriefingVideoPanel>> instance;

    // Plays the video for the caller in the given mode; false (nothing done) when the panel or
    // its video player is missing.
    static bool Play(const BriefingVideo& video, MissionManager* caller, VideoMode mode);

protected:
    void Awake() override { instance = this; }
};

}  // namespace game
