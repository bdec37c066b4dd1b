// VoiceCommandInterpreter: turns recognised phrases into the radio panel's voice hooks, one per
// mission scene, reached through Instance. It does not parse sentences: it looks for known texts
// inside the lower-cased phrase -- dialogue option titles, callsigns, menu entries, orders,
// slot words -- choosing which by the panel's composition step, and reads the step again after
// each stage, so one phrase ("alpha one one move to square one two three four five six over")
// can walk the panel from the operator to the filled word slots. A final phrase also hands its
// number words to the panel and raises onTriggerPhrase when it holds the trigger phrase; a
// partial phrase only matches keywords. It also keeps the voice level the waveform shows.
//
//     VoiceCommandInterpreter::Instance->OnPartialPhrase("alpha one one");   // from the recorder
//     interpreter.OnFinalPhrase("alpha one one report position over");
//
// The keyword tables come from the scene registry's vocabulary lists when the interpreter starts
// (after the registry, so every unit has registered) and stay until RebuildTables runs again.
#pragma once

#include <memory>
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
    // A final result: shown in finalColour, then keywords, numbers (at step 3) and the trigger.
    void OnFinalPhrase(const std::string& text);
    // A partial result: shown in partialColour, then keywords only.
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

protected:
    void Awake() override { Instance = this; }
    void Start() override { RebuildTables(); }
};

}  // namespace game
