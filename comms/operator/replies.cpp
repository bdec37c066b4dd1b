// The replies to the player's orders: one builder per answer, each a message of the operator's
// lines (priority 0, kind 5), most of them framed by the normal header and closing.
#include <fmt/format.h>

#include "comms/messages/line_container.h"
#include "comms/operator/report_builder.h"
#include "comms/radio_operator.h"
#include "foundation/config_entity.h"
#include "platform/core/game_object.h"
#include "units/heli_unit.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace game {

namespace {

using Message = std::shared_ptr<RadioMessage>;

// Build gives null after an unset line or without a lines asset, so a reply made here can be null
// and the senders test it before calling Send.
Message Reply(ReportBuilder& b) { return b.Build(MessagePriority::Normal, MessageKind::Generic, nullptr); }

// Header, one line, closing.
Message Framed(RadioOperator& op, Line line) {
    ReportBuilder b(op, true);
    b.Header();
    b.Add(line);
    b.Closing();
    return Reply(b);
}

// The negative line alone, for a builder whose unit is gone.
Message Negative(RadioOperator& op) {
    // No header and no closing: the line needs nothing from the unit, which may be missing here.
    ReportBuilder b(op, true);
    b.Add(&OperatorLines::negativeLine);
    return Reply(b);
}

// A slow body says so, a fast one too; normal speed (also a unit without a body) says nothing.
void SpeedTail(ReportBuilder& b, const UnitController& u) {
    // The tail opens with its own break line, so it can follow any phrase directly and leaves no
    // stray break at normal speed.
    switch (u.GetBodySpeedMode()) {
        case SpeedMode::Slow:
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::speedClass0Line);
            break;
        case SpeedMode::Fast:
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::speedClass2Line);
            break;
        default: break;
    }
}

// The direction words of a move order: 0 north, 1 south, 2 east, 3 west.
Line OrderDirectionWord(int direction) {
    // Any other number gives a null member pointer; the caller must test it, since Add
    // dereferences the field it is given.
    switch (direction) {
        case 0: return &OperatorLines::northWord;
        case 1: return &OperatorLines::southWord;
        case 2: return &OperatorLines::eastWord;
        case 3: return &OperatorLines::westWord;
        default: return nullptr;
    }
}

// Where a unit opening fire or turning on its attackers is heading.
void DestinationPhrase(RadioOperator& op, ReportBuilder& b, UnitController& u) {
    // A lost unit names no grid square, only a direction to the point it heads for. The
    // destination marker's position is preferred, and the stored destination serves when there is
    // no marker.
    if (u.IsLost()) {
        const engine::GameObject* marker = u.GetDestinationMarker();
        const engine::Vector3 at = marker ? marker->transform().position() : u.destination;
        op.AddDirectionOfPoint(b.tokens, at.x, at.y, at.z);
        return;
    }
    b.Add(&OperatorLines::pauseLine);
    b.Square(u.GetDestinationSquare());
    // BuildEngageAttackersReply relies on this call to show the marker, as it makes none of its
    // own.
    op.RevealOwnMarker();
}

}  // namespace

Message RadioOperator::BuildNegativeReply() { return Negative(*this); }

Message RadioOperator::BuildRadioCheckReply() {
    if (!unit) return Negative(*this);
    // Without the entry the threshold is 0. The test is strict, so a level equal to the threshold
    // is weak: level 0 against threshold 0 gives the weak line.
    const float threshold = lines && lines->signalThreshold ? lines->signalThreshold->defaultFloat : 0.0f;
    return Framed(*this, unit->GetSignalLevel() > threshold ? &OperatorLines::strongSignalLine
                                                              : &OperatorLines::weakSignalLine);
}

