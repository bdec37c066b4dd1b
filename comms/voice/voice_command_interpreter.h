// VoiceCommandInterpreter: turns recognised phrases into the radio panel's voice hooks, one per
// mission scene, reached through Instance. It does not parse sentences: it looks for known texts
// inside the lower-cased phrase -- dialogue option titles, callsigns, menu entries, orders,
// slot words -- choosing which by the panel's composition step, and reads the step again after
// each stage, so one phrase ("alpha one one move to square one two three four five six over")
// can walk the panel from the operator to the filled word slots. A final phrase also hands its
// number words to the panel and raises onTriggerPhrase when it holds the trigger phrase; a
// partial phrase only matches keywords. It also keeps the voice level the waveform shows.
//
// A misheard phrase must never become a wrong order, so a final phrase is judged as a whole:
// - partial results only show a selection: the final result starts again from what the panel
//   had chosen before the recording's first partial result, and a final phrase naming another
//   operator's callsign past the operator step starts from an empty composer;
// - the trigger phrase sends only when an operator and an order were heard and every slot the
//   order needs was heard in full in that phrase (six digits per grid square, inside the map; a
//   word of the slot's list; a map point's number), a speed slot excepted (the unit keeps its
//   pace). Otherwise nothing is sent, the phrase is shown with what is missing marked, and the
//   panel goes back to what was chosen before the phrase (dialogue options waiting for an empty
//   composer show then);
// - order names are also heard with ignored words between or before their words ("move to grid
//   square", "report position"), and a phrase with an operator but no order name picks an order
//   by its keyword slot's word ("alpha one one halt").
//
//     VoiceCommandInterpreter::Instance->OnPartialPhrase("alpha one one");   // from the recorder
//     interpreter.OnFinalPhrase("alpha one one report position over");
//
// The keyword tables come from the scene registry's vocabulary lists when the interpreter starts
// (after the registry, so every unit has registered) and stay until RebuildTables runs again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comms/messages/line_container.h"
#include "comms/voice/int_and_string.h"
#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace game {

class Order;
class RadioGridData;
class RadioOperator;
class RadioOrder;

class VoiceCommandInterpreter : public engine::Behaviour {
public:
    // The interpreter that woke last; it is not cleared.
    static inline engine::EngineStatic<engine::Ref<VoiceCommandInterpreter>> Instance;

    // Bool settings: voice commands switched on by the player; recognition available here.
    std::shared_ptr<ConfigEntity> voiceModeSetting;
    std::shared_ptr<ConfigEntity> availabilitySetting;
    // Built by RebuildTables. One list per addressable operator: its spoken callsign, then its
    // alternatives.
    std::vector<std::vector<std::string>> callsignGroups;
    std::vector<std::string> orderNames;
    std::vector<std::string> entryNames;
    std::vector<std::string> vocabularyWords;
    // Removed from a final phrase before its numbers are read (a callsign holding a number word).
    std::vector<std::string> ignoredWords;
    std::vector<std::string> optionTitles;
    // The trigger line's phrase, or empty without a trigger line.
    std::vector<std::string> triggerPhrases;
    // Shown after the phrase for each part an order lacks ("alpha one one mode [mode?]").
    std::string missingMark = " [{}?]";
    engine::Event<> onUnavailable;
    engine::Event<> onVoiceModeOff;
    engine::Event<> onTriggerPhrase;
    std::vector<IntAndString> numberWords;
    std::shared_ptr<LineContainer> triggerLine;
    engine::Color partialColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color finalColour = engine::Color::white();
    float voiceLevel = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("voiceModeSetting", voiceModeSetting);
        v("availabilitySetting", availabilitySetting);
        v("onUnavailable", onUnavailable);
        v("onVoiceModeOff", onVoiceModeOff);
        v("onTriggerPhrase", onTriggerPhrase);
        v("numberWords", numberWords);
        v("triggerLine", triggerLine);
        v("partialColour", partialColour);
        v("finalColour", finalColour);
    }

    // Empties the tables and fills them again from the scene registry's vocabulary lists
    // (SceneRegistry::BuildRadioListA to F), and the trigger phrase from the trigger line's first
    // text, its trailing full stops removed, lower-cased. Every text of the tables and the number
    // words becomes the speech recogniser's vocabulary.
    void RebuildTables();
    // A final result: what the recording's partial results chose undone, shown in finalColour,
    // then keywords, numbers (at step 3) and, when nothing the order needs is missing, the
    // trigger; else the refusal above.
    void OnFinalPhrase(const std::string& text);
    // A partial result: shown in partialColour, then keywords only (undone by the final result).
    void OnPartialPhrase(const std::string& text);
    // With recognition unavailable: onUnavailable, the voice mode off, onVoiceModeOff.
    void CheckAvailability();
    // The instance's voice level while recording; 0 otherwise or without an interpreter.
    static float GetVoiceLevel();
    void SetVoiceLevel(float level) { voiceLevel = level; }

    // The stages of a phrase, on its lower-cased text (public for the tests).
    // Options at step 0 (a match ends the stages), callsigns at steps 0 and 1 without the option
    // view, entries at step 1, the last-listed order at steps 1 and 2, words at step 3.
    void MatchKeywords(const std::string& phrase);
    // At step 3: the text before the first "*", without the ignored words, to ApplyNumberWords.
    void ReadNumbers(const std::string& phrase);
    // Hands the number words of the text to the panel, the earliest first, one per pass; at one
    // place the later entry of numberWords wins.
    void ApplyNumberWords(std::string text);
    // onTriggerPhrase once for each trigger phrase the text holds.
    void CheckTriggerPhrase(const std::string& phrase);
    // What the panel's order still lacks after this final phrase, in the panel's slot order
    // ("callsign", "order", "square", "square on the map", a slot's label); empty when the
    // phrase may be sent. A chosen dialogue option lacks nothing.
    std::vector<std::string> MissingParts(const std::string& phrase) const;

protected:
    void Awake() override { Instance = this; }
    void Start() override { RebuildTables(); }

private:
    // What the panel had chosen: the point a final phrase starts from and a refused one goes
    // back to.
    struct PanelChoice {
        engine::Ref<RadioOperator> op;
        std::shared_ptr<RadioGridData> entry;
        std::shared_ptr<Order> order;
        std::vector<std::shared_ptr<RadioOrder>> filled;
        int step = 0;
    };
    static PanelChoice Capture();
    static void Restore(const PanelChoice& choice);
    bool HoldsOrderName(const std::string& phrase, const std::string& name) const;

    // Set at a recording's first partial result, cleared by its final result.
    std::optional<PanelChoice> beforePartials_;
    // The numbers the last final phrase handed to the panel.
    std::vector<int> heardNumbers_;
};

}  // namespace game
