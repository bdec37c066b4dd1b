/*
 * Leaves the current scene for a named one, firing a designer event just before the load.
 */
#include "mission/scene_load_buttons.h"

#include "foundation/game_flow.h"
#include "platform/core/engine.h"

namespace game {

namespace {
}

void SceneLoadButtons::Start() {
    if (loadOnStart) LoadScene();
}

void SceneLoadButtons::LoadScene() {
    onLoad.Invoke();
    // onLoad has fired by now, so its listeners run even with no scene to load.
    if (!sceneName.empty()) GameFlow::LoadScene(sceneName, engine::LoadSceneMode::Single, false, false);
}

void SceneLoadButtons::LoadSceneDirect() {
    if (directSceneName.empty()) return;
    onDirectLoad.Invoke();
    engine::SceneManager::LoadScene(directSceneName, engine::LoadSceneMode::Single);
}

}  // namespace game
