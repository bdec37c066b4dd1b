// The radio panel's dialog options: the option view that replaces the main view while a dialogue
// offers its answers, the pending option the player picked, and the clock held at normal speed
// from the offer until the options close.
#include "comms/dialogue_choice.h"
#include "comms/panel/radio_list_entry.h"
#include "comms/radio_panel.h"
#include "foundation/mission_clock.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"

namespace game {

// True only when a panel exists, it has an option view and that view's own active flag is set.
bool RadioPanel::IsOptionViewOpen() { return instance && instance->optionView && instance->optionView->activeSelf(); }

DialogueChoice* RadioPanel::GetPendingDialog() { return instance ? instance->pendingDialog.get() : nullptr; }

// Send takes this choice ahead of any order and then clears it. Passing null withdraws the pick,
// and without a panel the call does nothing.
void RadioPanel::SetPendingDialog(DialogueChoice* dialog) {
    if (instance) instance->pendingDialog = dialog;
}

void RadioPanel::ShowDialogOptions(const std::vector<DialogueChoice*>& options) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    if (engine::GameObject* container = panel.optionContainer.get()) {
        engine::Transform& t = container->transform();
        // Destroyed rows leave the container at once, so the new rows are its only children.
        for (int i = t.childCount(); i-- > 0;) {
            // Counting down keeps the indices still to be visited valid as each child is detached.
            engine::GameObject& child = t.GetChild(i).gameObject();
            child.transform().SetParent(nullptr, false);
            engine::Destroy(child);
        }
    }
    panel.optionRows.clear();
    int number = 0;
    for (DialogueChoice* option : options) {
        // Counted before the skips, so a row keeps its option's place in the list: if the second
        // of three rows cannot be made, the others are still bound as 1 and 3.
        ++number;
        if (!panel.optionContainer || panel.optionRowTemplate.empty()) continue;
        engine::GameObject* row = engine::InstantiatePrefab(panel.optionRowTemplate, &panel.optionContainer->transform());
        if (!row) continue;
        row->transform().SetLocalPosition({0, 0, 0});
        row->transform().SetLocalRotation(engine::Quaternion::identity());
        if (auto* entry = row->GetComponent<RadioListEntry>()) {
            entry->Bind(option, number);
            panel.optionRows.emplace_back(entry);
        }
    }
    MissionClock::ResumeNormalSpeed();
    // At a step above 0 the current view stays up and the offer only waits in optionsPending;
    // ShowPendingOptions has to run later to bring it up.
    if (panel.step <= 0) panel.ShowPendingOptions();
    else panel.optionsPending = true;
}

void RadioPanel::ShowPendingOptions() {
    if (optionView) optionView->SetActive(true);
    if (engine::GameObject* main = GetMainView()) main->SetActive(false);
    // The flag drops only once the view is really active, so an offer that could not be shown
    // stays pending.
    if (IsOptionViewOpen()) optionsPending = false;
    UpdateHeader();
}

void RadioPanel::CloseDialogOptions() {
    if (!instance) return;
    RadioPanel& panel = *instance;
    if (engine::GameObject* main = GetMainView()) main->SetActive(true);
    if (panel.optionView) panel.optionView->SetActive(false);
    // Closing also discards an offer that was still waiting to be shown.
    panel.optionsPending = false;
    UpdateHeader();
    MissionClock::UnlockAndSetNormalSpeed();
}

// Draws a single row and acts only if its option skips transmission; otherwise the options stay
// open and no other row is tried.
void RadioPanel::PickRandomOption() {
    if (optionRows.empty()) return;
    // The upper bound must be exclusive because pick is used directly as an index: three rows need
    // 0 to 2.
    const int pick = engine::Random::Range(0, static_cast<int>(optionRows.size()));
    RadioListEntry* row = optionRows[static_cast<std::size_t>(pick)].get();
    DialogueChoice* option = row ? row->GetDialog() : nullptr;
    if (option && option->ShouldSkipTransmission()) {
        option->Choose();
        CloseDialogOptions();
    }
}

}  // namespace game
