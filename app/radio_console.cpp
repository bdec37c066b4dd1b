/*
 * Turns lines of text into calls on the radio panel and prints the panel back as text. Each frame,
 * Tick passes at most one line from the source to Apply, unless the mission is not running, a wait
 * has not run out or an answer is being held. Apply splits the line into words and acts on the
 * clock, the recorder or the panel, and its panel commands end in Show, which prints the column
 * for the panel's current step. Numbers go through SelectNumber, both for typed rows and for held
 * answers, so the two follow the same rules. The panel is looked up afresh through its static
 * instance and is not kept between calls.
 */
#include "app/radio_console.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <cmath>
#include <utility>

#include "comms/operator/order.h"
#include "comms/panel/panel_list_item.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/panel/radio_list_entry.h"
#include "comms/panel/radio_panel_entry.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/unit_list_entry.h"
#include "comms/voice/voice_recording_controller.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "mission/grid_square.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/io/text.h"
#include "platform/servers/servers.h"
#include "platform/servers/speech_server.h"

namespace app {
namespace {

// Apply matches its commands by hand and not from this text, so a command added or changed there
// has to be changed here too.
constexpr const char* kHelp =
    "radio console commands:\n"
    "  compose        open the composer (the operators)\n"
    "  N              select row N of the current column, or answer N while a dialogue offers\n"
    "                 its answers; with word slots shown, step the slot whose number key is N;\n"
    "                 in preset mode store (past the entry) or recall preset N (0 to 5)\n"
    "  back           one step back\n"
    "  send           close the composer and send (a chosen answer goes out instead of an\n"
    "                 order); a selection without an order goes out as a radio check\n"
    "  grid C R       a map click on the square of column C and row R\n"
    "  col N, row N   type N into the first grid row's column or row field\n"
    "  preset on|off  number keys store and recall presets\n"
    "  fast, normal   the mission clock's speed\n"
    "  show           print the panel\n"
    "  say PHRASE     speak PHRASE to the voice commands, as if into the microphone (recording\n"
    "                 starts when it is off; it stops 2 s after the last phrase)\n"
    "  voice          start or stop recording, as the record key V does\n"
    "  wait S         later lines wait S seconds of game time\n"
    "  answer N       later lines wait until a dialogue offers its answers; then answer N is\n"
    "                 sent (compose, N, send)\n"
    "  help           this text\n"
    "  quit           end the run";

// The voice recording of the loaded scenes; null when none has one.
game::VoiceRecordingController* FindRecorder() {
    // The search runs again for each voice command and nothing is cached, so a scene change cannot
    // leave an old pointer behind. The first recorder found wins.
    for (const auto& scene : engine::Engine::Current().scenes()) {
        if (!scene->isLoaded()) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (auto* recorder = root->GetComponentInChildren<game::VoiceRecordingController>()) return recorder;
        }
    }
    return nullptr;
}

// Words of a line, split at blanks.
std::vector<std::string> Words(const std::string& line) { return engine::Text::Words(line, " \t\r"); }

// A whole word of decimal digits (with an optional minus) that fits an int.
std::optional<int> Integer(const std::string& word) {
    // from_chars skips no blanks, takes no plus sign and reports a value too large for int through
    // ec; the end test refuses trailing text. So "-3" gives -3, while "+3", "3x" and "99999999999"
    // give nothing.
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return value;
}

// A line as it can be printed back: printable ASCII kept, other bytes as \xNN, at most 60.
std::string Printable(const std::string& text) {
    // The limit of 60 counts bytes of the input, so a line of escaped bytes can print as 240
    // characters before the dots. The unsigned char keeps bytes from 0x80 up positive for the
    // range test and the two hex digits.
    std::string out;
    for (const unsigned char c : text.substr(0, 60)) {
        if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else out += fmt::format("\\x{:02x}", static_cast<unsigned>(c));
    }
    if (text.size() > 60) out += "...";
    return out;
}

std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text ? text->text : std::string(); }

// What a slot row shows: "COLUMN ROW" of a grid square, else its picker's word.
std::string SlotFace(const game::WordSlotRow& row) {
    // An empty text stands for a row without a slot, and for a slot whose type has no picker in
    // this row.
    if (!row.slot) return {};
    if (row.slot->slotType == game::SlotType::GridSquare)
        return fmt::format("{} {}", row.slot->gridSquare.column, row.slot->gridSquare.row);
    if (const game::WordPickerBase* picker = row.PickerOf(row.slot->slotType)) return TextOf(picker->wordText);
    return {};
}

}  // namespace

// The console owns the source but only borrows the output stream: it never closes it, so the
// stream must outlive the console.
RadioConsole::RadioConsole(std::unique_ptr<engine::LineSource> source, std::FILE* out)
    : source_(std::move(source)), out_(out) {}

