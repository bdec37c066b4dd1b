// The radio panel's sending half -- one read-out at a time, the broadcast at its end, scripted
// lines first, the muted command post, entries whose addressee went, the addressees record and
// the idle timer -- and the panel's saved status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "comms/airwaves_hub.h"
#include "comms/compose/order_entry.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "foundation/mission_clock.h"
#include "frontend/dialogue_option.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "tests/comms/radio_rig.h"
#include "tests/foundation/audio_rig.h"

namespace game {
namespace {

const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

// An option that counts how often the player chose it.
struct ChosenOption : DialogueOption {
    int chosen = 0;
    // Replaces the base behaviour without calling it, so choosing this option raises the count and
    // does nothing else; a test can then expect both the queue and the spoken list to stay empty.
    void Choose() override { ++chosen; }
};

// A real panel with a log and the command post's composer, its busy flag and end of playback
// wired to a real audio manager as the mission scene wires them, and two operators.
struct SendRig {
    // Declared before the audio rig, so it is built first and destroyed last: the engine reached
    // through it is there for as long as the audio rig lives.
    testing::RadioRig radio;
    audio_rig::AudioRig audio;
    RadioPanel* panel = nullptr;
    RadioMessageComposer* composer = nullptr;
    engine::GameObject* log = nullptr;
    RadioOperator* alpha = nullptr;
    RadioOperator* bravo = nullptr;
    // The log lines as they are written.
    std::vector<std::string> written;

    // The radio rig brings a panel of its own, which is destroyed before the new one is made;
    // tests must therefore go through the panel member here, not through radio.panel. The
    // operators come last, after the composer is registered.
    SendRig() {
        radio.units.engine.SetDataPath(kData);
        RegisterGameTypes();
        engine::DestroyImmediate(radio.panel->gameObject());
        log = &engine::GameObject::Create("Log");
        panel = &engine::GameObject::Create("Panel").AddComponent<RadioPanel>();
        panel->logContainer = log;
        panel->logLinePrefab = "hud/radio_log_line";
        panel->radioOpen = true;
        // The listeners capture this, so a rig has to stay where it was built: copying or moving
        // it would leave them writing to the old object.
        panel->lineWritten.AddListener([this](const std::string& l) { written.push_back(l); });
        audio.manager.sequenceStarted.AddListener([this] { panel->SetBusy(); });
        composer = &testing::FixtureComposer();
        composer->Register();
        alpha = Operator("Alpha");
        bravo = Operator("Bravo");
    }

    // The radio rig keeps just its newest operator in op, so the pointer is read straight after
    // the unit is made; a later Unit call replaces it.
    RadioOperator* Operator(const std::string& name) {
        radio.Unit(name, {1.0f, 0.0f, 1.0f});
        return radio.op;
    }

    // The player sends an order of that type to the operator (from the given menu entry).
    void Send(RadioOperator* to, OrderType type, std::shared_ptr<RadioGridData> entry = nullptr) {
        // Everything is selected anew for each call because sending resets the selection. A null
        // operator is passed through on purpose, to try the refusal.
        panel->selectedOperator = to;
        panel->selectedEntry = std::move(entry);
        // A new order object per call, so setting its type cannot change an order sent earlier.
        panel->selectedOrder = std::make_shared<Order>();
        panel->selectedOrder->orderType = type;
        panel->Send();
    }

