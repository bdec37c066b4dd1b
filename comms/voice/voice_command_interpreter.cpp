#include "comms/voice/voice_command_interpreter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "comms/compose/radio_order.h"
#include "comms/operator/order.h"
#include "comms/panel/panel_list_item.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/panel/radio_panel_entry.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/unit_list_entry.h"
#include "foundation/text_object.h"
#include "mission/map_grid.h"
#include "units/unit_controller.h"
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

// The blank-separated words of a text.
std::vector<std::string> Split(const std::string& text) { return engine::Text::Words(text, " ,."); }

std::string NameOf(const std::shared_ptr<TextObject>& text) { return text ? text->GetText() : std::string(); }

// The map's columns and rows a square may take, as the typed grid fields allow them (either
// numbering direction); none without a map.
struct MapBounds {
    int firstColumn, lastColumn, firstRow, lastRow;
};
std::optional<MapBounds> Bounds() {
    const MapGrid* grid = MapGrid::instance.get();
    if (!grid || !grid->cornerTopLeft || !grid->cornerTopRight || !grid->cornerBottomLeft || !grid->cornerBottomRight)
        return std::nullopt;
    const std::optional<int> left = MapGrid::ColumnFromLeft(1);
    const std::optional<int> right = MapGrid::ColumnFromRight(1);
    const std::optional<int> top = MapGrid::RowFromTop(1);
    const std::optional<int> bottom = MapGrid::RowFromBottom(1);
    if (!left || !right || !top || !bottom) return std::nullopt;
    return MapBounds{std::min(*left, *right), std::max(*left, *right), std::min(*top, *bottom), std::max(*top, *bottom)};
}

// The square lies on the map; true without a map, which has nothing to check against.
bool OnTheMap(const GridSquare& square) {
    const std::optional<MapBounds> b = Bounds();
    return !b || (square.column >= b->firstColumn && square.column <= b->lastColumn && square.row >= b->firstRow &&
                  square.row <= b->lastRow);
}

// The hold slot's word that holds the unit where it is; the other word moves it.
constexpr int kHoldWord = 1;

// The order grammar slot of a word slot.
engine::speech::PhraseGrammar::Slot GrammarSlot(const RadioOrder& slot) {
    using Slot = engine::speech::PhraseGrammar::Slot;
    Slot out;
    switch (slot.slotType) {
        case SlotType::GridSquare: {
            out.kind = Slot::Kind::Square;
            if (const std::optional<MapBounds> b = Bounds()) {
                out.firstColumn = b->firstColumn;
                out.lastColumn = b->lastColumn;
                out.firstRow = b->firstRow;
                out.lastRow = b->lastRow;
            }
            break;
        }
        case SlotType::MapPoint:
            out.kind = Slot::Kind::Point;
            out.words = slot.AllWords();
            break;
        default:
            out.words = slot.AllWords();
            // The unit keeps its own pace when none is said.
            out.optional = slot.slotType == SlotType::Speed;
            break;
    }
    return out;
}

