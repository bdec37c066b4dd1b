/*
 * Carries a chosen dialogue line from the choice to the step after it. Choose finds the owners,
 * fires the side effects, then either hands the line to the speaker that the group's mode selects
 * or goes straight to Advance. Advance and the skip test use the owners Choose looked up, so they
 * depend on that call coming first. The remaining methods derive the panel and voice texts from
 * the title.
 */
#include "frontend/dialogue_option.h"

#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "frontend/radio_dialogue.h"
#include "platform/core/debug.h"
#include "platform/io/text.h"

namespace game {

namespace {

std::string TrimEnd(std::string word) {
    // Strips repeated marks, so "Wait?!" becomes "Wait"; a word made only of such marks ends up
    // empty.
    while (!word.empty() && DialogueOption::kTrimmedEndCharacters.find(word.back()) != std::string_view::npos) {
        word.pop_back();
    }
    return word;
}

}  // namespace

void DialogueOption::LookUpOwners() {
    dialogue = gameObject().GetComponentInParent<RadioDialogue>();
    group = gameObject().GetComponentInParent<DialogueGroup>();
}

void DialogueOption::Choose() {
    LookUpOwners();
    // Done before the event is raised, so its handlers find these objects already switched on;
    // empty references are passed over.
    for (const auto& object : objectsToActivate) {
        if (object) object->SetActive(true);
    }
    if (title) chosenEvent.Invoke(eventKey + "%" + title->GetFirstText());
    // Without a dialogue Advance returns at once, so the choice ends with the side effects above.
    if (!dialogue || ShouldSkipTransmission()) return Advance();
    DialogueGroup* owner = group.get();
    const auto unsaid = [this](const char* reason) {
        engine::Debug::LogError("DialogueOption '" + gameObject().name() + "': " + reason +
                                "; the line is not said and the dialogue goes on");
        Advance();
    };
    if (!owner) return unsaid("it is not under a dialogue group");
    switch (owner->mode) {
        case DialogueGroup::kPresent:
            if (!owner->composer) {
                // Closed first: the dialogue goes on, and its next group may offer new options.
                RadioPanel::CloseDialogOptions();
                return unsaid("its group has no composer");
            }
            owner->composer->SendScripted(line, *this);
            RadioPanel::CloseDialogOptions();
            break;
        case DialogueGroup::kRun:
            if (!owner->radioOperator) return unsaid("its group has no operator");
            owner->radioOperator->SendScripted(line, *this);
            break;
        default: break;
    }
}

void DialogueOption::Advance() {
    RadioDialogue* owner = dialogue.get();
    if (!owner) return;
    if (DialogueGroup* next = nextGroup.get()) return owner->GoToGroup(next);
    owner->Close();
}

bool DialogueOption::ShouldSkipTransmission() const {
    const RadioDialogue* owner = dialogue.get();
    if (!owner) return false;
    if (!owner->skipSetting) {
        engine::Debug::LogError("DialogueOption '" + gameObject().name() + "': its dialogue has no skip setting");
        return false;
    }
    if (!owner->skipSetting->GetBool()) return false;
    return group && group->skippable;
}

std::string DialogueOption::GetTitle() const { return title ? title->GetText() : "..."; }

// Reads the stored name, so the mask is empty until BuildShortName has run or a name was loaded.
std::string DialogueOption::GetMask() const { return std::string(engine::Text::Length(shortName), '_'); }

std::string DialogueOption::BuildShortName() {
    std::string name;
    if (title) {
        const std::vector<std::string> words = engine::Text::Split(title->GetText(), ' ');
        name = TrimEnd(words[0]);
        for (std::size_t w = 1; w < 3 && w < words.size(); ++w) {
            // Tested before a word is added, so the name can run past the limit: "Request fire
            // mission" has 7 characters, then 12, and stops at "Request fire".
            if (engine::Text::Length(name) > kShortNameLength) break;
            name += ' ';
            name += TrimEnd(words[w]);
        }
    }
    // Both replacements follow the length tests, so a quotation mark dropped here has still
    // counted towards the limit.
    name = engine::Text::ReplaceAll(name, kRemovedText, "");
    name = engine::Text::ReplaceAll(name, kApostropheText, "'");
    shortName = name;
    return shortName;
}

}  // namespace game
