// Voice commands on the radio panel: the interpreter's keyword stages, numbers and trigger over
// a real panel (the hooks it calls are read from the panel's voice log), and the panel's voice
// hooks themselves: silent selections, the operator's own addressable flag, keyword slots, the
// send phrase, numbers from the last slot row, the shown phrase; the availability check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comms/panel/radio_list_entry.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_panel.h"
#include "comms/voice/voice_command_interpreter.h"
#include "comms/voice/voice_recording_controller.h"
#include "frontend/dialogue_option.h"
#include "platform/core/debug.h"
#include "platform/io/text.h"
#include "platform/servers/servers.h"
#include "platform/ui/text.h"
#include "tests/comms/compose_rig.h"

namespace game {
namespace {

using namespace testing;
using Texts = std::vector<std::string>;

class NamedOption : public DialogueOption {
public:
    std::string shortName;
    std::string GetShortName() const override { return shortName; }
};

// A panel with three operators -- "alpha one one" (also "alpha"), "bravo two", and "charlie",
// who is addressable only by its operator's override -- and an interpreter whose tables list
// their names and menus. Alpha's menu: "Move" (To square: grid and speed; Stop; Between: two
// grids) and "Fire"
// (Smoke mission, whose keyword slot holds "smoke").
struct VoiceRig : ComposeRig {
    engine::LogCapture log;
    VoiceCommandInterpreter* voice = nullptr;
    RadioOperator* alpha = nullptr;
    int selectionEvents = 0;

    VoiceRig() {
        auto keyword = SpeedSlot();
        keyword->isKeywordSlot = true;
        keyword->wordsType2 = Words({"smoke", "rapid"});
        auto smoke = MakeOrder("Smoke mission", {keyword});
        smoke->orderType = OrderType::FireArtillery;
        alpha = Speaker("Alpha", "alpha one one",
                        {Entry("Move", {MakeOrder("To square", {GridSlot(), SpeedSlot()}), MakeOrder("Stop"),
                                        MakeOrder("Between", {GridSlot(), GridSlot()})}),
                         Entry("Fire", {smoke})});
        Speaker("Bravo", "bravo two", {Entry("Move", {MakeOrder("Stop")})});
        RadioOperator* charlie = Speaker("Charlie", "charlie", {});
        charlie->lines->addressable = false;
        charlie->overrideAddressable = true;
        charlie->addressable = true;
        panel->voiceLog = true;
        panel->phraseText = &GameObject::Create("Phrase").AddComponent<engine::ui::Text>();
        panel->selectionChanged.AddListener([this] { ++selectionEvents; });
        panel->numberSelection.AddListener([this] { ++selectionEvents; });
        voice = &GameObject::Create("Voice").AddComponent<VoiceCommandInterpreter>();
        voice->callsignGroups = {{"alpha one one", "alpha"}, {"bravo two"}, {"charlie"}};
        voice->entryNames = {"Move", "Fire"};
        voice->orderNames = {"To square", "Stop", "Smoke mission"};
        voice->vocabularyWords = {"normal", "fast", "slow", "smoke", "rapid"};
        voice->ignoredWords = {"alpha one one"};
        for (int n = 0; n <= 9; ++n) {
            static const char* const kWords[] = {"zero", "one", "two", "three", "four",
                                                 "five", "six", "seven", "eight", "nine"};
            voice->numberWords.push_back({n, {kWords[n], std::to_string(n)}});
        }
        log.Clear();
    }

    RadioOperator* Speaker(const std::string& callsign, const std::string& spoken,
                           std::vector<std::shared_ptr<RadioGridData>> menu) {
        RadioOperator* op = Operator(callsign, std::move(menu));
        op->lines->addressable = true;
        op->lines->voiceCallsign = Named(spoken);
        return op;
    }

    // The voice hooks called since the last look, as "hook: text".
    Texts Hooks() {
        Texts calls;
        const std::string prefix = "Radio panel, voice ";
        for (const auto& e : log.entries()) {
            if (e.text.rfind(prefix, 0) == 0) calls.push_back(e.text.substr(prefix.size()));
        }
        log.Clear();
        return calls;
    }

