// Voice orders judged as a whole: the trigger phrase sends only an order whose every needed slot
// was heard in full and lies on the map; a refused phrase is shown with what it lacks and the
// panel goes back to where the player can go on; a final result replaces what the partial
// results chose; order names heard with ignored words ("grid square", "report position") and a
// keyword word alone ("halt").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comms/panel/radio_list_entry.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_panel.h"
#include "comms/voice/voice_command_interpreter.h"
#include "frontend/dialogue_option.h"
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

std::shared_ptr<RadioOrder> WordSlot(const std::string& label, SlotType type, std::initializer_list<const char*> words) {
    auto s = std::make_shared<RadioOrder>();
    s->label = label;
    s->slotType = type;
    s->hotkeyNumber = 1;
    if (type == SlotType::Mode) s->wordsType1 = Words(words);
    if (type == SlotType::Hold) s->wordsType7 = Words(words);
    return s;
}

// Alpha ("alpha one one"): Move (To square: grid and speed; Hold or move: its keyword slot of
// "move" and "halt", and a map point), Combat (Mode: "hold fire", "fire at will"), Reports (Position). Foxtrot
// ("foxtrot seven"): Move (Hold or move). The map's squares run from 101 to 118 both ways. Each
// trigger phrase writes down the order the panel would send.
struct OrderRig : ComposeRig {
    VoiceCommandInterpreter* voice = nullptr;
    Texts sent;

    OrderRig() {
        auto hold = [] {
            auto slot = WordSlot("hold", SlotType::Hold, {"move", "halt"});
            slot->isKeywordSlot = true;
            return MakeOrder("Hold or move", {slot, PointSlot()});
        };
        Speaker("Alpha", "alpha one one",
                {Entry("Move", {MakeOrder("To square", {GridSlot(), SpeedSlot()}), hold()}),
                 Entry("Combat", {MakeOrder("Mode", {WordSlot("mode", SlotType::Mode, {"hold fire", "fire at will"})})}),
                 Entry("Reports", {MakeOrder("Position")})});
        Speaker("Foxtrot", "foxtrot seven", {Entry("Move", {hold()})});
        panel->phraseText = &GameObject::Create("Phrase").AddComponent<engine::ui::Text>();
        voice = &GameObject::Create("Voice").AddComponent<VoiceCommandInterpreter>();
        voice->callsignGroups = {{"alpha one one"}, {"foxtrot seven"}};
        voice->entryNames = {"Move", "Combat", "Reports"};
        voice->orderNames = {"To square", "Hold or move", "Mode", "Position"};
        voice->vocabularyWords = {"normal", "fast", "slow", "move", "halt", "hold fire", "fire at will"};
        voice->ignoredWords = {"alpha one one", "foxtrot seven", "to", "the", "grid", "square", "report"};
        voice->triggerPhrases = {"over"};
        static const char* const kWords[] = {"zero", "one", "two", "three", "four",
                                             "five", "six", "seven", "eight", "nine"};
        for (int n = 0; n <= 9; ++n) voice->numberWords.push_back({n, {kWords[n]}});
        voice->onTriggerPhrase.AddListener([this] { sent.push_back(Order()); });
    }

    void Speaker(const std::string& callsign, const std::string& spoken, std::vector<std::shared_ptr<RadioGridData>> menu) {
        RadioOperator* op = Operator(callsign, std::move(menu));
        op->lines->addressable = true;
        op->lines->voiceCallsign = Named(spoken);
    }

    // "Operator > entry > order", then each filled slot's value.
    std::string Order() const {
        std::string s = panel->selectedOperator ? panel->selectedOperator->GetCallsign() : "-";
        s += panel->selectedEntry ? " > " + panel->selectedEntry->name->GetText() : "";
        s += panel->selectedOrder ? " > " + panel->selectedOrder->name->GetText() : "";
        for (const auto& slot : panel->filledSlots) {
            switch (slot->slotType) {
                case SlotType::GridSquare:
                    s += " " + std::to_string(slot->gridSquare.column) + "-" + std::to_string(slot->gridSquare.row);
                    break;
                case SlotType::Speed: s += " speed " + std::to_string(slot->param2); break;
                case SlotType::Mode: s += " mode " + std::to_string(slot->param1); break;
                case SlotType::Hold: s += " hold " + std::to_string(slot->param8); break;
                default: break;
            }
        }
        return s;
    }
};

