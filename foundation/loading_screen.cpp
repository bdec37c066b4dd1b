#include "foundation/loading_screen.h"

#include "foundation/mission_start_hold.h"

#include "platform/core/debug.h"
#include "platform/core/transform.h"

namespace game {
namespace {

// The bar is never shown empty.
constexpr float kProgressOffset = 0.1f;
// The name under which a screen that waits for the player holds the mission's start.
constexpr const char* kHolder = "loading screen";

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) go->SetActive(on);
}

}  // namespace

void LoadingScreen::Awake() {
    instance = this;
    // It covers every scene change, so it goes with the boot scene's kept objects.
    engine::DontDestroyOnLoad(transform().root().gameObject());
}

void LoadingScreen::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    MissionStartHold::Release(kHolder);
}

void LoadingScreen::SetProgress(float progress) {
    LoadingScreen* s = instance.get();
    if (!s) {
        engine::Debug::LogWarning("LoadingScreen.SetProgress: no loading screen");
        return;
    }
    if (engine::ui::Slider* bar = s->progressBar.get()) bar->SetValue(progress + kProgressOffset);
}

void LoadingScreen::ShowWithTip() {
    // The mission behind a tip begins when the player has read it and continued.
    MissionStartHold::Take(kHolder);
    if (engine::ui::Text* t = tipText.get()) {
        t->text = nextTip.value()();
        t->gameObject().SetActive(true);
    }
    SetActive(tipPanel, true);
    tipShown = true;
    afterLoadPending = true;
    Open();
}

void LoadingScreen::ShowWithoutTip() {
    if (engine::ui::Text* t = tipText.get()) t->gameObject().SetActive(false);
    tipShown = false;
    Open();
}

void LoadingScreen::Open() {
    waitingForContinue = false;
    SetActive(loadingIndicator, true);
    SetActive(continuePrompt, false);
    SetActive(panelA, true);
    SetActive(backdrop, true);
    SetActive(panelB, true);
    onShown.Invoke();
}

void LoadingScreen::Show() {
    if (afterLoadPending) {
        SetActive(afterLoadObject, true);
        afterLoadPending = false;
    }
    if (!tipShown) {
        Hide();
        return;
    }
    waitingForContinue = true;
    SetActive(loadingIndicator, false);
    SetActive(continuePrompt, true);
}

void LoadingScreen::Continue() {
    if (!waitingForContinue) return;
    onContinue.Invoke();
    waitingForContinue = false;
    Hide();
}

void LoadingScreen::Hide() {
    SetActive(panelA, false);
    SetActive(backdrop, false);
    if (engine::ui::Text* t = tipText.get()) t->gameObject().SetActive(false);
    SetActive(panelB, false);
    SetActive(tipPanel, false);
    SetActive(afterLoadObject, false);
    MissionStartHold::Release(kHolder);
    onHidden.Invoke();
}

}  // namespace game
