/*
 * Moves the guide along its linked steps and keeps the flags that decide which one opens next.
 * Both ways of entering run through EnterWith, which has GuidePanel show the step before it sets
 * the flags and raises onEntered.
 */
#include "frontend/guide_step.h"

#include "foundation/key_binding_manager.h"
#include "frontend/guide_panel.h"

namespace game {

std::string GuideStep::FirstTitle() const { return title ? title->GetFirstText() : std::string(); }

void GuideStep::OpenFirstPending(bool pendingFlag) {
    for (GuideStep* step = this; step; step = step->next.get()) {
        if (!step->pending) continue;
        step->Enter(step == this && pendingFlag);
        return;
    }
}

void GuideStep::EnterWith(bool pendingFlag, bool store) {
    if (store)
        GuidePanel::ShowAndStore(*this);
    else
        GuidePanel::Display(*this);
    // Must follow the panel call, because Display clears shown on the former step, which may be
    // this same one.
    shown = true;
    locked = false;
    if (pendingFlag) pending = true;
    onEntered.Invoke(kEnteredText);
}

void GuideStep::Enter(bool pendingFlag) { EnterWith(pendingFlag, true); }

void GuideStep::EnterWithoutStoring(bool pendingFlag) { EnterWith(pendingFlag, false); }

void GuideStep::ClearEarlier() {
    // A chain whose links loop back stops once it has gone round.
    int guard = 0;
    // The count ends a ring of links that closes without passing through this step.
    for (GuideStep* step = previous.get(); step && step != this && guard < 10000; step = step->previous.get(), ++guard)
        step->pending = false;
}

void GuideStep::RestartHere() {
    ClearEarlier();
    OpenFirstPending(false);
}

void GuideStep::Complete() {
    if (!pending || !GuidePanel::IsEnabled()) return;
    pending = false;
    // A step completed while off the panel is only marked done; the panel keeps its step, and
    // OpenFirstPending passes over this one later.
    if (shown && next) next->OpenFirstPending(false);
    shown = false;
    onCompleted.Invoke(FirstTitle());
}

std::string GuideStep::GetKeyName() const { return key ? KeyBindingManager::GetKeyDisplayName(*key) : std::string(); }

void GuideStep::LeaveDone() {
    if (!pending) return;
    pending = false;
    onLeftDone.Invoke(FirstTitle());
}

void GuideStep::LeaveForward() { onLeftForward.Invoke(FirstTitle()); }

void GuideStep::LeaveBackward() { onLeftBackward.Invoke(FirstTitle()); }

void GuideStep::ReportClosedPending() {
    if (pending) onClosedPending.Invoke(FirstTitle());
}

}  // namespace game
