// DialogueOption: one line of a scripted radio dialogue, on a child object of its DialogueGroup.
// Choosing it switches on its objects to activate, raises its chosen event and has the line said:
// by the group's operator in a run group, by the command post's composer in a presenting group.
// Both senders put the option on the airwaves hub's delayed list; once the line has been heard
// the hub advances the option: the dialogue goes on to the option's next group, or closes when
// there is none. With the dialogue's skip setting on and the group skippable, nothing is said
// and the option advances at once.
//
// The radio panel's option rows show its title (or mask) and the voice commands listen for its
// short name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comms/dialogue_choice.h"
#include "comms/messages/line_container.h"
#include "foundation/text_object.h"
#include "frontend/dialogue_group.h"
#include "frontend/dialogue_element.h"
#include "frontend/value_event.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class RadioDialogue;

class DialogueOption : public DialogueElement, public DialogueChoice {
public:
    // Characters a word of the short name loses at its end, and the two texts the short name
    // drops or turns into an apostrophe: what a speech recogniser's vocabulary cannot hold.
    static constexpr std::string_view kTrimmedEndCharacters = ".,!?";
    static constexpr std::string_view kRemovedText = "\"";
    static constexpr std::string_view kApostropheText = "\u2019";
    // Characters after which the short name takes no further word.
    static constexpr std::size_t kShortNameLength = 11;

    // Fields in declaration order (id is the piece's).
    // Shown on the radio panel and matched by voice; none: "...".
    std::shared_ptr<TextObject> title;
    // The radio line said when the option is chosen.
    std::shared_ptr<LineContainer> line;
    // Built by BuildShortName.
    std::string shortName;
    // Raised on choose when a title is set, with eventKey + "%" + the title's first text.
    ValueEvent chosenEvent;
    // The group that follows; none ends the dialogue.
    engine::Ref<DialogueGroup> nextGroup;
    std::vector<engine::Ref<engine::GameObject>> objectsToActivate;
    // Looked up among the option's parents on choose.
    engine::Ref<RadioDialogue> dialogue;
    engine::Ref<DialogueGroup> group;
    // First part of the chosen event's text. Empty: the command post says the option's line in
    // its first dialogue form; any key: in the second.
    std::string eventKey;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("title", title);
        v("line", line);
        v("shortName", shortName);
        v("chosenEvent", chosenEvent);
        v("nextGroup", nextGroup);
        v("objectsToActivate", objectsToActivate);
        v("dialogue", dialogue);
        v("group", group);
        v("eventKey", eventKey);
    }

    // The option is chosen: by its run group, by a presenting group's shortcut, or by the radio
    // panel when the player sends it. Looks up its owners, switches its objects on, raises the
    // chosen event (with a title) and has the line said. Without a dialogue, or when the
    // transmission is skipped, it advances at once. A group without its speaker (operator or
    // composer) logs an error and advances as if skipped, so the dialogue never waits on a line
    // nobody can say; a presenting group's options close all the same. Virtual so tests can
    // record the call.
    void Choose() override;
    // Goes on to the next group (the dialogue's GoToGroup), or closes the dialogue when there is
    // none; nothing without a dialogue. Virtual so tests can record the call.
    void Advance() override;
    // The dialogue's skip setting is on and the group skippable. False without a dialogue, and
    // (with an error) without the skip setting.
    bool ShouldSkipTransmission() const override;

    // The title's text in the current language, or "..." without a title.
    std::string GetTitle() const override;
    // The short name BuildShortName stored.
    std::string GetShortName() const override { return shortName; }
    // One underscore per character of the short name.
    std::string GetMask() const override;
    virtual bool HasTitle() const { return static_cast<bool>(title); }
    // The first word of the title, and the second and third while the name has at most
    // kShortNameLength characters before each; every word loses kTrimmedEndCharacters at its
    // end; then kRemovedText is dropped and kApostropheText becomes "'". Stored and returned;
    // empty without a title.
    virtual std::string BuildShortName();
    DialogueGroup* GetGroup() const { return group.get(); }
    // A next group in run mode.
    bool LeadsToRunGroup() const override { return nextGroup && nextGroup->mode == DialogueGroup::kRun; }
    // An event key is set.
    bool SaysSecondForm() const override { return !eventKey.empty(); }
    std::string ChoiceName() const override { return gameObject().name(); }

private:
    void LookUpOwners();
};

}  // namespace game