    // Game time passes until the panel has written n log lines (at most a minute).
    void RunUntilWritten(std::size_t n) {
        // The engine steps 60 times a second, so 60 * 60 steps make the minute. Running out of
        // steps is not reported here, so callers assert the size of written before they index into
        // it.
        for (int i = 0; i < 60 * 60 && written.size() < n; ++i) radio.units.engine.Step();
    }
    void RunUntilIdle() {
        for (int i = 0; i < 60 * 60 && RadioNet::Get().onAir; ++i) radio.units.engine.Step();
    }
};

// Looks for a part of the line, since a written line also carries the mission time in front of its
// text. In these tests ReportPosition reads as orderLine0, ReportStatus as orderLine1 and
// ReportContacts as orderLine2, which tells the orders apart.
bool Says(const std::string& line, const char* word) { return line.find(word) != std::string::npos; }

TEST(RadioPanelSend, TwoOrdersGoOutOneAfterTheOtherEachBroadcastWhenItsReadbackEnds) {
    SendRig rig;
    rig.Send(rig.alpha, OrderType::ReportPosition);
    rig.Send(rig.bravo, OrderType::ReportStatus);
    // No engine step has run yet: with the channel free, the first order is read out inside Send
    // itself, while the second goes to the queue.
    ASSERT_EQ(rig.written.size(), 1u);
    EXPECT_TRUE(Says(rig.written[0], "orderLine0"));
    EXPECT_TRUE(RadioNet::Get().onAir);
    ASSERT_EQ(RadioNet::Get().sendQueue.size(), 1u) << "the second waits for the first one's readback";
    ASSERT_EQ(RadioNet::Get().spokenList.size(), 1u);
    EXPECT_EQ(RadioNet::Get().spokenList[0]->addressee.get(), rig.alpha);
    EXPECT_EQ(RadioPanel::GetSelectedOperator(), nullptr) << "each send resets the selection";

    rig.RunUntilWritten(2);
    ASSERT_EQ(rig.written.size(), 2u);
    EXPECT_TRUE(Says(rig.written[1], "orderLine1"));
    // The list holds what has been read out but not yet broadcast. A size of one with Bravo in it
    // shows that Alpha's entry left before Bravo's was added.
    ASSERT_EQ(RadioNet::Get().spokenList.size(), 1u) << "the first was broadcast as the second began";
    EXPECT_EQ(RadioNet::Get().spokenList[0]->addressee.get(), rig.bravo);
    EXPECT_TRUE(RadioNet::Get().sendQueue.empty());
    EXPECT_TRUE(RadioNet::Get().onAir);
    rig.RunUntilIdle();
    EXPECT_TRUE(RadioNet::Get().spokenList.empty());
}

TEST(RadioPanelSend, AScriptedLineQueuedBehindTwoOrdersIsSaidNext) {
    SendRig rig;
    rig.Send(rig.alpha, OrderType::ReportPosition);
    rig.Send(rig.bravo, OrderType::ReportStatus);
    rig.Send(rig.alpha, OrderType::ReportContacts);
    auto& option = engine::GameObject::Create("Option").AddComponent<DialogueOption>();
    rig.composer->SendScripted(testing::FixtureLine("scripted"), option);
    ASSERT_EQ(AirwavesHub::GetDelayedOptions()->size(), 1u);
    EXPECT_EQ(AirwavesHub::GetDelayedOptions()->front().get(), &option);
    // Alpha's first order is already on the air, so the three waiting are the two later orders and
    // the scripted line.
    EXPECT_EQ(RadioNet::Get().sendQueue.size(), 3u);

    rig.RunUntilWritten(3);
    ASSERT_EQ(rig.written.size(), 3u);
    // The scripted line was queued last but overtakes both waiting orders, which then keep their
    // own order: orderLine1 comes third and orderLine2 is still to follow.
    EXPECT_TRUE(Says(rig.written[1], "scripted"));
    EXPECT_TRUE(Says(rig.written[2], "orderLine1"));
}

TEST(RadioPanelSend, AMutedCommandPostIsLoggedThenSilentForHalfASecondThenBroadcasts) {
    SendRig rig;
    rig.panel->muteCommandPost = testing::BoolEntry(true);
    rig.Send(rig.alpha, OrderType::ReportPosition);
    ASSERT_EQ(rig.written.size(), 1u);
    EXPECT_TRUE(RadioNet::Get().onAir);
    EXPECT_EQ(audio_rig::Playing(rig.audio.manager.commandVoiceSource), "");
    // The two runs straddle the half second: at 0.4 s the channel is still held and the order not
    // yet broadcast, at 0.6 s both are over.
    rig.radio.Run(0.4f);
    EXPECT_TRUE(RadioNet::Get().onAir);
    EXPECT_EQ(RadioNet::Get().spokenList.size(), 1u);
    rig.radio.Run(0.2f);
    EXPECT_FALSE(RadioNet::Get().onAir);
    EXPECT_TRUE(RadioNet::Get().spokenList.empty()) << "broadcast at the end of the silent playback";
}

TEST(RadioPanelSend, AnOrderWhoseAddresseeWentIsDroppedAndTheNextOnePlaysInItsPlace) {
    SendRig rig;
    const engine::LogCapture& log = rig.radio.units.log;
    RadioOperator* charlie = rig.Operator("Charlie");
    rig.Send(rig.alpha, OrderType::ReportPosition);
    rig.Send(charlie, OrderType::ReportStatus);
    rig.Send(rig.bravo, OrderType::ReportContacts);
    // Alpha's read-out still holds the channel, so Charlie's order is waiting in the queue when
    // its addressee disappears.
    engine::DestroyImmediate(charlie->gameObject());

    rig.RunUntilWritten(2);
    ASSERT_EQ(rig.written.size(), 2u);
    // Charlie's orderLine1 is never written. Dropping it must not use up the turn, or Bravo would
    // be left waiting with no read-out whose end could start the next one.
    EXPECT_TRUE(Says(rig.written[1], "orderLine2")) << "Bravo's order follows at once";
    ASSERT_EQ(RadioNet::Get().spokenList.size(), 1u);
    EXPECT_EQ(RadioNet::Get().spokenList[0]->addressee.get(), rig.bravo);
    EXPECT_TRUE(RadioNet::Get().sendQueue.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"dropped"}));
    EXPECT_FALSE(log.Has(engine::LogLevel::Error, {"RadioPanel"}));
}

