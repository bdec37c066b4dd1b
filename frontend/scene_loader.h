// SceneLoader: the loading scene's director. It starts loading the next scene in the background
// at once but holds its activation back, plays the clips of its list one after another on a
// video player (after the clip the player starts with by itself), and lets the loaded scene
// replace the loading scene only once the last clip has ended or been skipped. Then it hides the
// video and fills the loading screen's progress bar; when the new scene is in, the loading
// screen shows (LoadingScreen::Show).
//
// Each frame: when the player's frame index reaches its frame count less the end margin, the
// next clip starts (or, with none left, Finish); a skip asked for while a clip plays moves on
// at once. A player without a clip (or a clip that cannot be opened) counts as at its end.
// Started by the game flow on the way into a mission, it loads that mission's first scene in
// place of its own scene name; without a screen of its own it fills the running loading screen.
// A scene that cannot be loaded is an error, once; a mission's loader then returns to the menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/loading_screen.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"

namespace game {

class SceneLoader : public engine::Behaviour {
public:
    static constexpr const char* kDefaultSceneName = "demo_mission";

    std::vector<std::shared_ptr<engine::VideoClip>> clips;
    engine::Ref<engine::VideoPlayer> player;
    int nextClip = 0;
    std::string sceneName = kDefaultSceneName;
    engine::Ref<engine::GameObject> videoObject;
    engine::Ref<LoadingScreen> loadingScreen;
    std::shared_ptr<engine::AsyncOperation> loadOperation;
    // Frames before a clip's end at which the next one starts.
    int endMargin = 0;
    bool skipRequested = false;

    template <class V>
    void Fields(V& v) {
        v("clips", clips);
        v("player", player);
        v("nextClip", nextClip);
        v("sceneName", sceneName);
        v("videoObject", videoObject);
        v("loadingScreen", loadingScreen);
        v("endMargin", endMargin);
        v("skipRequested", skipRequested);
    }

    // The skip button.
    void RequestSkip() { skipRequested = true; }
    // The next clip of the list, or Finish when none is left; moves nextClip on either way.
    void PlayNext();
    // Allows the loaded scene to activate, hides the video and fills the progress bar.
    void Finish();

protected:
    void Start() override;
    void Update() override;

private:
    // Started by the game flow for a mission; a load that failed has been said.
    bool forMission_ = false;
    bool failed_ = false;
};

}  // namespace game