Message RadioOperator::BuildPositionReply() {
    if (!unit) return Negative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    // A lost unit answers without any square and leaves before its marker is revealed, so neither
    // the words nor the map give its position away.
    if (unit->IsLost()) {
        b.Add(&OperatorLines::positionUnknownLine);
        b.Closing();
        return Reply(b);
    }
    b.Add(&OperatorLines::ourPositionLine);
    b.Square(unit->GetCurrentSquare(*unit));
    // The destination is added only while the unit moves; a standing unit reports its current
    // square alone.
    if (unit->GetMoving() == MoveState::Moving) {
        b.Add(&OperatorLines::breakLine);
        b.Add(&OperatorLines::movingToLine);
        b.Square(unit->GetDestinationSquare());
    }
    b.Closing();
    RevealOwnMarker();
    return Reply(b);
}

Message RadioOperator::BuildMoveToSquareReply() {
    if (!unit) return Negative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::movingToLine);
    // A square the grid cannot compute adds no token, and the reply then goes from the moving-to
    // line straight to the speed tail.
    b.Square(unit->GetDestinationSquare());
    SpeedTail(b, *unit);
    b.Closing();
    RevealOwnMarker();
    return Reply(b);
}

Message RadioOperator::BuildMoveToPointReply(MapPointKey point) {
    if (!unit) return Negative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::movingToLine);
    // An undefined point type is not an error: the type word is skipped and the reply still goes
    // out.
    if (IsDefinedMapPointType(point.type) && lines) {
        // The type word carries the map point, so the log can name the point by its key.
        const std::string field = fmt::format("pointType{}Word", point.type);
        // The field is looked up by its built name, so type 3 reads pointType3Word. An unknown
        // field and an unset one are treated alike: the name is noted, unless an earlier one is,
        // and Build then makes no message.
        const std::shared_ptr<LineContainer>* word = lines->LineField(field);
        if (word && *word) {
            b.tokens.push_back(LineContainer::MakeToken(**word, true, point.type, false));
        } else if (unsetLine_.empty()) {
            unsetLine_ = field;
        }
    }
    // Outside the defined types the number lands on the moving-to line itself.
    if (!b.tokens.empty()) b.tokens.back()->number = point.number;
    // Numbers below 2 are not spoken, though the token before already carries them. That number
    // has to be set before this pause line is added, because it goes to whichever token is last.
    if (point.number >= 2) {
        b.Add(&OperatorLines::pauseLine);
        // Used only to name the missing field in the error: 7 gives number7Word, while 10 and
        // above give number0Word.
        const int n = point.number <= 9 ? point.number : 0;
        if (auto word = GetPointNumberWord(point.number)) {
            b.tokens.push_back(LineContainer::MakeToken(*word, false, 0, false));
        } else if (unsetLine_.empty()) {
            unsetLine_ = fmt::format("number{}Word", n);
        }
    }
    SpeedTail(b, *unit);
    b.Closing();
    RevealOwnMarker();
    return Reply(b);
}

Message RadioOperator::BuildMoveInDirectionReply(int direction) {
    if (!unit) return Negative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    // The heading line is optional in an asset: without it the reply says "moving to".
    if (lines && lines->headingLine) {
        // The asset's field is tested first because adding an unset line would make Build drop the
        // whole reply.
        b.Add(&OperatorLines::headingLine);
        b.Add(&OperatorLines::pauseLine);
    } else {
        b.Add(&OperatorLines::movingToLine);
    }
    // A direction outside 0 to 3 adds no word, and the reply is still sent without it.
    if (Line word = OrderDirectionWord(direction)) b.Add(word);
    SpeedTail(b, *unit);
    b.Closing();
    RevealOwnMarker();
    return Reply(b);
}

// These fixed answers read nothing from the unit, so they need no check for one and do not reveal
// its marker.
Message RadioOperator::BuildCannotMoveReply() { return Framed(*this, &OperatorLines::cannotMoveLine); }
Message RadioOperator::BuildNotAvailableReply() { return Framed(*this, &OperatorLines::notAvailableLine); }
Message RadioOperator::BuildCannotOpenFireReply() { return Framed(*this, &OperatorLines::cannotOpenFireLine); }
Message RadioOperator::BuildNothingObservedReply() { return Framed(*this, &OperatorLines::nothingObservedLine); }
Message RadioOperator::BuildEngageAttackersBusyReply() { return Framed(*this, &OperatorLines::notAvailableLine); }
Message RadioOperator::BuildUnableNowReply() { return Framed(*this, &OperatorLines::unableNowLine); }
Message RadioOperator::BuildHelicopterReply() { return Framed(*this, &OperatorLines::helicopterReplyLine); }

