/*
 * Gives a unit its radio voice: events of the unit become token lists, and the messages made from
 * them are queued and handed one at a time to the airwaves hub. A message given to Send is either
 * refused at once or put in the queue, from which ProcessQueue picks the next one for Transmit.
 * Transmit records what was sent, and those records decide whether Send lets a later message of
 * the same kind through. Tick drives the waiting side: it expires old records, counts down to the
 * answer to a pending order and polls the queue. The lines asset supplies both the spoken lines
 * and the settings, some of which a unit can override, so Init has to find it before the operator
 * can say anything. Several reports also change unit markers, so composing one is not free of side
 * effects.
 */
#include "comms/radio_operator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "comms/airwaves_hub.h"
#include "comms/operator/report_builder.h"
#include "comms/radio_panel.h"
#include "foundation/clip_set.h"
#include "foundation/config_entity.h"
#include "foundation/game_flow.h"
#include "foundation/mission_clock.h"
#include "foundation/text_object.h"
#include "mission/counter_trigger.h"
#include "mission/map_point_registry.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "units/timed_progress.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {

namespace {

// The index is the number spoken, so the order must not change: BuildNumberClips,
// GetPointNumberWord and ReportDestinationReached all index straight into it.
constexpr std::array<Line, 20> kNumberWords = {
    &OperatorLines::number0Word,  &OperatorLines::number1Word,  &OperatorLines::number2Word,
    &OperatorLines::number3Word,  &OperatorLines::number4Word,  &OperatorLines::number5Word,
    &OperatorLines::number6Word,  &OperatorLines::number7Word,  &OperatorLines::number8Word,
    &OperatorLines::number9Word,  &OperatorLines::number10Word, &OperatorLines::number11Word,
    &OperatorLines::number12Word, &OperatorLines::number13Word, &OperatorLines::number14Word,
    &OperatorLines::number15Word, &OperatorLines::number16Word, &OperatorLines::number17Word,
    &OperatorLines::number18Word, &OperatorLines::number19Word,
};

// Indexed by a map point's type, 0 to 10. ReportDestinationReached checks that range before it
// indexes, so a new type needs both an entry here and a wider check there.
constexpr std::array<Line, 11> kPointTypeWords = {
    &OperatorLines::pointType0Word, &OperatorLines::pointType1Word, &OperatorLines::pointType2Word,
    &OperatorLines::pointType3Word, &OperatorLines::pointType4Word, &OperatorLines::pointType5Word,
    &OperatorLines::pointType6Word, &OperatorLines::pointType7Word, &OperatorLines::pointType8Word,
    &OperatorLines::pointType9Word, &OperatorLines::pointType10Word,
};

// The compass word of a sector code; null for a code that has none.
Line SectorWord(int code) {
    // The codes do not run round the compass: 0 to 3 are north, south, west and east, and 4 to 7
    // are north-east, north-west, south-east and south-west. Neighbouring codes are therefore not
    // neighbouring directions. Callers test for null and leave the word out.
    switch (code) {
        case 0: return &OperatorLines::northWord;
        case 4: return &OperatorLines::northEastWord;
        case 3: return &OperatorLines::eastWord;
        case 6: return &OperatorLines::southEastWord;
        case 1: return &OperatorLines::southWord;
        case 7: return &OperatorLines::southWestWord;
        case 2: return &OperatorLines::westWord;
        case 5: return &OperatorLines::northWestWord;
        default: return nullptr;
    }
}

// A missing unit or missing stats gives 0, the same value as a real team 0, and SideOf does the
// same for sides. Where that difference matters, as in Register, the caller tests the unit and its
// stats first.
int TeamOf(const UnitController* u) { return u && u->GetStats() ? u->GetStats()->GetAllegiance() : 0; }
int SideOf(const UnitController* u) { return u && u->GetStats() ? u->GetStats()->GetSide() : 0; }

// An unset entry counts as 0. With both reply delays unset, sendGap stays at 0 and Tick polls the
// queue on each call.
float DefaultFloat(const std::shared_ptr<ConfigEntity>& entry) { return entry ? entry->defaultFloat : 0.0f; }

}  // namespace

// ---- Life cycle ----

