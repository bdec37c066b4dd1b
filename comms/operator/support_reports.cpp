// The reports of a unit's support modules -- artillery, air strike, arc travel, transport,
// medic, supply and mine fields -- the scripted line a dialogue option speaks through an
// operator, and the background noise under an operator's transmissions.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "comms/airwaves_hub.h"
#include "comms/dialogue_choice.h"
#include "comms/messages/line_token.h"
#include "comms/operator/report_builder.h"
#include "comms/radio_operator.h"
#include "foundation/clip_set.h"
#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/base_client_unit.h"
#include "units/heli_unit.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {

namespace {

// Normal header, the line, normal closing; priority 0, kind 5.
void SendLine(RadioOperator& op, Line line, bool urgent = false) {
    ReportBuilder b(op, true);
    b.Header();
    b.Add(line);
    b.Closing();
    // `urgent` reaches only this call, so an urgent report has the same header, line and closing
    // as a normal one.
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr, urgent);
}

// The arrival estimate: a break, "in", the whole minutes (exact), "minutes".
void AddEstimate(ReportBuilder& b, int minutes) {
    b.Add(&OperatorLines::breakLine);
    b.Add(&OperatorLines::etaLine);
    // The number goes straight into the token list, so it must stay between the two Add calls
    // around it. For 2 minutes the sequence is break, eta line, 2, minutes line.
    b.tokens.push_back(LineToken::ForNumber(minutes, true));
    b.Add(&OperatorLines::minutesLine);
}

// The negative line alone, for a report whose unit is gone.
void SendNegative(RadioOperator& op) {
    // Nothing here reads the unit, which is why reports can fall back on it when the unit, or
    // stats they depend on, are missing.
    ReportBuilder b(op, true);
    b.Add(&OperatorLines::negativeLine);
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

// A mine field's outcome: its line, a break and an over line, without a closing line.
void SendAlarm(RadioOperator& op, Line line, bool hit) {
    ReportBuilder b(op, true);
    // `hit` picks the header here, the over line below and the priority at the end; the three have
    // to change together.
    if (hit) {
        b.UrgentHeader();
    } else {
        b.Header();
    }
    b.Add(line);
    b.Add(&OperatorLines::breakLine);
    b.Add(hit ? &OperatorLines::urgentOverLine : &OperatorLines::overLine);
    b.Finish(hit ? MessagePriority::Alarm : MessagePriority::Normal, MessageKind::Generic, nullptr);
}

}  // namespace

// ---- Artillery ----

void RadioOperator::ReportArtyReloading() { SendLine(*this, &OperatorLines::artilleryReloadingLine); }
void RadioOperator::ReportArtyTargetOutOfRange() { SendLine(*this, &OperatorLines::targetOutOfRangeLine); }
void RadioOperator::ReportArtyNoAmmo() { SendLine(*this, &OperatorLines::artilleryNoAmmoLine); }
void RadioOperator::ReportUnableNow() { SendLine(*this, &OperatorLines::unableNowLine, true); }
void RadioOperator::ReportArtyReady() { SendLine(*this, &OperatorLines::artilleryReadyLine); }

void RadioOperator::ReportArtyOrderAccepted() {
    // The unit is dereferenced further down, and returning here also keeps an acceptance from
    // going out for a unit that no longer exists.
    if (!unit) return SendNegative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::fireMissionAcceptedLine);
    b.Add(&OperatorLines::pauseLine);
    // The square is worked out from the module's target point at the moment of the report, so the
    // target has to be set beforehand. Without an artillery module the acceptance still goes out,
    // just with no square after the pause.
    if (const ArtyUnit* arty = unit->GetArtyUnit()) b.Square(MapGrid::WorldToSquare(arty->GetTargetPoint()));
    b.Closing();
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

