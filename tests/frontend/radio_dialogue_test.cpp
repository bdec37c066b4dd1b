// Scripted radio dialogues on a small radio world: the airwaves hub, a real radio panel with its
// log and option view, the audio manager playing each line to its end, the command post's
// composer and a recon team's operator. Dialogues are built in code as in a scene: groups under
// the dialogue, options under the groups, the dialogue's object switched on to begin.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "comms/airwaves_hub.h"
#include "comms/panel/radio_list_entry.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/text_object.h"
#include "frontend/dialogue_group.h"
#include "frontend/dialogue_option.h"
#include "frontend/radio_dialogue.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "tests/comms/radio_rig.h"
#include "tests/foundation/audio_rig.h"

namespace game {
namespace {

using engine::LogLevel;

// The rig needs the real data folder, since the panel names its log lines and option rows as
// prefabs.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

std::shared_ptr<TextObject> Title(const std::string& text) {
    auto t = std::make_shared<TextObject>();
    t->texts = {text};
    return t;
}

// A line whose text is given and whose clip lasts half a second (none: it plays nothing).
std::shared_ptr<LineContainer> Line(const std::string& text, bool withClip = true) {
    // Text and clip both go into the first variant, and the clip is made from the same text, so a
    // line can be recognised by its words.
    auto line = std::make_shared<LineContainer>();
    line->SetText(0, text);
    line->variants[0].clip = withClip ? audio_rig::Clip(text) : nullptr;
    return line;
}

// Keeps the hub paced every frame, as the scene registry does in a mission.
struct HubTicker : engine::Behaviour {
    void Update() override {
        // The hub is reached through a static instance that may be absent, hence the check.
        if (AirwavesHub::instance) AirwavesHub::instance->Tick();
    }
};

// Wires the pieces so that a dialogue can run by stepping the engine. Dialogue, Group and Option
// build the tree, Begin switches it on, RunUntil lets time pass, and heard collects what reached
// the radio log. Build the tree completely before calling Begin.
struct DialogueRig {
    testing::RadioRig radio;
    audio_rig::AudioRig audio;
    RadioPanel* panel = nullptr;
    RadioMessageComposer* composer = nullptr;
    RadioOperator* recon = nullptr;
    engine::GameObject* mainView = nullptr;
    engine::GameObject* optionView = nullptr;
    // The text of every radio-log line, in order.
    std::vector<std::string> heard;

    DialogueRig() {
        radio.units.engine.SetDataPath(kData);
        RegisterGameTypes();
        // The panel that comes with the radio rig is replaced by one with a log and an option
        // view. Use this struct's panel from here on, as the one in the radio rig is destroyed.
        engine::DestroyImmediate(radio.panel->gameObject());
        engine::GameObject& object = engine::GameObject::Create("Panel");
        panel = &object.AddComponent<RadioPanel>();
        panel->logContainer = &engine::GameObject::Create("Log", &object);
        panel->logLinePrefab = "hud/radio_log_line";
        mainView = &engine::GameObject::Create("Main", &object);
        panel->mainViewA = mainView;
        optionView = &engine::GameObject::Create("Options", &object);
        optionView->SetActive(false);
        panel->optionView = optionView;
        panel->optionContainer = &engine::GameObject::Create("Rows", optionView);
        panel->optionRowTemplate = "radio/option_row";
        panel->radioOpen = true;
        // Drops everything up to the first space, so heard holds the words without the line's
        // leading part. In a line without a space, find gives npos, adding one wraps it to 0, and
        // the whole line is kept.
        panel->lineWritten.AddListener([this](const std::string& l) { heard.push_back(l.substr(l.find(' ') + 1)); });
        // Ties the audio to the panel: the panel counts as busy from the moment a sequence starts.
        audio.manager.sequenceStarted.AddListener([this] { panel->SetBusy(); });
        composer = &engine::GameObject::Create("Command post").AddComponent<RadioMessageComposer>();
        AirwavesHub::SetComposer(composer);
        engine::GameObject::Create("Ticker").AddComponent<HubTicker>();
        radio.Unit("Recon", {1.0f, 0, 1.0f});
        // Kept at once, because the radio rig's op is replaced when another unit is created. The
        // urgent report case below does exactly that.
        recon = radio.op;
        // Everything has started (the clock stops itself at its start) before a dialogue does.
        radio.units.engine.Step();
        // Must come after the step, which lets the clock run its own start and stop itself. The
        // log is cleared last, so the tests see nothing of the set-up.
        MissionClock::UnlockAndSetNormalSpeed();
        log().Clear();
    }