void RadioOperator::Init(UnitController& owner) {
    // Set before anything else because Register, further down, returns without registering when
    // unit is null.
    unit = &owner;
    events = GetComponent<CounterTrigger>();
    if (!lines) {
        engine::Debug::LogError(
            fmt::format("RadioOperator on '{}': no lines asset; the operator stays off the air", gameObject().name()));
        // The signal level is set on this path too, so the owner starts at full signal even though
        // its operator has no lines.
        owner.SetSignalLevel(1.0f);
        return;
    }
    // The override flag chooses the source, not the value: with overrideRegister set, a false
    // registerAtStart keeps the unit unregistered even if the asset says otherwise. The other
    // override pairs here work the same way.
    if (overrideRegister ? registerAtStart : lines->registerAtStart) Register();
    repeatWindow = lines->repeatWindowMin;
    canAnswer = lines->canAnswer;
    reportsInBuiltInMissions = lines->reportsInBuiltInMissions;
    owner.SetSignalLevel(1.0f);
}

void RadioOperator::Tick() {
    // Both countdowns run at game speed: a frame of 0.02 s at speed 2 takes 0.04 off them. The age
    // of the records needs no such factor, since it is measured on the mission clock.
    const float d = engine::Time::deltaTime() * static_cast<float>(MissionClock::GetSpeed());
    const engine::DateTime now = MissionClock::GetCurrentTime();
    // Walks backwards so that an erase shifts only records already looked at.
    for (std::size_t i = sentRecords.size(); i-- > 0;) {
        if ((now - sentRecords[i].time).TotalSeconds() > repeatWindow) sentRecords.erase(sentRecords.begin() + i);
    }
    if (replyCountdown > 0.0f) {
        // The answer comes on the tick after the countdown has run out, not on the same one. From
        // 0.03 with steps of 0.02 it goes to 0.01, then to -0.01, and the third tick answers.
        replyCountdown -= d;
    } else if (pendingOrder) {
        AnswerPendingOrder();
        pendingOrder = nullptr;
    }
    // The gap paces only this polling. Send calls ProcessQueue directly, so a new message can go
    // out while the gap is still running.
    if (sendGap > 0.0f) {
        sendGap -= d;
    } else {
        ProcessQueue();
    }
}

// ---- Sending ----

void RadioOperator::Send(std::shared_ptr<RadioMessage> message, bool urgent) {
    if (!message) return;
    // A scene run on its own has no current mission: it counts as built-in.
    const std::shared_ptr<MissionStats> mission = std::dynamic_pointer_cast<MissionStats>(GameFlow::GetMissionStats());
    const bool custom = mission && mission->isUserMission;
    // A user mission skips both the built-in switch and the repeat check. The missing-lines test
    // has to stay first, because PassesRepeatAvoidance reads lines without a check. That call also
    // changes repeatWindow, so moving it within the condition changes which messages affect the
    // window. A muted operator still gets messages with a dialogTarget through.
    if (!lines || MissionManager::IsMissionOver() || (!custom && !reportsInBuiltInMissions) ||
        (!custom && !PassesRepeatAvoidance(*message)) || (muted && !message->dialogTarget)) {
        return AirwavesHub::LineNotHeard(*message);
    }
    // The combat state is taken when the message is queued, so a message that waits keeps the
    // state the unit had when it was sent.
    message->senderState = unit ? static_cast<int>(unit->GetCombatState()) : 0;
    // The urgent flag only buys a place at the front. Skipping the busy and dialogue checks in
    // ProcessQueue depends on the message's own priority. Since each urgent message goes in front
    // of the earlier ones, the newest is first.
    if (urgent || message->priority == MessagePriority::Urgent) {
        queue.insert(queue.begin(), std::move(message));
    } else {
        queue.push_back(std::move(message));
    }
    ProcessQueue();
}

// Refuses a message while a record of the same kind is still within repeatWindow, and each refusal
// widens the window. With a minimum of 10, a growth of 1.5 and a maximum of 20, successive
// refusals give 15, 20 and 20. The window is shared by all kinds: a message that passes sets it
// back to the minimum, and Tick then expires records of other kinds sooner too. A refused message
// adds no record. Generic and Dialogue messages are not held back.
bool RadioOperator::PassesRepeatAvoidance(const RadioMessage& message) {
    if (lines->noRepeatAvoidance) return true;
    if (message.kind == MessageKind::Generic || message.priority == MessagePriority::Dialogue) {
        repeatWindow = lines->repeatWindowMin;
        return true;
    }
    for (const SentMessageRecord& r : sentRecords) {
        if (r.kind == message.kind) {
            repeatWindow = engine::Mathf::Clamp(repeatWindow * lines->repeatWindowGrowth, lines->repeatWindowMin,
                                                lines->repeatWindowMax);
            return false;
        }
    }
    repeatWindow = lines->repeatWindowMin;
    return true;
}

