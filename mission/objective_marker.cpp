/*
 * Ties one list entry to one objective; until Bind has stored a trigger, clicks, removal and pings
 * do nothing.
 */
#include "mission/objective_marker.h"

#include "mission/mission_end_trigger.h"
#include "mission/objectives_list_panel.h"
#include "platform/core/game_object.h"

namespace game {

void ObjectiveMarker::Bind(MissionEndTrigger* trigger, ObjectivesListPanel* owner) {
    if (!trigger) return;
    objective = trigger;
    if (typedText) {
        typedText->TypeMessage(trigger->text);
    }
    if (graphic) graphic->color = trigger->color;
    panel = owner;
}

void ObjectiveMarker::OnClick() {
    if (!objective) return;
    objective->Ping();
    // Tested again because the name is read through the reference after Ping has run.
    if (objective) onClicked.Invoke(objective->gameObject().name());
}

void ObjectiveMarker::RemoveIfInactive() {
    if (!objective || objective->gameObject().activeSelf()) return;
    if (panel) panel->Remove(*this);
    // Clearing the flag lets a later Rebuild list the objective anew if it is switched on again.
    objective->SetListed(false);
    onRemoved.Invoke();
}

void ObjectiveMarker::PingIfWanted() {
    if (objective && objective->IsPingWhileListed()) objective->Ping();
}

void ObjectiveMarker::DestroySelf() { engine::Destroy(gameObject()); }

}  // namespace game
