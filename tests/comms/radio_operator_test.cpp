// The radio operator and the airwaves hub: the reports' tokens, the phrase builders and the
// voicing of numbers and squares; the send gate, repeat avoidance and the queue's discipline;
// the roster, the duplicate rules and the signal variation; the missing-object paths.
#include <gtest/gtest.h>

#include <functional>

#include "comms/radio_operator.h"
#include "frontend/dialogue_option.h"
#include "frontend/radio_dialogue.h"
#include "mission/map_grid.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "mission/scene_registry.h"
#include "foundation/game_flow.h"
#include "tests/comms/radio_rig.h"

namespace game {
namespace {

using testing::FixtureLines;
using testing::RadioRig;
using testing::Texts;
using engine::LogLevel;

// The result of WorldToSquare is dereferenced unchecked, so the position must lie on the map grid.
std::string Sq(engine::Vector3 at) { return "sq:" + MapGrid::WorldToSquare(at)->ToString(); }

// Flattens the parts in the order given, which lets each expected message be written as header,
// body and closing.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<std::string> kHeader = {"headerFirstLine", "breakLine", "headerSecondLine", "breakLine"};
const std::vector<std::string> kUrgentHeader = {"urgentHeaderFirstLine", "breakLine", "urgentHeaderSecondLine",
                                                "breakLine"};
const std::vector<std::string> kClosing = {"closingLine", "overLine"};

// Builds the smallest message the send tests need: one number token, no subject and no dialogue
// target. Tests that need either of those set it on the returned message before sending it.
std::shared_ptr<RadioMessage> Message(RadioOperator& op, MessageKind kind, MessagePriority priority = MessagePriority::Normal) {
    return std::make_shared<RadioMessage>(&op, RadioMessage::Tokens{LineToken::ForNumber(1, true)}, nullptr, priority, 0,
                                          kind, nullptr);
}

TEST(RadioReports, EachReportSaysItsLinesInOrderWithItsPriorityKindAndSubject) {
    RadioRig rig;
    const engine::Vector3 own{1.3f, 0, 2.5f};  // at the map point "Bridge 1" (type 2, number 1)
    const engine::Vector3 there{2.3f, 0, 1.1f};
    auto us = rig.Unit("Alpha", own);
    // Taken before the enemy is created, because each Unit call points rig.op at the operator of
    // the unit it has just made. Read later, it would be the enemy's operator.
    RadioOperator& op = *rig.op;
    us.unit->SetOutOfPlay(true);  // looks for no contacts of its own while time passes
    auto them = rig.Unit("Enemy", there, 1, 1);
    them.unit->SetMoving(MoveState::Moving);  // heading north (no rotation)
    // One record serves all four contact reports. Which words are said depends on the report
    // called, not on the confirmation stored here.
    const ContactRecord contact{them.unit, Confirmation::Confirmed};
    const std::string sqThem = Sq(there);
    const std::string sqOwn = Sq(own);
    const std::vector<std::string> heading = {"breakLine", "headingLine", "pauseLine", "northWord"};
    const std::vector<std::string> position = {"positionLine", "pauseLine", sqThem};

    struct Case {
        const char* report;
        std::function<void()> send;
        std::vector<std::string> tokens;
        MessagePriority priority;
        MessageKind kind;
        // Only the confirmed and the unconfirmed contact reports carry the unit as their subject;
        // the other rows expect none.
        UnitController* subject;
    };
    // The cases run in order on one operator with repeat avoidance on. That works because no kind
    // comes up twice except Generic, which is exempt from it; a new row that reuses another kind
    // would be held back.
    const std::vector<Case> cases = {
        {"contact confirmed", [&] { op.ReportContactConfirmed(contact); },
         Join({kHeader, {"contactConfirmedLine", "pauseLine", "kind0Word", "pauseLine"}, position,
               {"pauseLine", "identifiedAsLine", "pauseLine", "side1Word"}, kClosing}),
         MessagePriority::Normal, MessageKind::ContactConfirmed, them.unit},
        {"new contact", [&] { op.ReportNewContact(contact); },
         Join({kHeader, {"newContactLine", "pauseLine", "side1Word", "pauseLine", "kind0Word", "breakLine", "n:10",
                         "membersWordClass0", "pauseLine"},
               position, heading, kClosing}),
         MessagePriority::Normal, MessageKind::NewContact, nullptr},
        {"unconfirmed contact", [&] { op.ReportUnconfirmedContact(contact); },
         Join({kHeader, {"unconfirmedContactLine", "pauseLine", "kind0Word", "breakLine", "n:10", "membersWordClass0",
                         "pauseLine"},
               position, heading, kClosing}),
         MessagePriority::Normal, MessageKind::UnconfirmedContact, them.unit},
        {"contact lost", [&] { op.ReportContactLost(contact); },
         Join({kHeader, {"contactLostLine", "pauseLine", "side1Word", "pauseLine", "kind0Word", "pauseLine"}, position,
               kClosing}),
         MessagePriority::Normal, MessageKind::ContactLost, nullptr},
        {"under fire", [&] { op.ReportUnderFire(*them.unit); },
         Join({kUrgentHeader, {"underFireLine", sqThem, "urgentClosingLine", "urgentOverLine"}}), MessagePriority::Alarm,
         MessageKind::UnderFire, nullptr},
        {"engagement", [&] { op.ReportEngagement(*them.unit); },
         Join({kHeader, {"engagingLine", "pauseLine"}, position, kClosing}), MessagePriority::Normal,
         MessageKind::Engagement, nullptr},
        {"fire ceased", [&] { op.ReportFireCeased(); }, Join({kHeader, {"fireCeasedLine"}, kClosing}),
         MessagePriority::Normal, MessageKind::FireCeased, nullptr},
        {"destination reached", [&] { op.ReportDestinationReached(); },
         Join({kHeader, {"arrivedLine", "pointType2Word", "pauseLine", "positionLine", "pauseLine", sqOwn}, kClosing}),
         MessagePriority::Normal, MessageKind::Generic, nullptr},
        {"position regained", [&] { op.ReportPositionRegained(); },
         Join({kHeader, {"positionRegainedLine", "pauseLine", sqOwn, "closingLine", "positionRegainedOverLine"}}),
         MessagePriority::Normal, MessageKind::Generic, nullptr},
        {"follow-up", [&] {
             // The answer goes out about a second after it is asked for, so time has to pass
             // before the panel can have heard it.
             op.StartFollowUp(&op);
             rig.Run(1.1f);
         },
         Join({{"followUpFirstLine", "breakLine", "followUpLine"}, kClosing}), MessagePriority::Normal,
         MessageKind::FollowUp, nullptr},
        {"ready", [&] { op.ReportReady(); },
         Join({kHeader, {"n:10", "membersWordClass0", "breakLine", "readyLine"}, kClosing}), MessagePriority::Normal,
         MessageKind::Generic, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // Leaves only this case's message on the panel, which the size check and the index below
        // depend on.
        rig.panel->played.clear();
        c.send();
        ASSERT_EQ(rig.panel->played.size(), 1u);
        const RadioMessage& m = *rig.panel->played[0];
        EXPECT_EQ(Texts(m), c.tokens);
        EXPECT_EQ(m.priority, c.priority);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.subject.get(), c.subject);
        EXPECT_EQ(m.sender.get(), &op);
        // The four header tokens are flagged, so a repeat can leave them out.
        const bool headed = c.tokens[0].find("eaderFirstLine") != std::string::npos;
        for (std::size_t i = 0; i < m.tokens.size(); ++i) EXPECT_EQ(m.tokens[i]->isHeader, headed && i < 4) << i;
    }
}

TEST(RadioReports, TheTriggersKeepQuietAboutTheirOwnTeamAndAsTheirAssetSays) {
    RadioRig rig;
    rig.Unit("Alpha", {1.0f, 0, 1.0f});
    RadioOperator& op = *rig.op;
    // Side and team are set apart on purpose: this unit is on side 1 but on team 0 like the
    // reporter, so what silences the reports is the team.
    auto friendUnit = rig.Unit("Friend", {1.4f, 0, 1.0f}, 1, 0);  // other side, same team
    auto foe = rig.Unit("Foe", {2.0f, 0, 1.0f}, 1, 1);
    // The same kinds are reported several times below; without this a count of 0 could come from
    // repeat avoidance and not from the rule being tested.
    op.lines->noRepeatAvoidance = true;
    const ContactRecord sameTeam{friendUnit.unit, Confirmation::Confirmed};
    const ContactRecord other{foe.unit, Confirmation::Confirmed};
    // Counts what a single report puts on the air. The settings changed between the calls stay in
    // force, so each check also runs under those made before it.
    auto count = [&](const std::function<void()>& f) {
        rig.panel->played.clear();
        f();
        return rig.panel->played.size();
    };
    EXPECT_EQ(count([&] { op.ReportNewContact(sameTeam); }), 0u);
    EXPECT_EQ(count([&] { op.ReportContactLost(sameTeam); }), 0u);
    EXPECT_EQ(count([&] { op.ReportContactConfirmed(sameTeam); }), 0u);
    EXPECT_EQ(count([&] { op.ReportUnconfirmedContact(sameTeam); }), 1u) << "only the kind filter holds it back";
    op.lines->ignoreUnconfirmedKind0 = 1;
    EXPECT_EQ(count([&] { op.ReportUnconfirmedContact(other); }), 0u);
    // The filter for kind 0 is still on at this point. Changing the unit's kind alone makes the
    // same report heard again.
    foe.unit->stats->unitStats->unitKind = UnitKind::NoBehaviour;  // kind 4 has no filter
    EXPECT_EQ(count([&] { op.ReportUnconfirmedContact(other); }), 1u) << "kind 4 has no filter";
    // Level 1 silences both new and lost contacts, including those of the other team that passed
    // the team check.
    op.lines->contactReportLevel = 1;
    EXPECT_EQ(count([&] { op.ReportNewContact(other); }), 0u);
    EXPECT_EQ(count([&] { op.ReportContactLost(other); }), 0u);
    op.lines->reportEngagement = false;
    op.lines->reportFireCeased = false;
    EXPECT_EQ(count([&] { op.ReportEngagement(*foe.unit); }), 0u);
    EXPECT_EQ(count([&] { op.ReportFireCeased(); }), 0u);
    // A confirmed contact is reported only while its unit is in play.
    foe.unit->SetOutOfPlay(true);
    EXPECT_EQ(count([&] { op.ReportContactConfirmed(other); }), 0u);
}

TEST(RadioReports, ALostUnitNamesDirectionsNotSquaresAndAFriendlyShooterIsSaidSo) {
    RadioRig rig;
    auto us = rig.Unit("Alpha", {1.0f, 0, 1.0f});
    RadioOperator& op = *rig.op;
    auto foe = rig.Unit("Foe", {2.0f, 0, 1.0f}, 1, 1);  // straight east
    // Same side and team as the reporter and one unit north of it, so the report about its fire
    // needs both a direction and friendlyLine.
    auto mate = rig.Unit("Mate", {1.0f, 0, 2.0f}, 0, 0);
    op.lines->noRepeatAvoidance = true;
    // From here on the unit does not know where it is. It gives the bearing to the other unit
    // instead of a square, and on arrival it says positionUnknownLine instead of its own square.
    us.unit->SetLostAndLocked();
    op.ReportEngagement(*foe.unit);

    op.ReportUnderFire(*mate.unit);
    op.ReportDestinationReached();
    ASSERT_EQ(rig.panel->played.size(), 3u);
    EXPECT_EQ(Texts(*rig.panel->played[0]),
              Join({kHeader, {"engagingLine", "pauseLine", "positionLine", "pauseLine", "pauseLine", "eastWord"}, kClosing}));
    EXPECT_EQ(Texts(*rig.panel->played[1]),
              Join({kUrgentHeader, {"underFireLine", "pauseLine", "northWord", "breakLine", "friendlyLine",
                                    "urgentClosingLine", "urgentOverLine"}}));
    EXPECT_EQ(Texts(*rig.panel->played[2]), Join({kHeader, {"positionUnknownLine"}, kClosing}));

    // A hidden shooter with the from-line set: that line, no square.
    us.unit->ClearLostAndLocked();
    foe.unit->stats->unitStats->positionHidden = true;
    rig.panel->played.clear();
    op.ReportUnderFire(*foe.unit);
    ASSERT_EQ(rig.panel->played.size(), 1u);
    EXPECT_EQ(Texts(*rig.panel->played[0]), Join({kUrgentHeader, {"underFireFromLine", "urgentClosingLine", "urgentOverLine"}}));
}

TEST(RadioPhrases, SectorsMapToCompassWordsAtTheirBoundaries) {
    RadioRig rig;
    rig.Unit("Alpha", {1.0f, 0, 1.0f});
    const OperatorLines& l = *rig.op->lines;
    struct Case {
        float bearing;
        // A reference to the pointer inside the lines asset, so a row compares against the very
        // line the operator uses. The asset must outlive the table.
        const std::shared_ptr<LineContainer>& word;
    };
    // A sector includes its lower edge and excludes its upper one: -20 is still north, while 20 is
    // already north-east. South spans the wrap, from 160 through 180 and -180 to just below -160.
    const Case cases[] = {{0.0f, l.northWord},        {19.9f, l.northWord},     {20.0f, l.northEastWord},
                          {90.0f, l.eastWord},        {159.9f, l.southEastWord}, {160.0f, l.southWord},
                          {180.0f, l.southWord},      {-180.0f, l.southWord},    {-160.0f, l.southWestWord},
                          {-90.0f, l.westWord},       {-20.0f, l.northWord},     {-20.1f, l.northWestWord}};
    for (const Case& c : cases) {
        EXPECT_EQ(rig.op->GetSectorWord(UnitController::SectorOfAngle(c.bearing)), c.word) << c.bearing;
    }
    // A number that is not a sector gives null, so callers have to be ready for a missing word.
    EXPECT_EQ(rig.op->GetSectorWord(9), nullptr);
    // Point numbers: 1 to 9 their word, any other number (10 and more too) number0Word.
    EXPECT_EQ(rig.op->GetPointNumberWord(7), l.number7Word);
    EXPECT_EQ(rig.op->GetPointNumberWord(12), l.number0Word);
    EXPECT_EQ(rig.op->GetPointNumberWord(0), l.number0Word);
}

TEST(RadioPhrases, NumbersAndSquaresAreVoicedInTheOperatorsWords) {
    RadioRig rig;
    rig.Unit("Alpha", {1.0f, 0, 1.0f});
    auto names = [](const std::vector<RadioOperator::Clip>& clips) {
        std::vector<std::string> out;
        // A null clip is shown as "-", so an unset line appears in the comparison instead of being
        // dereferenced.
        for (const auto& c : clips) out.push_back(c ? c->name : "-");
        return out;
    };
    struct Case {
        int n;
        bool exact;
        std::vector<std::string> clips;
    };
    // Exact numbers from 21 are said as tens and units, so 47 is 40 and 7. An exact 50 is expected
    // with approximateWord, the same clips as 75, while 53 goes without it. For inexact numbers
    // that word is added only if the number differs from the one said: 5 is plain, 7 is 5 with
    // approximateWord.
    const Case cases[] = {
        {0, true, {"number0Word"}},
        {19, true, {"number19Word"}},
        {20, true, {"number20Word"}},
        {21, true, {"number20Word", "number1Word"}},
        {30, true, {"number30Word"}},
        {47, true, {"number40Word", "number7Word"}},
        {50, true, {"number50Word", "approximateWord"}},
        {53, true, {"number50Word", "number3Word"}},
        {75, true, {"number50Word", "approximateWord"}},
        {76, true, {"numberManyWord", "approximateWord"}},
        {-1, true, {"numberManyWord", "approximateWord"}},
        {5, false, {"number5Word"}},
        {7, false, {"number5Word", "approximateWord"}},
        {12, false, {"number10Word", "approximateWord"}},
        {17, false, {"number15Word", "approximateWord"}},
        {25, false, {"number20Word", "approximateWord"}},
        {39, false, {"number30Word", "approximateWord"}},
        {75, false, {"number50Word", "approximateWord"}},
        {76, false, {"numberManyWord", "approximateWord"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(rig.op->NumberClips(c.n, c.exact)), c.clips) << c.n << " " << c.exact;
    // The column's digits, the separator, the row's digits.
    EXPECT_EQ(names(rig.op->GridSquareClips(GridSquare(5, 120))),
              (std::vector<std::string>{"number1Word", "number2Word", "number0Word", "gridSeparatorLine", "number5Word"}));
}

TEST(RadioSend, RepeatAvoidanceHoldsBackAKindInsideTheWindowAndGrowsIt) {
    RadioRig rig;
    rig.Unit("Alpha", {1.0f, 0, 1.0f});
    RadioOperator& op = *rig.op;
    // The steps are offsets from this fixed moment. Reading the clock again in the loop would add
    // the offsets up.
    const engine::DateTime start = MissionClock::GetCurrentTime();
    struct Step {
        float at;
        MessageKind kind;
        MessagePriority priority;
        bool heard;
        float window;
    };
    // Held messages widen the window but leave no record. The one held at 200 is only 220 s old at
    // 420, inside the window of 225 s, and yet the message at 420 is heard. The growth is a factor
    // of 1.25 per held message: 180, 225, 281.25.
    const Step steps[] = {
        {0, MessageKind::Engagement, MessagePriority::Normal, true, 180.0f},
        {10, MessageKind::Engagement, MessagePriority::Normal, false, 225.0f},
        {20, MessageKind::Engagement, MessagePriority::Normal, false, 281.25f},
        {30, MessageKind::UnderFire, MessagePriority::Normal, true, 180.0f},  // another kind resets
        {31, MessageKind::Generic, MessagePriority::Normal, true, 180.0f},    // kind 5: exempt
        {32, MessageKind::Engagement, MessagePriority::Dialogue, true, 180.0f},  // priority 4: exempt, but recorded
        {200, MessageKind::Engagement, MessagePriority::Normal, false, 225.0f},  // the t=0 record expired, t=32 not
        {420, MessageKind::Engagement, MessagePriority::Normal, true, 180.0f},   // older than 225 s: all expired
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The clock moves first and the tick then drops records older than the window, so the send
        // that follows is judged against what is left.
        MissionClock::SetCurrentTime(start.AddSeconds(s.at));
        op.Tick();
        rig.panel->played.clear();
        // Clears the gap drawn by the step before, so that only repeat avoidance decides whether
        // this message is heard.
        op.sendGap = 0;
        op.Send(Message(op, s.kind, s.priority), false);
        EXPECT_EQ(rig.panel->played.size(), s.heard ? 1u : 0u);
        EXPECT_FLOAT_EQ(op.repeatWindow, s.window);
    }
    // The window grows by 1.25 up to 600 and stays there.
    const float windows[] = {225.0f, 281.25f, 351.5625f, 439.453125f, 549.31640625f, 600.0f, 600.0f};
    for (float w : windows) {
        op.Send(Message(op, MessageKind::Engagement), false);
        EXPECT_FLOAT_EQ(op.repeatWindow, w);
    }
    // One message of another kind brings the window back to its starting 180 s, even from the
    // limit.
    op.Send(Message(op, MessageKind::FireCeased), false);
    EXPECT_FLOAT_EQ(op.repeatWindow, 180.0f);
}

TEST(RadioSend, TheGateDropsWhatTheMissionAndTheSwitchesForbid) {
    struct Case {
        const char* name;
        bool over;
        bool custom;
        bool builtInFlag;
        bool muted;
        bool target;
        int heard;  // of two messages of one kind
    };
    const Case cases[] = {
        {"mission over", true, false, true, false, false, 0},
        {"built-in, may report", false, false, true, false, false, 1},  // the second is a repeat
        {"built-in, may not report", false, false, false, false, false, 0},
        {"custom, may not report", false, true, false, false, false, 2},  // and repeats pass
        {"muted", false, false, true, true, false, 0},
        {"muted, dialogue line", false, false, true, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioRig rig;
        rig.Unit("Alpha", {1.0f, 0, 1.0f});
        RadioOperator& op = *rig.op;
        engine::GameObject& optionObject = engine::GameObject::Create("Option");
        auto& option = optionObject.AddComponent<DialogueOption>();
        // Marks the mission as made by a user. That lifts both the built-in reporting switch and
        // repeat avoidance, which is why this case expects two messages although the switch is
        // off.
        if (c.custom) {
            auto mission = std::make_shared<MissionStats>();
            mission->isUserMission = true;
            GameFlow::SetMissionStats(mission);
        }
        op.reportsInBuiltInMissions = c.builtInFlag;
        op.muted = c.muted;
        // Set in every case, also to false, so the value from the first case cannot carry over
        // into the next.
        MissionManager::SetMissionOver(c.over);
        // Two messages of one kind tell the outcomes apart: 0 means the gate dropped both, 1 that
        // the second was held as a repeat, 2 that neither rule applied.
        for (int i = 0; i < 2; ++i) {
            auto m = Message(op, MessageKind::Engagement);
            // The target gets the message past the mute, but the priority is still Normal, so the
            // second one is held back as a repeat.
            if (c.target) m->dialogTarget = &option;
            op.sendGap = 0;
            op.Send(m, false);
        }
        EXPECT_EQ(static_cast<int>(rig.panel->played.size()), c.heard);
    }
}

TEST(RadioSend, TheQueueLetsUrgentAndScriptedMessagesAheadAndWaitsForTheChannel) {
    RadioRig rig;
    rig.Unit("Alpha", {1.0f, 0, 1.0f});
    RadioOperator& op = *rig.op;
    op.lines->noRepeatAvoidance = true;
    // Returns the kinds heard since the last call and empties the list, so each check covers only
    // the steps just before it.
    auto played = [&] {
        std::vector<MessageKind> kinds;
        for (const auto& m : rig.panel->played) kinds.push_back(m->kind);
        rig.panel->played.clear();
        return kinds;
    };
    // Busy: ordinary messages wait (the gap redrawn each look); an urgent one goes to the head.
    RadioNet::Get().onAir = true;
    op.Send(Message(op, MessageKind::Engagement), false);
    op.Send(Message(op, MessageKind::FireCeased), false);
    op.Send(Message(op, MessageKind::UnderFire), true);
    EXPECT_TRUE(played().empty());
    EXPECT_FLOAT_EQ(op.sendGap, 3.0f);
    // Priority 2 goes even while busy, without a new gap.
    op.sendGap = -1.0f;
    // The priority, not the flag, takes this message past the busy channel. UnderFire was flagged
    // but has normal priority, so it is still waiting.
    op.Send(Message(op, MessageKind::Generic, MessagePriority::Urgent), false);
    EXPECT_EQ(played(), std::vector<MessageKind>{MessageKind::Generic});
    EXPECT_FLOAT_EQ(op.sendGap, -1.0f);
    // A scripted line waits while busy, then goes first, before older messages, without a gap.
    op.Send(Message(op, MessageKind::ContactLost, MessagePriority::Dialogue), false);
    EXPECT_TRUE(played().empty());
    RadioNet::Get().onAir = false;
    op.sendGap = -1.0f;
    op.ProcessQueue();
    EXPECT_EQ(played(), std::vector<MessageKind>{MessageKind::ContactLost});
    EXPECT_FLOAT_EQ(op.sendGap, -1.0f);
    // While a hub dialogue is shown only scripted lines go.
    engine::GameObject& d = engine::GameObject::Create("Dialogue");
    // The hub takes any current dialogue as being shown, so setting the pointer is enough. The
    // three ordinary messages stay queued and none is dropped.
    rig.hub->currentDialogue = &d.AddComponent<RadioDialogue>();
    op.ProcessQueue();
    EXPECT_TRUE(played().empty());
    rig.hub->currentDialogue = nullptr;
    // Then one message per look, urgent first, each look drawing a new gap.
    op.sendGap = 0.0f;
    op.ProcessQueue();
    EXPECT_EQ(played(), std::vector<MessageKind>{MessageKind::UnderFire});
    EXPECT_FLOAT_EQ(op.sendGap, 3.0f);
    // Just over the gap of 3 s, so there is time for one more look but not for two; each run
    // therefore brings exactly one message.
    rig.Run(3.1f);  // the tick looks again once the gap has run out
    EXPECT_EQ(played(), std::vector<MessageKind>{MessageKind::Engagement});
    rig.Run(3.1f);
    EXPECT_EQ(played(), std::vector<MessageKind>{MessageKind::FireCeased});
    // Every transmission is remembered for repeats and say-again, heard or not.
    EXPECT_EQ(op.lastSent->GetKind(), MessageKind::FireCeased);
}

TEST(AirwavesHub, TheRosterKeepsRosterOrderAndRegistrationOrderWithinIt) {
    RadioRig rig;
    std::vector<RadioOperator*> ops;
    for (int order : {2, 1, 2}) {
        // Each operator gets a lines object of its own, since the roster order is read from the
        // asset and the three need different values. It is set before registering, which is when
        // the operator is placed.
        auto lines = FixtureLines();
        lines->rosterOrder = order;
        auto& op = engine::GameObject::Create("Op").AddComponent<RadioOperator>();
        op.lines = lines;
        ops.push_back(&op);
        AirwavesHub::Register(op);
    }
    const auto& roster = AirwavesHub::GetRoster();
    ASSERT_EQ(roster.size(), 3u);
    // The operator with order 1 moves to the front although it registered second. The two with
    // order 2 stay as they came, the first before the third.
    EXPECT_EQ(roster[0].get(), ops[1]);
    EXPECT_EQ(roster[1].get(), ops[0]);
    EXPECT_EQ(roster[2].get(), ops[2]);
    AirwavesHub::Unregister(*ops[0]);
    EXPECT_EQ(AirwavesHub::GetRoster().size(), 2u);
}

TEST(AirwavesHub, DuplicateReportsAreHeldBackPerKindAndSubject) {
    RadioRig rig;
    auto a = rig.Unit("Alpha", {1.0f, 0, 1.0f});
    // Read right after Alpha is made; the next Unit call makes rig.op Bravo's operator, which is
    // taken as the second sender.
    RadioOperator& sender = *rig.op;
    auto b = rig.Unit("Bravo", {1.2f, 0, 1.0f});
    RadioOperator& other = *rig.op;
    auto u = rig.Unit("U", {2.0f, 0, 1.0f}, 1, 1);  // has an operator (side 1: not registered)
    auto v = rig.Unit("V", {2.2f, 0, 1.0f}, 1, 1);
    // Removes only the operator and leaves the unit, so a report about V finds nobody to answer
    // it. The reports about U take the other path.
    engine::DestroyImmediate(*v.object->GetComponent<RadioOperator>());
    for (UnitController* unit : {a.unit, b.unit, u.unit, v.unit}) unit->SetOutOfPlay(true);  // no reports of their own
    // The memory time is the entry's default (300 s); a current value apart from it is not used.
    rig.aether->duplicateMemory->currentFloat = 50.0f;
    const engine::DateTime start = MissionClock::GetCurrentTime();
    struct Step {
        float at;
        RadioOperator* from;
        MessageKind kind;
        UnitController* subject;
        bool heard;
    };
    // Memory is kept per subject and kind: at 100 the report about U is held while the same one
    // about V passes. Once a unit is reported broken, later shaken, broken and destroyed reports
    // about it are all held. After the report about V at 5001 the sender's own unit is unrecorded,
    // so the one about Alpha at 5002 is still heard.
    const Step steps[] = {
        {0, &sender, MessageKind::ContactConfirmed, u.unit, true},
        {100, &other, MessageKind::ContactConfirmed, u.unit, false},  // any sender
        {100, &sender, MessageKind::ContactConfirmed, v.unit, true},
        {301, &sender, MessageKind::ContactConfirmed, u.unit, true},  // aged out after 300 s
        {302, &sender, MessageKind::TargetShaken, u.unit, true},      // kind 1 records nothing
        {303, &sender, MessageKind::TargetShaken, u.unit, true},
        {304, &sender, MessageKind::TargetBroken, u.unit, true},
        {305, &other, MessageKind::TargetShaken, u.unit, false},
        {306, &other, MessageKind::TargetDestroyed, u.unit, false},
        {5000, &sender, MessageKind::TargetBroken, u.unit, false},  // for the whole mission
        {5001, &sender, MessageKind::UnconfirmedContact, v.unit, true},  // no operator: only V recorded
        {5002, &sender, MessageKind::UnconfirmedContact, a.unit, true},
        {5003, &other, MessageKind::UnconfirmedContact, v.unit, false},
        {5004, &sender, MessageKind::UnconfirmedContact, u.unit, true},  // U answers: U and the sender recorded
        {5005, &other, MessageKind::UnconfirmedContact, a.unit, false},
        {5006, &other, MessageKind::Generic, u.unit, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        MissionClock::SetCurrentTime(start.AddSeconds(s.at));
        // The tick ages out old entries, so it has to run after the clock is moved and before the
        // message is sent.
        rig.hub->Tick();
        rig.panel->played.clear();
        auto m = Message(*s.from, s.kind);
        m->subject = s.subject;
        // Hands the message straight to the hub, past the operator's own queue and repeat
        // avoidance, so that only the hub's duplicate rules are at work.
        AirwavesHub::Transmit(m, *s.from);
        EXPECT_EQ(rig.panel->played.size(), s.heard ? 1u : 0u);
    }
    // U's operator answers the kind-4 report about its unit one second later (its side's
    // transmissions are not in the roster, so the hub drops it; its queue shows it went).
    RadioOperator& uOp = *u.object->GetComponent<RadioOperator>();
    rig.Run(1.1f);
    ASSERT_TRUE(uOp.lastSent);
    EXPECT_EQ(uOp.lastSent->GetKind(), MessageKind::FollowUp);
}

TEST(AirwavesHub, SignalVariationStaysWithinTheSpreadBelowTheSendersLevel) {
    RadioRig rig;
    auto a = rig.Unit("Alpha", {1.0f, 0, 1.0f});
    RadioOperator& op = *rig.op;
    // Spread and step are the entries' defaults (0.25, 0.35): current values of 0, which would
    // leave every level flat, are not used.
    rig.aether->signalSpread->currentFloat = 0.0f;
    rig.aether->signalStep->currentFloat = 0.0f;
    // Sends one message of 200 tokens and returns its lowest and highest level. The hub writes the
    // levels into the message's own tokens, so they can be read back after the call.
    auto transmit = [&](float signal, bool variation, bool steady, bool target) {
        a.unit->SetSignalLevel(signal);
        rig.aether->signalVariation->currentBool = variation;
        op.lines->steadySignal = steady;
        RadioMessage::Tokens tokens;
        // Enough steps for the level to wander through its range; a short message could stay close
        // to its start and make the checks for variation fail.
        for (int i = 0; i < 200; ++i) tokens.push_back(LineToken::ForNumber(i, true));
        auto m = std::make_shared<RadioMessage>(&op, tokens, nullptr, MessagePriority::Normal, 0, MessageKind::Generic,
                                                nullptr);
        engine::GameObject& o = engine::GameObject::Create("Option");
        if (target) m->dialogTarget = &o.AddComponent<DialogueOption>();
        AirwavesHub::Transmit(m, op);
        float lo = 1.0f, hi = 0.0f;
        for (const auto& t : m->tokens) lo = std::min(lo, t->level), hi = std::max(hi, t->level);
        return std::pair{lo, hi};
    };
    auto [lo, hi] = transmit(1.0f, true, false, false);
    // The spread of 0.25 is split to both sides, 0.125 each. A sender at 0.5 stays between 0.375
    // and 0.625; at full signal the upper half is cut off at 1.0, which leaves 0.875 to 1.
    EXPECT_GE(lo, 1.0f - 0.125f);
    EXPECT_LT(lo, 0.97f) << "the levels vary";
    EXPECT_FLOAT_EQ(hi, 1.0f);
    std::tie(lo, hi) = transmit(0.5f, true, false, false);
    EXPECT_GE(lo, 0.375f);
    EXPECT_LE(hi, 0.625f);
    EXPECT_GT(hi - lo, 0.05f);
    // Each of the three conditions alone turns the variation off. The tokens then keep the full
    // level they were made with, not the sender's 0.5.
    for (auto [variation, steady, target] : {std::tuple{false, false, false}, std::tuple{true, true, false},
                                             std::tuple{true, false, true}}) {
        std::tie(lo, hi) = transmit(0.5f, variation, steady, target);
        EXPECT_FLOAT_EQ(lo, 1.0f) << variation << steady << target;
        EXPECT_FLOAT_EQ(hi, 1.0f);
    }
}

TEST(AirwavesHub, GarbleWritesOneSymbolPerCharacter) {
    // The two bytes written as escapes form one UTF-8 character. The literal is split after them
    // because the letter c is a hex digit and would otherwise be read as part of the escape.
    const std::string g = AirwavesHub::Garble("ab\xC5\x81" "c ");  // five characters, six bytes
    EXPECT_EQ(g.size(), 5u);
    // The symbol set is exactly five characters, given by length, so the check does not depend on
    // a terminating zero.
    for (char c : g) EXPECT_NE(std::string_view(AirwavesHub::kGarbleSymbols, 5).find(c), std::string_view::npos);
    EXPECT_EQ(AirwavesHub::Garble(""), "");
}

TEST(AirwavesHub, TheRosterIsSavedByUnitIdAndRestoredInItsOrder) {
    RadioRig rig;
    auto a = rig.Unit("Alpha", {1.0f, 0, 1.0f});
    auto b = rig.Unit("Bravo", {1.2f, 0, 1.0f});
    // Units are found by id through the scene registry.
    auto& registry = engine::GameObject::Create("Registry").AddComponent<SceneRegistry>();
    SceneRegistry::instance = &registry;
    // The saved roster holds only ids, so both units need distinct ones and must be known to the
    // registry before saving and restoring.
    a.unit->SetId(1);
    b.unit->SetId(2);
    registry.RegisterUnit(*a.unit);
    registry.RegisterUnit(*b.unit);
    const RegisteredUnitIdList saved = AirwavesHub::SaveRoster();
    ASSERT_EQ(saved.unitIds.size(), 2u);
    // Starts after the setup, so the count below covers only what the restore logs.
    engine::LogCapture log;
    // The ids are swapped and one in the middle belongs to no unit. That one is skipped with an
    // error naming it, and the ids after it are still restored in the order given.
    AirwavesHub::RestoreRoster({{saved.unitIds[1], 999, saved.unitIds[0]}});
    const auto& roster = AirwavesHub::GetRoster();
    ASSERT_EQ(roster.size(), 2u);
    EXPECT_EQ(roster[0]->unit.get(), b.unit);
    EXPECT_EQ(roster[1]->unit.get(), a.unit);
    EXPECT_EQ(log.Count(LogLevel::Error, {"999"}), 1);
}

TEST(AirwavesHub, DialoguesTakeTurnsWhileTheRadioIsOnAndTheirLinesArePaced) {
    // Counts the openings instead of showing anything, so the test sees whose turn it is without
    // building any dialogue content.
    struct RecordingDialogue : RadioDialogue {
        int opened = 0;
        void OpenCurrentGroup() override { ++opened; }
    };
    // Likewise counts the advances and stops there, so no following group is started.
    struct RecordingOption : DialogueOption {
        int advanced = 0;
        void Advance() override { ++advanced; }
    };
    RadioRig rig;
    rig.panel->radioOpen = false;
    auto& first = engine::GameObject::Create("D1").AddComponent<RecordingDialogue>();
    auto& second = engine::GameObject::Create("D2").AddComponent<RecordingDialogue>();
    AirwavesHub::EnqueueDialogue(first);
    EXPECT_FALSE(AirwavesHub::IsDialogueShown()) << "the radio is off";
    // Opening the radio does not start the waiting dialogue by itself here. The next enqueue looks
    // at the queue again and opens the first, while the second takes its place behind it.
    rig.panel->radioOpen = true;
    AirwavesHub::EnqueueDialogue(second);
    EXPECT_EQ(first.opened, 1);
    EXPECT_TRUE(GameStateFlags::GetFlag8());
    // One that arrives while another is on the panel waits for it to close.
    auto& third = engine::GameObject::Create("D3").AddComponent<RecordingDialogue>();
    AirwavesHub::EnqueueDialogue(third);
    EXPECT_EQ(second.opened, 0);
    EXPECT_EQ(third.opened, 0);
    AirwavesHub::DialogueClosed(second);  // not the current one: nothing
    EXPECT_EQ(second.opened, 0);
    // Closing the current dialogue opens the next one waiting, so the second gets its turn before
    // the third.
    AirwavesHub::CloseCurrentDialog();
    EXPECT_EQ(second.opened, 1);
    EXPECT_EQ(third.opened, 0);
    AirwavesHub::DialogueClosed(second);
    EXPECT_EQ(third.opened, 1);
    // A dialogue that has had its turn leaves the queue and is not opened again.
    EXPECT_EQ(first.opened, 1);

    // A line followed by a group that runs by itself advances 1 to 3 s later; one followed by a
    // presenting group (or none) at the next tick.
    auto& running = engine::GameObject::Create("G").AddComponent<DialogueGroup>();
    auto& a = engine::GameObject::Create("A").AddComponent<RecordingOption>();
    a.nextGroup = &running;
    auto& b = engine::GameObject::Create("B").AddComponent<RecordingOption>();
    AirwavesHub::AddDelayedOption(a);
    AirwavesHub::AddDelayedOption(b);
    // Arming starts the wait for the line at the head of the list only. The second option stays
    // untouched until playback is armed again below.
    AirwavesHub::ArmDelayedPlayback();
    int frames = 0;
    // The limit ends the loop if the line does not advance, so a failure shows in the checks below
    // and does not hang the run.
    for (; frames < 400 && !a.advanced; ++frames) {
        rig.units.engine.Step();
        rig.hub->Tick();
    }
    EXPECT_EQ(a.advanced, 1);
    // At 60 frames a second, 1 to 3 s are 60 to 180 frames; the upper bound allows two more for
    // the ticks at either end.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 182);
    AirwavesHub::ArmDelayedPlayback();
    // One tick is enough, as this option has no next group and so no delay is drawn.
    rig.hub->Tick();
    EXPECT_EQ(b.advanced, 1);
    EXPECT_TRUE(AirwavesHub::GetDelayedOptions()->empty());
}

TEST(RadioOperator, OptionsSwitchTheOperatorAndInitTakesTheAssetsSettings) {
    RadioRig rig;
    auto a = rig.Unit("Alpha", {1.0f, 0, 1.0f});
    RadioOperator& op = *rig.op;
    EXPECT_TRUE(op.canAnswer);
    EXPECT_TRUE(op.reportsInBuiltInMissions);
    EXPECT_FLOAT_EQ(op.repeatWindow, 180.0f);
    EXPECT_FLOAT_EQ(a.unit->GetSignalLevel(), 1.0f);
    EXPECT_EQ(AirwavesHub::GetRoster().size(), 1u);
    EXPECT_TRUE(rig.panel->played.empty()) << "the ready report of the registration came before the switches";
    auto& options = engine::GameObject::Create("Options").AddComponent<OperatorOptions>();
    options.unit = a.unit;
    // Mute and unmute are both set, and the operator ends up unmuted: when the two conflict,
    // unmute wins.
    options.mute = options.unmute = options.unregister = true;
    options.Apply();
    EXPECT_FALSE(op.muted);
    EXPECT_TRUE(op.canAnswer);
    EXPECT_TRUE(AirwavesHub::GetRoster().empty());
    options.disableAnswers = true;
    options.unmute = false;
    // The unregister switch is still on although the operator has already left the roster, so
    // applying it a second time must do no harm.
    options.Apply();
    EXPECT_TRUE(op.muted);
    EXPECT_FALSE(op.canAnswer);
    // Callsign: the override unless it is "-".
    op.SetCallsign("Zulu");
    EXPECT_EQ(op.GetCallsign(), "Zulu");
    // The dash stands for no override, so the callsign falls back to the one the unit was made
    // with.
    op.SetCallsign("-");
    EXPECT_EQ(op.GetCallsign(), "Alpha");
}

TEST(RadioBadInput, MissingPartsLogTheirLineAndNeverCrash) {
    struct Case {
        const char* name;
        std::function<void(RadioRig&)> act;
        // Null means that no error at all may be logged, which is stricter than leaving the log
        // unchecked.
        const char* logged;  // a key word of the one error, or none
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"no hub", [](RadioRig& r) {
             r.Unit("Alpha", {1.0f, 0, 1.0f});
             // The operator outlives the hub and can still be asked to report. It has to log the
             // missing hub, and the panel hears nothing.
             engine::DestroyImmediate(*r.hub);
             r.op->ReportFireCeased();
         },
         "AirwavesHub", {}},
        {"no panel", [](RadioRig& r) {
             r.Unit("Alpha", {1.0f, 0, 1.0f});
             engine::DestroyImmediate(*r.panel);
             r.op->ReportFireCeased();
         },
         nullptr, {}},
        {"no unit", [](RadioRig& r) {
             r.Unit("Alpha", {1.0f, 0, 1.0f});
             RadioOperator* op = r.op;
             // Destroys only the unit component, so the operator remains on its object. It answers
             // with negativeLine instead of reading a position it no longer has.
             engine::DestroyImmediate(*op->unit);
             op->ReportDestinationReached();
         },
         nullptr, {"negativeLine"}},
        {"no subject", [](RadioRig& r) {
             r.Unit("Alpha", {1.0f, 0, 1.0f});
             r.op->ReportContactConfirmed(ContactRecord{});
         },
         nullptr, {"negativeLine"}},
        {"a destroyed subject", [](RadioRig& r) {
             r.Unit("Alpha", {1.0f, 0, 1.0f});
             RadioOperator* op = r.op;
             auto foe = r.Unit("Foe", {2.0f, 0, 1.0f}, 1, 1);
             // The record is made while the unit exists and used after its whole object is gone.
             // It must count as empty then, as the default record of the case above does.
             const ContactRecord record{foe.unit, Confirmation::Confirmed};
             engine::DestroyImmediate(*foe.object);
             op->ReportContactLost(record);
         },
         nullptr, {"negativeLine"}},
        {"an unset line", [](RadioRig& r) {
             auto lines = FixtureLines();
             lines->fireCeasedLine = nullptr;
             // The two reports together may put only one message on the air: the one whose own
             // line is unset is dropped whole, while the engagement is heard with its usual
             // header.
             r.Unit("Alpha", {1.0f, 0, 1.0f}, 0, 0, lines);
             r.op->ReportFireCeased();
             r.op->ReportEngagement(*r.op->unit);  // the next report is not held by it
         },
         "fireCeasedLine", {"headerFirstLine"}},
        {"no lines asset", [](RadioRig& r) {
             // Without an asset the operator does not join the roster, and both a report and a
             // tick must get by with nothing to read settings from.
             r.Unit("Alpha", {1.0f, 0, 1.0f}, 0, 0, nullptr);
             r.op->ReportFireCeased();
             r.op->Tick();
             EXPECT_TRUE(AirwavesHub::GetRoster().empty());
         },
         "no lines asset", {}},
        {"a roster id without an operator", [](RadioRig& r) {
             auto foe = r.Unit("Foe", {2.0f, 0, 1.0f}, 1, 1);
             // rig.op is the enemy's operator here, as that unit was the last one made. The unit
             // itself stays registered, so the restore finds id 7 but no operator on it.
             engine::DestroyImmediate(*r.op);
             auto& registry = engine::GameObject::Create("Registry").AddComponent<SceneRegistry>();
             SceneRegistry::instance = &registry;
             foe.unit->SetId(7);
             registry.RegisterUnit(*foe.unit);
             AirwavesHub::RestoreRoster({{7}});
             EXPECT_TRUE(AirwavesHub::GetRoster().empty());
         },
         "no radio operator", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioRig rig;
        // Created after the rig, so only what the case itself does is captured.
        engine::LogCapture log;
        c.act(rig);
        if (c.logged) {
            EXPECT_GE(log.Count(LogLevel::Error, {c.logged}), 1);
            // The number of errors is left open, but each one has to contain the expected word, so
            // an unrelated error fails the case.
            EXPECT_EQ(log.Count(LogLevel::Error), log.Count(LogLevel::Error, {c.logged}));
        } else {
            EXPECT_FALSE(log.Has(LogLevel::Error));
        }
        // The case without a panel has destroyed the object that rig.panel points to, so the
        // checks below must not touch it.
        if (!RadioPanel::instance) continue;
        ASSERT_EQ(rig.panel->played.size(), c.heard.empty() ? 0u : 1u);
        if (!c.heard.empty()) {
            // Only the first token is compared: it tells a refusal, negativeLine, from a report
            // with its normal header.
            EXPECT_EQ(Texts(*rig.panel->played[0])[0], c.heard[0]);
        }
    }
}

}  // namespace
}  // namespace game
