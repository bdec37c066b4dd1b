// RadioOperator: a unit's radio -- it speaks with the voice and settings of its unit type's
// OperatorLines, joins the airwaves hub's roster so the player can address it, answers the
// player's orders and sends the unit's reports.
//
// Every report and reply leaves through Send: it is dropped when the mission is over, when the
// operator may not talk in a built-in mission, as a repeat (built-in missions only) or while the
// operator is muted; otherwise it is queued (urgent replies and priority-2 messages at the head)
// and the queue is looked at once at once and then again after a random gap of game time, one
// message per look, held back while the radio panel plays or a hub dialogue is shown.
//
// The report triggers (ReportNewContact ...) are called by the unit; each checks its own
// conditions, builds one message of line tokens of the lines asset and sends it. A report that
// needs a line the asset leaves unset logs one error naming the asset and the field and is not
// sent. Reports whose unit or subject is gone say only the negative line.
//
//     operator.Init(unit);                       // by the unit's module wiring
//     operator.ReportUnderFire(attacker);        // by the unit's fire handling
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comms/messages/operator_lines.h"
#include "comms/messages/radio_message.h"
#include "comms/messages/sent_message_record.h"
#include "comms/panel/radio_grid_data.h"
#include "foundation/radio_voice.h"
#include "mission/map_point_key.h"
#include "units/contact_record.h"
#include "units/unit_radio.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;
class CounterTrigger;
class ReportBuilder;
class DialogueChoice;
struct OrderEntry;

class RadioOperator : public UnitRadio, public RadioVoice {
public:
    using Tokens = RadioMessage::Tokens;
    using Clip = std::shared_ptr<engine::audio::AudioClip>;

    // The callsign override's "no override" value.
    static constexpr const char* kNoOverride = "-";

    // Fields in declaration order.
    std::shared_ptr<OperatorLines> lines;
    std::string callsignOverride = kNoOverride;
    // Each override flag makes the field after it replace the asset's setting of that name.
    bool overrideRegister = false;
    bool registerAtStart = false;
    bool overrideReady = false;
    bool readyOnRegister = false;
    bool overrideStrength = false;
    bool readyWithStrength = false;
    bool overrideOrderMenu = false;
    std::vector<std::shared_ptr<RadioGridData>> orderMenu;
    bool overrideAddressable = false;
    bool addressable = false;
    // Set from the asset at Init. false: every order gets the negative reply.
    bool canAnswer = false;
    // Set from the asset at Init: the operator may transmit in built-in missions.
    bool reportsInBuiltInMissions = false;
    // Drops every message without a dialogue target.
    bool muted = false;
    engine::Ref<UnitController> unit;
    std::shared_ptr<OrderEntry> pendingOrder;
    // Seconds of game time until the pending order is answered, until the queue is looked at.
    float replyCountdown = 0.0f;
    float sendGap = 0.0f;
    // Outgoing messages, head first; all sent by this operator.
    std::vector<std::shared_ptr<RadioMessage>> queue;
    engine::Ref<CounterTrigger> events;
    // Transmissions inside the repeat window, oldest first.
    std::vector<SentMessageRecord> sentRecords;
    // Seconds; within the asset's [repeatWindowMin, repeatWindowMax] once initialised.
    float repeatWindow = 0.0f;
    // The last transmission (what the say-again reply repeats).
    std::optional<SentMessageRecord> lastSent;
    // Scratch list of the contacts report.
    std::vector<ContactRecord> contactSelection;

    template <class V>
    void Fields(V& v) {
        v("lines", lines);
        v("callsignOverride", callsignOverride);
        v("overrideRegister", overrideRegister);
        v("registerAtStart", registerAtStart);
        v("overrideReady", overrideReady);
        v("readyOnRegister", readyOnRegister);
        v("overrideStrength", overrideStrength);
        v("readyWithStrength", readyWithStrength);
        v("overrideOrderMenu", overrideOrderMenu);
        v("orderMenu", orderMenu);
        v("overrideAddressable", overrideAddressable);
        v("addressable", addressable);
        v("canAnswer", canAnswer);
        v("reportsInBuiltInMissions", reportsInBuiltInMissions);
        v("muted", muted);
    }