Message RadioOperator::BuildOpeningFireReply() {
    if (!unit) return Negative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::openingFireLine);
    // Either a direction or a pause and a square follows the opening-fire line, depending on
    // whether the unit is lost.
    DestinationPhrase(*this, b, *unit);
    b.Closing();
    RevealOwnMarker();
    return Reply(b);
}

Message RadioOperator::BuildEngageAttackersReply() {
    if (!unit) return Negative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::engagingAttackersLine);
    DestinationPhrase(*this, b, *unit);
    b.Closing();
    return Reply(b);
}

Message RadioOperator::BuildModeReply() {
    if (!unit) return Negative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::modeSetLine);
    // Only the values 1 and 0 have a line; with any other value the reply holds just the mode-set
    // line between header and over line.
    if (unit->GetModeValue() == 1) b.Add(&OperatorLines::mode1Line);
    if (unit->GetModeValue() == 0) b.Add(&OperatorLines::mode0Line);
    b.Add(&OperatorLines::overLine);
    return Reply(b);
}

Message RadioOperator::BuildHelicopterStateReply() {
    // Nothing to read without a helicopter: nothing is said.
    const HeliUnit* heli = unit ? unit->GetHeliUnit() : nullptr;
    // Null here means silence, unlike the negative line the other builders give for a missing
    // unit; ReportHelicopterState sends nothing then.
    if (!heli) return nullptr;
    ReportBuilder b(*this, true);
    b.Header();
    // A flight state other than these two adds no line, which leaves the header and the over line.
    switch (heli->GetFlightState()) {
        case FlightState::Airborne: b.Add(&OperatorLines::helicopterState0Line); break;
        case FlightState::Landed: b.Add(&OperatorLines::helicopterState1Line); break;
        default: break;
    }
    b.Add(&OperatorLines::overLine);
    return Reply(b);
}

Message RadioOperator::BuildMovingReply() {
    if (!unit) return Negative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::stateIntroLine);
    b.Add(&OperatorLines::movingLine);
    b.Closing();
    RevealOwnMarker();
    return Reply(b);
}

Message RadioOperator::BuildHoldingReply() {
    if (!unit) return Negative(*this);
    // The marker is revealed even if the reply came back null because of an unset line.
    Message reply = Framed(*this, &OperatorLines::holdPositionReplyLine);
    RevealOwnMarker();
    return reply;
}

Message RadioOperator::BuildSayAgainReply() {
    ReportBuilder b(*this, true);
    b.Add(&OperatorLines::sayAgainLine);
    b.Add(&OperatorLines::breakLine);
    // Repeats the last sent message behind the say-again line. Its header tokens are left out, but
    // its closing tokens are not flagged and come along, so no closing is added here. With nothing
    // sent before, only the two opening lines remain.
    if (lastSent && lastSent->message) {
        for (const auto& token : lastSent->message->tokens) {
            if (!token->isHeader) b.tokens.push_back(token);
        }
    }
    return Reply(b);
}

Message RadioOperator::BuildHaltReply() {
    if (!unit) return Negative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::haltLine);
    b.Add(&OperatorLines::pauseLine);
    // A lost unit confirms the halt without a position: header, halt line, pause and over line.
    if (!unit->IsLost()) {
        if (lines && lines->ourPositionLine) {
            // Built directly because Add passes false as the last argument and this token needs
            // true.
            b.tokens.push_back(LineContainer::MakeToken(*lines->ourPositionLine, false, 0, true));
        } else {
            b.Add(&OperatorLines::ourPositionLine);  // records the unset line
        }
        b.Square(unit->GetCurrentSquare(*unit));
        b.Add(&OperatorLines::closingLine);
        RevealOwnMarker();
    }
    // Both branches end on this line, so the position branch adds only closingLine and not the
    // full Closing, which would say the over line twice.
    b.Add(&OperatorLines::overLine);
    return Reply(b);
}

}  // namespace game