    // What the scene logged since it was set up.
    engine::LogCapture& log() { return radio.units.log; }

    // A dialogue, its object switched off until Begin.
    RadioDialogue& Dialogue(bool skip = false) {
        engine::GameObject& object = engine::GameObject::Create("Dialogue");
        // Switched off before the component is added, so that groups and options can be hung
        // beneath it before it begins.
        object.SetActive(false);
        auto& d = object.AddComponent<RadioDialogue>();
        d.skipSetting = testing::BoolEntry(skip);
        return d;
    }
    DialogueGroup& Group(RadioDialogue& d, int mode, bool skippable = false) {
        auto& g = engine::GameObject::Create("Group", &d.gameObject()).AddComponent<DialogueGroup>();
        g.mode = mode;
        g.skippable = skippable;
        g.radioOperator = recon;
        g.composer = composer;
        // The first group created for a dialogue becomes its start group, so the order of the
        // calls matters. Both speakers are set by default, and tests that want a silent group
        // clear them afterwards.
        if (!d.startGroup) d.startGroup = &g;
        return g;
    }
    DialogueOption& Option(DialogueGroup& g, const std::string& text, DialogueGroup* next = nullptr) {
        // The object takes the option's text as its name, and a later test looks for that name in
        // the log. Title and line share the text too, so the same words turn up on the panel and
        // in heard.
        auto& o = engine::GameObject::Create(text, &g.gameObject()).AddComponent<DialogueOption>();
        o.title = Title(text);
        o.line = Line(text);
        o.nextGroup = next;
        return o;
    }

    // Switches the dialogue on; its start comes with the next frame.
    void Begin(RadioDialogue& d) {
        d.gameObject().SetActive(true);
        radio.units.engine.Step();
    }
    // Frames pass until the condition holds (at most the given game seconds).
    void RunUntil(const std::function<bool()>& done, float seconds = 30.0f) {
        // Counts 60 frames to the game second, so the default allows 1800. The condition is asked
        // before each frame, and nothing steps if it already holds. Running out of time is not
        // reported, so callers must check the condition again themselves.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) radio.units.engine.Step();
    }
    // Closed takes three things together: the dialogue's object is off, the hub shows no dialogue,
    // and flag 8 is down.
    static bool Closed(const RadioDialogue& d) {
        return !d.gameObject().activeSelf() && !AirwavesHub::IsDialogueShown() && !GameStateFlags::GetFlag8();
    }
};

// A sighting said by the recon team, two answers for the command post, each acknowledged.
struct SightingDialogue {
    // The order of these members matters, because they are initialised in it: the groups need the
    // dialogue, the sighting is taken from the start group that MakeGroups created, and the
    // answers are hung into the group it returned.
    RadioDialogue& dialogue;
    DialogueGroup& answers;
    DialogueOption& sighting;
    DialogueOption& first;
    DialogueOption& second;