void RadioConsole::Print(const std::string& text) {
    // Flushed line by line, so that a program reading the output through a pipe sees each reply at
    // once.
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

// The tests come before the read, so a line that has to wait stays in the source and the order of
// the commands is kept. Without a source, or after quit, nothing is read again.
void RadioConsole::Tick() {
    if (!source_ || quit_ || !game::GameStateFlags::GetFlag0()) return;
    if (engine::Time::time() < waitUntil_) return;
    if (answer_) {
        if (!game::RadioPanel::IsOptionViewOpen()) return;
        // The held answer is cleared before it is sent, so it goes out once, even when its number
        // turns out not to be offered.
        return Answer(*std::exchange(answer_, std::nullopt));
    }
    std::string line;
    if (source_->Next(line)) Apply(line);
}

// Needs an existing panel. The composer is opened first because SelectNumber refuses rows and
// answers while nothing is being composed. It is finished even after a number that is not offered,
// so it is not left open for the next line.
void RadioConsole::Answer(int n) {
    game::RadioPanel& panel = *game::RadioPanel::instance;
    if (!panel.composing) panel.OpenComposer();
    if (!SelectNumber(n)) Print(fmt::format("radio: no answer {}", n));
    panel.FinishComposer();
    Show();
}

void RadioConsole::Show() {
    game::RadioPanel* panel = game::RadioPanel::instance.get();
    if (!panel) {
        Print("radio: there is no radio panel");
        return;
    }
    game::RadioPanel::UpdateHeader();
    Print("radio: " + (panel->header.empty() ? std::string("-") : panel->header));
    auto row = [this](int n, bool selected, const std::string& text) {
        Print(fmt::format("{} {}  {}", selected ? ">" : " ", n, text));
    };
    // Counts the rows printed, from 1; null rows take no number.
    int n = 0;
    if (game::RadioPanel::IsOptionViewOpen()) {
        // The dialogue's answers stand in for the columns until one is sent.
        for (const auto& r : panel->optionRows) {
            // The first test keeps a row without a dialogue from being marked when none is
            // pending, as null would equal null.
            if (r) row(++n, r->GetDialog() && r->GetDialog() == game::RadioPanel::GetPendingDialog(), TextOf(r->titleText));
        }
        if (n == 0) Print("  (no options)");
        return;
    }
    switch (panel->step) {
        case 0:
            for (const auto& r : panel->operatorRows) {
                if (r) row(++n, r->GetRadio() == game::RadioPanel::GetSelectedOperator(), TextOf(r->nameText));
            }
            break;
        case 1:
            for (const auto& r : panel->entryRows) {
                if (r) row(++n, r->GetEntry() == game::RadioPanel::GetSelectedEntry(), TextOf(r->nameText));
            }
            break;
        case 2:
            for (const auto& r : panel->orderRows) {
                if (r) row(++n, r->GetOrder() == game::RadioPanel::GetSelectedOrder(), TextOf(r->nameText));
            }
            break;
        default:
            for (const auto& r : panel->slotRows) {
                if (!r || !r->slot) continue;
                const auto& filled = panel->filledSlots;
                const bool isFilled = std::find(filled.begin(), filled.end(), r->slot) != filled.end();
                // Slots are listed under their own number key, not their position, and the mark
                // means filled, not selected. A filled grid slot with key 4 and label "Where" on
                // column 12, row 7 prints as "> 4  Where: 12 7".
                Print(fmt::format("{} {}  {}: {}", isFilled ? ">" : " ", r->slot->hotkeyNumber, r->slot->label,
                                  SlotFace(*r)));
            }
            break;
    }
    // The slot branch does not count its rows in n, so without the step test this line would
    // follow every slot list.
    if (n == 0 && panel->step < 3) Print("  (no rows)");
}

// Whether number n picks something now, as SelectByNumber would.
bool RadioConsole::SelectNumber(int n) {
    // The range is tested here, before the panel is called, so that the caller can report a number
    // that picks nothing.
    game::RadioPanel& panel = *game::RadioPanel::instance;
    if (panel.presetMode) {
        // Presets count from 0, unlike the rows, which count from 1.
        if (n < 0 || n >= static_cast<int>(panel.presets.size())) return false;
        // Up to step 1 a number recalls a preset, so an empty one picks nothing; later it stores,
        // and an empty one will do.
        if (panel.step <= 1 && !panel.presets[static_cast<std::size_t>(n)]) return false;
        panel.SelectByNumber(n);
        return true;
    }
    if (!panel.composing) return false;
    // With three rows, 1 to 3 pass and 0 and 4 do not.
    const auto within = [n](std::size_t size) { return n >= 1 && n <= static_cast<int>(size); };
    bool found = false;
    // Offered answers go before the step's column, in the same order as Show prints them.
    if (game::RadioPanel::IsOptionViewOpen()) {
        found = within(panel.optionRows.size());
        if (found) panel.SelectByNumber(n);
        return found;
    }
    switch (panel.step) {
        case 0: found = within(panel.operatorRows.size()); break;
        case 1: found = within(panel.entryRows.size()); break;
        case 2: found = within(panel.orderRows.size()); break;
        default:
            for (const auto& r : panel.slotRows) {
                // The number must match a slot's key, and the slot needs a picker for its type, or
                // there is no word to step.
                if (r && r->slot && r->slot->hotkeyNumber == n && r->PickerOf(r->slot->slotType)) found = true;
            }
            break;
    }
    if (found) panel.SelectByNumber(n);
    return found;
}

void RadioConsole::TypeIntoGridField(bool column, const std::string& text) {
    game::RadioPanel& panel = *game::RadioPanel::instance;
    for (const auto& r : panel.slotRows) {
        if (!r || !r->slot || r->slot->slotType != game::SlotType::GridSquare) continue;
        engine::ui::InputField* field = column ? r->columnField.get() : r->rowField.get();
        // Only the first grid row is tried; if it lacks this field, the search ends with the
        // message below.
        if (!field) break;
        // As the player's typing ends: the field's end-of-edit event with its text.
        field->SetTextWithoutNotify(text);
        field->onEndEdit.Invoke(text);
        return;
    }
    Print("radio: there is no grid row");
}

void RadioConsole::Apply(const std::string& line) {
    // Only the command word is lower-cased: "PRESET on" works, "preset ON" is unknown. The word
    // count is part of each match, so "send 2" is unknown too.
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return;
    const std::string command = engine::Text::ToLower(words[0]);
    const std::size_t args = words.size() - 1;
    const auto unknown = [&] { Print("radio: unknown command '" + Printable(line) + "' (help lists them)"); };

    if (command == "help" && args == 0) return Print(kHelp);
    if (command == "quit" && args == 0) {
        quit_ = true;
        return;
    }
    if (command == "wait" && args == 1) {
        const std::string& w = words[1];
        char* end = nullptr;
        const float s = std::strtof(w.c_str(), &end);
        // Refuses trailing text, "nan", "inf", negative values and numbers too large for a float,
        // which strtof returns as infinity.
        if (end != w.c_str() + w.size() || !std::isfinite(s) || s < 0.0f) return unknown();
        // Kept as a point in game time: "wait 2.5" read at 10 s holds later lines until 12.5 s.
        waitUntil_ = engine::Time::time() + s;
        return;
    }
    if (command == "fast" && args == 0) return game::MissionClock::SetFastSpeed();
    if (command == "normal" && args == 0) return game::MissionClock::SetNormalSpeed();

    game::RadioPanel* panel = game::RadioPanel::instance.get();
    // The commands above work without a panel; all those below stop here when there is none.
    if (!panel) return Print("radio: there is no radio panel");

    if (command == "show" && args == 0) return Show();
    if ((command == "say" && args > 0) || (command == "voice" && args == 0)) {
        game::VoiceRecordingController* recorder = FindRecorder();
        if (!recorder) return Print("radio: there is no voice recording in this scene");
        // Read before the toggle, to tell a recording that was just stopped from one that did not
        // start: off before and after means voice is off.
        const bool wasRecording = game::VoiceRecordingController::IsRecording;
        // `say` keeps a running recording, so phrases said in a row make one utterance.
        if (command == "voice" || !wasRecording) recorder->ToggleRecording();
        const bool recording = game::VoiceRecordingController::IsRecording;
        if (!recording && !wasRecording) return Print("radio: voice is off");
        if (command == "voice") return Print(recording ? "radio: recording" : "radio: recording stopped");
        // The words are joined again with single blanks, so extra blanks in the line are not
        // spoken; their case is kept.
        std::string phrase = words[1];
        for (std::size_t i = 2; i < words.size(); ++i) phrase += " " + words[i];
        engine::Servers::Current().speech().Speak(phrase);
        return Print("radio: said \"" + Printable(phrase) + "\"");
    }
    if (command == "answer" && args == 1) {
        // Only the form of the number is tested now; whether it is offered shows when Answer runs.
        const std::optional<int> n = Integer(words[1]);
        if (!n) return unknown();
        // Held until the answers are offered; Tick sends it then.
        answer_ = *n;
        return;
    }
    if (command == "compose" && args == 0) {
        panel->OpenComposer();
    } else if (command == "send" && args == 0) {
        panel->FinishComposer();
    } else if (command == "back" && args == 0) {
        panel->StepBack();
    } else if (command == "preset" && args == 1 && (words[1] == "on" || words[1] == "off")) {
        if (words[1] == "on") panel->EnablePresetMode();
        else panel->DisablePresetMode();
    } else if (command == "grid" && args == 2) {
        const std::optional<int> c = Integer(words[1]);
        const std::optional<int> r = Integer(words[2]);
        if (!c || !r) return unknown();
        // GridSquare takes the row first, the command the column: "grid 12 7" becomes
        // GridSquare(7, 12).
        game::RadioPanel::SetGridSquare(game::GridSquare(*r, *c));
    } else if ((command == "col" || command == "row") && args == 1) {
        TypeIntoGridField(command == "col", words[1]);
    } else if (const std::optional<int> n = Integer(command); n && args == 0) {
        // A bare number is tried after all the named commands, and a miss returns without printing
        // the panel.
        if (!SelectNumber(*n)) return Print(fmt::format("radio: no row {}", *n));
    } else {
        return unknown();
    }
    Show();
}

}  // namespace app
