#include "frontend/scene_loader.h"

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/game_flow.h"
#include "platform/core/debug.h"
#include "platform/servers/input.h"

namespace game {

namespace {

// The screen the loader fills: its own, else the running one (the boot scene's).
LoadingScreen* ScreenOf(const engine::Ref<LoadingScreen>& own) {
    return own ? own.get() : LoadingScreen::instance.get();
}

}  // namespace

void SceneLoader::Start() {
    // Started by the game flow, it loads the mission the player chose.
    if (std::optional<std::string> next = GameFlow::TakeSceneBehindLoading()) {
        sceneName = std::move(*next);
        forMission_ = true;
    }
    loadOperation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    if (loadOperation) loadOperation->allowSceneActivation = false;
    // Once the new scene is in (this loader has gone with the loading scene), the loading screen
    // shows; the listener removes itself.
    const engine::Ref<LoadingScreen> screen(ScreenOf(loadingScreen));
    auto id = std::make_shared<int>(0);
    *id = engine::SceneManager::AddSceneLoaded([screen, id](engine::Scene&, engine::LoadSceneMode) {
        engine::SceneManager::RemoveSceneLoaded(*id);
        if (LoadingScreen* s = screen.get()) s->Show();
    });
    engine::Input::ResetInputAxes();
}

void SceneLoader::Update() {
    if (loadOperation && loadOperation->isDone() && !loadOperation->error().empty()) {
        // Nothing will come in: the player goes back to the menu rather than watch clips for ever.
        if (!failed_) {
            failed_ = true;
            engine::Debug::LogError("SceneLoader: the scene '" + sceneName + "' cannot be loaded");
            if (forMission_) GameFlow::EndMissionAndReturn();
        }
        return;
    }
    const engine::VideoPlayer* p = player.get();
    const bool open = p && p->clip;
    const auto frame = static_cast<std::int32_t>(open ? p->frame() : 0);
    const auto count = static_cast<std::int32_t>(open ? p->frameCount() : 0);
    if (frame >= count - endMargin) PlayNext();
    if (skipRequested && player && player->isPlaying()) {
        skipRequested = false;
        PlayNext();
    }
}

void SceneLoader::PlayNext() {
    if (nextClip >= static_cast<int>(clips.size()) || nextClip < 0) {
        Finish();
    } else if (engine::VideoPlayer* p = player.get()) {
        p->clip = clips[static_cast<std::size_t>(nextClip)];
        p->Play();
    }
    ++nextClip;
}

void SceneLoader::Finish() {
    if (loadOperation) loadOperation->allowSceneActivation = true;
    if (engine::GameObject* v = videoObject.get()) v->SetActive(false);
    if (LoadingScreen* s = ScreenOf(loadingScreen); s && s->progressBar) s->progressBar->SetValue(1.0f);
}

}  // namespace game