// The whole orders of the addressable operators, as the recogniser listens for them.
engine::speech::PhraseGrammar OrdersGrammar(const VoiceCommandInterpreter& voice) {
    engine::speech::PhraseGrammar grammar;
    for (const auto& group : voice.callsignGroups) grammar.callsigns.insert(grammar.callsigns.end(), group.begin(), group.end());
    grammar.triggers = voice.triggerPhrases;
    grammar.digits.resize(10);
    for (const IntAndString& entry : voice.numberWords) {
        if (entry.number < 0 || entry.number > 9 || entry.myStrings.empty()) continue;
        std::string& digit = grammar.digits[static_cast<std::size_t>(entry.number)];
        if (digit.empty()) digit = entry.myStrings.front();
    }
    SceneRegistry* registry = SceneRegistry::instance.get();
    if (!registry) return grammar;
    for (const auto& unit : registry->units) {
        RadioOperator* radio = RadioOperator::Of(dynamic_cast<UnitController*>(unit.get()));
        if (!radio || !radio->IsAddressable()) continue;
        for (const auto& entry : radio->GetOrderMenu()) {
            if (!entry) continue;
            for (const auto& order : entry->orders) {
                if (!order) continue;
                const std::string name = Lower(NameOf(order->name));
                // A hold slot's hold word is said without the place the other word needs.
                const RadioOrder* holdSlot = nullptr;
                for (const auto& slot : order->wordSlots) {
                    if (slot && slot->slotType == SlotType::Hold) holdSlot = slot.get();
                }
                std::vector<std::string> moveWords;
                std::vector<std::string> holdWords;
                if (holdSlot) {
                    if (const std::vector<VocabularyEntry>* list = holdSlot->OwnList()) {
                        for (const VocabularyEntry& e : *list) {
                            (e.id == kHoldWord ? holdWords : moveWords).push_back(e.text ? e.text->GetText() : "");
                        }
                    }
                }
                engine::speech::PhraseGrammar::Order path{name, {}};
                engine::speech::PhraseGrammar::Order halt{name, {}};
                bool keyword = false;
                for (const auto& slot : order->wordSlots) {
                    if (!slot) continue;
                    keyword = keyword || slot->isKeywordSlot;
                    engine::speech::PhraseGrammar::Slot said = GrammarSlot(*slot);
                    if (slot.get() == holdSlot) {
                        said.words = moveWords;
                        halt.slots.push_back({engine::speech::PhraseGrammar::Slot::Kind::Words, holdWords});
                    } else if (slot->slotType != SlotType::MapPoint) {
                        halt.slots.push_back(said);
                    }
                    path.slots.push_back(std::move(said));
                }
                std::vector<engine::speech::PhraseGrammar::Order> paths{path};
                if (holdSlot) paths.push_back(halt);
                for (engine::speech::PhraseGrammar::Order& p : paths) {
                    // A keyword slot's word names its order by itself ("halt").
                    if (keyword) grammar.orders.push_back({std::string(), p.slots});
                    grammar.orders.push_back(std::move(p));
                }
            }
        }
    }
    // A keyword alone never starts the way an order name does ("move" begins "move to square"):
    // a short path would take over from the long one whenever the rest is hard to hear.
    for (auto it = grammar.orders.begin(); it != grammar.orders.end();) {
        if (it->name.empty() && !it->slots.empty()) {
            std::erase_if(it->slots.front().words, [&](const std::string& word) {
                const std::string w = Lower(word);
                return std::any_of(grammar.orders.begin(), grammar.orders.end(), [&](const auto& order) {
                    return order.name == w || order.name.rfind(w + " ", 0) == 0;
                });
            });
            if (it->slots.front().words.empty()) {
                it = grammar.orders.erase(it);
                continue;
            }
        }
        ++it;
    }
    // Fillers: the ignored single words that are no word of an order's name ("grid", "report",
    // not "to" or "square"), so that a filler never stands for a misheard part of an order.
    std::vector<std::string> named;
    for (const auto& order : grammar.orders) {
        const std::vector<std::string> words = Split(order.name);
        named.insert(named.end(), words.begin(), words.end());
    }
    for (const std::string& word : voice.ignoredWords) {
        const std::string w = Lower(word);
        if (!w.empty() && w.find(' ') == std::string::npos && std::find(named.begin(), named.end(), w) == named.end())
            grammar.fillers.push_back(w);
    }
    return grammar;
}

}  // namespace

VoiceCommandInterpreter::PanelChoice VoiceCommandInterpreter::Capture() {
    PanelChoice choice;
    if (const RadioPanel* panel = RadioPanel::instance.get()) {
        choice.op = panel->selectedOperator;
        choice.entry = panel->selectedEntry;
        choice.order = panel->selectedOrder;
        choice.filled = panel->filledSlots;
        choice.step = panel->step;
    }
    return choice;
}

