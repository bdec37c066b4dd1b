/*
 * Queues a radio conversation at the airwaves hub and moves it from group to group. Begin goes
 * back to the start group and queues; OpenCurrentGroup then opens whatever group is current, and
 * Close releases the hub and switches the object off.
 */
#include "frontend/radio_dialogue.h"

#include "comms/airwaves_hub.h"
#include "frontend/dialogue_group.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"

namespace game {

void RadioDialogue::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("RadioDialogue");
    registry->RegisterMessageWidget(*this);
}

void RadioDialogue::OnEnable() {
    // On the first activation started_ is still false, so Start alone begins the dialogue; without
    // the flag it would be queued twice.
    if (started_) Begin();
}

void RadioDialogue::Start() {
    started_ = true;
    Begin();
}

void RadioDialogue::Begin() {
    currentGroup = startGroup;
    Enqueue();
}

void RadioDialogue::Enqueue() { AirwavesHub::EnqueueDialogue(*this); }

void RadioDialogue::OpenCurrentGroup() {
    if (DialogueGroup* group = currentGroup.get()) return group->Open();
    engine::Debug::LogError("RadioDialogue '" + gameObject().name() +
                            "': there is no group to open (no start group set); the dialogue closes");
    Close();
}

void RadioDialogue::GoToGroup(DialogueGroup* group) {
    // A null group is stored as well; OpenCurrentGroup then logs the error and closes the
    // dialogue.
    currentGroup = group;
    OpenCurrentGroup();
}

void RadioDialogue::Close() {
    AirwavesHub::DialogueClosed(*this);
    gameObject().SetActive(false);
}

}  // namespace game
