// ScriptedDialogue: a scripted radio dialogue as the airwaves hub queues it. The dialogues are
// written above the radio; the hub keeps them in line, one shown at a time, and opens the next
// through this interface once the radio is on and the current one has closed.
#pragma once

namespace game {

class ScriptedDialogue {
public:
    virtual ~ScriptedDialogue() = default;

    // Shows the dialogue's current group (runs it or offers its options).
    virtual void OpenCurrentGroup() = 0;
};

}  // namespace game
