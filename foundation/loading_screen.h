// LoadingScreen: the screen over every scene change -- a progress bar, and for a change into a
// mission a loading tip, after which the screen waits for the player to continue. The game flow's
// loads move the bar (SetProgress); the scene change opens the screen (ShowWithTip for a mission,
// ShowWithoutTip for the menu), onSceneLoaded calls Show, and any key calls Continue. The boot
// scene holds the one instance; its object is kept for the whole run. The tip's text comes from
// the nextTip hook, which the front end's loading tips fill when its types are registered (no
// tip text until then).
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class LoadingScreen : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<LoadingScreen>> instance;
    // The text of the next loading tip (each call moves on to the next).
    static inline engine::EngineStatic<std::function<std::string()>> nextTip{[] { return std::string(); }};

    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::GameObject> backdrop;
    engine::Ref<engine::ui::Text> tipText;
    engine::Ref<engine::GameObject> loadingIndicator;
    engine::Ref<engine::GameObject> continuePrompt;
    bool tipShown = false;
    bool waitingForContinue = false;
    engine::Event<> onContinue;
    engine::Ref<engine::GameObject> panelA;
    engine::Ref<engine::GameObject> panelB;
    engine::Ref<engine::GameObject> tipPanel;
    engine::Ref<engine::GameObject> afterLoadObject;
    bool afterLoadPending = false;
    engine::Event<> onHidden;
    engine::Event<> onShown;

    template <class V>
    void Fields(V& v) {
        v("progressBar", progressBar);
        v("backdrop", backdrop);
        v("tipText", tipText);
        v("loadingIndicator", loadingIndicator);
        v("continuePrompt", continuePrompt);
        v("tipShown", tipShown);
        v("waitingForContinue", waitingForContinue);
        v("onContinue", onContinue);
        v("panelA", panelA);
        v("panelB", panelB);
        v("tipPanel", tipPanel);
        v("afterLoadObject", afterLoadObject);
        v("afterLoadPending", afterLoadPending);
        v("onHidden", onHidden);
        v("onShown", onShown);
    }

    // The bar shows progress + 0.1 (it never starts empty; the slider's range caps it). Without
    // a screen a warning.
    static void SetProgress(float progress);

    // Opens the screen with the next loading tip; it will wait for Continue after the load, and
    // the mission it covers does not begin before the screen hides (MissionStartHold).
    void ShowWithTip();
    // Opens the screen without a tip; it hides when the load is done.
    void ShowWithoutTip();
    // The load is done: the after-load object once, then without a tip Hide, with a tip the
    // continue prompt (the screen waits).
    void Show();
    // The player's tap: only while waiting, onContinue and Hide.
    void Continue();
    // Hides every part of the screen and lets the mission begin; onHidden.
    void Hide();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
};

}  // namespace game