    explicit SightingDialogue(DialogueRig& rig, bool skip = false)
        : dialogue(rig.Dialogue(skip)),
          answers(MakeGroups(rig)),
          sighting(*dialogue.startGroup->gameObject().transform().GetChild(0).gameObject().GetComponent<DialogueOption>()),
          first(rig.Option(answers, "Answer one", &rig.Group(dialogue, DialogueGroup::kRun))),
          second(rig.Option(answers, "Answer two", &rig.Group(dialogue, DialogueGroup::kRun))) {
        // The acknowledgement groups were created as the answers' next groups in the initialisers
        // above; here each gets its single line.
        rig.Option(*first.nextGroup, "Wilco one");
        rig.Option(*second.nextGroup, "Wilco two");
    }

private:
    // The run group has to be created before the present group, since the first one becomes the
    // start group. The sighting leads on to the answers, which are returned to the caller.
    DialogueGroup& MakeGroups(DialogueRig& rig) {
        DialogueGroup& run = rig.Group(dialogue, DialogueGroup::kRun);
        DialogueGroup& present = rig.Group(dialogue, DialogueGroup::kPresent);
        rig.Option(run, "Enemy sighted", &present);
        return present;
    }
};

TEST(RadioDialogue, ALineAnAnswerChosenOnThePanelAndItsAcknowledgementThenTheDialogueCloses) {
    DialogueRig rig;
    engine::LogCapture& log = rig.log();
    SightingDialogue s(rig);
    std::vector<std::string> chosen;
    // The event passes the key and the title joined by a percent sign, here "dialogue%Answer one".
    s.first.eventKey = "dialogue";
    s.first.chosenEvent.AddListener([&chosen](const std::string& t) { chosen.push_back(t); });
    rig.Begin(s.dialogue);
    EXPECT_TRUE(GameStateFlags::GetFlag8()) << "the radio is busy while the dialogue runs";
    // The line is in the log after the single frame that Begin steps, although its clip is still
    // playing.
    EXPECT_EQ(rig.heard, std::vector<std::string>{"Enemy sighted"});

    // Once the line was heard and the pause ran out, the answers are offered: the clock is held
    // at normal speed until they close.
    rig.RunUntil([&] { return RadioPanel::IsOptionViewOpen(); });
    ASSERT_TRUE(RadioPanel::IsOptionViewOpen());
    EXPECT_FALSE(rig.mainView->activeSelf());
    ASSERT_EQ(rig.panel->optionRows.size(), 2u);
    // The row shows the title in capitals; the title itself keeps its spelling, as the event's
    // text shows later.
    EXPECT_EQ(rig.panel->optionRows[1]->titleText->text, "ANSWER TWO");
    EXPECT_TRUE(MissionClock::IsLocked());

    // Picked while composing and sent: the option is said instead of the order selected.
    rig.panel->OpenComposer();
    // Sets up a choice between two things that could be sent: an order picked for the recon
    // operator and, in the next line, an option of the dialogue.
    RadioPanel::SelectOperatorIndex(rig.recon, 1, true);
    // Numbers count from 1, so this picks the first answer. It is merely pending until
    // FinishComposer sends it.
    rig.panel->SelectByNumber(1);
    EXPECT_EQ(RadioPanel::GetPendingDialog(), &s.first);
    // Sending clears the pending option, closes the option view, brings the main view back and
    // unlocks the clock, all before another frame passes.
    rig.panel->FinishComposer();
    EXPECT_FALSE(RadioPanel::GetPendingDialog());
    EXPECT_FALSE(RadioPanel::IsOptionViewOpen());
    EXPECT_TRUE(rig.mainView->activeSelf());
    EXPECT_FALSE(MissionClock::IsLocked());
    EXPECT_EQ(chosen, std::vector<std::string>{"dialogue%Answer one"});

    rig.RunUntil([&] { return DialogueRig::Closed(s.dialogue); });
    EXPECT_TRUE(DialogueRig::Closed(s.dialogue));
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"Enemy sighted", "Answer one", "Wilco one"}));
    // The order selected before the option must not have been sent along with it.
    EXPECT_FALSE(rig.recon->pendingOrder) << "no order went out";
    EXPECT_FALSE(log.Has(LogLevel::Error));
    EXPECT_FALSE(log.Has(LogLevel::Warning));

    // Switched on again, it begins again from its start group.
    rig.Begin(s.dialogue);
    EXPECT_EQ(rig.heard.back(), "Enemy sighted");
}