TEST(VoiceOrders, OnlyOrdersHeardInFullAreSentAndTheRestShowWhatTheyLack) {
    struct Case {
        const char* name;
        Texts partials;
        const char* final;
        const char* sent;   // nothing sent: ""
        const char* shown;  // the phrase shown after the final result
    };
    const Case cases[] = {
        {"a full order", {}, "alpha one one move to square one zero five one one two fast over",
         "Alpha > Move > To square 105-112 speed 1", "alpha one one move to square one zero five one one two fast over"},
        {"the speed may be left out", {}, "alpha one one move to square one zero five one one two over",
         "Alpha > Move > To square 105-112 speed 0", "alpha one one move to square one zero five one one two over"},
        {"no square", {}, "alpha one one move to square over", "", "alpha one one move to square over [square?]"},
        {"half a square", {}, "alpha one one move to square one nine three seven over", "",
         "alpha one one move to square one nine three seven over [square?]"},
        {"a square off the map", {}, "alpha one one move to square one nine three seven zero zero over", "",
         "alpha one one move to square one nine three seven zero zero over [square on the map?]"},
        {"seven digits", {}, "alpha one one move to square one zero five one one two three over", "",
         "alpha one one move to square one zero five one one two three over [square?]"},
        {"a mode without its word", {}, "alpha one one mode over", "", "alpha one one mode over [mode?]"},
        {"a mode with its word", {}, "alpha one one mode hold fire over", "Alpha > Combat > Mode mode 0",
         "alpha one one mode hold fire over"},
        {"no order", {}, "alpha one one over", "", "alpha one one over [order?]"},
        {"no callsign", {}, "position over", "", "position over [callsign?]"},
        {"no trigger: nothing sent, the choice stays", {}, "alpha one one position", "", "alpha one one position"},
        {"grid square", {}, "alpha one one move to grid square one zero five one one two over",
         "Alpha > Move > To square 105-112 speed 0", "alpha one one move to grid square one zero five one one two over"},
        {"report position", {}, "alpha one one report position over", "Alpha > Reports > Position",
         "alpha one one report position over"},
        {"a bare halt, which needs no point", {}, "alpha one one halt over", "Alpha > Move > Hold or move hold 1",
         "alpha one one halt over"},
        {"a move needs its point", {}, "alpha one one hold or move move over", "",
         "alpha one one hold or move move over [point?]"},
        {"a partial names another unit, the final does not", {"foxtrot", "foxtrot seven halt"},
         "alpha one one halt over", "Alpha > Move > Hold or move hold 1", "alpha one one halt over"},
        {"a passing order word in a partial", {"alpha one one mode"}, "say again over", "", "say again over [callsign?]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderRig rig;
        rig.panel->OpenComposer();
        for (const std::string& p : c.partials) rig.voice->OnPartialPhrase(p);
        rig.voice->OnFinalPhrase(c.final);
        EXPECT_EQ(rig.sent, *c.sent ? Texts{c.sent} : Texts{});
        EXPECT_EQ(rig.panel->phraseText->text, c.shown);
        if (!*c.sent && std::string(c.shown).find('[') != std::string::npos) {
            EXPECT_EQ(rig.panel->step, 0) << "a refused order leaves nothing chosen";
            EXPECT_EQ(rig.Order(), "-");
        }
    }
}

TEST(VoiceOrders, ARefusedOrderGoesBackToWhatWasChosenAndLetsTheDialogueAnswerThrough) {
    OrderRig rig;
    rig.panel->OpenComposer();
    rig.panel->SelectByNumber(1);  // Alpha, tapped before speaking
    rig.voice->OnFinalPhrase("move to square one two over");
    EXPECT_TRUE(rig.sent.empty());
    EXPECT_EQ(rig.Order(), "Alpha");
    EXPECT_EQ(rig.panel->step, 1);

    // Options offered while an order is being composed wait for an empty composer; a refused
    // order empties it, so they show and the answer can be given by voice.
    rig.voice->OnPartialPhrase("foxtrot seven");
    rig.voice->OnFinalPhrase("foxtrot seven hold or move");  // no trigger: the choice stays
    EXPECT_EQ(rig.Order(), "Foxtrot > Move > Hold or move hold 0");
    rig.panel->optionView = &GameObject::Create("Options");
    rig.panel->optionView->SetActive(false);
    GameObject& row = GameObject::Create("Option row", rig.panel->optionView.get());
    auto& option = row.AddComponent<NamedOption>();
    option.shortName = "roger";
    auto& entry = row.AddComponent<RadioListEntry>();
    entry.dialog = &option;
    rig.panel->optionRows.emplace_back(&entry);
    rig.panel->optionsPending = true;
    rig.voice->optionTitles = {"roger"};

    rig.voice->OnFinalPhrase("alpha one one move to square over");
    EXPECT_TRUE(rig.sent.empty());
    EXPECT_EQ(rig.panel->step, 0);
    EXPECT_TRUE(RadioPanel::IsOptionViewOpen());
    rig.voice->OnFinalPhrase("roger over");
    EXPECT_EQ(RadioPanel::GetPendingDialog(), &option);
    EXPECT_EQ(rig.sent.size(), 1u) << "a chosen answer goes out at the trigger";
}

}  // namespace
}  // namespace game