// Sends at most one message per call. An Urgent head goes out even while the panel is busy.
// Otherwise the panel must be free, and then the first Dialogue message goes ahead of older
// reports, while an ordinary head also waits until no dialogue is shown.
void RadioOperator::ProcessQueue() {
    if (!lines) return;
    if (!queue.empty()) {
        if (queue.front()->priority == MessagePriority::Urgent) {
            auto head = queue.front();
            queue.erase(queue.begin());
            return Transmit(std::move(head));
        }
        if (!RadioPanel::IsBusy()) {
            auto scripted = std::find_if(queue.begin(), queue.end(),
                                         [](const auto& m) { return m->priority == MessagePriority::Dialogue; });
            if (scripted != queue.end()) {
                auto message = *scripted;
                queue.erase(scripted);
                return Transmit(std::move(message));
            }
            if (!AirwavesHub::IsDialogueShown()) {
                auto head = queue.front();
                queue.erase(queue.begin());
                Transmit(std::move(head));
            }
        }
    }
    // Reached when the queue is empty, when the head has to wait and after an ordinary send. The
    // Urgent and Dialogue paths return earlier and leave sendGap as it was, so the next message
    // need not wait for a fresh gap.
    sendGap = engine::Random::Range(DefaultFloat(lines->replyDelayMin), DefaultFloat(lines->replyDelayMax));
}

void RadioOperator::Transmit(std::shared_ptr<RadioMessage> message) {
    // The message is passed without a move because the records below still read it.
    AirwavesHub::Transmit(message, *this);
    // Recorded whether or not the hub passed it on: a dropped transmission still counts as a
    // repeat and is what the say-again reply repeats.
    sentRecords.emplace_back(message->kind, message);
    lastSent = SentMessageRecord(message->kind, message);
}

RadioOperator::Tokens RadioOperator::BuildHeader(Tokens tokens) {
    ReportBuilder b(*this);
    b.tokens = std::move(tokens);
    b.Header();
    // The explicit move matters: a member of a local object is not moved implicitly on return, so
    // without it the token list would be copied.
    return std::move(b.tokens);
}

RadioOperator::Tokens RadioOperator::BuildUrgentHeader(Tokens tokens) {
    ReportBuilder b(*this);
    b.tokens = std::move(tokens);
    b.UrgentHeader();
    return std::move(b.tokens);
}

// Returns the tokens unchanged for a missing target, which lets ReportReady pass its unit
// unchecked. A target without stats counts as Personnel; a class other than Vehicle or Personnel
// gets the number with no word after it.
RadioOperator::Tokens RadioOperator::AddMemberCount(Tokens tokens, UnitController* target, bool exact) {
    if (!target) return tokens;
    tokens.push_back(LineToken::ForNumber(target->GetTotalMembers(), exact));
    ReportBuilder b(*this);
    b.tokens = std::move(tokens);
    const UnitClass cls = target->GetStats() ? target->GetStats()->GetClass() : UnitClass::Personnel;
    if (cls == UnitClass::Vehicle) b.Add(&OperatorLines::membersWordClass1);
    if (cls == UnitClass::Personnel) b.Add(&OperatorLines::membersWordClass0);
    return std::move(b.tokens);
}

// ---- Identity and switches ----

RadioOperator* RadioOperator::Of(const UnitController* unit) {
    // Null covers three cases: no unit, a unit without a radio, and a radio that is not a
    // RadioOperator.
    return unit ? dynamic_cast<RadioOperator*>(unit->GetRadio()) : nullptr;
}

// The first source that exists wins: the unit's own override, then the asset's callsign text, then
// the name of the game object.
std::string RadioOperator::GetCallsign() const {
    if (callsignOverride != kNoOverride) return callsignOverride;
    if (lines && lines->callsignText) return lines->callsignText->GetText();
    return gameObject().name();
}

const std::vector<std::shared_ptr<RadioGridData>>& RadioOperator::GetOrderMenu() const {
    // Static because the function returns a reference; a local empty list would be gone by the
    // time the caller reads it.
    static const std::vector<std::shared_ptr<RadioGridData>> kNone;
    if (overrideOrderMenu) return orderMenu;
    return lines ? lines->orderMenu : kNone;
}

bool RadioOperator::IsAddressable() const {
    if (overrideAddressable) return addressable;
    return lines && lines->addressable;
}

int RadioOperator::GetSide() const { return unit ? SideOf(unit.get()) : 0; }