    // ---- Life cycle (called by the unit) ----
    // Once, first in the unit's module wiring: takes the unit and the CounterTrigger on this
    // object, registers when the (overridden) registerAtStart says so, then takes the repeat
    // window and the answer and built-in switches from the asset and sets the unit's signal level
    // to 1.0 -- in that order, so a ready report of that registration still sees the switches as
    // they were. Without a lines asset: one error, and the operator neither registers nor sends.
    virtual void Init(UnitController& owner);
    void SetUp(UnitController& owner) override { Init(owner); }
    // Every frame, from the unit's module ticks (after the guerrilla module, before the body),
    // with game time: ages the sent records out of the repeat window, counts the reply delay down
    // (then answers the pending order) and the send gap (then looks at the queue).
    void Tick() override;

    // ---- Sending ----
    // Queues a message of this operator (see the top of this file); urgent puts it at the head.
    void Send(std::shared_ptr<RadioMessage> message, bool urgent);
    // Looks at the queue once: a priority-2 head goes at once; while the panel plays nothing
    // else; else the first priority-4 message; while a hub dialogue is shown nothing; else the
    // head. Unless a priority-2 or priority-4 message went, the send gap is redrawn.
    void ProcessQueue();
    // The tokens with the normal or the urgent addressing header appended (header tokens are
    // flagged, so a repeat can leave them out); with the unit's member count (a number token and
    // the class word) appended.
    Tokens BuildHeader(Tokens tokens);
    Tokens BuildUrgentHeader(Tokens tokens);
    Tokens AddMemberCount(Tokens tokens, UnitController* target, bool exact);

    // ---- Identity and switches ----
    engine::Ref<UnitController> GetUnit() const { return unit; }
    // The unit's radio as an operator; null for no unit, no radio or a radio of another kind.
    static RadioOperator* Of(const UnitController* unit);
    // The override unless it is "-"; else the current-language callsign text of the asset; the
    // object's name when the asset has none.
    std::string GetCallsign() const;
    void SetCallsign(const std::string& callsign) { callsignOverride = callsign; }
    const std::vector<std::shared_ptr<RadioGridData>>& GetOrderMenu() const;
    bool IsAddressable() const;
    // The side of the operator's unit; 0 when the unit is gone.
    int GetSide() const;
    void Mute() {
        canAnswer = false;
        muted = true;
    }
    void Unmute() {
        canAnswer = true;
        muted = false;
    }
    void DisableAnswers() { canAnswer = false; }
    // Joins the hub's roster (only while active in the hierarchy, with a unit of side 0), shows
    // the unit's marker and sends the ready report when the (overridden) readyOnRegister says so.
    void Register();
    // Leaves the roster (a unit of side 0 only).
    void Unregister();

    // ---- Orders ----
    // A broadcast order reaches this operator: it becomes the pending order (replacing any
    // other) with a fresh random reply delay -- unless it is addressed to another operator and
    // the asset keeps this one to its own orders.
    void ReceiveOrder(const std::shared_ptr<OrderEntry>& entry);
    // The reply delay has run out (the tick then forgets the order): the negative reply while
    // the operator may not answer, the radio check for an entry without an order, else the
    // order type's handler (OrderHandlers) with the order's decoded value -- its checks, the unit
    // or module call and the reply, sent urgently.
    // A refusal is always a reply (unit gone, module missing, slot value not given, unknown
    // type), never an error.
    void AnswerPendingOrder();
    // The radio-check reply, sent urgently (the arc-travel module calls it when its cooldown
    // ends); the negative reply, sent urgently (designer events only).
    virtual void ReportNoPendingOrder();
    void ReportNegative();
    // The helicopter state reply (nothing for a unit without a helicopter) and the helicopter
    // reply, sent urgently (designer events only).
    void ReportHelicopterState();
    void ReportHelicopterReply();