    // Dialog options showing with a row for an option of that short name.
    NamedOption& ShowOption(const std::string& shortName) {
        panel->optionView = &GameObject::Create("Options");
        GameObject& row = GameObject::Create("Option row", panel->optionView.get());
        auto& option = row.AddComponent<NamedOption>();
        option.shortName = shortName;
        auto& entry = row.AddComponent<RadioListEntry>();
        entry.dialog = &option;
        panel->optionRows.emplace_back(&entry);
        return option;
    }

    std::string Selected() const {
        std::string s = panel->selectedOperator ? panel->selectedOperator->GetCallsign() : "-";
        s += panel->selectedEntry ? " > " + panel->selectedEntry->name->GetText() : "";
        s += panel->selectedOrder ? " > " + panel->selectedOrder->name->GetText() : "";
        return s;
    }
};

TEST(VoiceCommands, APhraseWalksThePanelThroughTheStepsItNames) {
    struct Case {
        const char* name;
        const char* phrase;
        bool composing;    // the composer was opened first
        bool alphaFirst;   // alpha was selected first (step 1)
        Texts hooks;
        const char* selected;
    };
    const Case cases[] = {
        {"one phrase: operator, entry, order, word", "Alpha one one MOVE to square fast", false, false,
         {"operator: alpha one one", "entry: Move", "order: To square", "word: fast"},
         "Alpha > Move > To square"},
        {"the alternative callsign selects by the first", "alpha, stop", false, false,
         {"operator: alpha one one", "order: Stop"}, "Alpha > Move > Stop"},
        {"a callsign inside a longer word", "xbravo twox", true, false, {"operator: bravo two"}, "Bravo"},
        {"two operators named: the last stays", "alpha then bravo two", true, false,
         {"operator: alpha one one", "operator: bravo two"}, "Bravo"},
        // "Stop" is listed after "To square"; neither is in the empty order column, so the
        // entry holding it is opened first.
        {"two order names: the later listed wins", "to square stop", true, true, {"order: Stop"},
         "Alpha > Move > Stop"},
        {"an order of another entry", "smoke mission", true, true, {"order: Smoke mission", "word: smoke"},
         "Alpha > Fire > Smoke mission"},
        {"addressable only by the override: heard, not selected", "charlie", false, false,
         {"operator: charlie"}, "-"},
        {"nothing known", "hello there", true, true, {}, "Alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceRig rig;
        if (c.composing) rig.panel->OpenComposer();
        if (c.alphaFirst) rig.panel->SelectByNumber(1);
        rig.selectionEvents = 0;
        rig.Hooks();
        rig.voice->OnPartialPhrase(c.phrase);
        EXPECT_EQ(rig.Hooks(), c.hooks);
        EXPECT_EQ(rig.Selected(), c.selected);
        EXPECT_TRUE(rig.panel->composing);
        EXPECT_EQ(rig.selectionEvents, 0) << "selections by voice are silent";
        // Opening the composer clears the phrase shown.
        EXPECT_EQ(rig.panel->phraseText->text, c.composing ? engine::Text::ToLower(c.phrase) : "");
        EXPECT_EQ(rig.panel->phraseText->color, rig.voice->partialColour);
    }
}

TEST(VoiceCommands, AnOptionTitleEndsTheKeywordStagesAtStepZero) {
    struct Case {
        const char* name;
        bool offered;
        Texts hooks;
        bool chosen;
    };
    const Case cases[] = {
        {"options showing: the option only", true, {"option: roger"}, true},
        // The panel has no such row to choose, and still no operator is called.
        {"no options showing: nothing", false, {"option: roger"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceRig rig;
        rig.voice->optionTitles = {"Wilco", "Roger"};
        NamedOption& option = rig.ShowOption("Roger");
        rig.panel->optionView->SetActive(c.offered);
        rig.panel->composing = true;
        rig.voice->OnFinalPhrase("roger alpha one one");
        EXPECT_EQ(rig.Hooks(), (Texts{"option: Roger"}));
        EXPECT_EQ(RadioPanel::GetPendingDialog(), c.chosen ? &option : nullptr);
        EXPECT_EQ(rig.Selected(), "-");
    }
}

TEST(VoiceCommands, NumbersAreReadFromFinalPhrasesAtStepThreeInSpokenOrder) {
    struct Case {
        const char* name;
        const char* phrase;
        std::vector<IntAndString> extra;  // appended to the number words 0 to 9
        Texts numbers;
    };
    const Case cases[] = {
        {"earliest first", "three one 2", {}, {"3", "1", "2"}},
        {"a repeated word once per pass", "five five", {}, {"5", "5"}},
        // At one position the later entry wins and its whole text goes.
        {"the later entry wins a tie", "fourteen one", {{14, {"fourteen"}}}, {"14", "1"}},
        {"an earlier entry loses a tie", "eleven", {{11, {"eleven"}}, {1, {"ele"}}}, {"1"}},
        {"an ignored word hides its digits", "alpha one one four", {}, {"4"}},
        {"nothing after the asterisk", "six * seven", {}, {"6"}},
        {"upper case is read", "NINE", {}, {"9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceRig rig;
        for (const auto& e : c.extra) rig.voice->numberWords.push_back(e);
        rig.panel->step = 3;
        rig.voice->OnFinalPhrase(c.phrase);
        Texts numbers;
        for (const std::string& call : rig.Hooks()) {
            if (call.rfind("number: ", 0) == 0) numbers.push_back(call.substr(8));
        }
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST(VoiceCommands, AFinalPhraseFillsTheSquareAndRaisesTheTriggerLast) {
    VoiceRig rig;
    auto trigger = std::make_shared<LineContainer>();
    trigger->SetText(0, "Over and out...");
    rig.voice->triggerLine = trigger;
    rig.voice->RebuildTables();  // no registry: only the trigger phrase remains
    EXPECT_EQ(rig.voice->triggerPhrases, (Texts{"over and out"}));
    // The recogniser listens for the tables' texts and the number words.
    const Texts& heard = engine::Servers::Current().speech().vocabulary();
    for (const char* text : {"over and out", "seven", "7"}) {
        EXPECT_NE(std::find(heard.begin(), heard.end(), text), heard.end()) << text;
    }
    rig.voice->callsignGroups = {{"alpha one one"}};
    rig.voice->orderNames = {"To square"};
    rig.voice->entryNames = {"Move"};
    rig.voice->vocabularyWords = {"fast"};
    rig.voice->ignoredWords = {"alpha one one"};
    std::vector<std::string> atTrigger;
    rig.voice->onTriggerPhrase.AddListener([&] { atTrigger.push_back(rig.Selected()); });

    // A partial phrase at step 3 applies words, never numbers or the trigger.
    rig.voice->OnPartialPhrase("alpha one one move to square fast one two over and out");
    EXPECT_EQ(rig.Hooks(), (Texts{"operator: alpha one one", "entry: Move", "order: To square", "word: fast"}));
    EXPECT_TRUE(atTrigger.empty());
    WordSlotRow& grid = *rig.panel->slotRows[0];
    const int column = grid.slot->gridSquare.column;

    // A square on the rig's map (columns and rows 101 to 118).
    rig.voice->OnFinalPhrase("Alpha One One move to square fast one one zero one zero five over and out");
    WordSlotRow& sent = *rig.panel->slotRows[0];
    EXPECT_EQ(sent.slot->gridSquare.column, 110);
    EXPECT_EQ(sent.slot->gridSquare.row, 105);
    EXPECT_NE(column, 110);
    EXPECT_EQ(atTrigger, (Texts{"Alpha > Move > To square"}));
    EXPECT_EQ(rig.panel->phraseText->color, rig.voice->finalColour);
}

TEST(VoiceHooks, AKeywordWordPicksItsOrderAndFillsTheSlot) {
    VoiceRig rig;
    rig.panel->OpenComposer();
    rig.panel->SelectByNumber(1);
    RadioPanel::VoiceApplyWord("smoke");
    EXPECT_EQ(rig.Selected(), "Alpha > Fire > Smoke mission");
    ASSERT_EQ(rig.panel->slotRows.size(), 1u);
    EXPECT_EQ(rig.panel->slotRows[0]->slot->param2, 0);  // "smoke" is word 0 ...
    RadioPanel::VoiceApplyWord("rapid");
    EXPECT_EQ(rig.panel->slotRows[0]->slot->param2, 1);
    // At step 3 only the slot rows hear a word: a keyword picks no other order.
    RadioPanel::VoiceSelectOrder("To square");
    RadioPanel::VoiceApplyWord("smoke");
    EXPECT_EQ(rig.Selected(), "Alpha > Move > To square");
}

TEST(VoiceHooks, TheOperatorHookOpensTheComposerButNotPastShowingOptions) {
    VoiceRig rig;
    rig.ShowOption("Roger");
    RadioPanel::VoiceSelectOperator("alpha one one");
    EXPECT_TRUE(rig.panel->composing);
    EXPECT_EQ(rig.Selected(), "-");
    // At step 3 no operator is chosen.
    rig.panel->optionView->SetActive(false);
    RadioPanel::VoiceSelectOperator("alpha one one");
    EXPECT_EQ(rig.panel->step, 1);
    // With an operator chosen, another callsign switches to that operator.
    RadioPanel::VoiceSelectOperator("bravo two");
    EXPECT_EQ(rig.Selected(), "Bravo");
    RadioPanel::VoiceSelectOperator("alpha one one");
    EXPECT_EQ(rig.Selected(), "Alpha");
    RadioPanel::VoiceSelectOrder("To square");
    RadioPanel::VoiceSelectOperator("bravo two");
    EXPECT_EQ(rig.Selected(), "Alpha > Move > To square");
}

TEST(VoiceHooks, TheSendPhraseNumbersAndThePhraseText) {
    VoiceRig rig;
    rig.panel->OpenComposer();
    rig.panel->sendLine = std::make_shared<LineContainer>();
    rig.panel->sendLine->SetText(0, "send");
    RadioPanel::VoiceSendPhrase("Send");
    EXPECT_TRUE(rig.panel->composing);
    RadioPanel::VoiceSendPhrase("send");
    EXPECT_FALSE(rig.panel->composing);

    // Numbers go to the last slot row that takes them: a speed row refuses, a grid row takes it.
    rig.panel->OpenComposer();
    RadioPanel::VoiceSelectOperator("alpha one one");
    RadioPanel::VoiceSelectOrder("To square");
    for (int d : {7, 0, 1}) RadioPanel::VoiceMapPointNumber(d);
    EXPECT_EQ(rig.panel->slotRows[0]->slot->gridSquare.column, 701);
    RadioPanel::VoiceSelectOrder("Between");
    ASSERT_EQ(rig.panel->slotRows.size(), 2u);
    const int first = rig.panel->slotRows[0]->slot->gridSquare.column;
    for (int d : {7, 0, 2}) RadioPanel::VoiceMapPointNumber(d);
    EXPECT_EQ(rig.panel->slotRows[1]->slot->gridSquare.column, 702);
    EXPECT_EQ(rig.panel->slotRows[0]->slot->gridSquare.column, first);

    RadioPanel::ShowPhrase("heard", engine::Color::red());
    EXPECT_EQ(rig.panel->phraseText->text, "heard");
    EXPECT_EQ(rig.panel->phraseText->color, engine::Color::red());
    engine::DestroyImmediate(rig.panel->gameObject());
    RadioPanel::ShowPhrase("heard", engine::Color::red());
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Error, {"ShowPhrase"}));
}

TEST(VoiceCommands, UnavailableRecognitionSwitchesTheVoiceModeOff) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        VoiceRig rig;
        rig.voice->availabilitySetting = BoolEntry(available);
        rig.voice->voiceModeSetting = BoolEntry(true);
        Texts events;
        rig.voice->onUnavailable.AddListener([&] { events.push_back("unavailable"); });
        rig.voice->onVoiceModeOff.AddListener([&] {
            events.push_back(rig.voice->voiceModeSetting->GetBool() ? "off raised, mode on" : "mode off");
        });
        rig.voice->CheckAvailability();
        EXPECT_EQ(events, available ? Texts{} : (Texts{"unavailable", "mode off"}));
        EXPECT_EQ(rig.voice->voiceModeSetting->GetBool(), available);
    }
}

TEST(VoiceCommands, TheVoiceLevelReadsZeroUnlessRecording) {
    VoiceRig rig;
    rig.voice->SetVoiceLevel(7.5f);
    EXPECT_EQ(VoiceCommandInterpreter::GetVoiceLevel(), 0.0f);
    VoiceRecordingController::IsRecording = true;
    EXPECT_EQ(VoiceCommandInterpreter::GetVoiceLevel(), 7.5f);
}

}  // namespace
}  // namespace game