TEST(RadioDialogue, OptionsOfferedWhileComposingWaitForTheOrderAndHoldTheClockFromTheOffer) {
    DialogueRig rig;
    SightingDialogue s(rig);
    // Running fast beforehand makes it visible that the offer pulls the clock back to normal as
    // well as locking it.
    MissionClock::SetFastSpeed();
    rig.panel->OpenComposer();
    rig.panel->SetStep(2);
    // The options are handed to the panel directly; the dialogue itself is never switched on in
    // this test. As an order is being composed, they are kept as pending and the view stays
    // closed.
    RadioPanel::ShowDialogOptions({&s.first, &s.second});
    EXPECT_FALSE(RadioPanel::IsOptionViewOpen());
    EXPECT_TRUE(rig.panel->optionsPending);
    EXPECT_TRUE(MissionClock::IsLocked());
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    MissionClock::SetFastSpeed();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal) << "fast speed is locked";
    // Ending the order is what brings the waiting options up. The lock set at the offer has to
    // last through this change and ends with CloseDialogOptions.
    rig.panel->FinishComposer();
    EXPECT_TRUE(RadioPanel::IsOptionViewOpen());
    EXPECT_FALSE(rig.panel->optionsPending);
    EXPECT_TRUE(MissionClock::IsLocked());
    RadioPanel::CloseDialogOptions();
    EXPECT_FALSE(MissionClock::IsLocked());
}

TEST(RadioDialogue, SkippableGroupsWithTheSkipSettingOnRunAtOnceWithoutTrafficOrClockChange) {
    DialogueRig rig;
    RadioDialogue& d = rig.Dialogue(true);
    DialogueGroup& run = rig.Group(d, DialogueGroup::kRun, true);
    DialogueGroup& present = rig.Group(d, DialogueGroup::kPresent, true);
    rig.Option(run, "Enemy sighted", &present);
    DialogueOption& answer = rig.Option(present, "Answer one");
    // Nothing is said in this test, so the flare is the evidence that the answer was carried out
    // and not just passed over.
    engine::GameObject& flare = engine::GameObject::Create("Flare");
    flare.SetActive(false);
    answer.objectsToActivate = {&flare};
    MissionClock::SetFastSpeed();
    ASSERT_EQ(MissionClock::GetRunState(), MissionClock::kFast);
    // Begin steps a single frame, and both groups must be finished within it.
    rig.Begin(d);
    EXPECT_TRUE(DialogueRig::Closed(d)) << "every group ran within the opening";
    EXPECT_TRUE(flare.activeSelf());
    EXPECT_TRUE(rig.heard.empty());
    EXPECT_FALSE(RadioPanel::IsOptionViewOpen());
    // The present group would normally lock the clock at normal speed. Skipped, it has to leave
    // the fast speed alone.
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kFast);
    EXPECT_FALSE(MissionClock::IsLocked());
}

TEST(RadioDialogue, TheShortcutChoosesALoneOptionButShowsTwo) {
    for (const int options : {1, 2}) {
        SCOPED_TRACE(options);
        DialogueRig rig;
        RadioDialogue& d = rig.Dialogue();
        DialogueGroup& present = rig.Group(d, DialogueGroup::kPresent);
        // With one option the group chooses it itself: the view stays closed and the answer is
        // heard at once. With two the shortcut does not apply, so the view opens and nothing has
        // been said yet.
        present.singleOptionShortcut = true;
        for (int i = 0; i < options; ++i) rig.Option(present, "Answer " + std::to_string(i));
        rig.Begin(d);
        EXPECT_EQ(RadioPanel::IsOptionViewOpen(), options == 2);
        EXPECT_EQ(rig.heard.size(), options == 1 ? 1u : 0u);
    }
}