void RadioOperator::Register() {
    // The unit and its stats are tested before the side because SideOf gives 0 when either is
    // missing, which would pass as side 0, the only side that registers.
    if (!lines || !gameObject().activeInHierarchy() || !unit || !unit->GetStats() || SideOf(unit.get()) != 0) return;
    AirwavesHub::Register(*this);
    RevealUnitMarker(*unit);
    // Comes after the hub registration, so the ready report is made by an operator the hub already
    // knows.
    if (overrideReady ? readyOnRegister : lines->readyOnRegister) ReportReady();
}

void RadioOperator::Unregister() {
    // Asks for less than Register does: neither a lines asset nor an active object is needed, so a
    // unit that has been deactivated can still be taken off the hub.
    if (unit && unit->GetStats() && SideOf(unit.get()) == 0) AirwavesHub::Unregister(*this);
}

// ---- Markers ----

void RadioOperator::RevealUnitMarker(UnitController& target) {
    // With ownOrdersOnly set, an operator outside team 0 reveals nothing. Without a lines asset
    // the restriction does not apply.
    if (lines && lines->ownOrdersOnly && TeamOf(unit.get()) != 0) return;
    TimedProgress* marker = target.GetTimedProgress();
    // Only markers of team 0 units that know where they are get revealed here. RevealContactMarker
    // is the counterpart for contacts: it takes a target of any team and sets the state it is
    // given.
    if (!marker || TeamOf(&target) != 0 || target.IsLost()) return;
    marker->SetState(1);
}

void RadioOperator::RevealOwnMarker() {
    if (unit) RevealUnitMarker(*unit);
}

void RadioOperator::RevealContactMarker(UnitController* target, int state) {
    if (lines && lines->ownOrdersOnly && TeamOf(unit.get()) != 0) return;
    if (!target || !target->GetTimedProgress() || target->IsLost()) return;
    target->GetTimedProgress()->SetState(state);
}

// ---- Phrase builders ----

namespace {

// Appends to a token list through a builder; an unset line is logged here, since the shared
// builders hand back only tokens.
class Phrase {
public:
    // The caller's list is moved into the builder and comes back only in the destructor, so it
    // must not be touched directly while a Phrase is alive. Returning the list from the destructor
    // means that a function may leave early, as AddDirectionOfUnit does without a unit, and still
    // keep the tokens added so far.
    Phrase(RadioOperator& op, RadioOperator::Tokens& tokens) : b_(op), tokens_(tokens) { b_.tokens = std::move(tokens); }
    ~Phrase() { tokens_ = std::move(b_.tokens); }
    ReportBuilder& operator*() { return b_; }
    ReportBuilder* operator->() { return &b_; }

private:
    ReportBuilder b_;
    RadioOperator::Tokens& tokens_;
};

}  // namespace

void RadioOperator::AddSideWord(Tokens& tokens, const UnitController* target) {
    if (!target || !target->GetStats()) return;
    Phrase p(*this, tokens);
    // An unlisted side adds no word at all, whereas AddKindWord falls back to kindOtherWord for
    // unlisted kinds, kind 4 among them.
    switch (target->GetStats()->GetSide()) {
        case 0: p->Add(&OperatorLines::side0Word); break;
        case 1: p->Add(&OperatorLines::side1Word); break;
        case 2: p->Add(&OperatorLines::side2Word); break;
        default: break;
    }
}

void RadioOperator::AddKindWord(Tokens& tokens, const UnitController* target) {
    if (!target || !target->GetStats()) return;
    Phrase p(*this, tokens);
    switch (static_cast<int>(target->GetStats()->GetKind())) {
        case 0: p->Add(&OperatorLines::kind0Word); break;
        case 1: p->Add(&OperatorLines::kind1Word); break;
        case 2: p->Add(&OperatorLines::kind2Word); break;
        case 3: p->Add(&OperatorLines::kind3Word); break;
        case 5: p->Add(&OperatorLines::kind5Word); break;
        case 6: p->Add(&OperatorLines::kind6Word); break;
        case 7: p->Add(&OperatorLines::kind7Word); break;
        case 8: p->Add(&OperatorLines::kind8Word); break;
        default: p->Add(&OperatorLines::kindOtherWord); break;
    }
}

void RadioOperator::AddDirectionOfUnit(Tokens& tokens, const UnitController& other) {
    Phrase p(*this, tokens);
    // The pause is added before the unit is checked, so it stays in the message even when no
    // compass word follows.
    p->Add(&OperatorLines::pauseLine);
    if (!unit) return;
    if (Line word = SectorWord(unit->GetSectorOfUnit(other))) p->Add(word);
}

void RadioOperator::AddDirectionOfPoint(Tokens& tokens, float x, float y, float z) {
    Phrase p(*this, tokens);
    p->Add(&OperatorLines::pauseLine);
    if (!unit) return;
    if (Line word = SectorWord(unit->GetSectorOfPoint(x, y, z))) p->Add(word);
}

