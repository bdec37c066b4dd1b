/*
 * Turns an order entry from the radio panel into a message, a list of line tokens in speaking
 * order, and gives the sound clips for numbers and grid squares. The line fields come from one
 * macro list, from which their names, their lookup and their count are generated. CheckLoaded
 * fills these fields from the lines importer and has to run before composing, or the lines are
 * missing. Compose writes the header, the order line and the closing, and leaves the slots' words
 * to AddSlotWords. A scripted line skips all that: its tokens are made ahead and travel in the
 * entry.
 */
#include "comms/radio_message_composer.h"

#include "comms/airwaves_hub.h"
#include "comms/dialogue_choice.h"
#include "comms/messages/lines_importer.h"
#include "comms/messages/operator_lines.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/type_registry.h"

namespace game {

#define CALLSIGN_COUNT_LINE(field) +1
// Each field of the list expands to +1, so the sum is the number of fields. Adding or removing a
// field stops the build until the count here is changed too.
static_assert(0 CALLSIGN_COMPOSER_LINE_FIELDS(CALLSIGN_COUNT_LINE) == 62, "one name per line field");
#undef CALLSIGN_COUNT_LINE

// The names stand in the order of the macro list. CheckLoaded pairs them with lineNames_ by index,
// so reordering the list shifts which given name belongs to which field.
const std::vector<std::string>& RadioMessageComposer::LineFieldNames() {
#define CALLSIGN_LINE_NAME(field) #field,
    static const std::vector<std::string> kNames = {CALLSIGN_COMPOSER_LINE_FIELDS(CALLSIGN_LINE_NAME)};
#undef CALLSIGN_LINE_NAME
    return kNames;
}

// Gives the field itself, not a copy, so that CheckLoaded can assign to it. An unknown name gives
// null.
RadioMessageComposer::Line* RadioMessageComposer::LineField(std::string_view fieldName) {
#define CALLSIGN_LINE_FIELD(field) \
    if (fieldName == #field) return &field;
    CALLSIGN_COMPOSER_LINE_FIELDS(CALLSIGN_LINE_FIELD)
#undef CALLSIGN_LINE_FIELD
    return nullptr;
}

engine::Event<std::string>* RadioMessageComposer::OrderEvent(int orderType) {
    // By name: the fields are declared in another order than the types.
    switch (orderType) {
#define CALLSIGN_EVENT_CASE(n) \
    case n: return &orderEvent##n;
        CALLSIGN_EVENT_CASE(0) CALLSIGN_EVENT_CASE(1) CALLSIGN_EVENT_CASE(2) CALLSIGN_EVENT_CASE(3)
        CALLSIGN_EVENT_CASE(4) CALLSIGN_EVENT_CASE(5) CALLSIGN_EVENT_CASE(6) CALLSIGN_EVENT_CASE(7)
        CALLSIGN_EVENT_CASE(8) CALLSIGN_EVENT_CASE(9) CALLSIGN_EVENT_CASE(10) CALLSIGN_EVENT_CASE(11)
        CALLSIGN_EVENT_CASE(12) CALLSIGN_EVENT_CASE(13) CALLSIGN_EVENT_CASE(14) CALLSIGN_EVENT_CASE(15)
        CALLSIGN_EVENT_CASE(16) CALLSIGN_EVENT_CASE(17) CALLSIGN_EVENT_CASE(18)
#undef CALLSIGN_EVENT_CASE
        default: return nullptr;
    }
}

// The pointer is set for each type from 0 to 18, even when the line behind it is unset. Null
// therefore means an unknown type, while an unset line is left for Add to log under the returned
// name.
std::pair<const RadioMessageComposer::Line*, const char*> RadioMessageComposer::OrderLine(int orderType) const {
    switch (orderType) {
#define CALLSIGN_LINE_CASE(n) \
    case n: return {&orderLine##n, "orderLine" #n};
        CALLSIGN_LINE_CASE(0) CALLSIGN_LINE_CASE(1) CALLSIGN_LINE_CASE(2) CALLSIGN_LINE_CASE(3)
        CALLSIGN_LINE_CASE(4) CALLSIGN_LINE_CASE(5) CALLSIGN_LINE_CASE(6) CALLSIGN_LINE_CASE(7)
        CALLSIGN_LINE_CASE(8) CALLSIGN_LINE_CASE(9) CALLSIGN_LINE_CASE(10) CALLSIGN_LINE_CASE(11)
        CALLSIGN_LINE_CASE(12) CALLSIGN_LINE_CASE(13) CALLSIGN_LINE_CASE(14) CALLSIGN_LINE_CASE(15)
        CALLSIGN_LINE_CASE(16) CALLSIGN_LINE_CASE(17)
#undef CALLSIGN_LINE_CASE
        // A stop is said with the halt word.
        case 18: return {&type7Word1Line, "type7Word1Line"};
        default: return {nullptr, nullptr};
    }
}

void RadioMessageComposer::CheckLoaded() {
    // An importer that is already set is kept; the default one is loaded in its absence, and a
    // failed load stops the check with the loader's error.
    if (!linesImporter) {
        std::string error;
        linesImporter = engine::Assets().Load<LinesImporter>(LinesImporter::kDefaultPath, &error);
        if (!linesImporter) throw engine::FieldError{"linesImporter", error};
    }
    const auto& names = LineFieldNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& given = lineNames_[i];
        std::string group = LinesImporter::kDirectGroup;
        std::string line = given.empty() ? names[i] : given;
        // A name may carry its group: "numbers/four" looks for line four in group numbers. The
        // split is at the first slash, and the group has to be cut out before line is shortened.
        if (const auto slash = line.find('/'); slash != std::string::npos) {
            group = line.substr(0, slash);
            line = line.substr(slash + 1);
        }
        // The names come from the same list as LineField, so the pointer it returns below is not
        // null.
        Line found = linesImporter->FindLine(group, line);
        // A line of its own name that the importer lacks stays unset; a named one must exist.
        if (!found && !given.empty()) {
            throw engine::FieldError{names[i], "the lines importer has no line '" + given + "'"};
        }
        *LineField(names[i]) = std::move(found);
    }
}

void RadioMessageComposer::SetRegistry(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("RadioMessageComposer");
    registry->SetMessageComposer(*this);
}

void RadioMessageComposer::Register() { AirwavesHub::SetComposer(this); }

// An unset line costs the message one token and an error in the log; the rest is still composed.
void RadioMessageComposer::Add(RadioMessage::Tokens& tokens, const Line& line, const char* field) const {
    if (!line) {
        engine::Debug::LogError(std::string("RadioMessageComposer on '") + gameObject().name() + "': no " + field +
                                ", left out of the message");
        return;
    }
    tokens.push_back(LineContainer::MakeToken(*line, false, 0, false));
}

// Passes the field's own name along, so that the log can say which line is missing.
#define CALLSIGN_ADD(tokens, field) Add(tokens, field, #field)

std::shared_ptr<RadioMessage> RadioMessageComposer::Compose(const OrderEntry& entry) {
    auto message = std::make_shared<RadioMessage>(nullptr, RadioMessage::Tokens{}, nullptr,
                                                  MessagePriority::CommandPost, 0, MessageKind::Generic, nullptr);
    // Tested before the addressee, so a scripted entry needs none. It also returns before any
    // order event is invoked.
    if (DialogueChoice* option = entry.scriptedTarget.get()) {
        // The scripted line is said as it was made: no header, no closing. The message takes the
        // entry's own list (a TokenList copy is the same list), not a copy of its tokens.
        if (entry.readyTokens) message->tokens = *entry.readyTokens;
        message->dialogTarget = option;
        message->kind = option->SaysSecondForm() ? MessageKind::DialogueSecondForm : MessageKind::Dialogue;
        return message;
    }
    RadioOperator* addressee = entry.addressee.get();
    if (!addressee) return nullptr;

    // A reference to the message's own list, so everything added below lands in the message
    // directly.
    RadioMessage::Tokens& tokens = message->tokens.items();
    std::string labels;
    for (std::size_t i = 0; i < entry.slots.size(); ++i) {
        // The separator is written for an empty slot too, which keeps the positions: slots A,
        // none, C give A, two separators, C.
        if (i > 0) labels += kLabelSeparator;
        if (entry.slots[i]) labels += entry.slots[i]->label;
    }

    Add(tokens, addressee->lines ? addressee->lines->callsignLine : nullptr, "callsignLine");
    CALLSIGN_ADD(tokens, breakLine);
    CALLSIGN_ADD(tokens, commandPostLine);
    CALLSIGN_ADD(tokens, breakLine);
    // An addressee without an order still gets a complete call: the header, a closing of its own
    // and the end line.
    if (!entry.order) {
        CALLSIGN_ADD(tokens, noOrderClosingLine);
        CALLSIGN_ADD(tokens, endLine);
        return message;
    }

    const int type = static_cast<int>(entry.order->orderType);
    if (const auto [line, field] = OrderLine(type); line) Add(tokens, *line, field);
    // The events are invoked while the message is being built, so composing the same entry twice
    // invokes them twice. The first five cases return here, before any slot is said; medical aid
    // differs from the reports by the closing line it adds.
    switch (static_cast<OrderType>(type)) {
        // Reports on request and medical aid name no slot.
        case OrderType::GiveMedicalAid: CALLSIGN_ADD(tokens, slotsClosingLine); [[fallthrough]];
        case OrderType::ReportPosition:
        case OrderType::ReportStatus:
        case OrderType::ReportContacts:
        case OrderType::ReportSituation:
            CALLSIGN_ADD(tokens, endLine);
            OrderEvent(type)->Invoke(kFixedEventText);
            return message;
        // These two give their event the fixed text instead of the labels, yet their slots are
        // still spoken below.
        case OrderType::OpenFire:
        case OrderType::EngageAttackers: OrderEvent(type)->Invoke(kFixedEventText); break;
        // The connector is said between the order line and the first slot word.
        case OrderType::ArcTravel:
            CALLSIGN_ADD(tokens, connectorLine);
            OrderEvent(type)->Invoke(labels);
            break;
        default:
            // Any other type of 0 to 18 names its slots; a type outside has no event.
            if (engine::Event<std::string>* event = OrderEvent(type)) event->Invoke(labels);
            break;
    }
    // A halt ends the slot words early but leaves just that method, so the closing and end lines
    // still follow.
    AddSlotWords(tokens, entry);
    CALLSIGN_ADD(tokens, slotsClosingLine);
    CALLSIGN_ADD(tokens, endLine);
    return message;
}

void RadioMessageComposer::AddSlotWords(RadioMessage::Tokens& tokens, const OrderEntry& entry) const {
    // The line of word W of a slot type, when that word has one.
    const auto word = [&](const std::initializer_list<std::pair<const Line*, const char*>> lines, int w) {
        // A word number outside the list is passed over without a log entry, unlike a word whose
        // line is unset.
        if (w < 0 || w >= static_cast<int>(lines.size())) return;
        const auto& [line, field] = *(lines.begin() + w);
        Add(tokens, *line, field);
    };
#define CALLSIGN_W(field) std::pair<const Line*, const char*>{&field, #field}
    for (const auto& slot : entry.slots) {
        if (!slot) continue;
        switch (slot->slotType) {
            case SlotType::GridSquare: tokens.push_back(GridSquareToken(slot->GetGridCell())); break;
            case SlotType::Mode: word({CALLSIGN_W(type1Word0Line), CALLSIGN_W(type1Word1Line)}, slot->param1); break;
            case SlotType::Speed:
                // Word 0 is the normal speed, which goes without saying.
                if (slot->param2 == 1 || slot->param2 == 2) {
                    CALLSIGN_ADD(tokens, breakLine);
                    if (slot->param2 == 1) CALLSIGN_ADD(tokens, type2Word1Line);
                    else CALLSIGN_ADD(tokens, type2Word2Line);
                }
                break;
            case SlotType::FlightState:
                word({CALLSIGN_W(type3Word0Line), CALLSIGN_W(type3Word1Line)}, slot->param3);
                break;
            case SlotType::Pickup: word({CALLSIGN_W(type4Word0Line), CALLSIGN_W(type4Word1Line)}, slot->param4); break;
            case SlotType::Carry: word({CALLSIGN_W(type5Word0Line), CALLSIGN_W(type5Word1Line)}, slot->param5); break;
            case SlotType::MapPoint: {
                // The position in this array is the kind number from param6, so the order must
                // stay and the range check below must match its length.
                const Line* kinds[] = {&kindLine0, &kindLine1, &kindLine2, &kindLine3, &kindLine4, &kindLine5,
                                       &kindLine6, &kindLine7, &kindLine8, &kindLine9, &kindLine10};
                const int kind = slot->param6;
                const int number = slot->param7;
                if (kind < 0 || kind > 10) break;
                const Line& kindLine = *kinds[kind];
                // Without the kind's line the number is left out too, as digits alone would not
                // name a point.
                if (!kindLine) {
                    Add(tokens, kindLine, ("kindLine" + std::to_string(kind)).c_str());
                    break;
                }
                auto token = LineContainer::MakeToken(*kindLine, true, kind, false);
                // The token carries the number even when it is not spoken. Kind 3 with number 12
                // gives kindLine3, the connector, digitLine1 and digitLine2; with number 1 it
                // gives kindLine3 alone.
                token->number = number;
                tokens.push_back(std::move(token));
                if (number >= 2) {
                    CALLSIGN_ADD(tokens, connectorLine);
                    // The digit lines are single digits: a number of 10 or more is said digit by
                    // digit.
                    for (const char digit : std::to_string(number)) {
                        const int d = digit - '0';
                        Add(tokens, DigitLine(d), ("digitLine" + std::to_string(d)).c_str());
                    }
                }
                break;
            }
            case SlotType::Hold:
                // Word 0 is followed by a break and the remaining slots, word 1 ends the slot
                // words, and any other value says nothing.
                if (slot->param8 == 0) {
                    CALLSIGN_ADD(tokens, type7Word0Line);
                    CALLSIGN_ADD(tokens, breakLine);
                } else if (slot->param8 == 1) {
                    // A halt: the slots after it are not said.
                    CALLSIGN_ADD(tokens, type7Word1Line);
                    return;
                }
                break;
            case SlotType::Direction:
                word({CALLSIGN_W(type8Word0Line), CALLSIGN_W(type8Word1Line), CALLSIGN_W(type8Word2Line),
                      CALLSIGN_W(type8Word3Line)},
                     slot->param9);
                break;
            default: break;
        }
    }
#undef CALLSIGN_W
}

#undef CALLSIGN_ADD

// The whole square becomes one token, unlike a map point's number, which is added digit by digit.
std::shared_ptr<LineToken> RadioMessageComposer::GridSquareToken(const GridSquare& square) {
    return LineToken::ForWord(square);
}

// Takes a single digit; anything outside 1 to 9 gives the line for 0. Larger numbers have to be
// split by the caller, as AddSlotWords does.
RadioMessageComposer::Line RadioMessageComposer::DigitLine(int n) const {
    const Line* digits[] = {&digitLine0, &digitLine1, &digitLine2, &digitLine3, &digitLine4,
                            &digitLine5, &digitLine6, &digitLine7, &digitLine8, &digitLine9};
    return *digits[n >= 1 && n <= 9 ? n : 0];
}

// The logged name repeats DigitLine's fallback, so 12 is reported as digitLine0, the line that was
// really looked up.
RadioMessageComposer::Clip RadioMessageComposer::DigitClip(int n) const {
    const Line line = DigitLine(n);
    if (!line) {
        engine::Debug::LogError(std::string("RadioMessageComposer on '") + gameObject().name() + "': no digitLine" +
                                std::to_string(n >= 1 && n <= 9 ? n : 0));
        return nullptr;
    }
    return line->GetCurrentVariant().clip;
}

// Covers single digits: 10 or more, a negative number or a digit without a clip gives an empty
// list.
std::vector<RadioMessageComposer::Clip> RadioMessageComposer::NumberClips(int number) const {
    if (number < 0 || number > 9) return {};
    if (Clip clip = DigitClip(number)) return {clip};
    return {};
}

// Column 40 and row 7 give the clips 4, 0, separator, 7. A missing clip is left out, so the list
// holds no null entries and may be shorter than the number.
std::vector<RadioMessageComposer::Clip> RadioMessageComposer::GridSquareClips(const GridSquare& square) const {
    std::vector<Clip> clips;
    const auto digits = [&](int value) {
        for (const char c : std::to_string(value)) {
            if (Clip clip = DigitClip(c - '0')) clips.push_back(std::move(clip));
        }
    };
    digits(square.column);
    if (!gridSeparatorLine) {
        engine::Debug::LogError(std::string("RadioMessageComposer on '") + gameObject().name() + "': no gridSeparatorLine");
    } else if (gridSeparatorLine->GetCurrentVariant().clip) {
        clips.push_back(gridSeparatorLine->GetCurrentVariant().clip);
    }
    digits(square.row);
    return clips;
}

RadioMessage::Tokens RadioMessageComposer::TokensOfLine(const Line& line) {
    if (!line) return {};
    return {LineContainer::MakeToken(*line, false, 0, false)};
}

// Compose recognises the entry by its target. No addressee is set here, so with a null target
// Compose would give no message.
std::shared_ptr<OrderEntry> RadioMessageComposer::BuildScriptedEntry(const Line& line, DialogueChoice* target) {
    auto entry = std::make_shared<OrderEntry>();
    entry->readyTokens = TokensOfLine(line);
    entry->scriptedTarget = target;
    return entry;
}

void RadioMessageComposer::SendScripted(const Line& line, DialogueChoice& option) {
    // Without the delayed list nothing is queued either, so an option is both listed and sent, or
    // neither. It is listed before its entry reaches the panel's queue.
    std::vector<engine::Ref<DialogueChoice>>* delayed = AirwavesHub::GetDelayedOptions();
    if (!delayed) return;
    delayed->emplace_back(&option);
    RadioPanel::Enqueue(BuildScriptedEntry(line, &option));
}

}  // namespace game