    // ---- Replies to orders ----
    // Each builds one reply (priority 0, kind 5, no subject) of the lines asset, framed by the
    // normal header and closing unless said otherwise, or none after a line the asset leaves
    // unset (one error names it). A builder that needs the own unit says only the negative line
    // when the unit is gone. "Reveals" means the own unit's marker is shown afterwards.
    // The negative line alone: no header, no closing.
    std::shared_ptr<RadioMessage> BuildNegativeReply();
    // Strong signal when the unit's signal level is above the configured signalThreshold, else
    // weak (so exactly at the threshold is weak).
    std::shared_ptr<RadioMessage> BuildRadioCheckReply();
    // The unit's square and, while it moves, its destination square (reveals); the unknown
    // position line for a lost unit.
    std::shared_ptr<RadioMessage> BuildPositionReply();
    // Move replies, each ending with the speed tail (a slow or fast body says so; normal says
    // nothing) and revealing: to the destination square; to a map point (its type word
    // carrying the point's number, then the number word for numbers of 2 or more); in a
    // direction of the order's words (0 north, 1 south, 2 east, 3 west).
    std::shared_ptr<RadioMessage> BuildMoveToSquareReply();
    std::shared_ptr<RadioMessage> BuildMoveToPointReply(MapPointKey point);
    std::shared_ptr<RadioMessage> BuildMoveInDirectionReply(int direction);
    std::shared_ptr<RadioMessage> BuildCannotMoveReply();
    std::shared_ptr<RadioMessage> BuildNotAvailableReply();
    // Opening fire / turning on the attackers, then where the unit is heading: its destination
    // square (reveals), or the compass word of its destination marker for a lost unit.
    std::shared_ptr<RadioMessage> BuildOpeningFireReply();
    std::shared_ptr<RadioMessage> BuildCannotOpenFireReply();
    std::shared_ptr<RadioMessage> BuildNothingObservedReply();
    std::shared_ptr<RadioMessage> BuildEngageAttackersBusyReply();
    std::shared_ptr<RadioMessage> BuildEngageAttackersReply();
    // The mode set, with the word of mode 1 or 0; ends with the over line alone.
    std::shared_ptr<RadioMessage> BuildModeReply();
    // The helicopter's flight state word (0 or 1; none for another state), ending with the over
    // line alone; none at all for a unit without a helicopter.
    std::shared_ptr<RadioMessage> BuildHelicopterStateReply();
    std::shared_ptr<RadioMessage> BuildUnableNowReply();
    std::shared_ptr<RadioMessage> BuildHelicopterReply();
    // Hold-or-move: moving (reveals) or holding (reveals).
    std::shared_ptr<RadioMessage> BuildMovingReply();
    std::shared_ptr<RadioMessage> BuildHoldingReply();
    // The say-again line, a break, then the same token objects of the last transmission except
    // its header (its closing comes with it). No header or closing of its own.
    std::shared_ptr<RadioMessage> BuildSayAgainReply();
    // Halt, and where the unit stands when it knows (reveals): the halt line, a pause, the
    // capitalised our-position line, the square and the closing line; then the over line.
    std::shared_ptr<RadioMessage> BuildHaltReply();

    // ---- Status, contacts and situation (replies to orders 1, 2 and 7) ----
    // The status report: the activity, casualties and supplies parts, each appending to the
    // report in the making.
    std::shared_ptr<RadioMessage> BuildStatusReport();
    // The member count, then what the unit is doing (treating, lost, or its stance and state).
    void BuildStatusActivity(ReportBuilder& b);
    // Killed and wounded by unit class, then morale against the two thresholds.
    void BuildStatusCasualties(ReportBuilder& b);
    // Stamina, fuel, ammunition, carrying, carried, medical supplies used, reloading -- each
    // only when the unit has what it speaks of -- then the closing.
    void BuildStatusSupplies(ReportBuilder& b);
    // The nearest live contacts, at most the asset's maxReportedContacts (none when that is 0
    // or less), each with its side (or unidentified), kind, members, position and heading.
    std::shared_ptr<RadioMessage> BuildContactsReport();
    // Keeps a contact in contactSelection while there is room; else it replaces the farthest
    // entry (the earliest among equals) when strictly nearer, going to the end of the list.
    void SelectNearestContacts(const ContactRecord& record);
    // The combat state and its subject: side, kind, position (unless hidden), numbers and fire
    // exchange or friendly, the subject caught in crossfire, who is stronger, the own unit in
    // crossfire.
    std::shared_ptr<RadioMessage> BuildSituationReport();