TEST(RadioPanelSend, SendingNeedsTheRadioAnOperatorOrAPendingOptionAndAComposer) {
    SendRig rig;
    const engine::LogCapture& log = rig.radio.units.log;
    rig.panel->radioOpen = false;
    rig.Send(rig.alpha, OrderType::ReportPosition);
    // An order sent with the radio off is refused, not kept for later: the queue is still empty
    // after the radio is switched on below.
    EXPECT_TRUE(RadioNet::Get().sendQueue.empty() && RadioNet::Get().spokenList.empty()) << "radio off";
    rig.panel->radioOpen = true;
    rig.Send(nullptr, OrderType::ReportPosition);
    EXPECT_TRUE(RadioNet::Get().sendQueue.empty() && RadioNet::Get().spokenList.empty()) << "no operator";

    // A chosen dialog option goes out instead of the order.
    auto& option = engine::GameObject::Create("Option").AddComponent<ChosenOption>();
    rig.panel->pendingDialog = &option;
    rig.Send(rig.alpha, OrderType::ReportPosition);
    EXPECT_EQ(option.chosen, 1);
    // The pending option is cleared once chosen, so the next Send deals with an order again.
    EXPECT_FALSE(rig.panel->pendingDialog);
    EXPECT_TRUE(RadioNet::Get().sendQueue.empty() && RadioNet::Get().spokenList.empty());

    // The entry holds clones of what was chosen.
    AirwavesHub::SetComposer(nullptr);
    auto slot = std::make_shared<RadioOrder>();
    rig.panel->filledSlots = {slot};
    auto menu = std::make_shared<RadioGridData>();
    rig.Send(rig.alpha, OrderType::ReportPosition, menu);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"composer"}));
    ASSERT_EQ(RadioNet::Get().sendQueue.size(), 1u) << "without a composer the order waits";
    const OrderEntry& entry = *RadioNet::Get().sendQueue[0];
    ASSERT_EQ(entry.slots.size(), 1u);
    // The queued slot is a separate object that still names the original as its source, so later
    // changes to the composer's slots leave a waiting order as it was sent.
    EXPECT_NE(entry.slots[0], slot);
    EXPECT_EQ(entry.slots[0]->GetSourceAsset().get(), slot.get());
    ASSERT_TRUE(entry.menuEntry && entry.order);
    EXPECT_NE(entry.menuEntry, menu);
    EXPECT_FALSE(entry.readyTokens || entry.scriptedTarget);
    EXPECT_TRUE(rig.written.empty());
}

