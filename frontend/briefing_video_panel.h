// BriefingVideoPanel: the full-screen panel that plays a mission's opening or closing video with
// its captions, and then hands control back to its caller: after the opening video (mode
// Briefing) the mission manager begins the mission, after the closing video (mode Closing) it
// completes it; without a caller a closing-mode video raises onFinishedWithoutCaller (the
// campaign list's briefing button). Callers ask through the static Play and carry on themselves
// when it answers false:
//
//     if (!BriefingVideoPanel::Play(stats->briefingVideo, this, VideoMode::Briefing)) BeginMission();
//
// While a video plays the game is held by the UI and the sounds are stopped under the pause
// snapshot; each frame the captions show the lines of the video's time. Any key, or the Skip
// button (Stop), ends the video as if it had played to its end. A clip that cannot be opened
// ends in the next frame, so the caller still goes on. While an opening video plays it holds the
// mission's start (MissionStartHold), so that the world behind it stands still.
#pragma once

#include "frontend/timed_captions.h"
#include "mission/briefing_video.h"
#include "mission/mission_manager.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/video/video_player.h"

namespace game {

// What the video is for: the briefing before the mission begins, or the closing video after it.
enum class VideoMode : int { Briefing = 0, Closing = 1 };

class BriefingVideoPanel : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<BriefingVideoPanel>> instance;
    static inline engine::EngineStatic<bool> isPlaying = false;
    static inline engine::EngineStatic<engine::Ref<MissionManager>> caller;
    static inline engine::EngineStatic<VideoMode> mode = VideoMode::Briefing;

    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<TimedCaptions> captions;
    engine::Event<> onFinishedWithoutCaller;

    template <class V>
    void Fields(V& v) {
        v("videoPlayer", videoPlayer);
        v("captions", captions);
        v("onFinishedWithoutCaller", onFinishedWithoutCaller);
    }

    // Plays the video for the caller (or none) in the given mode; false (nothing done) when the
    // panel or its video player is missing. A second Play while one plays replaces the clip,
    // the caller and the mode.
    static bool Play(const BriefingVideo& video, MissionManager* caller, VideoMode mode);
    // The Skip button: stops the video; the next frame ends it.
    void Stop();
    static bool IsPlaying() { return isPlaying; }
    static void SetPlaying(bool value) { isPlaying = value; }

protected:
    void Awake() override;
    void Update() override;
    // A panel that goes with its scene while a briefing plays lets the next mission begin.
    void OnDestroy() override;

private:
    void FinishVideo();
};

}  // namespace game