void RadioOperator::AddHeading(Tokens& tokens, const UnitController& target) {
    // A target that is not moving adds nothing, not even the break, so callers can append the
    // heading without a test of their own.
    if (target.GetMoving() != MoveState::Moving) return;
    Phrase p(*this, tokens);
    p->Add(&OperatorLines::breakLine);
    p->Add(&OperatorLines::headingLine);
    p->Add(&OperatorLines::pauseLine);
    if (Line word = SectorWord(target.GetHeadingSector())) p->Add(word);
}

std::shared_ptr<LineContainer> RadioOperator::GetSectorWord(int code) const {
    const Line word = SectorWord(code);
    return lines && word ? (*lines).*word : nullptr;
}

std::shared_ptr<LineContainer> RadioOperator::GetPointNumberWord(int n) const {
    if (!lines) return nullptr;
    // Numbers outside 1 to 9 use number0Word, so 4 gives number4Word and 12 gives number0Word. The
    // range check also keeps the index inside the table.
    return (*lines).*kNumberWords[n >= 1 && n <= 9 ? n : 0];
}

RadioOperator::Tokens RadioOperator::BuildNegativeTokens() {
    ReportBuilder b(*this);
    b.Add(&OperatorLines::negativeLine);
    return std::move(b.tokens);
}

// Turns a count into clips, either as exactly as the recorded words allow or rounded to a few
// round figures. A line that is not set is skipped silently, so the result can be shorter than
// expected, and it is empty without a lines asset.
std::vector<RadioOperator::Clip> RadioOperator::BuildNumberClips(int n, bool exact) const {
    std::vector<Clip> clips;
    if (!lines) return clips;
    auto add = [&](Line field) {
        if (const auto& line = (*lines).*field) clips.push_back(line->GetCurrentVariant().clip);
    };
    // The qualifier follows the number: 7 spoken roughly is number5Word, then approximateWord.
    auto approx = [&](Line field) {
        add(field);
        add(&OperatorLines::approximateWord);
    };
    // Exact counts above 20 are put together from a tens word and a units word: 34 gives
    // number30Word and number4Word, and 57 gives number50Word and number7Word. Even here larger
    // counts are rounded: 68 is number50Word with approximateWord, and 80 is numberManyWord with
    // approximateWord.
    if (exact) {
        if (n >= 0 && n <= 19) {
            add(kNumberWords[n]);
        } else if (n == 20) {
            add(&OperatorLines::number20Word);
        } else if (n >= 21 && n <= 49) {
            add(n < 30 ? &OperatorLines::number20Word : n < 40 ? &OperatorLines::number30Word : &OperatorLines::number40Word);
            // Round tens stop at the tens word; without this test 30 would be followed by
            // number0Word.
            if (n % 10 != 0) add(kNumberWords[n % 10]);
        } else if (n >= 51 && n <= 59) {
            add(&OperatorLines::number50Word);
            add(kNumberWords[n - 50]);
        } else if (n == 50 || (n >= 60 && n <= 75)) {
            approx(&OperatorLines::number50Word);
        } else {
            approx(&OperatorLines::numberManyWord);
        }
        return clips;
    }
    // Rough counts up to 5 are spoken as they are, without the qualifier. Above that each band has
    // one figure: 9 becomes 10, 14 becomes 15, 25 becomes 20, 39 becomes 30, 40 becomes 50, and
    // from 76 on it is numberManyWord.
    if (n >= 0 && n <= 5) {
        add(kNumberWords[n]);
    } else if (n == 6 || n == 7) {
        approx(&OperatorLines::number5Word);
    } else if (n >= 8 && n <= 12) {
        approx(&OperatorLines::number10Word);
    } else if (n >= 13 && n <= 17) {
        approx(&OperatorLines::number15Word);
    } else if (n >= 18 && n <= 25) {
        approx(&OperatorLines::number20Word);
    } else if (n >= 26 && n <= 39) {
        approx(&OperatorLines::number30Word);
    } else if (n >= 40 && n <= 75) {
        approx(&OperatorLines::number50Word);
    } else {
        approx(&OperatorLines::numberManyWord);
    }
    return clips;
}

