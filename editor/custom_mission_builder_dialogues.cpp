// The radio dialogues of a user mission: dialogues, their groups and the groups' options; the
// options' events are linked last, once the goal zones exist.
#include <fmt/format.h>

#include "comms/messages/line_container.h"
#include "editor/custom_mission_builder.h"
#include "platform/core/debug.h"
#include "platform/core/transform.h"

namespace game {

using engine::Debug;
using engine::GameObject;

// Builds the radio dialogue tree of a user mission: a dialogue record becomes a RadioDialogue,
// groups hang below their dialogue and options below their group. The passes hand over through
// dialoguesById and dialogueGroupsById, so dialogues have to be built before groups and groups
// before options. Without a context the objects are still made, but get no setting, speaker,
// composer or clip from here.
void CustomMissionBuilder::BuildDialogues(const EditorMissionData& m) {
    for (const DialogueRecord& r : m.dialogues) {
        GameObject* object = Lookup(r.id, "dialogue");
        if (!object) continue;
        auto& dialogue = object->AddComponent<RadioDialogue>();
        dialogue.id = r.id;
        dialoguesById[r.id] = &dialogue;
        if (context) dialogue.skipSetting = context->dialogueSetting;
        object->transform().SetParent(dialogueRoot ? &dialogueRoot->transform() : nullptr, true);
        object->SetName(r.name);
    }
}

void CustomMissionBuilder::BuildDialogueGroups(const EditorMissionData& m) {
    for (const DialogueGroupRecord& r : m.dialogueGroups) {
        GameObject* object = Lookup(r.id, "dialogue group");
        if (!object) continue;
        object->SetActive(true);
        auto& group = object->AddComponent<DialogueGroup>();
        group.SetId(r.id);
        // Registered even when the dialogue turns out to be missing, so options naming this group
        // are still built under it instead of being skipped.
        dialogueGroupsById[r.id] = &group;
        const auto owner = dialoguesById.find(r.dialogueId);
        if (owner != dialoguesById.end() && owner->second) {
            RadioDialogue& dialogue = *owner->second;
            // The first group in record order that names a dialogue becomes its start; later ones
            // do not replace it. With groups 11 and 12 both naming dialogue 5, startGroup is 11.
            if (!dialogue.startGroup) dialogue.startGroup = &group;
            object->transform().SetParent(&dialogue.transform(), true);
        } else {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: dialogue group '{}': dialogue {} does not exist; it never opens",
                                          r.name, r.dialogueId));
            // Out of play: active at the scene root it would run as a dialogue of its own.
            object->SetActive(false);
        }
        group.skippable = r.flag;
        group.mode = r.mode;
        if (context) {
            if (r.mode == DialogueGroup::kRun) group.radioOperator = context->dialogueSpeaker;
            if (r.mode == DialogueGroup::kPresent) group.composer = context->commandComposer;
        }
        object->SetName(r.name);
    }
}

// Needs the groups of all records registered first: an option hangs under one group and may lead
// to another that comes later in the list.
void CustomMissionBuilder::BuildDialogueOptions(const EditorMissionData& m) {
    for (const DialogueOptionRecord& r : m.dialogueOptions) {
        const auto group = dialogueGroupsById.find(r.groupId);
        if (group == dialogueGroupsById.end() || !group->second) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: dialogue option '{}': group {} does not exist; skipped", r.name,
                                          r.groupId));
            continue;
        }
        GameObject* object = Lookup(r.id, "dialogue option");
        if (!object) continue;
        object->SetActive(true);
        auto& option = object->AddComponent<DialogueOption>();
        option.id = r.id;
        dialogueOptionsById[r.id] = &option;
        object->transform().SetParent(&group->second->transform(), true);
        option.title = SingleText(r.text);
        auto line = std::make_shared<LineContainer>();
        LineVariant variant(r.text);
        if (context) {
            variant.clip = context->optionClip;
            line->languageEntry = context->languageEntry;
        }
        // The variant is copied into the list, so its clip has to be set before this line.
        line->variants = {variant};
        option.line = line;
        // An unknown targetId logs nothing and leaves nextGroup as the component made it.
        const auto next = dialogueGroupsById.find(r.targetId);
        if (next != dialogueGroupsById.end()) option.nextGroup = next->second;
        object->SetName(r.name);
    }
}

void CustomMissionBuilder::LinkDialogueOptions(const EditorMissionData& m) {
    for (const DialogueOptionRecord& r : m.dialogueOptions) {
        const auto it = dialogueOptionsById.find(r.id);
        DialogueOption* option = it != dialogueOptionsById.end() ? it->second.get() : nullptr;
        if (!option) continue;
        // Both are emptied first, so the option ends up with just the zones of its own record,
        // even if this pass runs again.
        option->chosenEvent = engine::Event<std::string>();
        option->objectsToActivate.clear();
        // Only goal zones start from an option; other ids are left out.
        for (const int id : r.eventIds) {
            // Ids that are not zones are dropped without a log line: with eventIds 7 and 9, where
            // only 7 is a goal zone, the list gets one entry.
            const auto zone = zonesById.find(id);
            if (zone != zonesById.end() && zone->second) option->objectsToActivate.emplace_back(&zone->second->gameObject());
        }
    }
}

}  // namespace game