    // ---- Markers ----
    // Shows the unit's map label (marker state 1) -- not for a unit of another team, one that
    // does not know where it is or has no marker module, nor when the asset keeps the operator
    // to its own orders while its own unit is of another team than 0.
    virtual void RevealUnitMarker(UnitController& target);
    // RevealUnitMarker (own unit), for a passenger set down.
    void RevealOwnMarker();
    // Sets another unit's marker state: 1 identified, 0 unidentified (not for a unit that does
    // not know where it is, nor under the own-orders rule above).
    void RevealContactMarker(UnitController* target, int state);

    // ---- Phrase builders shared by the reports and replies ----
    void AddSideWord(Tokens& tokens, const UnitController* target);
    void AddKindWord(Tokens& tokens, const UnitController* target);
    // pauseLine and the compass word of the other unit (of a point) as seen from the own unit.
    void AddDirectionOfUnit(Tokens& tokens, const UnitController& other);
    void AddDirectionOfPoint(Tokens& tokens, float x, float y, float z);
    // For a moving unit only: breakLine, headingLine, pauseLine and its heading's compass word.
    void AddHeading(Tokens& tokens, const UnitController& target);
    // positionLine, pauseLine, then the unit's square as the own unit sees it (showing its marker
    // in the given state) or, while the own unit is lost, its compass word.
    void AddPositionPhrase(Tokens& tokens, UnitController& target, int revealState);
    // The compass word of a sector code (0 north, 4 north-east, 3 east, 6 south-east, 1 south,
    // 7 south-west, 2 west, 5 north-west); null for any other code.
    std::shared_ptr<LineContainer> GetSectorWord(int code) const;
    // number1Word ... number9Word for 1 to 9; number0Word for every other number.
    std::shared_ptr<LineContainer> GetPointNumberWord(int n) const;
    Tokens BuildNegativeTokens();
    // One or two voice clips of the number in this operator's voice (an approximation adds the
    // approximate word); the digits of the square's two numbers around the grid separator.
    std::vector<Clip> BuildNumberClips(int n, bool exact) const;
    std::vector<Clip> NumberClips(int n, bool exact) const { return BuildNumberClips(n, exact); }
    std::vector<Clip> GridSquareClips(const GridSquare& square) const;

    // ---- Reports of the own unit (kind 5 unless said otherwise) ----
    // Arrival at the ordered destination (priority 0); names a map point near the operator.
    virtual void ReportDestinationReached();
    // The ready report (when the asset has readyReport): header, member count, ready line.
    virtual void ReportReady();
    // End state 2 (destroyed) or 1 (broken): the one line alone, priority 2 (at the head of the
    // queue); then the operator answers no order and, in a built-in mission, sends nothing more.
    virtual void ReportUnitDestroyed();
    virtual void ReportUnitBroken();
    // A lost unit knows its position again (priority 0).
    virtual void ReportPositionRegained();
    // On the radio of the first unit that fired on `target`: it was destroyed (kind 3) or
    // broke (kind 2); said only about a unit of another side within this unit's sight range,
    // whose marker is then shown identified.
    virtual void ReportTargetDestroyed(UnitController& target);
    virtual void ReportTargetBroken(UnitController& target);