TEST(RadioDialogue, AnOptionWithoutItsSpeakerStillSwitchesItsObjectsOnAndGoesOn) {
    // The two modes use different speakers: a run group speaks through the operator and a present
    // group through the composer. Each round therefore expects a different word in the error line.
    for (const int mode : {DialogueGroup::kRun, DialogueGroup::kPresent}) {
        SCOPED_TRACE(mode);
        DialogueRig rig;
        engine::LogCapture& log = rig.log();
        RadioDialogue& d = rig.Dialogue();
        DialogueGroup& silent = rig.Group(d, mode);
        // Lets the present round take its lone option without a panel choice; otherwise the
        // dialogue would wait for an answer.
        silent.singleOptionShortcut = true;
        silent.radioOperator = nullptr;
        silent.composer = nullptr;
        // Created with both speakers in place, so "Said" can be heard. It proves that the dialogue
        // went on past the silent option.
        DialogueGroup& after = rig.Group(d, DialogueGroup::kRun);
        DialogueOption& option = rig.Option(silent, "Unsaid", &after);
        rig.Option(after, "Said");
        engine::GameObject& flare = engine::GameObject::Create("Flare");
        flare.SetActive(false);
        option.objectsToActivate = {&flare};
        rig.Begin(d);
        EXPECT_TRUE(flare.activeSelf());
        EXPECT_TRUE(log.Has(LogLevel::Error, {"Unsaid", mode == DialogueGroup::kRun ? "operator" : "composer"}));
        rig.RunUntil([&] { return DialogueRig::Closed(d); });
        EXPECT_TRUE(DialogueRig::Closed(d));
        EXPECT_EQ(rig.heard, std::vector<std::string>{"Said"});
    }
}

TEST(RadioDialogue, TheChosenEventNeedsATitle) {
    DialogueRig rig;
    RadioDialogue& d = rig.Dialogue();
    DialogueGroup& run = rig.Group(d, DialogueGroup::kRun);
    DialogueOption& option = rig.Option(run, "Enemy sighted");
    // Without a title the event has no text to carry and is not raised. GetTitle falls back to
    // three dots, and the spoken line does not depend on the title.
    option.title = nullptr;
    int raised = 0;
    option.chosenEvent.AddListener([&raised](const std::string&) { ++raised; });
    rig.Begin(d);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(option.GetTitle(), "...");
    EXPECT_EQ(rig.heard, std::vector<std::string>{"Enemy sighted"}) << "the line is said all the same";
}

TEST(DialogueOption, TheShortNameTakesWordsWhileItHasAtMostElevenCharacters) {
    struct Case {
        const char* title;
        const char* shortName;
    };
    // A word is added as long as the name so far has at most 11 characters, spaces included. In
    // the fourth row "ab cdefg" has 8, so "hij" is added; that makes 12 and ends it. Counting
    // letters alone would give 10 and let the next word in. In the last row the first word has 11
    // characters but 12 bytes, so counting bytes would lose "bez".
    const Case cases[] = {
        {"Reconnoitre, the bridge now", "Reconnoitre the"},              // 11 characters: one more word
        {"Reconnoitres the bridge", "Reconnoitres"},                      // 12: that word alone
        {"Go north, now! Or never", "Go north now"},                      // trimmed at the end only
        {"ab cdefg hij klmnopq", "ab cdefg hij"},                         // 2, 5, 3 and 7 letters: 12
        {"...wait", "...wait"},                                           // leading characters stay
        {"Say \"roger\" don\u2019t wait", "Say roger don't"},
        {"Zrozumiałem, bez odbioru", "Zrozumiałem bez"},                  // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        engine::Engine engine;
        auto& option = engine::GameObject::Create("Option").AddComponent<DialogueOption>();
        option.title = Title(c.title);
        EXPECT_EQ(option.BuildShortName(), c.shortName);
        // GetShortName gives back what BuildShortName worked out.
        EXPECT_EQ(option.GetShortName(), c.shortName);
    }
    engine::Engine engine;
    auto& option = engine::GameObject::Create("Option").AddComponent<DialogueOption>();
    // An option without a title gives empty text for both the short name and the mask.
    EXPECT_FALSE(option.HasTitle());
    EXPECT_EQ(option.BuildShortName(), "");
    EXPECT_EQ(option.GetMask(), "");
    option.title = Title("Żółwiki");
    // The name is built again after the title was set, and the mask follows from it: one
    // underscore per character. The seven characters here take ten bytes, so a mask counted in
    // bytes would be too long.
    option.BuildShortName();
    EXPECT_EQ(option.GetMask(), "_______");
}