void VoiceCommandInterpreter::Restore(const PanelChoice& choice) {
    RadioPanel* panel = RadioPanel::instance.get();
    if (!panel) return;
    if (panel->selectedOperator == choice.op && panel->selectedEntry == choice.entry &&
        panel->selectedOrder == choice.order && panel->filledSlots == choice.filled && panel->step == choice.step &&
        !panel->pendingDialog)
        return;
    panel->ResetSelection();
    // Each selection rebuilds the next column before its row is looked up.
    if (RadioOperator* op = choice.op.get()) {
        for (const auto& row : panel->operatorRows) {
            if (row && row->GetRadio() == op) {
                row->Select(true);
                break;
            }
        }
    }
    if (choice.entry) {
        const std::vector<engine::Ref<PanelListItem>> rows = panel->entryRows;
        for (const auto& row : rows) {
            if (row && row->GetEntry() && NameOf(row->GetEntry()->name) == NameOf(choice.entry->name)) {
                row->Select(true);
                break;
            }
        }
    }
    if (choice.order) {
        const std::vector<engine::Ref<RadioPanelEntry>> rows = panel->orderRows;
        for (const auto& row : rows) {
            if (row && row->GetOrder() && NameOf(row->GetOrder()->name) == NameOf(choice.order->name)) {
                row->Click(true);
                break;
            }
        }
    }
}

bool VoiceCommandInterpreter::HoldsOrderName(const std::string& phrase, const std::string& name) const {
    if (Holds(phrase, name)) return true;
    // Word by word, with ignored words allowed between the name's words ("move to grid square").
    const std::vector<std::string> said = Split(phrase);
    const std::vector<std::string> wanted = Split(Lower(name));
    if (wanted.empty()) return false;
    const auto ignored = [this](const std::string& word) {
        return std::find(ignoredWords.begin(), ignoredWords.end(), word) != ignoredWords.end();
    };
    for (std::size_t start = 0; start < said.size(); ++start) {
        if (said[start] != wanted[0]) continue;
        std::size_t at = start + 1;
        std::size_t matched = 1;
        while (matched < wanted.size() && at < said.size()) {
            if (said[at] == wanted[matched]) {
                ++matched;
                ++at;
            } else if (ignored(said[at])) {
                ++at;
            } else {
                break;
            }
        }
        if (matched == wanted.size()) return true;
    }
    return false;
}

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
    engine::speech::SpeechServer& speech = engine::Servers::Current().speech();
    speech.SetVocabulary(std::move(heard));
    speech.SetGrammar(OrdersGrammar(*this));
}

void VoiceCommandInterpreter::OnFinalPhrase(const std::string& text) {
    const std::string phrase = Lower(text);
    // The final result is the whole recording: what its partial results chose is undone first.
    if (beforePartials_) {
        Restore(*beforePartials_);
        beforePartials_.reset();
    }
    // Another operator's callsign begins a new order: past the operator step the panel would
    // not hear it.
    if (RadioPanel* panel = RadioPanel::instance.get();
        panel && panel->step >= 2 && panel->selectedOperator && !RadioPanel::IsOptionViewOpen()) {
        const RadioOperator& chosen = *panel->selectedOperator;
        const std::string chosenCallsign = chosen.lines ? Lower(NameOf(chosen.lines->voiceCallsign)) : std::string();
        for (const auto& group : callsignGroups) {
            if (group.empty() || Lower(group.front()) == chosenCallsign) continue;
            if (std::any_of(group.begin(), group.end(), [&](const std::string& c) { return Holds(phrase, c); })) {
                panel->ResetSelection();
                break;
            }
        }
    }
    const PanelChoice before = Capture();
    heardNumbers_.clear();
    RadioPanel::ShowPhrase(phrase, finalColour);
    MatchKeywords(phrase);
    ReadNumbers(phrase);
    const bool triggered = std::any_of(triggerPhrases.begin(), triggerPhrases.end(),
                                       [&](const std::string& p) { return Holds(phrase, p); });
    if (!triggered) return;
    const std::vector<std::string> missing = MissingParts(phrase);
    if (missing.empty()) {
        CheckTriggerPhrase(phrase);
        return;
    }
    std::string shown = phrase;
    for (const std::string& part : missing) {
        std::string mark = missingMark;
        if (const std::size_t at = mark.find("{}"); at != std::string::npos) mark.replace(at, 2, part);
        shown += mark;
    }
    engine::Debug::Log("Voice commands: nothing sent for '" + phrase + "'; missing: " + missing.front());
    Restore(before);
    RadioPanel::ShowPhrase(shown, finalColour);
    // Back at an empty composer, the dialogue options that waited for it show, so the answer
    // can be given next.
    if (RadioPanel* panel = RadioPanel::instance.get(); panel && panel->step <= 0 && panel->optionsPending)
        panel->ShowPendingOptions();
}