void RadioOperator::ReportFireMissionComplete() {
    // All three links are checked before the round count is read. If one is missing the operator
    // sends the negative line instead of reporting a count of zero.
    if (!unit || !unit->GetStats() || !unit->GetStats()->artyStats) return SendNegative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    // The count comes before its line, so 6 rounds give the token 6 and then the rounds-fired
    // line. It is the figure in the unit's stats, not a tally kept by this report.
    b.tokens.push_back(LineToken::ForNumber(unit->GetStats()->GetArtyRounds(), true));
    b.Add(&OperatorLines::roundsFiredLine);
    b.Closing();
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

// ---- Air strike ----

void RadioOperator::ReportAirStrikeUnavailable() { SendLine(*this, &OperatorLines::airStrikeUnavailableLine); }
void RadioOperator::ReportAirStrikeOnTarget() { SendLine(*this, &OperatorLines::airStrikeOnTargetLine); }
void RadioOperator::ReportAirStrikeComplete() { SendLine(*this, &OperatorLines::airStrikeCompleteLine); }

void RadioOperator::ReportAirStrikeUnderway() {
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::airStrikeUnderwayLine);
    // A missing unit and missing stats both end up as a null pointer here. Unlike the artillery
    // reports, this one does not turn negative then: the underway line is sent without an
    // estimate.
    const QX_UniversalStatsSO* stats = unit ? unit->GetStats() : nullptr;
    // Halves go to the even minute: 90 s and 150 s both say two.
    if (stats && stats->airStrikeStats && stats->GetAirStrikeReportsDelay()) {
        AddEstimate(b, engine::Mathf::RoundToInt(stats->GetAirStrikeDelay() / 60.0f));
    }
    b.Closing();
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

// ---- Arc travel (in the air-strike lines) ----

void RadioOperator::ReportArcTravelUnavailable() { SendLine(*this, &OperatorLines::airStrikeUnavailableLine); }
void RadioOperator::ReportArcTravelOnTarget() { SendLine(*this, &OperatorLines::airStrikeOnTargetLine); }
void RadioOperator::ReportArcTravelReturning() { SendLine(*this, &OperatorLines::airStrikeCompleteLine); }

void RadioOperator::ReportArcTravelStarted() {
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::airStrikeUnderwayLine);
    const QX_UniversalStatsSO* stats = unit ? unit->GetStats() : nullptr;
    const ArcTravel* arc = unit ? unit->GetArcTravel() : nullptr;
    // The stats decide whether a time is given at all, while the time itself comes from the arc
    // travel module, so both must be present. Otherwise the message goes out without an estimate.
    if (stats && stats->reconStats && arc && stats->GetReconReportsFlightTime()) {
        // Rounded to whole minutes, then held between 2 and 60: 45 s rounds to 1 and is reported
        // as 2, 300 s gives 5, and 4000 s rounds to 67 and is reported as 60.
        AddEstimate(b, engine::Mathf::Clamp(engine::Mathf::RoundToInt(arc->GetFlightTime() / 60.0f), 2, 60));
    }
    b.Closing();
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

// ---- Transport ----

void RadioOperator::ReportCargoFull() { SendLine(*this, &OperatorLines::cargoFullLine); }
void RadioOperator::ReportTransportUnable() { SendLine(*this, &OperatorLines::transportUnableLine); }
void RadioOperator::ReportLoading() { SendLine(*this, &OperatorLines::loadingLine); }
void RadioOperator::ReportCargoLoaded() { SendLine(*this, &OperatorLines::cargoLoadedLine); }
void RadioOperator::ReportUnloading() { SendLine(*this, &OperatorLines::unloadingLine); }
void RadioOperator::ReportUnloaded() { SendLine(*this, &OperatorLines::unloadedLine); }
void RadioOperator::ReportBoarded() { SendLine(*this, &OperatorLines::boardedLine); }
void RadioOperator::ReportDisembarking() { SendLine(*this, &OperatorLines::disembarkingLine); }
void RadioOperator::ReportNoTransport() { SendLine(*this, &OperatorLines::noTransportLine); }

// ---- Medical aid ----

void RadioOperator::ReportMedicalSuppliesExhausted() { SendLine(*this, &OperatorLines::medicalSuppliesExhaustedLine); }
void RadioOperator::ReportTreatmentStarted() { SendLine(*this, &OperatorLines::treatmentStartedLine); }
void RadioOperator::ReportNoPatient() { SendLine(*this, &OperatorLines::noPatientLine); }
void RadioOperator::ReportTreatmentComplete() { SendLine(*this, &OperatorLines::treatmentCompleteLine); }

// ---- Supply ----

void RadioOperator::ReportSupplyNeeded() {
    if (!unit) return SendNegative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::supplyRequestLine);
    // Each need is tested on its own and brings its own break, so several can follow one request.
    // A unit short of fuel and ammo sends request, break, fuel, break, ammo; one without a client
    // unit sends the bare request.
    if (const BaseClientUnit* client = unit->GetBaseClientUnit()) {
        // Reinforcements and medical supply share one line, so a unit needing both asks once.
        if (client->NeedsReinforcement() || client->NeedsMedicalSupply()) {
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::needReinforcementsLine);
        }
        if (client->NeedsFuel()) {
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::needFuelLine);
        }
        if (client->NeedsAmmo()) {
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::needAmmoLine);
        }
    }
    b.Closing();
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

void RadioOperator::ReportResupplied() { SendLine(*this, &OperatorLines::resuppliedLine); }