std::vector<RadioOperator::Clip> RadioOperator::GridSquareClips(const GridSquare& square) const {
    std::vector<Clip> clips;
    auto digits = [&](int number) {
        for (char c : std::to_string(number)) {
            if (c < '0' || c > '9') continue;
            // Exact mode is needed for single digits: in rough mode a 7 would come out as
            // number5Word and approximateWord. Column 7, row 12 gives 7, the separator, 1, 2.
            for (auto& clip : BuildNumberClips(c - '0', true)) clips.push_back(std::move(clip));
        }
    };
    digits(square.column);
    if (lines && lines->gridSeparatorLine) clips.push_back(lines->gridSeparatorLine->GetCurrentVariant().clip);
    digits(square.row);
    return clips;
}

// ---- Reports ----

namespace {

// Position phrase of a unit: positionLine, pauseLine, then the compass word of the unit (when the
// own unit does not know where it is) or its square as the own unit sees it, revealing its marker.
void AddPosition(RadioOperator& op, ReportBuilder& b, UnitController& target, int revealState) {
    b.Add(&OperatorLines::positionLine);
    b.Add(&OperatorLines::pauseLine);
    UnitController* own = op.unit.get();
    // A lost unit can give only a direction, so this path returns before any square is spoken or
    // any marker changed.
    if (own && own->IsLost()) {
        op.AddDirectionOfUnit(b.tokens, target);
        return;
    }
    if (own) b.Square(target.GetCurrentSquare(*own));
    op.RevealContactMarker(&target, revealState);
}

// False when either unit is missing, as OutOfPlay is for a missing unit. A contact that no longer
// exists therefore gets past the early returns and is answered with negativeLine instead of being
// dropped.
bool SameTeam(const UnitController* a, const UnitController* b) { return a && b && TeamOf(a) == TeamOf(b); }

bool OutOfPlay(const UnitController* u) { return u && u->IsOutOfPlay(); }

}  // namespace

void RadioOperator::AddPositionPhrase(Tokens& tokens, UnitController& target, int revealState) {
    // AddPosition may open a second Phrase on this builder's tokens through AddDirectionOfUnit.
    // That nests correctly because the inner one hands its list back before this one does.
    Phrase p(*this, tokens);
    AddPosition(*this, *p, target, revealState);
}