void VoiceCommandInterpreter::OnPartialPhrase(const std::string& text) {
    const std::string phrase = Lower(text);
    if (!beforePartials_) beforePartials_ = Capture();
    RadioPanel::ShowPhrase(phrase, partialColour);
    MatchKeywords(phrase);
}

std::vector<std::string> VoiceCommandInterpreter::MissingParts(const std::string& phrase) const {
    const RadioPanel* panel = RadioPanel::instance.get();
    if (!panel || panel->pendingDialog) return {};
    if (!panel->selectedOperator) return {"callsign"};
    if (!panel->selectedOrder) return {"order"};
    std::vector<std::string> missing;
    // Number words go to the grid squares in row order, six to each, then to a map point.
    std::size_t squares = 0;
    for (const auto& row : panel->slotRows) {
        if (row && row->slot && row->slot->slotType == SlotType::GridSquare) ++squares;
    }
    const std::size_t digits = heardNumbers_.size();
    // A halt needs no place to go (the hold word 1 holds the unit where it is).
    const bool halting = std::any_of(panel->slotRows.begin(), panel->slotRows.end(), [&](const auto& row) {
        return row && row->slot && row->slot->slotType == SlotType::Hold && row->slot->param8 == kHoldWord;
    });
    for (const auto& row : panel->slotRows) {
        if (!row || !row->slot) continue;
        const RadioOrder& slot = *row->slot;
        const std::string label = slot.label.empty() ? "word" : slot.label;
        switch (slot.slotType) {
            case SlotType::GridSquare:
                if (digits != 6 * squares) missing.push_back("square");
                else if (!OnTheMap(slot.gridSquare)) missing.push_back("square on the map");
                break;
            case SlotType::MapPoint: {
                if (halting) break;
                const bool numbered = std::find(heardNumbers_.begin(), heardNumbers_.end(), slot.param7) !=
                                      heardNumbers_.end();
                const auto& filled = panel->filledSlots;
                if (!numbered || std::find(filled.begin(), filled.end(), row->slot) == filled.end())
                    missing.push_back(label);
                break;
            }
            case SlotType::Speed:
                break;
            default: {
                const std::shared_ptr<RadioOrder> source = slot.GetSourceAsset();
                const std::vector<std::string> words = source ? source->AllWords() : std::vector<std::string>{};
                if (std::none_of(words.begin(), words.end(), [&](const std::string& w) { return Holds(phrase, w); }))
                    missing.push_back(label);
                break;
            }
        }
    }
    return missing;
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
        bool named = false;
        for (auto it = orderNames.rbegin(); it != orderNames.rend(); ++it) {
            if (!HoldsOrderName(phrase, *it)) continue;
            RadioPanel::VoiceSelectOrder(*it);
            named = true;
            break;
        }
        // No order named: a keyword slot's word picks its order ("halt").
        for (auto it = vocabularyWords.begin(); !named && it != vocabularyWords.end(); ++it) {
            if (RadioPanel::GetStep() == 3) break;
            if (Holds(phrase, *it)) RadioPanel::VoiceApplyWord(*it);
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
        heardNumbers_.push_back(*best);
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
