// DialogueGroup: one step of a scripted radio dialogue. Its child objects hold the step's
// DialogueOptions. A run group (mode 0) has its operator say each active option in turn; a
// presenting group (mode 1) offers its active options on the radio panel, and the one the player
// sends is said by the command post's composer. With the dialogue's skip setting on, a skippable
// group runs at once without any transmission.
//
// The dialogue opens its groups (RadioDialogue::OpenCurrentGroup); an option names the group that
// follows it.
#pragma once

#include "frontend/dialogue_element.h"
#include "platform/core/object.h"

namespace game {

class RadioDialogue;
class RadioMessageComposer;
class RadioOperator;

class DialogueGroup : public DialogueElement {
public:
    static constexpr int kRun = 0;
    static constexpr int kPresent = 1;

    // Fields in declaration order.
    // A presenting group with exactly one active option chooses it without showing it.
    bool singleOptionShortcut = false;
    // Looked up among the group's object and its parents each time the group opens.
    engine::Ref<RadioDialogue> dialogue;
    // (id: the piece's.) 0 run, 1 present; other values do nothing.
    int mode = kRun;
    // Speaks a run group's options.
    engine::Ref<RadioOperator> radioOperator;
    // Speaks the chosen option of a presenting group.
    engine::Ref<RadioMessageComposer> composer;
    bool skippable = false;

    template <class V>
    void Fields(V& v) {
        v("singleOptionShortcut", singleOptionShortcut);
        v("dialogue", dialogue);
        v("id", id);
        v("mode", mode);
        v("operator", radioOperator);
        v("composer", composer);
        v("skippable", skippable);
    }

    // Switches the group's object on and looks up its dialogue. With the dialogue's skip setting
    // on and the group skippable: RunOptions, whatever the mode. Otherwise the mission clock
    // goes to normal speed (when the dialogue asks for it) and the mode decides: RunOptions or
    // PresentOptions.
    void Open();
    // DialogueOption::Choose on every active child option, in child order.
    void RunOptions();
    // The active child options, in child order: with the shortcut set and one of them, it is
    // chosen; otherwise they go to RadioPanel::ShowDialogOptions. None at all could never be
    // answered: a warning, and the dialogue closes.
    void PresentOptions();
};

}  // namespace game