void RadioOperator::ReportReady() {
    if (!lines || !lines->readyReport) return;
    ReportBuilder b(*this, true);
    b.Header();
    if (overrideStrength ? readyWithStrength : lines->readyWithStrength) {
        b.tokens = AddMemberCount(std::move(b.tokens), unit.get(), true);
        b.Add(&OperatorLines::breakLine);
    }
    b.Add(&OperatorLines::readyLine);
    b.Closing();
    RevealOwnMarker();
    // The Generic kind keeps this report out of repeat avoidance, so an operator can report ready
    // again at any time.
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

void RadioOperator::ReportContactConfirmed(const ContactRecord& record) {
    UnitController* x = record.unit.get();
    if (OutOfPlay(x) || SameTeam(x, unit.get())) return;
    ReportBuilder b(*this, true);
    if (!x || !unit) {
        b.Add(&OperatorLines::negativeLine);
    } else {
        b.Header();
        b.Add(&OperatorLines::contactConfirmedLine);
        b.Add(&OperatorLines::pauseLine);
        AddKindWord(b.tokens, x);
        b.Add(&OperatorLines::pauseLine);
        AddPosition(*this, b, *x, 1);
        b.Add(&OperatorLines::pauseLine);
        b.Add(&OperatorLines::identifiedAsLine);
        b.Add(&OperatorLines::pauseLine);
        AddSideWord(b.tokens, x);
        b.Closing();
    }
    b.Finish(MessagePriority::Normal, MessageKind::ContactConfirmed, x);
}

void RadioOperator::ReportNewContact(const ContactRecord& record) {
    UnitController* x = record.unit.get();
    // A contactReportLevel of 1 silences new and lost contacts; the confirmed and unconfirmed
    // reports do not look at it.
    if (!lines || lines->contactReportLevel == 1 || OutOfPlay(x) || SameTeam(x, unit.get())) return;
    ReportBuilder b(*this, true);
    if (!x || !unit) {
        b.Add(&OperatorLines::negativeLine);
    } else {
        b.Header();
        b.Add(&OperatorLines::newContactLine);
        b.Add(&OperatorLines::pauseLine);
        AddSideWord(b.tokens, x);
        b.Add(&OperatorLines::pauseLine);
        AddKindWord(b.tokens, x);
        b.Add(&OperatorLines::breakLine);
        b.tokens = AddMemberCount(std::move(b.tokens), x, false);
        b.Add(&OperatorLines::pauseLine);
        AddPosition(*this, b, *x, 1);
        AddHeading(b.tokens, *x);
        b.Closing();
    }
    b.Finish(MessagePriority::Normal, MessageKind::NewContact, nullptr);
}

void RadioOperator::ReportUnconfirmedContact(const ContactRecord& record) {
    UnitController* x = record.unit.get();
    if (!lines) return;
    if (x && x->GetStats()) {
        // Indexed by the contact's kind, where a value of 1 suppresses the report. A kind outside
        // 0 to 8 is not looked up and is reported.
        const int ignore[9] = {lines->ignoreUnconfirmedKind0, lines->ignoreUnconfirmedKind1,
                               lines->ignoreUnconfirmedKind2, lines->ignoreUnconfirmedKind3,
                               0,  // kind 4 has no filter: always reported
                               lines->ignoreUnconfirmedKind5, lines->ignoreUnconfirmedKind6,
                               lines->ignoreUnconfirmedKind7, lines->ignoreUnconfirmedKind8};
        const int kind = static_cast<int>(x->GetStats()->GetKind());
        if (kind >= 0 && kind <= 8 && ignore[kind] == 1) return;
    }
    ReportBuilder b(*this, true);
    if (!x || !unit) {
        b.Add(&OperatorLines::negativeLine);
    } else {
        b.Header();
        b.Add(&OperatorLines::unconfirmedContactLine);
        b.Add(&OperatorLines::pauseLine);
        AddKindWord(b.tokens, x);
        b.Add(&OperatorLines::breakLine);
        b.tokens = AddMemberCount(std::move(b.tokens), x, false);
        b.Add(&OperatorLines::pauseLine);
        // Marker state 0 goes with an unconfirmed contact, where the new and confirmed reports set
        // 1. The side is not spoken here either.
        AddPosition(*this, b, *x, 0);
        AddHeading(b.tokens, *x);
        b.Closing();
    }
    b.Finish(MessagePriority::Normal, MessageKind::UnconfirmedContact, x);
}

void RadioOperator::ReportContactLost(const ContactRecord& record) {
    UnitController* x = record.unit.get();
    if (!lines || lines->contactReportLevel == 1 || OutOfPlay(x) || !lines->reportContactLost ||
        SameTeam(x, unit.get()))
        return;
    ReportBuilder b(*this, true);
    if (!x || !unit) {
        b.Add(&OperatorLines::negativeLine);
    } else {
        b.Header();
        b.Add(&OperatorLines::contactLostLine);
        b.Add(&OperatorLines::pauseLine);
        AddSideWord(b.tokens, x);
        b.Add(&OperatorLines::pauseLine);
        AddKindWord(b.tokens, x);
        b.Add(&OperatorLines::pauseLine);
        // Keeps the marker in line with what was known of the contact: 1 if it had been confirmed,
        // otherwise 0, the same states the earlier contact reports set.
        AddPosition(*this, b, *x, record.confirmed == Confirmation::Confirmed ? 1 : 0);
        b.Closing();
    }
    b.Finish(MessagePriority::Normal, MessageKind::ContactLost, nullptr);
}

void RadioOperator::ReportUnderFire(UnitController& attacker) {
    UnitController* x = &attacker;
    ReportBuilder b(*this, true);
    if (!unit || !lines) {
        b.Add(&OperatorLines::negativeLine);
        return b.Finish(MessagePriority::Alarm, MessageKind::UnderFire, nullptr);
    }
    const bool hidden = x->GetStats() && x->GetStats()->IsPositionHidden();
    const bool ownLost = unit->IsLost();
    b.UrgentHeader();
    // Both conditions are needed: without a recorded underFireFromLine, a hidden attacker is
    // reported with the ordinary line and a position. The marker further down stays untouched for
    // a hidden attacker in either case.
    if (lines->underFireFromLine && hidden) {
        b.Add(&OperatorLines::underFireFromLine);
    } else {
        b.Add(&OperatorLines::underFireLine);
        if (ownLost) {
            AddDirectionOfUnit(b.tokens, *x);
        } else {
            b.Square(x->GetCurrentSquare(*unit));
        }
    }
    if (SideOf(x) == SideOf(unit.get())) {
        b.Add(&OperatorLines::breakLine);
        b.Add(&OperatorLines::friendlyLine);
    }
    b.UrgentClosing();
    if (!hidden && !ownLost) RevealContactMarker(x, 1);
    b.Finish(MessagePriority::Alarm, MessageKind::UnderFire, nullptr);
}

void RadioOperator::ReportEngagement(UnitController& target) {
    if (!lines || !lines->reportEngagement) return;
    ReportBuilder b(*this, true);
    if (!unit) {
        b.Add(&OperatorLines::negativeLine);
    } else {
        b.Header();
        b.Add(&OperatorLines::engagingLine);
        b.Add(&OperatorLines::pauseLine);
        AddPosition(*this, b, target, 1);
        b.Closing();
    }
    b.Finish(MessagePriority::Normal, MessageKind::Engagement, nullptr);
}

void RadioOperator::ReportFireCeased() {
    if (!lines || !lines->reportFireCeased) return;
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::fireCeasedLine);
    b.Closing();
    b.Finish(MessagePriority::Normal, MessageKind::FireCeased, nullptr);
}

