#include "frontend/dialogue_group.h"

#include <vector>

#include "comms/radio_panel.h"
#include "foundation/mission_clock.h"
#include "frontend/dialogue_option.h"
#include "frontend/radio_dialogue.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

// The option on child i of the transform when that child is active; else null.
DialogueOption* ActiveOption(engine::Transform& t, int i) {
    engine::GameObject& child = t.GetChild(i).gameObject();
    return child.activeSelf() ? child.GetComponent<DialogueOption>() : nullptr;
}

}  // namespace

void DialogueGroup::Open() {
    gameObject().SetActive(true);
    dialogue = gameObject().GetComponentInParent<RadioDialogue>();
    RadioDialogue* owner = dialogue.get();
    if (owner && owner->IsSkipping() && skippable) return RunOptions();
    if (owner && owner->normalSpeedOnOpen) MissionClock::SetNormalSpeed();
    if (mode == kRun) RunOptions();
    else if (mode == kPresent) PresentOptions();
}

void DialogueGroup::RunOptions() {
    // By index, checked at every step: an option that goes on at once may open the next group
    // or close the dialogue before the loop ends.
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (DialogueOption* option = ActiveOption(t, i)) option->Choose();
    }
}

void DialogueGroup::PresentOptions() {
    std::vector<DialogueOption*> options;
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (DialogueOption* option = ActiveOption(t, i)) options.push_back(option);
    }
    if (options.empty()) {
        engine::Debug::LogWarning("DialogueGroup '" + gameObject().name() +
                                  "': no active option to offer; the dialogue closes");
        if (RadioDialogue* owner = dialogue.get()) owner->Close();
        return;
    }
    if (singleOptionShortcut && options.size() == 1) return options.front()->Choose();
    RadioPanel::ShowDialogOptions({options.begin(), options.end()});
}

}  // namespace game
