// RadioOperator: a unit's radio -- answers the player's orders, sends the unit's reports and
// speaks with the voice of its unit type's OperatorLines. So far: what the audio manager uses
// (its lines, its unit, the background loop of its transmissions) and what the unit calls (its
// initialisation, its frame tick and the reports of arrival, readiness and end states). Until
// the radio itself is in, a report is written to the log at info level instead of being queued.
// The unit skips every report silently when it has no operator.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "comms/messages/operator_lines.h"
#include "units/contact_record.h"
#include "units/unit_module.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class UnitController;

class RadioOperator : public UnitModule {
public:
    std::shared_ptr<OperatorLines> lines;
    engine::Ref<UnitController> unit;

    template <class V>
    void Fields(V& v) {
        v("lines", lines);
    }

    // Called first in the unit's module wiring: the operator's unit, and the unit's signal
    // level 1.0.
    virtual void Init(UnitController& owner);
    void SetUp(UnitController& owner) override { Init(owner); }
    // Every frame, from the unit's module ticks (after the guerrilla module, before the body).
    void Tick() override;

    // The callsign: the override unless it is "-" (no override); without one, the name of the
    // operator's object until the lines asset carries its callsign text.
    std::string callsignOverride = "-";
    std::string GetCallsign() const { return callsignOverride != "-" ? callsignOverride : gameObject().name(); }
    void SetCallsign(const std::string& callsign) { callsignOverride = callsign; }

    // The unit that owns the operator.
    engine::Ref<UnitController> GetUnit() const { return unit; }
    // Shows the unit's map marker and callsign label.
    virtual void RevealUnitMarker(UnitController& target);

    // Reports of the own unit (kind 5 unless said otherwise).
    // Arrival within the arrival distance while moving and out of combat (priority 0).
    virtual void ReportDestinationReached();
    // Back in play (priority 0).
    virtual void ReportReady();
    // End state 2 (priority 2).
    virtual void ReportUnitDestroyed();
    // End state 1 (priority 2).
    virtual void ReportUnitBroken();
    // A lost unit knows its position again (priority 0).
    virtual void ReportPositionRegained();
    // On the radio of the first unit that fired on `target`: it was destroyed (kind 3) or
    // broke (kind 2).
    virtual void ReportTargetDestroyed(UnitController& target);
    virtual void ReportTargetBroken(UnitController& target);

    // Contact reports, sent only while the unit's combat state is 0 (the unit checks that):
    // an unconfirmed contact confirmed; a new contact confirmed at once; a new unconfirmed
    // contact (a moving unit beyond weapon range); a contact that left sight (removed after).
    virtual void ReportContactConfirmed(const ContactRecord& record);
    virtual void ReportNewContact(const ContactRecord& record);
    virtual void ReportUnconfirmedContact(const ContactRecord& record);
    virtual void ReportContactLost(const ContactRecord& record);
    // Fire reports: fired on by a unit not yet among the observed units (kind 11, priority 1);
    // the observed units were cleared (kind 7); a new engagement target was chosen.
    virtual void ReportUnderFire(UnitController& attacker);
    virtual void ReportFireCeased();
    virtual void ReportEngagement(UnitController& target);
    // Loss reports (priority 1): a member wounded (kind 9) or killed (kind 8); a wounded member
    // became critical (kind 14) or died of its wounds (kind 15).
    virtual void ReportMemberWounded();
    virtual void ReportMemberKilled();
    virtual void ReportWoundedCritical();
    virtual void ReportWoundedDied();
    // Meter checks of every morale change made through the unit's setter: true when the change
    // crossed one of the operator's morale thresholds downwards (a report is then queued).
    // Without the radio's thresholds nothing is crossed.
    virtual bool ReportMeterCrossed(float oldMorale, float newMorale);
    // Every ammunition change made through the unit's setter, checked against the two
    // ammunition thresholds.
    virtual void ReportAmmunitionThresholds(float oldAmmo, float newAmmo);
    // Artillery answers: an order refused while reloading, out of range (also off the map or
    // inside twice the blast radius), for want of ammunition, or while the battery is carried
    // (sent urgent); an order accepted; reloaded and ready, or reloaded without ammunition
    // (priority 1); the fire mission complete.
    virtual void ReportArtyReloading();
    virtual void ReportArtyTargetOutOfRange();
    virtual void ReportArtyNoAmmo();
    virtual void ReportUnableNow();
    virtual void ReportArtyOrderAccepted();
    virtual void ReportArtyReady();
    virtual void ReportAmmoCritical();
    virtual void ReportFireMissionComplete();
    // Air-strike answers: a call refused; a call accepted, with the delay in whole minutes when
    // the unit reports it; the aircraft are over the target; the strike is over.
    virtual void ReportAirStrikeUnavailable();
    virtual void ReportAirStrikeUnderway(std::optional<int> minutes);
    virtual void ReportAirStrikeOnTarget();
    virtual void ReportAirStrikeComplete();
    // The background loop under a transmission of this operator (a carried unit sounds like its
    // carrier; then the moving, helicopter, combat or calm noise of its unit); none when the
    // unit is gone.
    std::shared_ptr<engine::audio::AudioClip> GetBackgroundClip() const;
};

}  // namespace game