    // Contact reports, sent only while the unit's combat state is 0 (the unit checks that):
    // an unconfirmed contact confirmed (kind 0); a new contact confirmed at once (kind 13); a new
    // unconfirmed contact (kind 4); a contact that left sight (kind 12; removed after). Never
    // about a unit out of play or of the own team, except the unconfirmed one, which only the
    // asset's kind filters hold back.
    virtual void ReportContactConfirmed(const ContactRecord& record);
    virtual void ReportNewContact(const ContactRecord& record);
    virtual void ReportUnconfirmedContact(const ContactRecord& record);
    virtual void ReportContactLost(const ContactRecord& record);
    // Fire reports: fired on by a unit not yet among the observed units (kind 11, priority 1,
    // urgent header); the observed units were cleared (kind 7); a new engagement target was
    // chosen (kind 10).
    virtual void ReportUnderFire(UnitController& attacker);
    virtual void ReportFireCeased();
    virtual void ReportEngagement(UnitController& target);
    // The hub accepted a kind-4 report about this operator's unit: one second of engine time
    // later the follow-up report (kind 6) goes out, unless the unit does not know where it is.
    void StartFollowUp(RadioOperator* other);
    std::shared_ptr<RadioMessage> BuildFollowUpReport();
    // ---- Losses, end states and meters (a report each; the unit code calls them) ----
    // Loss reports, priority 1 between the urgent header and closing: a member wounded (kind 9:
    // the vehicle-hit line for a unit not of class 0; else the wounded line while wounds can
    // kill, the man-down line otherwise) or killed (kind 8: vehicle lost or man killed); a
    // wounded member became critical (kind 14) or died of its wounds (kind 15).
    virtual void ReportMemberWounded();
    virtual void ReportMemberKilled();
    virtual void ReportWoundedCritical();
    virtual void ReportWoundedDied();
    // Downward crossings of the lines asset's two thresholds (each entry's default float, read
    // at every call; no entry, no threshold): a > T and b < T, so a value that stops exactly on
    // a threshold has not crossed it. Any: either of the two.
    bool CrossedUpperThreshold(float a, float b) const;
    bool CrossedLowerThreshold(float a, float b) const;
    bool CrossedAnyThreshold(float a, float b) const;
    // Every morale change made through the unit's setter and every morale reduction: when the
    // change crossed a threshold, one morale report (priority 1, urgent), the first unit that
    // fired on this one is told (NotifyTargetShaken), the operator's events raise their meter
    // event, and true is returned (the unit then tells the campaign). One report even when both
    // thresholds are passed at once.
    virtual bool ReportMeterCrossed(float oldMorale, float newMorale);
    // The morale report alone (designer events).
    void ReportMeterDropped();
    // On the operator of the first unit that fired on `target`: the target's morale dropped.
    // Reported (priority 0, kind 1, subject the target) only when the target is within this
    // unit's weapon range, is of another side and the asset has the target-shaken line.
    void NotifyTargetShaken(UnitController& target);
    void ReportTargetShaken(UnitController& target);
    // Every ammunition change made through the unit's setter: the critical report when it
    // crossed the lower threshold, then the low report when it crossed the upper one (a fall
    // past both queues both, critical first). Both priority 1, urgent header.
    virtual void ReportAmmunitionThresholds(float oldAmmo, float newAmmo);
    virtual void ReportAmmoCritical();
    void ReportAmmoLow();
    // Fuel and stamina; the modules test the meters (fuel or stamina falls from above the
    // low-supply threshold to at most it; from above 0 to at most 0). Out of fuel: priority 1,
    // urgent. Fuel low and tired: priority 0, normal. Exhausted: priority 1 with the normal
    // header and closing.
    virtual void ReportOutOfFuel();
    virtual void ReportFuelLow();
    virtual void ReportExhausted();
    virtual void ReportTired();
    // The unit type's low-supply threshold of fuel and stamina (the lines asset's
    // upperThreshold) and a helicopter's take-off fuel minimum (its lowerThreshold), each the
    // entry's default float; 0 without the asset or the entry.
    float GetLowSupplyThreshold() const;
    float GetTakeOffFuelMinimum() const;
    // No answers any more and, in a built-in mission, no reports (designer events; the
    // destroyed and broken reports do the same after sending).
    void ShutDown();

    // ---- Fire support and arc travel (priority 0, kind 5, normal header and closing) ----
    // Artillery answers: an order refused while reloading, out of range (also off the map or
    // inside twice the blast radius), for want of ammunition, or while the battery is carried
    // (sent urgent; also the medic's answer while its helicopter may not land); an order
    // accepted, naming the target's square; reloaded and ready, or reloaded without ammunition
    // (ReportAmmoCritical); the fire mission complete, with the stats' round count.
    virtual void ReportArtyReloading();
    virtual void ReportArtyTargetOutOfRange();
    virtual void ReportArtyNoAmmo();
    virtual void ReportUnableNow();
    virtual void ReportArtyOrderAccepted();
    virtual void ReportArtyReady();
    virtual void ReportFireMissionComplete();
    // Air-strike answers: a call refused; a call accepted, with the strike's delay in whole
    // minutes when the unit type reports it; the aircraft are over the target; the strike is
    // over.
    virtual void ReportAirStrikeUnavailable();
    virtual void ReportAirStrikeUnderway();
    virtual void ReportAirStrikeOnTarget();
    virtual void ReportAirStrikeComplete();
    // Arc-travel answers, in the air-strike lines: a flight refused; departure, with the flight
    // time in whole minutes (2 to 60) when the unit type reports it; over the target; leaving
    // it for home.
    virtual void ReportArcTravelUnavailable();
    virtual void ReportArcTravelStarted();
    virtual void ReportArcTravelOnTarget();
    virtual void ReportArcTravelReturning();

