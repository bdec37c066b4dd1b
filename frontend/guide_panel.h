// GuidePanel: the on-screen panel of a mission's tutorial guide -- the current step's title,
// its key's name, its clip on a video player, next and previous buttons -- and the static
// operations that move through the steps (frontend/guide_step.h). The guide's steps are the
// children of the mission's GuideRoot, which the mission manager makes from its guide template
// (MissionManager::GetChildComponent). The guide setting says whether the guide is on; the
// root's step setting keeps the id of the last step entered, so that opening the guide later
// resumes there. A stored id that matches no step (a new profile stores 0 where a chain may
// start at 1) opens the chain's first step.
//
//     GuidePanel::Next();            // the next button
//     step.Complete();               // a designer event: the player did what the step asks
//
// The panel removes itself when it wakes in a user-made mission or in a quick battle
// (a scene with a QuickBattleSceneSetup); GuidePanel::instance then reads as absent.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "foundation/panel_toggle.h"
#include "frontend/guide_root.h"
#include "frontend/guide_step.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"

namespace game {

class GuidePanel : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<GuidePanel>> instance;
    static inline engine::EngineStatic<engine::Ref<GuideStep>> currentStep;

    std::shared_ptr<ConfigEntity> guideSetting;
    bool openAtStart = true;
    engine::Ref<engine::ui::Text> titleLabel;
    engine::Ref<engine::ui::Text> keyLabel;
    engine::Ref<PanelToggle> panel;
    engine::Ref<engine::ui::Button> nextButton;
    engine::Ref<engine::ui::Button> previousButton;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Event<> onClosed;
    engine::Event<> onRestarted;

    template <class V>
    void Fields(V& v) {
        v("guideSetting", guideSetting);
        v("openAtStart", openAtStart);
        v("titleLabel", titleLabel);
        v("keyLabel", keyLabel);
        v("panel", panel);
        v("nextButton", nextButton);
        v("previousButton", previousButton);
        v("videoPlayer", videoPlayer);
        v("onClosed", onClosed);
        v("onRestarted", onRestarted);
    }

    // With a mission running and a guide root: Open when the guide setting is on, else Close.
    void Refresh();
    // Shows the panel and enters the stored step (see the top of this file).
    void Open();
    // Switches the guide off, reports the current step closed while pending, hides the panel.
    void Close();
    // Back to the chain's start: the stored id becomes 0, the guide on, then Open.
    void Restart();
    // An instance exists and its guide setting is on.
    static bool IsEnabled();
    // The next and previous buttons.
    static void Next();
    static void Previous();
    // Every step of the guide root becomes pending.
    static void MarkAllPending();
    // Stores the step's id in the root's step setting, then Display.
    static void ShowAndStore(GuideStep& step);
    // Makes the step current and shows it on the panel: title, clip, key name, buttons.
    static void Display(GuideStep& step);
    // The mission's guide root, or null.
    static GuideRoot* Root();

    // The mission's own events tell the guide what the player did: the root's step of that id
    // completes (GuideStep::Complete). Nothing without a guide root or a step of that id.
    static void CompleteStep(int id);

    // Hook-friendly forms of the static buttons and of CompleteStep.
    void NextButton() { Next(); }
    void PreviousButton() { Previous(); }
    void CompleteStepHook(int id) { CompleteStep(id); }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