// Each of these once left its dialogue current for good, holding flag 8 and every ordinary
// report of every operator.
TEST(RadioDialogue, NoCaseLeavesTheDialogueHoldingTheAir) {
    struct Case {
        const char* name;
        std::function<void(DialogueRig&, SightingDialogue&)> before;  // before the dialogue begins
        std::function<void(DialogueRig&)> during;                     // once the sighting is on the air
    };
    // Sends through the operator of the new unit, which the radio rig holds in op after Unit. The
    // recon operator kept by the rig is a different one.
    const auto urgentReport = [](DialogueRig& rig) {
        // Another unit's loss report goes on the air at once and cuts the line short.
        rig.radio.Unit("Alpha", {2.0f, 0, 1.0f});
        auto token = LineContainer::MakeToken(*Line("Alpha destroyed"), false, 0, false);
        rig.radio.op->Send(std::make_shared<RadioMessage>(rig.radio.op, RadioMessage::Tokens{token}, nullptr,
                                                          MessagePriority::Urgent, 0, MessageKind::Generic, nullptr),
                           false);
    };
    const Case cases[] = {
        {"queued while the radio was off, then the radio is switched on",
         [](DialogueRig& rig, SightingDialogue&) { rig.panel->radioOpen = false; },
         [](DialogueRig& rig) { rig.panel->OpenRadio(); }},
        {"the operator is silent in built-in missions",
         [](DialogueRig& rig, SightingDialogue&) { rig.recon->reportsInBuiltInMissions = false; }, nullptr},
        {"the panel ignores the operator's side",
         [](DialogueRig& rig, SightingDialogue&) { rig.panel->side = 1; }, nullptr},
        {"the line plays nothing",
         [](DialogueRig&, SightingDialogue& s) { s.sighting.line = Line("Enemy sighted", false); }, nullptr},
        {"an urgent report cuts the line short", nullptr, urgentReport},
        {"the answer's group has no composer",
         [](DialogueRig&, SightingDialogue& s) { s.answers.composer = nullptr; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogueRig rig;
        SightingDialogue s(rig);
        // Both steps are optional. A null entry makes an empty function, which must not be called,
        // hence the check here and before the second step.
        if (c.before) c.before(rig, s);
        rig.Begin(s.dialogue);
        if (c.during) c.during(rig);
        // Whoever answers, the dialogue runs on to an acknowledgement and closes.
        rig.RunUntil([&] {
            // Stands in for the player: the condition is asked before each frame, so as soon as
            // options appear the first one is chosen and sent. A row in which no options come up
            // simply runs on.
            if (RadioPanel::IsOptionViewOpen()) {
                RadioPanel::SetPendingDialog(&s.first);
                rig.panel->Send();
            }
            return DialogueRig::Closed(s.dialogue);
        });
        EXPECT_TRUE(DialogueRig::Closed(s.dialogue));
        // Closing is not enough: the hub must hold no options back, the view must be shut and the
        // clock unlocked, or the next dialogue would start on leftovers.
        EXPECT_TRUE(AirwavesHub::GetDelayedOptions()->empty());
        EXPECT_FALSE(RadioPanel::IsOptionViewOpen());
        EXPECT_FALSE(MissionClock::IsLocked());
    }
}

TEST(RadioDialogue, ADialogueWithoutAGroupOrAnOptionToOfferClosesWithALogLine) {
    for (const bool withGroup : {false, true}) {
        SCOPED_TRACE(withGroup);
        DialogueRig rig;
        engine::LogCapture& log = rig.log();
        RadioDialogue& d = rig.Dialogue();
        // A group without options leaves the dialogue with something to start but nothing to
        // offer, which is a warning. Without this line there is no start group at all, which is an
        // error.
        if (withGroup) rig.Group(d, DialogueGroup::kPresent);
        rig.Begin(d);
        // The single frame stepped by Begin must be enough; no time is allowed to pass before the
        // dialogue gives the air back.
        EXPECT_TRUE(DialogueRig::Closed(d));
        EXPECT_TRUE(log.Has(withGroup ? LogLevel::Warning : LogLevel::Error, {"Dialogue"}));
        EXPECT_FALSE(RadioPanel::IsOptionViewOpen());
    }
}

}  // namespace
}  // namespace game