    // ---- Transport, medical aid and supply (priority 0, kind 5, normal header and closing) ----
    // Of a transporter: the cargo is full; unable (nothing to load or unload, or a landing where
    // the helicopter may not land); loading started; loading ended with the passenger on board;
    // unloading started; the cargo set down. Of a passenger: a pickup accepted, a set-down
    // started, and no transport for either.
    virtual void ReportCargoFull();
    virtual void ReportTransportUnable();
    virtual void ReportLoading();
    virtual void ReportCargoLoaded();
    virtual void ReportUnloading();
    virtual void ReportUnloaded();
    virtual void ReportBoarded();
    virtual void ReportDisembarking();
    virtual void ReportNoTransport();
    // Medic answers: every supply used; a patient found and treatment under way; no patient
    // found, or the patient went out of reach; the treatment done.
    virtual void ReportMedicalSuppliesExhausted();
    virtual void ReportTreatmentStarted();
    virtual void ReportNoPatient();
    virtual void ReportTreatmentComplete();
    // Supply: the unit asks a supply base for supplies, naming each need its supply module sees
    // (reinforcement or medical supplies, fuel, ammunition, in that order); a base restored it;
    // this operator's supply unit served a unit near it (naming its own square, then showing
    // its own marker).
    virtual void ReportSupplyNeeded();
    virtual void ReportResupplied();
    virtual void ReportAreaSupply();
    // Mine field outcomes on the victim's radio: hit (priority 1, urgent header and over line),
    // set off without a hit, escaped (both the over line alone after a break, no closing line).
    virtual void ReportAlarmHit();
    virtual void ReportAlarmNoHit();
    virtual void ReportAlarmAvoided();
    // A dialogue option's line in this operator's voice: the option joins the hub's delayed
    // options (it advances once the line was heard), and one message of the line alone -- no
    // header, no closing -- goes out at priority 4, exempt from repeat avoidance and ahead of
    // waiting reports. An option without a line sends an empty message, so the dialogue still
    // goes on.
    void SendScripted(const std::shared_ptr<LineContainer>& line, DialogueChoice& option);
    // The background loop under a transmission of this operator: a carried unit sounds like its
    // carrier (the outermost one; a chain that comes back to an operator already visited stops
    // there); then a random moving-noise clip while the unit moves (when the asset has them),
    // the helicopter's clip of its flight state, else combat noise in combat and calm noise out
    // of it. None when the unit is gone.
    Clip GetBackgroundClip() const override;
    // The asset's voice pitch; none without lines.
    std::optional<float> GetVoicePitch() const override;
    // The unit's signal level; none without a unit.
    std::optional<float> GetRadioSignal() const override;

private:
    friend class ReportBuilder;
    // The first line field a report in the making needed and the asset left unset.
    std::string unsetLine_;
    // The repeat check of a built-in mission (see Send); grows or resets the window.
    bool PassesRepeatAvoidance(const RadioMessage& message);
    void Transmit(std::shared_ptr<RadioMessage> message);
    engine::Coroutine FollowUpRoutine(engine::Ref<RadioOperator> other);
};

// OperatorOptions: a designer switch-over of one unit's operator, applied when the component
// starts (autoApply) or by a designer event: register, ready report, unregister, no answers,
// mute, unmute -- in that order, so with both mute and unmute the operator ends unmuted.
class OperatorOptions : public engine::Behaviour {
public:
    bool autoApply = true;
    engine::Ref<UnitController> unit;
    bool register_ = false;
    bool reportReady = false;
    bool unregister = false;
    bool disableAnswers = false;
    bool unmute = false;
    bool mute = false;

    template <class V>
    void Fields(V& v) {
        v("autoApply", autoApply);
        v("unit", unit);
        v("register", register_);
        v("reportReady", reportReady);
        v("unregister", unregister);
        v("disableAnswers", disableAnswers);
        v("unmute", unmute);
        v("mute", mute);
    }

    // Nothing when the unit is missing or has no radio.
    void Apply();

protected:
    void Start() override {
        if (autoApply) Apply();
    }
};

}  // namespace game