TEST(RadioPanelSend, TheAddresseesEventCountsDistinctOperatorsOfTheLastMinute) {
    struct Order {
        // Inside this test the name hides the game's own Order; here it is one row of a case, with
        // op as an index into ops.
        int op;         // 0, 1, 2
        float seconds;  // mission time of the read-out
        bool tracked = true;
    };
    struct Case {
        const char* name;
        std::vector<Order> orders;
        int raised;
    };
    // Worked through: at 59 s the records are 59, 39 and 0 s old, so three operators count and the
    // event is raised once. In the second case it is raised at 30 s and again at 40 s, although
    // that last order is untracked. At 60 s a record made at 0 s no longer counts, which leaves
    // two.
    const Case cases[] = {
        {"three operators within 60 s", {{0, 0}, {1, 20}, {2, 59}}, 1},
        {"and once more for any further order while it holds", {{0, 0}, {1, 20}, {2, 30}, {0, 40, false}}, 2},
        {"one operator three times", {{0, 0}, {0, 10}, {0, 20}}, 0},
        {"the first record expired at 60 s", {{0, 0}, {1, 30}, {2, 60}}, 0},
        {"untracked entries record nobody", {{0, 0, false}, {1, 10}, {2, 20}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendRig rig;
        RadioOperator* ops[] = {rig.alpha, rig.bravo, rig.Operator("Charlie")};
        int raised = 0;
        rig.panel->addresseesEvent.AddListener([&raised] { ++raised; });
        const engine::DateTime start = *engine::DateTime::Create(1983, 6, 12, 4, 30, 0);
        for (const Order& o : c.orders) {
            // Each time is an offset from the same start, not from the previous order. The clock
            // is set directly, so no frames have to pass.
            MissionClock::SetCurrentTime(start.AddSeconds(o.seconds));
            OrderEntry entry;
            entry.addressee = ops[o.op];
            entry.menuEntry = std::make_shared<RadioGridData>();
            entry.menuEntry->trackAddressee = o.tracked;
            rig.panel->TrackAddressedOperator(entry);
        }
        EXPECT_EQ(raised, c.raised);
    }
}

TEST(RadioPanelSend, TheIdleEventComesAfterThreeHoursOfFramesWithoutAnOrder) {
    SendRig rig;
    int idle = 0;
    rig.panel->idleEvent.AddListener([&idle] { ++idle; });
    // Three hours are 10800 s. Starting half a frame short of that lets a single step of 1/60 s
    // cross the limit.
    RadioPanel::idleTimer = 10800.0f - 0.5f / 60.0f;
    rig.radio.units.engine.Step();
    EXPECT_EQ(idle, 1);
    EXPECT_EQ(RadioPanel::idleTimer.value(), 0.0f);
    rig.radio.Run(1.0f);
    // The tolerance is a little more than one frame (about 0.017 s), so one step more or less does
    // not fail the test.
    EXPECT_NEAR(RadioPanel::idleTimer.value(), 1.0f, 0.02f);
    rig.Send(rig.alpha, OrderType::ReportPosition);
    EXPECT_EQ(RadioPanel::idleTimer.value(), 0.0f) << "an order played starts the wait again";
    EXPECT_EQ(idle, 1);
}

// ---- Saved status ----

std::vector<RadioLogText> SavedLines(int n) {
    std::vector<RadioLogText> lines;
    for (int i = 0; i < n; ++i) {
        RadioLogText t;
        t.messageText = "line " + std::to_string(i);
        // Seconds start at 10 to keep two digits; thirty lines run from 04:30:10 to 04:30:39, and
        // beyond fifty the text would no longer be a valid time.
        t.timeText = "04:30:" + std::to_string(10 + i);
        t.interactable = i % 2 == 0;
        t.lineType = i % 5;
        if (i % 3 == 0) t.message_Coordinates = {GridSquare(i, i + 1), GridSquare(2, 3)};
        lines.push_back(t);
    }
    return lines;
}

TEST(RadioPanelStatus, ThirtyLogLinesAreRestoredInOrderAfterTheLinesAlreadyThere) {
    SendRig rig;
    const std::vector<RadioLogText> saved = SavedLines(30);
    RadioPanel::RestoreStatus(true, saved);
    EXPECT_EQ(RadioPanel::SaveStatus(), (RadioStatus{true, saved}));

    // Restoring texts appends to the log instead of replacing it: 30 lines plus 2 give 32, with
    // the first 30 unchanged.
    RadioPanel::RestoreLogTexts(SavedLines(2));
    const auto all = RadioPanel::CaptureLogTexts();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 32u);
    EXPECT_EQ(std::vector<RadioLogText>(all->begin(), all->begin() + 30), saved);
    EXPECT_EQ(all->back().messageText, "line 1");

    // A record without lines restores the flag only.
    RadioPanel::RestoreStatus(false, std::nullopt);
    EXPECT_FALSE(rig.panel->radioOpen);
    EXPECT_EQ(RadioPanel::CaptureLogTexts()->size(), 32u);
}

TEST(RadioPanelStatus, ASaveFromBeforeTheRadioWasOnClosesItAndEmptiesTheQueue) {
    SendRig rig;
    AirwavesHub::SetComposer(nullptr);
    // With no composer the order cannot be read out and stays queued, which gives the closing
    // something to empty.
    rig.Send(rig.alpha, OrderType::ReportPosition);
    ASSERT_EQ(RadioNet::Get().sendQueue.size(), 1u);
    std::vector<std::string> events;
    rig.panel->radioClosed.AddListener([&events] { events.push_back("radio closed"); });
    rig.panel->composerClosed.AddListener([&events] { events.push_back("composer closed"); });
    rig.panel->radioOpened.AddListener([&events] { events.push_back("radio opened"); });
    RadioPanel::RestoreStatus(false, std::vector<RadioLogText>{});
    // Comparing the whole list checks the order of the two events and also that the opened event
    // was not raised.
    EXPECT_EQ(events, (std::vector<std::string>{"radio closed", "composer closed"}));
    EXPECT_TRUE(RadioNet::Get().sendQueue.empty());
    EXPECT_FALSE(RadioPanel::IsRadioOpen());
    RadioPanel::RestoreStatus(true, std::vector<RadioLogText>{});
    EXPECT_EQ(events.back(), "radio opened");
    EXPECT_TRUE(RadioPanel::IsRadioOpen());
}

TEST(RadioPanelStatus, WithoutAPanelTheStatusIsOffWithoutLines) {
    // A bare engine, without the rig, so no panel exists: saving has to give the default status
    // and restoring has to pass without effect.
    engine::Engine engine;
    EXPECT_EQ(RadioPanel::SaveStatus(), RadioStatus{});
    RadioPanel::RestoreStatus(true, SavedLines(1));
    EXPECT_FALSE(RadioPanel::IsRadioOpen());
}

}  // namespace
}  // namespace game
