// RadioDialogue: a scripted radio conversation of a mission. Its child objects are the
// DialogueGroups (the steps of the conversation), their children the DialogueOptions. The
// dialogue's object starts inactive; whenever something switches it on, the dialogue queues
// itself at the airwaves hub from its start group, and the hub opens it when the air is free and
// the radio is on. Options advance it group by group until one without a next group closes it,
// which switches its object off again.
//
//     dialogueObject.SetActive(true);   // a goal zone's activateOnComplete, say
//
// It registers with the scene registry among the hub registrants (the registry's walk visits
// inactive objects), which is how the voice commands learn its option titles.
#pragma once

#include <memory>

#include "comms/scripted_dialogue.h"
#include "foundation/config_entity.h"
#include "frontend/dialogue_element.h"
#include "mission/scene_registrant.h"
#include "platform/core/object.h"

namespace game {

class DialogueGroup;

class RadioDialogue : public DialogueElement, public SceneRegistrant, public ScriptedDialogue {
public:
    // Fields in declaration order (id is the piece's).
    engine::Ref<DialogueGroup> startGroup;
    engine::Ref<DialogueGroup> currentGroup;
    // Opening a group that is not skipped sets the mission clock to normal speed.
    bool normalSpeedOnOpen = true;
    // Bool: the player's setting that lets skippable groups pass without radio traffic.
    std::shared_ptr<ConfigEntity> skipSetting;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("startGroup", startGroup);
        v("currentGroup", currentGroup);
        v("normalSpeedOnOpen", normalSpeedOnOpen);
        v("skipSetting", skipSetting);
    }

    // SceneRegistry::RegisterMessageWidget (this); an error without a registry.
    void RegisterWith(SceneRegistry* registry) override;
    // Current group = start group, then Enqueue.
    void Begin();
    // AirwavesHub::EnqueueDialogue (this).
    void Enqueue();
    // Opens the current group (the hub calls it when the dialogue's turn comes). Without a
    // current group there is nothing to say: an error, and the dialogue closes, so that it does
    // not hold the air for good. Virtual so tests can record the call.
    void OpenCurrentGroup() override;
    // Current group = group, then OpenCurrentGroup.
    void GoToGroup(DialogueGroup* group);
    // AirwavesHub::DialogueClosed (this), then the dialogue's object is switched off.
    void Close();
    DialogueGroup* GetCurrentGroup() const { return currentGroup.get(); }
    // The skip setting is there and on.
    bool IsSkipping() const { return skipSetting && skipSetting->GetBool(); }

protected:
    // Every activation begins the dialogue again; the one at scene load waits for Start, when
    // the scene's hub is ready.
    void OnEnable() override;
    void Start() override;

private:
    bool started_ = false;
};

}  // namespace game