void RadioOperator::ReportAreaSupply() {
    if (!unit) return SendNegative(*this);
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::areaSupplyLine);
    b.Add(&OperatorLines::pauseLine);
    b.Add(&OperatorLines::positionLine);
    b.Add(&OperatorLines::pauseLine);
    b.Square(unit->GetCurrentSquare(*unit));
    b.Closing();
    // Reached only with a unit present, because the guard above has already returned otherwise.
    // This makes the report more than a message: calling it also acts on the operator's marker.
    RevealOwnMarker();
    b.Finish(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

// ---- Mine fields ----

void RadioOperator::ReportAlarmHit() { SendAlarm(*this, &OperatorLines::alarmHitLine, true); }
void RadioOperator::ReportAlarmNoHit() { SendAlarm(*this, &OperatorLines::alarmNoHitLine, false); }
// Sends exactly what the no-hit report sends, so the two outcomes cannot be told apart from the
// message.
void RadioOperator::ReportAlarmAvoided() { SendAlarm(*this, &OperatorLines::alarmNoHitLine, false); }

// ---- Scripted lines ----

void RadioOperator::SendScripted(const std::shared_ptr<LineContainer>& line, DialogueChoice& option) {
    AirwavesHub::AddDelayedOption(option);
    Tokens tokens;
    if (line) {
        tokens.push_back(LineContainer::MakeToken(*line, false, 0, false));
    } else {
        // Sent all the same: the empty message lets the dialogue go on instead of waiting for
        // a line that never comes.
        engine::Debug::LogError(fmt::format("scripted line of option '{}' on the radio of '{}': the option has no line",
                                            option.ChoiceName(), gameObject().name()));
    }
    // The message is given the option's address, not a copy, so the option must outlive the
    // message's use of it. The last argument sends it without urgency, unlike the replies to
    // orders.
    Send(std::make_shared<RadioMessage>(this, std::move(tokens), &option, MessagePriority::Dialogue, 0,
                                        MessageKind::Generic, nullptr),
         false);
}

// ---- Background noise ----

RadioOperator::Clip RadioOperator::GetBackgroundClip() const {
    const RadioOperator* speaker = this;
    // Starts with this operator so that a loop back to it is caught too. If A is carried by B and
    // B by A, the walk moves to B, finds A already listed and stops with B as the speaker; without
    // the list it would never end.
    std::vector<const RadioOperator*> visited{speaker};
    // A carried unit sounds like its carrier, and a carrier's carrier like the outer one; a chain
    // that comes back to an operator already heard stops there.
    while (speaker->unit) {
        const Transportable* passenger = speaker->unit->GetTransportable();
        if (!passenger || !passenger->IsCarried()) break;
        const TransportUnit* carrier = passenger->GetTransporter();
        // A carrier that is missing or has no operator ends the walk, and the last operator
        // reached keeps the role of speaker.
        const RadioOperator* next = carrier ? RadioOperator::Of(carrier->GetOwner()) : nullptr;
        if (!next || std::find(visited.begin(), visited.end(), next) != visited.end()) break;
        visited.push_back(next);
        speaker = next;
    }
    const UnitController* u = speaker->unit.get();
    // From here on the unit and lines are the speaker's, which may belong to the carrier. Without
    // lines there is no noise at all, even for a helicopter that has its own clip.
    if (!u || !speaker->lines) return nullptr;
    const OperatorLines& l = *speaker->lines;
    // Movement is tested first, so a moving helicopter uses the moving set when there is one and
    // its own clip otherwise. Combat state matters only for units that get past both checks.
    if (l.movingNoiseClips && u->GetMoving() == MoveState::Moving) return l.movingNoiseClips->GetRandomClip();
    if (const HeliUnit* heli = u->GetHeliUnit()) return heli->GetBackgroundClip();
    // Any state other than None counts as combat. A missing combat set gives no clip; the calm set
    // does not stand in for it.
    const auto& set = u->GetCombatState() != CombatState::None ? l.combatNoiseClips : l.calmNoiseClips;
    return set ? set->GetRandomClip() : nullptr;
}

std::optional<float> RadioOperator::GetVoicePitch() const {
    // An empty result means the operator has no lines, which a caller can tell apart from an
    // ordinary pitch of 1. The carrier is not consulted, unlike for the background clip.
    return lines ? std::optional<float>(lines->voicePitch) : std::nullopt;
}

std::optional<float> RadioOperator::GetRadioSignal() const {
    return unit ? std::optional<float>(unit->GetSignalLevel()) : std::nullopt;
}

}  // namespace game
