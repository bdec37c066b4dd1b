#include "comms/voice/voice_command_interpreter.h"

#include <string>
#include <vector>

#include "comms/radio_panel.h"
#include "comms/voice/voice_recording_controller.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/io/text.h"
#include "platform/servers/servers.h"
#include "platform/servers/speech_server.h"

namespace game {
namespace {

std::string Lower(std::string_view text) { return engine::Text::ToLower(text); }

// The lower-cased table text occurs in the phrase. An empty text would occur in every phrase and
// take it over, so it never matches.
bool Holds(const std::string& phrase, const std::string& tableText) {
    return !tableText.empty() && phrase.find(Lower(tableText)) != std::string::npos;
}

// Every occurrence of word removed, in one pass from the left.
std::string RemoveAll(const std::string& text, const std::string& word) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, from)) {
        out.append(text, from, at - from);
        from = at + word.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

void VoiceCommandInterpreter::RebuildTables() {
    callsignGroups = SceneRegistry::BuildRadioListA();
    ignoredWords = SceneRegistry::BuildRadioListB();
    entryNames = SceneRegistry::BuildRadioListC();
    orderNames = SceneRegistry::BuildRadioListD();
    vocabularyWords = SceneRegistry::BuildRadioListE();
    optionTitles = SceneRegistry::BuildRadioListF();
    triggerPhrases.clear();
    if (triggerLine) {
        std::string phrase = triggerLine->GetFirstText();
        while (!phrase.empty() && phrase.back() == '.') phrase.pop_back();
        triggerPhrases.push_back(Lower(phrase));
    }
    // A recogniser with a grammar listens for exactly what the tables can act on.
    std::vector<std::string> heard;
    for (const auto& group : callsignGroups) heard.insert(heard.end(), group.begin(), group.end());
    for (const auto* table : {&entryNames, &orderNames, &vocabularyWords, &optionTitles, &triggerPhrases}) {
        heard.insert(heard.end(), table->begin(), table->end());
    }
    for (const IntAndString& entry : numberWords) heard.insert(heard.end(), entry.myStrings.begin(), entry.myStrings.end());
    std::erase(heard, std::string());
    engine::Servers::Current().speech().SetVocabulary(std::move(heard));
}

void VoiceCommandInterpreter::OnFinalPhrase(const std::string& text) {
    const std::string phrase = Lower(text);
    RadioPanel::ShowPhrase(phrase, finalColour);
    MatchKeywords(phrase);
    ReadNumbers(phrase);
    CheckTriggerPhrase(phrase);
}

void VoiceCommandInterpreter::OnPartialPhrase(const std::string& text) {
    const std::string phrase = Lower(text);
    RadioPanel::ShowPhrase(phrase, partialColour);
    MatchKeywords(phrase);
}

void VoiceCommandInterpreter::MatchKeywords(const std::string& phrase) {
    // An option's title ends the keyword stages even while no option is offered, so a title
    // that holds a callsign never calls the operator.
    if (RadioPanel::GetStep() == 0) {
        for (const std::string& title : optionTitles) {
            if (Holds(phrase, title)) {
                RadioPanel::VoiceSelectOption(title);
                return;
            }
        }
    }
    if (!RadioPanel::IsOptionViewOpen() && RadioPanel::GetStep() <= 1) {
        for (const auto& group : callsignGroups) {
            for (const std::string& callsign : group) {
                if (!Holds(phrase, callsign)) continue;
                RadioPanel::VoiceSelectOperator(group.front());
                break;
            }
        }
    }
    if (RadioPanel::GetStep() == 1) {
        for (const std::string& name : entryNames) {
            if (Holds(phrase, name)) RadioPanel::VoiceSelectEntry(name);
        }
    }
    if (const int step = RadioPanel::GetStep(); step == 1 || step == 2) {
        for (auto it = orderNames.rbegin(); it != orderNames.rend(); ++it) {
            if (!Holds(phrase, *it)) continue;
            RadioPanel::VoiceSelectOrder(*it);
            break;
        }
    }
    if (RadioPanel::GetStep() == 3) {
        for (const std::string& word : vocabularyWords) {
            if (Holds(phrase, word)) RadioPanel::VoiceApplyWord(word);
        }
    }
}

void VoiceCommandInterpreter::ReadNumbers(const std::string& phrase) {
    if (RadioPanel::GetStep() != 3) return;
    std::string text = Lower(phrase);
    // Whatever follows the cut-off mark is never read for numbers.
    if (const std::size_t cut = text.find('*'); cut != std::string::npos) text.resize(cut);
    for (const std::string& word : ignoredWords) {
        if (!word.empty()) text = RemoveAll(text, word);
    }
    ApplyNumberWords(std::move(text));
}

void VoiceCommandInterpreter::ApplyNumberWords(std::string text) {
    for (;;) {
        std::optional<int> best;
        std::size_t pos = text.size();
        std::size_t length = 0;
        for (const IntAndString& entry : numberWords) {
            for (const std::string& word : entry.myStrings) {
                if (word.empty()) continue;
                const std::size_t at = text.find(word);
                if (at == std::string::npos || at > pos) continue;
                pos = at;
                length = word.size();
                best = entry.number;
                break;
            }
        }
        if (!best) return;
        RadioPanel::VoiceMapPointNumber(*best);
        text.erase(pos, length);
    }
}

void VoiceCommandInterpreter::CheckTriggerPhrase(const std::string& phrase) {
    for (const std::string& trigger : triggerPhrases) {
        if (Holds(phrase, trigger)) onTriggerPhrase.Invoke();
    }
}

void VoiceCommandInterpreter::CheckAvailability() {
    if (availabilitySetting && availabilitySetting->GetBool()) {
        engine::Debug::Log("Voice commands: speech recognition is available");
        return;
    }
    engine::Debug::Log("Voice commands: speech recognition is unavailable; voice mode switched off");
    onUnavailable.Invoke();
    if (voiceModeSetting) voiceModeSetting->SetBool(false);
    onVoiceModeOff.Invoke();
}

float VoiceCommandInterpreter::GetVoiceLevel() {
    if (!Instance || !VoiceRecordingController::IsRecording) return 0.0f;
    return Instance->voiceLevel;
}

}  // namespace game
