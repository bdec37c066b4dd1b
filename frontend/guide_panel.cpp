/*
 * Runs the mission guide through static functions that share instance, the panel, and currentStep,
 * the step last displayed. Open picks a step and lets GuideStep enter it; that call comes back
 * through ShowAndStore or Display, which fills the panel. Next and Previous first let the old step
 * report how it was left and then enter its neighbour. The guide root is looked up on demand, so
 * without one there are no steps to search and no id is stored.
 */
#include "frontend/guide_panel.h"

#include <string>

#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "frontend/quick_battle_scene_setup.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace game {
namespace {

bool InUserMission() {
    // Missing stats and stats of another type both give null here and count as not being a user
    // mission.
    const auto stats = std::dynamic_pointer_cast<MissionStats>(GameFlow::GetMissionStats());
    return stats && stats->isUserMission;
}

// Whether a loaded scene holds a quick battle's set-up (those battles have no guide).
bool InQuickBattle() {
    for (const auto& scene : engine::Engine::Current().scenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->GetComponentInChildren<QuickBattleSceneSetup>(true)) return true;
    }
    return false;
}

// The steps among the root's direct children, in order.
std::vector<GuideStep*> Steps(GuideRoot& root) {
    std::vector<GuideStep*> steps;
    engine::Transform& t = root.gameObject().transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto* step = t.GetChild(i).gameObject().GetComponent<GuideStep>()) steps.push_back(step);
    }
    return steps;
}

}  // namespace

GuideRoot* GuidePanel::Root() {
    // The cast gives null both without a component and for one that is not a GuideRoot, so callers
    // need a single check.
    return dynamic_cast<GuideRoot*>(MissionManager::GetChildComponent());
}

void GuidePanel::CompleteStep(int id) {
    GuideRoot* root = Root();
    if (!root) return;
    for (GuideStep* step : Steps(*root)) {
        // If two children share an id, only the first in child order completes.
        if (step->id == id) return step->Complete();
    }
}

void GuidePanel::Awake() {
    // The check comes before the panel registers itself, and instance is cleared only if it is
    // this panel, so another panel's registration survives.
    if (InUserMission() || InQuickBattle()) {
        // The guide belongs to the game's own missions.
        if (instance.get() == this) instance = nullptr;
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    if (PanelToggle* p = panel.get()) p->Hide();
}

void GuidePanel::Start() {
    if (openAtStart) Refresh();
}

void GuidePanel::Refresh() {
    // Leaving here also avoids Close, which raises onClosed even when the guide was already off.
    if (!GameStateFlags::GetFlag0() || !Root()) return;
    if (guideSetting && guideSetting->GetBool())
        Open();
    else
        Close();
}

void GuidePanel::Open() {
    if (!guideSetting || !guideSetting->GetBool()) return;
    engine::Debug::Log("GuidePanel: opening the guide");
    if (PanelToggle* p = panel.get()) p->Show();
    // Has to come before ClearEarlier. With steps 1 to 4 linked in order and 3 stored, all become
    // pending, then 1 and 2 are cleared, and OpenFirstPending enters 3 itself.
    MarkAllPending();
    GuideRoot* root = Root();
    if (!root) return;
    const int stored = root->stepSetting ? root->stepSetting->GetInt() : 0;
    const std::vector<GuideStep*> steps = Steps(*root);
    if (steps.empty()) return;
    GuideStep* target = steps.front();
    for (GuideStep* step : steps) {
        if (step->id == stored) {
            target = step;
            break;
        }
    }
    target->ClearEarlier();
    target->OpenFirstPending(false);
}

void GuidePanel::Close() {
    // Switched off first, so handlers of the two events below already find the guide setting off.
    if (guideSetting) guideSetting->SetBool(false);
    if (GuideStep* step = currentStep.get()) step->ReportClosedPending();
    if (PanelToggle* p = panel.get()) p->Hide();
    onClosed.Invoke();
}

void GuidePanel::Restart() {
    if (GuideRoot* root = Root(); root && root->stepSetting) root->stepSetting->SetInt(0);
    // Open returns at once while the setting is off, so it must be on before that call.
    if (guideSetting) guideSetting->SetBool(true);
    onRestarted.Invoke();
    Open();
}

bool GuidePanel::IsEnabled() {
    const GuidePanel* p = instance.get();
    return p && p->guideSetting && p->guideSetting->GetBool();
}

void GuidePanel::Next() {
    GuideStep* step = currentStep.get();
    if (!step || !step->next) return;
    GuideStep& following = *step->next;
    step->shown = false;
    // Moving on from a pending step finishes it and stores the next one as the place to resume.
    // After a step back from 3 to 2, step 2 is usually done already, so going forward again leaves
    // the stored id at 3.
    if (step->pending) {
        step->LeaveDone();
        following.Enter(true);
    } else {
        step->LeaveForward();
        following.EnterWithoutStoring(true);
    }
}

void GuidePanel::Previous() {
    GuideStep* step = currentStep.get();
    if (!step || !step->previous) return;
    step->shown = false;
    step->LeaveBackward();
    // Passing false leaves the pending flag alone, so a finished step stays finished when the
    // player looks back at it.
    step->previous->EnterWithoutStoring(false);
}

void GuidePanel::MarkAllPending() {
    if (GuideRoot* root = Root())
        for (GuideStep* step : Steps(*root)) step->pending = true;
}

void GuidePanel::ShowAndStore(GuideStep& step) {
    if (GuideRoot* root = Root(); root && root->stepSetting) root->stepSetting->SetInt(step.id);
    Display(step);
}

void GuidePanel::Display(GuideStep& step) {
    // Jumps such as RestartHere do not pass through Next or Previous, so the old step loses its
    // shown flag here.
    if (GuideStep* previous = currentStep.get()) previous->shown = false;
    // Set before the panel check, so the current step is right even while there is no panel.
    currentStep = &step;
    GuidePanel* p = instance.get();
    if (!p) return;
    engine::Debug::Log("GuidePanel: step " + std::to_string(step.id) +
                       (step.video ? " with the clip '" + step.video->assetPath + "'" : std::string(" without a clip")));
    if (engine::ui::Text* t = p->titleLabel.get()) t->text = step.title ? step.title->GetText() : std::string();
    if (engine::VideoPlayer* player = p->videoPlayer.get()) {
        if (step.video) {
            player->clip = step.video;
            player->Play();
        } else {
            // Without this the clip of the step before would go on playing under the new title.
            player->Stop();
            player->clip = nullptr;
        }
    }
    if (PanelToggle* panel = p->panel.get()) panel->Show();
    if (engine::ui::Text* k = p->keyLabel.get()) k->text = step.GetKeyName();
    // A locked follower hides the button; entering that step unlocks it, so the button is there
    // when the player comes back.
    if (engine::ui::Button* n = p->nextButton.get())
        n->gameObject().SetActive(step.next && !step.next->locked);
    if (engine::ui::Button* b = p->previousButton.get()) b->gameObject().SetActive(static_cast<bool>(step.previous));
}

}  // namespace game