void RadioOperator::ReportDestinationReached() {
    ReportBuilder b(*this, true);
    if (!unit) {
        b.Add(&OperatorLines::negativeLine);
        return b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
    }
    b.Header();
    // A lost unit cannot vouch for where it has arrived, so it says that its position is unknown
    // and neither names a square nor reveals its marker.
    if (unit->IsLost()) {
        b.Add(&OperatorLines::positionUnknownLine);
        b.Closing();
        return b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
    }
    b.Add(&OperatorLines::arrivedLine);
    const MapPointKey point = MapPointRegistry::FindAnyPointNear(transform().position());
    // Number 0 means no named point, and only the square follows arrivedLine. Type 3 with number 4
    // gives pointType3Word, a pause, number4Word, a pause, positionLine, a pause and then the
    // square. Number 1 is left unspoken, and numbers above 9 use number0Word.
    if (point.number != 0) {
        if (point.type >= 0 && point.type <= 10) b.Add(kPointTypeWords[point.type]);
        b.Add(&OperatorLines::pauseLine);
        if (point.number >= 2) {
            b.Add(kNumberWords[point.number <= 9 ? point.number : 0]);
            b.Add(&OperatorLines::pauseLine);
        }
        b.Add(&OperatorLines::positionLine);
        b.Add(&OperatorLines::pauseLine);
    }
    b.Square(unit->GetDestinationSquare());
    b.Closing();
    RevealOwnMarker();
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

void RadioOperator::ReportPositionRegained() {
    ReportBuilder b(*this, true);
    if (!unit) {
        b.Add(&OperatorLines::negativeLine);
        return b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
    }
    b.Header();
    b.Add(&OperatorLines::positionRegainedLine);
    b.Add(&OperatorLines::pauseLine);
    b.Square(unit->GetDestinationSquare());
    // The ending is spelled out here instead of calling Closing, because this report ends with a
    // line of its own.
    b.Add(&OperatorLines::closingLine);
    b.Add(&OperatorLines::positionRegainedOverLine);
    RevealOwnMarker();
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

void RadioOperator::StartFollowUp(RadioOperator* other) {
    // Checked only when the follow-up is started; a unit that gets lost during the wait still
    // answers.
    if (unit && unit->IsLost()) return;
    StartCoroutine(FollowUpRoutine(other));
}

engine::Coroutine RadioOperator::FollowUpRoutine(engine::Ref<RadioOperator>) {
    // Engine time (the time scale), not game speed: the answer follows the report it answers.
    co_await engine::WaitForSeconds{1.0f};
    // BuildFollowUpReport only builds the message, so it has to be sent here. Going through Send
    // means that muting, the end of the mission and repeat avoidance are judged after the wait,
    // not when the follow-up was started.
    if (auto message = BuildFollowUpReport()) Send(std::move(message), false);
}

std::shared_ptr<RadioMessage> RadioOperator::BuildFollowUpReport() {
    ReportBuilder b(*this, true);
    b.Add(&OperatorLines::followUpFirstLine);
    b.Add(&OperatorLines::breakLine);
    b.Add(&OperatorLines::followUpLine);
    b.Closing();
    RevealOwnMarker();
    return b.Build(MessagePriority::Normal, MessageKind::FollowUp, nullptr);
}

// ---- OperatorOptions ----

void OperatorOptions::Apply() {
    // A unit without a RadioOperator is skipped without an error.
    RadioOperator* radio = RadioOperator::Of(unit.get());
    if (!radio) return;
    RadioOperator& op = *radio;
    // The order decides what happens when several options are set. Registering comes first and may
    // already report ready by itself, so reportReady can add a second report. Unregistering and
    // muting follow the ready report, and with both mute and unmute set, Unmute is called last.
    if (register_) op.Register();
    if (reportReady) op.ReportReady();
    if (unregister) op.Unregister();
    if (disableAnswers) op.DisableAnswers();
    if (mute) op.Mute();
    if (unmute) op.Unmute();
}

}  // namespace game
