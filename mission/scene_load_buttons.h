// SceneLoadButtons: designer buttons of the mission scenes that leave for another scene, either
// behind the loading screen through the game flow (LoadScene) or at once through the scene
// manager (LoadSceneDirect). With loadOnStart the first kind runs when the component starts.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class SceneLoadButtons : public engine::Behaviour {
public:
    std::string sceneName;
    std::string directSceneName;
    engine::Event<> onLoad;
    bool loadOnStart = false;
    engine::Event<> onDirectLoad;

    template <class V>
    void Fields(V& v) {
        v("sceneName", sceneName);
        v("directSceneName", directSceneName);
        v("onLoad", onLoad);
        v("loadOnStart", loadOnStart);
        v("onDirectLoad", onDirectLoad);
    }

    // Fires onLoad; then, when sceneName is set, loads it through GameFlow::LoadScene, replacing
    // the open scenes, without starting a scene change (the mission scene's own exit does that).
    void LoadScene();
    // When directSceneName is set: fires onDirectLoad and loads that scene at once through the
    // scene manager, replacing the open scenes and bypassing the loading screen. Nothing, not
    // even the event, when it is empty.
    void LoadSceneDirect();

protected:
    // loadOnStart: LoadScene.
    void Start() override;
};

}  // namespace game
