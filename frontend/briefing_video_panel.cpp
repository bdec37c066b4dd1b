#include "frontend/briefing_video_panel.h"

#include "foundation/audio_manager.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_start_hold.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/servers/input.h"

namespace game {
namespace {

// The name under which an opening video holds the mission's world still.
constexpr const char* kHolder = "briefing video";

}  // namespace

void BriefingVideoPanel::Awake() {
    instance = this;
    isPlaying = false;
    caller = nullptr;
    gameObject().SetActive(false);
}

void BriefingVideoPanel::OnDestroy() {
    if (instance.get() != this) return;
    instance = nullptr;
    isPlaying = false;
    MissionStartHold::Release(kHolder);
}

bool BriefingVideoPanel::Play(const BriefingVideo& video, MissionManager* who, VideoMode how) {
    BriefingVideoPanel* panel = instance.get();
    if (!panel || !panel->videoPlayer) return false;
    caller = who;
    mode = how;
    engine::VideoPlayer& player = *panel->videoPlayer;
    std::string error;
    // A clip that does not load leaves the player without one: it plays nothing and the video
    // ends with the next frame.
    player.clip = video.HasVideo() ? engine::Assets().Load<engine::VideoClip>(video.clip, &error) : nullptr;
    if (!player.clip)
        engine::Debug::LogWarning("BriefingVideoPanel: the video '" + video.clip + "' cannot be loaded" +
                                  (error.empty() ? std::string() : ": " + error));
    if (TimedCaptions* c = panel->captions.get()) c->Load(video.captions);
    panel->gameObject().SetActive(true);
    // The game's sounds stop before the video's own starts.
    GameStateFlags::SetFlag1(true);
    AudioManager::PauseSnapshot();
    AudioManager::StopAll();
    // The world stands while the briefing covers the map; the closing video follows a mission that
    // is over.
    if (how == VideoMode::Briefing) MissionStartHold::Take(kHolder);
    else MissionStartHold::Release(kHolder);
    player.Stop();
    player.Play();
    isPlaying = true;
    engine::Debug::Log("BriefingVideoPanel: playing '" + video.clip + "'");
    return true;
}

void BriefingVideoPanel::Stop() {
    if (engine::VideoPlayer* player = videoPlayer.get()) player->Stop();
}

void BriefingVideoPanel::Update() {
    if (!isPlaying) return;
    engine::VideoPlayer* player = videoPlayer.get();
    if (player && player->isPlaying() && engine::Input::anyKeyDown()) {
        engine::Debug::Log("BriefingVideoPanel: skipped");
        player->Stop();
    }
    if (TimedCaptions* c = captions.get(); c && player) c->ShowAtTime(static_cast<float>(player->time()));
    if (!player || !player->isPlaying()) FinishVideo();
}

void BriefingVideoPanel::FinishVideo() {
    const engine::Ref<BriefingVideoPanel> self(*this);
    const engine::Ref<MissionManager> who = caller;
    const VideoMode how = mode;
    caller = nullptr;
    // Hidden and released before the caller goes on: a caller's step may play the next video.
    gameObject().SetActive(false);
    isPlaying = false;
    MissionStartHold::Release(kHolder);
    GameStateFlags::SetFlag1(false);
    AudioManager::ResumeSnapshot(true);
    if (MissionManager* m = who.get()) {
        if (how == VideoMode::Closing)
            m->CompleteMission();
        else
            m->BeginMission();
    } else if (how == VideoMode::Closing && self) {
        onFinishedWithoutCaller.Invoke();
    }
}

}  // namespace game
