// DialogueOption: one line of a scripted radio dialogue. Once its line has been sent and heard,
// the airwaves hub advances it: the dialogue goes on to the option's next group, or closes. So
// far only what the hub and the radio panel's option rows read and call; choosing an option comes with the scripted dialogues.
#pragma once

#include <string>

#include "frontend/dialogue_group.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class DialogueOption : public engine::Behaviour {
public:
    // The group that follows; none ends the dialogue.
    engine::Ref<DialogueGroup> nextGroup;
    // Empty: the command post says the option's line in its first dialogue form; any key: in
    // the second.
    std::string eventKey;

    template <class V>
    void Fields(V& v) {
        v("nextGroup", nextGroup);
    }

    // The player chose this option and sent it from the radio panel. Nothing until the dialogues
    // are built; virtual so tests can record the call.
    virtual void Choose() {}
    // Goes on to the next group, or closes the dialogue. Nothing until the dialogues are built;
    // virtual so tests can record the call.
    virtual void Advance() {}
    // What the radio panel's option rows show and the voice hooks compare: the option's title,
    // its mask and its short name. Empty until the dialogues are built; virtual so tests can
    // give an option its texts.
    virtual std::string GetTitle() const { return {}; }
    virtual std::string GetMask() const { return {}; }
    virtual std::string GetShortName() const { return {}; }
    // Whether the option has a title, and its short name built from the title (stored for
    // GetShortName and returned): what the voice commands listen for. False and empty until the
    // dialogues are built; virtual so tests can give an option a title.
    virtual bool HasTitle() const { return false; }
    virtual std::string BuildShortName() { return {}; }
};

}  // namespace game
