// DialogueChoice: one line of a scripted dialogue as the radio sees it. The dialogues are written
// above the radio; the radio panel offers their options as rows, sends the picked one, and the
// airwaves hub advances an option once its line has been heard, all through this interface. A
// dialogue option implements it; the radio holds it as an engine::Ref, so it reads as null once
// the option's object is gone.
#pragma once

#include <string>

namespace game {

class DialogueChoice {
public:
    virtual ~DialogueChoice() = default;

    // The option is chosen: its line is said (or, skipped, it advances at once).
    virtual void Choose() = 0;
    // The dialogue goes on to the option's next group, or closes.
    virtual void Advance() = 0;
    // Choosing it says nothing: the dialogue skips its transmissions here.
    virtual bool ShouldSkipTransmission() const = 0;
    // The row's title, the voice commands' short name and the row's mask.
    virtual std::string GetTitle() const = 0;
    virtual std::string GetShortName() const = 0;
    virtual std::string GetMask() const = 0;
    // The group that follows runs by itself (its operator says its lines without the player).
    virtual bool LeadsToRunGroup() const = 0;
    // The command post says the line in the second dialogue form.
    virtual bool SaysSecondForm() const = 0;
    // The name of the option's object, for error texts.
    virtual std::string ChoiceName() const = 0;
};

}  // namespace game
