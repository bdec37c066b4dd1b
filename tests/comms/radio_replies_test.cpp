// The replies to orders, token by token: radio check, position, the move replies with their map
// point numbers and speed tails, the destination phrase, mode and helicopter state, halt and
// say-again; and the status, contacts and situation reports.
#include <gtest/gtest.h>

#include "comms/operator/report_builder.h"
#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "tests/comms/radio_rig.h"
#include "units/fuel_unit.h"
#include "units/heli_unit.h"
#include "units/heli_unit_stats.h"
#include "units/medic_unit.h"
#include "units/medic_unit_stats.h"
#include "units/unit_body.h"

namespace game {
namespace {

using engine::Vector3;
using testing::FloatEntry;
using testing::RadioRig;
using testing::Texts;
using testing::UnitParts;
using Strings = std::vector<std::string>;

// Four tokens open a normally headed reply, so its body starts at index 4. Tests that pick single
// tokens, such as tokens[4] or the window from begin() + 7, count on that length.
const Strings kHeader = {"headerFirstLine", "breakLine", "headerSecondLine", "breakLine"};
const Strings kClosing = {"closingLine", "overLine"};

// Concatenates the parts in order. An empty part adds nothing, which lets the speed test pass {}
// as the tail of a body at normal speed.
Strings Join(std::initializer_list<Strings> parts) {
    Strings out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The result of WorldToSquare is dereferenced unchecked, so the position must be one that has a
// square on the map.
std::string Sq(Vector3 at) { return "sq:" + MapGrid::WorldToSquare(at)->ToString(); }

// One unit of side 0 at (1, 0, 1) speaking the fixture lines.
struct ReplyRig {
    RadioRig rig;
    UnitParts us;
    RadioOperator* op = nullptr;
    const Vector3 at{1.0f, 0, 1.0f};

    // The callback is handed on to the rig, which lets a test add stats and components (fuel,
    // medic, helicopter) as part of making the unit.
    explicit ReplyRig(const std::function<void(UnitParts&)>& equip = {}) {
        us = rig.Unit("Alpha", at, 0, 0, testing::FixtureLines(), equip);
        // Copied at once: several tests add more units through the same rig, and rig.op follows
        // the unit made last, while op must stay with Alpha.
        op = rig.op;
        // The tests build the same reply many times over and compare exact tokens, so avoidance of
        // repeated lines has to be out of play.
        op->lines->noRepeatAvoidance = true;
    }
    UnitController& Unit() const { return *us.unit; }
};

// A reply that was not built becomes the single text "(none)", so a comparison fails with a
// readable difference instead of dereferencing null.
Strings Of(const std::shared_ptr<RadioMessage>& m) { return m ? Texts(*m) : Strings{"(none)"}; }

// The threshold itself belongs to the weak side: with 0.5 set, a level of 0.5 gives the weak line
// and 0.51 the strong one.
TEST(RadioReplies, ARadioCheckIsWeakUpToTheThresholdAndStrongAbove) {
    ReplyRig r;
    r.op->lines->signalThreshold = FloatEntry(0.5f);
    r.Unit().SetSignalLevel(0.5f);
    EXPECT_EQ(Of(r.op->BuildRadioCheckReply()), Join({kHeader, {"weakSignalLine"}, kClosing}));
    r.Unit().SetSignalLevel(0.51f);
    EXPECT_EQ(Of(r.op->BuildRadioCheckReply()), Join({kHeader, {"strongSignalLine"}, kClosing}));

    // The designer and module triggers send theirs urgently: ahead of what already waits.
    RadioNet::Get().onAir = true;
    // With the net on air nothing leaves the queue, so its order can be inspected. The message
    // already waiting has no tokens, which tells it apart from the two added next.
    r.op->queue = {std::make_shared<RadioMessage>()};
    r.op->ReportNoPendingOrder();
    r.op->ReportNegative();
    ASSERT_EQ(r.op->queue.size(), 3u);
    // The later of two urgent messages ends up in front of the earlier one. The negative is also
    // one bare line, without header or closing.
    EXPECT_EQ(Texts(*r.op->queue[0]), Strings{"negativeLine"});
    // This is the message of ReportNoPendingOrder. It has the full header, and with the level
    // still at 0.51 its body, at index 4, is the strong signal line.
    EXPECT_EQ(Texts(*r.op->queue[1])[4], "strongSignalLine");
}

TEST(RadioReplies, ThePositionReplyNamesWhereTheUnitIsAndWhereItGoes) {
    ReplyRig r;
    EXPECT_EQ(Of(r.op->BuildPositionReply()), Join({kHeader, {"ourPositionLine", Sq(r.at)}, kClosing}));
    // NoPoint leaves the square as the destination, so the reply has to name square (110, 110) and
    // not a map point.
    r.Unit().MoveTo(testing::UnitRig::NoPoint(), GridSquare(110, 110), UnitController::kKeep, UnitController::kKeep);
    const std::string to = "sq:" + GridSquare(110, 110).ToString();
    EXPECT_EQ(Of(r.op->BuildPositionReply()),
              Join({kHeader, {"ourPositionLine", Sq(r.at), "breakLine", "movingToLine", to}, kClosing}));
    // Being lost outranks everything else in this reply: the move order still stands, yet both the
    // own square and the destination disappear and only the unknown-position line is left.
    r.Unit().SetLostAndLocked();
    EXPECT_EQ(Of(r.op->BuildPositionReply()), Join({kHeader, {"positionUnknownLine"}, kClosing}));
}

// Number 1 is left unspoken, 7 is said after a pause, and 10 is said with number0Word. A type
// without a word still builds a reply, in which the pause and number follow the moving-to line
// directly.
TEST(RadioReplies, AMoveToAMapPointSaysItsTypeWithTheNumberSpokenFromTwoOn) {
    ReplyRig r;
    struct Case {
        MapPointKey point;
        Strings body;
    };
    const Case cases[] = {
        {{2, 1}, {"movingToLine", "pointType2Word"}},
        {{2, 7}, {"movingToLine", "pointType2Word", "pauseLine", "number7Word"}},
        {{2, 10}, {"movingToLine", "pointType2Word", "pauseLine", "number0Word"}},
        {{12, 3}, {"movingToLine", "pauseLine", "number3Word"}},  // no type word outside 0 to 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.number);
        const auto m = r.op->BuildMoveToPointReply(c.point);
        // Stops here on null, because the checks below dereference the message and index its
        // tokens.
        ASSERT_TRUE(m);
        EXPECT_EQ(Texts(*m), Join({kHeader, c.body, kClosing}));
        // The token after the moving-to line (or that line itself) carries the point's number.
        const auto& carrier = m->tokens[IsDefinedMapPointType(c.point.type) ? 5 : 4];
        // Checked for number 1 as well: the number travels on the token even when no number word
        // is spoken, so a listener to the message can still tell which point is meant.
        EXPECT_EQ(carrier->number, c.point.number);
        if (IsDefinedMapPointType(c.point.type)) {
            EXPECT_EQ(carrier->type, TokenType::LineWithMapPoint);
            EXPECT_EQ(carrier->pointType, c.point.type);
        }
    }
}

// The same tail has to follow three differently built bodies: a square, a map point and a
// direction. It stands between the body and the closing line, and is absent at normal speed.
TEST(RadioReplies, EveryMoveReplyEndsWithTheSpeedTailOfASlowOrFastBody) {
    ReplyRig r;
    // BuildMoveToSquareReply takes no argument and reads the destination from the unit's order, so
    // the order must be given first. The other two replies are told their destination and ignore
    // this one.
    r.Unit().MoveTo(testing::UnitRig::NoPoint(), GridSquare(110, 110), UnitController::kKeep, UnitController::kKeep);
    const std::string to = "sq:" + GridSquare(110, 110).ToString();
    struct Case {
        SpeedMode mode;
        Strings tail;
    };
    const Case cases[] = {{SpeedMode::Normal, {}},
                          {SpeedMode::Slow, {"breakLine", "speedClass0Line"}},
                          {SpeedMode::Fast, {"breakLine", "speedClass2Line"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        r.us.unitBody->SetSpeedMode(c.mode);
        EXPECT_EQ(Of(r.op->BuildMoveToSquareReply()), Join({kHeader, {"movingToLine", to}, c.tail, kClosing}));
        // Point number 1 adds no number word, so the speed tail comes straight after the type
        // word.
        EXPECT_EQ(Of(r.op->BuildMoveToPointReply({3, 1})), Join({kHeader, {"movingToLine", "pointType3Word"}, c.tail, kClosing}));
        EXPECT_EQ(Of(r.op->BuildMoveInDirectionReply(3)),
                  Join({kHeader, {"headingLine", "pauseLine", "westWord"}, c.tail, kClosing}));
    }
    // Without a heading line the direction reply says "moving to"; an unknown direction no word.
    r.us.unitBody->SetSpeedMode(SpeedMode::Normal);
    r.op->lines->headingLine = nullptr;
    // The fallback drops the pause too: headingLine, pauseLine, westWord above becomes
    // movingToLine, eastWord here.
    EXPECT_EQ(Of(r.op->BuildMoveInDirectionReply(2)), Join({kHeader, {"movingToLine", "eastWord"}, kClosing}));
    EXPECT_EQ(Of(r.op->BuildMoveInDirectionReply(7)), Join({kHeader, {"movingToLine"}, kClosing}));
}

// Two different replies share one destination phrase: a square while the unit knows its position,
// a compass word once it is lost.
TEST(RadioReplies, OpeningFireNamesTheDestinationSquareOrTheDirectionOfALostUnit) {
    ReplyRig r;
    r.us.marker->transform().SetPosition({2.0f, 0, 1.0f});  // due east
    EXPECT_EQ(Of(r.op->BuildOpeningFireReply()),
              Join({kHeader, {"openingFireLine", "pauseLine", Sq({2.0f, 0, 1.0f})}, kClosing}));
    // A lost unit cannot name squares. From (1, 0, 1) to the marker at (2, 0, 1) the difference is
    // one unit along x, which is spoken as eastWord.
    r.Unit().SetLostAndLocked();
    EXPECT_EQ(Of(r.op->BuildEngageAttackersReply()),
              Join({kHeader, {"engagingAttackersLine", "pauseLine", "eastWord"}, kClosing}));
}

TEST(RadioReplies, ModeHelicopterAndHaltRepliesEndAsTheyShould) {
    ReplyRig r;
    r.Unit().SetModeValue(5);
    // The mode reply goes from its line straight to overLine, without the closing line that most
    // replies here have, so kClosing cannot be used.
    EXPECT_EQ(Of(r.op->BuildModeReply()), Join({kHeader, {"modeSetLine", "overLine"}}));
    // Nothing to say of a helicopter the unit does not have.
    EXPECT_EQ(r.op->BuildHelicopterStateReply(), nullptr);

    // Texts are compared exactly, and the halt reply's position token reads "Ourpositionline",
    // unlike the "ourPositionLine" of the position reply.
    EXPECT_EQ(Of(r.op->BuildHaltReply()),
              Join({kHeader, {"haltLine", "pauseLine", "Ourpositionline", Sq(r.at), "closingLine", "overLine"}}));
    r.Unit().SetLostAndLocked();
    // Without a known position the square and the closing line both go, but the pause after
    // haltLine stays.
    EXPECT_EQ(Of(r.op->BuildHaltReply()), Join({kHeader, {"haltLine", "pauseLine", "overLine"}}));

    // A second, separate rig, whose unit has a helicopter. One values object is shared by the
    // unit's stats and the HeliUnit component, so both see the same flight state.
    ReplyRig heli([](UnitParts& p) {
        auto values = std::make_shared<HeliUnitStats>();
        values->applyInitialState = false;
        values->flightState = static_cast<FlightState>(2);
        p.unit->stats->heliStats = values;
        p.object->AddComponent<HeliUnit>().stats = values;
        p.object->AddComponent<FuelUnit>();
    });
    // Having a helicopter is enough for a reply to exist: in flight state 2 it has no phrase
    // between header and overLine, but it is not null as it was for the unit without one.
    EXPECT_EQ(Of(heli.op->BuildHelicopterStateReply()), Join({kHeader, {"overLine"}}));
    // The designer trigger sends it (and sends nothing for a unit without a helicopter).
    heli.op->ReportHelicopterState();
    ASSERT_EQ(heli.rig.panel->played.size(), 1u);
    EXPECT_EQ(Texts(*heli.rig.panel->played[0]), Join({kHeader, {"overLine"}}));
    // Emptied first, so that anything found afterwards can only come from the trigger call below.
    r.rig.panel->played.clear();
    r.op->ReportHelicopterState();
    EXPECT_TRUE(r.rig.panel->played.empty());
}

// The reply is made from the last message sent: its four header tokens are cut off, and
// sayAgainLine and a break are put in front of the rest, closing included.
TEST(RadioReplies, SayAgainRepeatsTheLastTransmissionWithoutItsHeaderAsTheSameTokens) {
    ReplyRig r;
    r.op->ReportFireCeased();
    const auto report = r.op->lastSent->message;
    const auto again = r.op->BuildSayAgainReply();
    ASSERT_TRUE(again);
    EXPECT_EQ(Texts(*again), (Strings{"sayAgainLine", "breakLine", "fireCeasedLine", "closingLine", "overLine"}));
    // Index 4 of the report is its first token after the header, and index 2 of the repeat the
    // first after its own prefix. Pointers are compared, so an equal copy would not pass.
    EXPECT_EQ(again->tokens[2], report->tokens[4]) << "the same token object";
    // A say-again of a say-again repeats it whole.
    r.op->Send(again, true);
    // The first repeat has no header to cut, so its five tokens are kept whole behind a second
    // prefix, seven in all.
    EXPECT_EQ(Of(r.op->BuildSayAgainReply()),
              (Strings{"sayAgainLine", "breakLine", "sayAgainLine", "breakLine", "fireCeasedLine", "closingLine", "overLine"}));
}

TEST(RadioReplies, AReplyNeedingALineTheAssetLacksIsNotSentAndNamesTheLine) {
    ReplyRig r;
    r.op->lines->cannotMoveLine = nullptr;
    engine::LogCapture log;
    EXPECT_EQ(r.op->BuildCannotMoveReply(), nullptr);
    // Counts errors of any text first, then those naming the line, so one failed reply may log
    // just once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"cannotMoveLine"}), 1);
    // The next reply starts clean.
    EXPECT_NE(r.op->BuildNotAvailableReply(), nullptr);
    r.op->lines->pointType4Word = nullptr;
    // Type 4 has a word by definition, so its absence from the asset stops the reply. That differs
    // from type 12 above, which has no word to miss and is still answered.
    EXPECT_EQ(r.op->BuildMoveToPointReply({4, 1}), nullptr);
    // The log by now holds the earlier failure too, so only errors naming this line are counted.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"pointType4Word"}), 1);
}

// ---- Status, contacts and situation ----

// The lines asset's thresholds: T1 0.6, T2 0.3.
void Thresholds(RadioOperator& op) {
    op.lines->upperThreshold = FloatEntry(0.6f);
    op.lines->lowerThreshold = FloatEntry(0.3f);
}

// A value exactly on a threshold belongs to the band above it: morale 0.3 is medium, not low, and
// ammunition 0.6 is high, not medium. Fuel has a word of its own for exactly zero.
TEST(RadioStatusReport, CasualtiesMoraleAndSuppliesAsTheUnitStands) {
    ReplyRig r([](UnitParts& p) { p.object->AddComponent<FuelUnit>(); });
    Thresholds(*r.op);
    UnitController& u = r.Unit();
    u.SetKilledCount(3);
    u.ClearWounded();
    u.morale = 0.3f;  // exactly T2
    u.GetFuelUnit()->fuel = 0.0f;
    u.ammunition = 0.6f;  // exactly T1
    const Strings activity = {"n:" + std::to_string(u.GetTotalMembers()), "membersWordClass0", "breakLine",
                              "stateIntroLine", "idleLine"};
    EXPECT_EQ(Of(r.op->BuildStatusReport()),
              Join({kHeader, activity,
                    {"breakLine", "casualtiesLine", "n:3", "killedCountClass0Line", "breakLine", "noWoundedClass0Line",
                     "breakLine", "statusMeterMediumLine", "breakLine", "statusFuelEmptyLine", "breakLine",
                     "statusAmmoHighLine"},
                    kClosing}));
    const auto report = r.op->BuildStatusReport();
    EXPECT_TRUE(report->tokens[4]->exact) << "the member count is exact";
    // The count sits at index 11: four header tokens, five of activity, then breakLine and
    // casualtiesLine.
    EXPECT_TRUE(report->tokens[11]->exact) << "so is the killed count";

    // A unit type without ammunition lines says nothing of it; a little fuel is low.
    u.GetFuelUnit()->fuel = 0.01f;
    // Ammunition is still 0.6 and spoke the high line before. Taking away the medium line alone
    // silences the whole ammunition phrase.
    r.op->lines->statusAmmoMediumLine = nullptr;
    const Strings all = Of(r.op->BuildStatusReport());
    // The last four tokens are enough: an ammunition phrase would have to stand between the fuel
    // line and the closing.
    const Strings tail(all.end() - 4, all.end());
    EXPECT_EQ(tail, (Strings{"breakLine", "statusFuelLowLine", "closingLine", "overLine"}));
}

// Only one activity is spoken, by rank: treating a patient, then being lost, then stance and
// combat state. The steps remove the higher ranks one at a time.
TEST(RadioStatusReport, TheActivityIsTreatingLostOrTheStanceAndState) {
    ReplyRig r([](UnitParts& p) {
        p.unit->stats->medicStats = std::make_shared<MedicUnitStats>();
        p.object->AddComponent<MedicUnit>();
    });
    auto patient = r.rig.Unit("Patient", {1.1f, 0, 1.0f});
    UnitController& u = r.Unit();
    // Skips seven tokens, the header plus member count, class word and break, and takes the next
    // four. That shows the activity and what directly follows it.
    auto activity = [&] {
        const Strings all = Of(r.op->BuildStatusReport());
        return Strings(all.begin() + 7, all.begin() + 7 + 4 > all.end() ? all.end() : all.begin() + 7 + 4);
    };
    u.GetMedicUnit()->patient = patient.unit;
    u.SetLostAndLocked();
    // The unit is lost as well at this point, so the treatment line shows which of the two wins.
    EXPECT_EQ(activity(), (Strings{"treatmentStartedLine", "breakLine", "casualtiesLine", "noKilledClass0Line"}));
    u.GetMedicUnit()->patient = nullptr;
    EXPECT_EQ(activity(), (Strings{"positionUnknownLine", "breakLine", "casualtiesLine", "noKilledClass0Line"}));
    u.ClearLostAndLocked();
    u.stance = Stance::FallBack;
    u.SetCombatState(CombatState::FiredAt);
    EXPECT_EQ(activity(), (Strings{"stanceLine", "pauseLine", "stance2Line", "breakLine"}));
    // Index 11 is the token right after the four-token window: the combat state follows the stance
    // after a break.
    EXPECT_EQ(Of(r.op->BuildStatusReport())[11], "combatState2Line");
}

// Contacts of side 1 east of the unit at the given distances, recorded in that order.
struct ContactsRig : ReplyRig {
    std::vector<UnitParts> contacts;

    explicit ContactsRig(std::initializer_list<float> distances = {}) {
        for (float d : distances) {
            // Distances are scaled by 0.1 into world units along x: a distance of 5 puts the
            // contact at x = 1.5. The contacts are entered by hand, so list order is exactly the
            // order given.
            auto c = rig.Unit("Contact " + std::to_string(contacts.size()), {at.x + d * 0.1f, 0, at.z}, 1, 1);
            Unit().contacts.push_back({c.unit, Confirmation::Confirmed});
            contacts.push_back(c);
        }
    }
    // Building the report is what fills op->contactSelection, so the build has to come first. The
    // message is kept in r_ for tests that also check the wording.
    std::vector<UnitController*> Selected() {
        r_ = op->BuildContactsReport();
        std::vector<UnitController*> out;
        for (const auto& e : op->contactSelection) out.push_back(e.unit.get());
        return out;
    }
    std::shared_ptr<RadioMessage> r_;
};

TEST(RadioContactsReport, KeepsTheNearestInOrderOfSelection) {
    // Distances in list order, and the indices of the contacts listed (cap 2): the farthest is
    // replaced (the first of equals), only by a strictly nearer one, which goes to the end.
    struct Case {
        std::initializer_list<float> distances;
        std::vector<int> listed;
    };
    // In 5, 9, 7 the 7 replaces the 9 at index 1, leaving {0, 2}. In 9, 9, 7 the first 9 goes,
    // leaving {1, 2}. In 5, 9, 9 the last 9 is no nearer than the farthest kept, so {0, 1} stays.
    for (const Case& k : {Case{{5, 9, 7}, {0, 2}}, Case{{9, 9, 7}, {1, 2}}, Case{{5, 9, 9}, {0, 1}}}) {
        ContactsRig c(k.distances);
        std::vector<UnitController*> want;
        for (int i : k.listed) want.push_back(c.contacts[static_cast<std::size_t>(i)].unit);
        EXPECT_EQ(c.Selected(), want) << k.listed[0] << ", " << k.listed[1];
    }
    {
        // A cap of 0 lists no contact.
        ContactsRig c({5, 9});
        c.op->lines->maxReportedContacts = 0;
        EXPECT_TRUE(c.Selected().empty());
        // Two contacts are known, yet the report says there are none: the phrase depends on the
        // selection, not on the contact list.
        EXPECT_EQ(Texts(*c.r_), Join({kHeader, {"contactsReportLine", "pauseLine", "noContactsLine"}, kClosing}));
    }
}

TEST(RadioContactsReport, EachEntryIsPhrasedAndTheEntriesJoined) {
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        ContactsRig c;
        // The cap equals the largest n, so no contact is replaced and the entries stay in list
        // order.
        c.op->lines->maxReportedContacts = 3;
        Strings body = {"contactsReportLine", "pauseLine"};
        for (int i = 0; i < n; ++i) {
            const Vector3 at{c.at.x + 0.3f * static_cast<float>(i + 1), 0, c.at.z};
            auto x = c.rig.Unit("X" + std::to_string(i), at, 1, 1);
            c.Unit().contacts.push_back({x.unit, Confirmation::Confirmed});
            body.insert(body.end(), {"side1Word", "pauseLine", "kind0Word", "pauseLine", "n:10", "membersWordClass0",
                                     "pauseLine", "positionLine", "pauseLine", Sq(at)});
            // The joint depends on what is still to come. For n = 3, entry 0 is followed by a
            // break, entry 1 by the "and" phrase and entry 2 by nothing; for n = 2 the "and" comes
            // after entry 0.
            if (i + 2 == n) body.insert(body.end(), {"pauseLine", "listAndLine", "pauseLine"});
            if (i + 2 < n) body.push_back("breakLine");
        }
        // Called for its effect on r_; the returned selection is not needed.
        c.Selected();
        EXPECT_EQ(Texts(*c.r_), Join({kHeader, body, kClosing}));
    }
}

TEST(RadioContactsReport, OwnTeamIsLeftOutUnlessUnconfirmedAndOutOfPlayAlways) {
    ContactsRig c;
    // The last two arguments differ on purpose: 1 as for an enemy, then 0 as for Alpha. The
    // exclusion therefore follows the team and not the side.
    auto mate = c.rig.Unit("Mate", {1.5f, 0, 1.0f}, 1, 0);
    auto gone = c.rig.Unit("Gone", {1.6f, 0, 1.0f}, 1, 1);
    gone.unit->SetOutOfPlay(true);
    c.Unit().contacts = {{mate.unit, Confirmation::Confirmed}, {gone.unit, Confirmation::Confirmed}};
    EXPECT_TRUE(c.Selected().empty());
    c.Unit().contacts = {{mate.unit, Confirmation::Unconfirmed}};
    ASSERT_EQ(c.Selected().size(), 1u);
    // Index 6 is the start of the first entry, after the header, contactsReportLine and a pause.
    // An unconfirmed unit is called unidentified there, so the own team is not given away.
    EXPECT_EQ(Texts(*c.r_)[6], "unidentifiedLine");
}

TEST(RadioSituationReport, CalmEngagedAndAHiddenSubject) {
    ReplyRig r;
    EXPECT_EQ(Of(r.op->BuildSituationReport()), Join({kHeader, {"stateIntroLine", "situationCalmLine"}, kClosing}));

    const Vector3 there{1.6f, 0, 1.0f};
    auto enemy = r.rig.Unit("Enemy", there, 1, 1);
    UnitController& u = r.Unit();
    u.engagementTarget = enemy.unit;
    u.SetCombatState(CombatState::Engaging);
    enemy.unit->members = 12;  // outnumbered
    // The common start of each report about this enemy. The side word is at index 3, which the
    // friendly case below overwrites.
    const Strings subject = {"stateIntroLine", "situationState1Line", "pauseLine", "side1Word", "pauseLine",
                             "kind0Word", "pauseLine"};
    struct Case {
        int exchange;
        const char* word;
    };
    // Result 3 is spoken as losing, 2 as winning, and 1 gets the third line. The value 1 stays set
    // after the loop, which is why the later expectations contain exchangeOtherLine.
    for (const Case& c : {Case{3, "exchangeLosingLine"}, Case{2, "exchangeWinningLine"}, Case{1, "exchangeOtherLine"}}) {
        u.exchangeResult = c.exchange;
        EXPECT_EQ(Of(r.op->BuildSituationReport()),
                  Join({kHeader, subject,
                        {"positionLine", "pauseLine", Sq(there), "breakLine", "outnumberedLine", "breakLine",
                         "stateIntroLine", c.word},
                        kClosing}));
    }
    // Both caught in crossfire, the enemy stronger: the enemy's flank, the strength, our flank.
    const std::vector<std::string> engagedTail = {"positionLine", "pauseLine", Sq(there), "breakLine", "outnumberedLine",
                                                  "breakLine", "stateIntroLine", "exchangeOtherLine"};
    u.crossfireFactor = enemy.unit->crossfireFactor = -1.0f;
    enemy.unit->combatValue = 5.0f;
    EXPECT_EQ(Of(r.op->BuildSituationReport()),
              Join({kHeader, subject, engagedTail,
                    {"breakLine", "otherFlankedLine", "breakLine", "enemyStrongerLine", "breakLine", "flankedLine"},
                    kClosing}));
    // Own value 10 against 5 turns the strength phrase round. It is the fourth token after the
    // common part: break, enemy flank, break, strength.
    u.combatValue = 10.0f;
    EXPECT_EQ(Of(r.op->BuildSituationReport())[kHeader.size() + subject.size() + engagedTail.size() + 3],
              "weAreStrongerLine");
    // Hidden: side and kind only -- no position, numbers, exchange or flank phrase of it.
    enemy.unit->stats->unitStats->positionHidden = true;
    // Clears the own flank phrase and evens the strength. The enemy keeps its factor of -1 and its
    // 12 members, so the missing phrases about those are due to the hiding.
    u.crossfireFactor = 1.0f;
    u.combatValue = enemy.unit->combatValue;
    EXPECT_EQ(Of(r.op->BuildSituationReport()), Join({kHeader, subject, kClosing}));
    // A subject of the own side is friendly; a subject out of play is not spoken of.
    enemy.unit->stats->unitStats->side = 0;
    Strings friendly = subject;
    friendly[3] = "side0Word";
    // The subject is still hidden, and friendlyLine is spoken all the same: hiding does not
    // suppress it.
    EXPECT_EQ(Of(r.op->BuildSituationReport()), Join({kHeader, friendly, {"breakLine", "friendlyLine"}, kClosing}));
    enemy.unit->SetOutOfPlay(true);
    // The combat state has not changed, so the state line remains, but the pause that led to the
    // subject goes with it.
    EXPECT_EQ(Of(r.op->BuildSituationReport()), Join({kHeader, {"stateIntroLine", "situationState1Line"}, kClosing}));
}

}  // namespace
}  // namespace game
