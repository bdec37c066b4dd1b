#include "frontend/scene_loader.h"

#include <cstdint>

#include "platform/core/debug.h"
#include "platform/servers/input.h"

namespace game {

void SceneLoader::Start() {
    loadOperation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    if (loadOperation) loadOperation->allowSceneActivation = false;
    // Once the new scene is in (this loader has gone with the loading scene), the loading screen
    // shows; the listener removes itself.
    const engine::Ref<LoadingScreen> screen = loadingScreen;
    auto id = std::make_shared<int>(0);
    *id = engine::SceneManager::AddSceneLoaded([screen, id](engine::Scene&, engine::LoadSceneMode) {
        engine::SceneManager::RemoveSceneLoaded(*id);
        if (LoadingScreen* s = screen.get()) s->Show();
    });
    engine::Input::ResetInputAxes();
}

void SceneLoader::Update() {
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
    if (LoadingScreen* s = loadingScreen.get(); s && s->progressBar) s->progressBar->SetValue(1.0f);
}

}  // namespace game
