// UnitRadio: the unit's radio as the unit and its modules see it -- the reports they ask it to
// send when something happens to the unit (arrived, under fire, losses, a module's progress),
// the two supply thresholds of its lines, and its callsign. The radio operator implements it
// (comms/); a unit finds it among its modules at spawn (UnitController::GetRadio) and a unit
// without one sends no reports.
//
//     if (UnitRadio* radio = unit.GetRadio()) radio->ReportDestinationReached();
//
// Each report queues the operator's message of that name; what is said, and when, is the
// operator's (see RadioOperator, where each report is documented).
#pragma once

#include <string>

#include "units/contact_record.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class UnitRadio : public UnitModule {
public:
    int TickOrder() const override { return 1000; }

    // The callsign the operator speaks under.
    virtual std::string GetCallsign() const = 0;
    // The lines' low-supply threshold (fuel, stamina) and take-off fuel minimum (helicopter).
    virtual float GetLowSupplyThreshold() const = 0;
    virtual float GetTakeOffFuelMinimum() const = 0;

    // Movement and state.
    virtual void ReportDestinationReached() = 0;
    virtual void RevealUnitMarker(UnitController& target) = 0;
    virtual void RevealOwnMarker() = 0;
    virtual void ReportReady() = 0;
    virtual void ReportUnitDestroyed() = 0;
    virtual void ReportUnitBroken() = 0;
    virtual void ReportPositionRegained() = 0;
    virtual void ReportTargetDestroyed(UnitController& target) = 0;
    virtual void ReportTargetBroken(UnitController& target) = 0;
    virtual void ReportUnableNow() = 0;
    virtual void ReportNoPendingOrder() = 0;

    // Contacts and fire.
    virtual void ReportContactConfirmed(const ContactRecord& record) = 0;
    virtual void ReportNewContact(const ContactRecord& record) = 0;
    virtual void ReportUnconfirmedContact(const ContactRecord& record) = 0;
    virtual void ReportContactLost(const ContactRecord& record) = 0;
    virtual void ReportUnderFire(UnitController& attacker) = 0;
    virtual void ReportFireCeased() = 0;
    virtual void ReportEngagement(UnitController& target) = 0;

    // Losses and meters. ReportMeterCrossed: true when the morale change crossed a threshold.
    virtual void ReportMemberWounded() = 0;
    virtual void ReportMemberKilled() = 0;
    virtual void ReportWoundedCritical() = 0;
    virtual void ReportWoundedDied() = 0;
    virtual bool ReportMeterCrossed(float oldMorale, float newMorale) = 0;
    virtual void ReportAmmunitionThresholds(float oldAmmo, float newAmmo) = 0;
    virtual void ReportAmmoCritical() = 0;

    // Fuel and stamina.
    virtual void ReportOutOfFuel() = 0;
    virtual void ReportFuelLow() = 0;
    virtual void ReportExhausted() = 0;
    virtual void ReportTired() = 0;

    // Artillery.
    virtual void ReportArtyReloading() = 0;
    virtual void ReportArtyTargetOutOfRange() = 0;
    virtual void ReportArtyNoAmmo() = 0;
    virtual void ReportArtyOrderAccepted() = 0;
    virtual void ReportArtyReady() = 0;
    virtual void ReportFireMissionComplete() = 0;

    // Air strike and arc travel.
    virtual void ReportAirStrikeUnavailable() = 0;
    virtual void ReportAirStrikeUnderway() = 0;
    virtual void ReportAirStrikeOnTarget() = 0;
    virtual void ReportAirStrikeComplete() = 0;
    virtual void ReportArcTravelUnavailable() = 0;
    virtual void ReportArcTravelStarted() = 0;
    virtual void ReportArcTravelOnTarget() = 0;
    virtual void ReportArcTravelReturning() = 0;

    // Transport.
    virtual void ReportCargoFull() = 0;
    virtual void ReportTransportUnable() = 0;
    virtual void ReportLoading() = 0;
    virtual void ReportCargoLoaded() = 0;
    virtual void ReportUnloading() = 0;
    virtual void ReportUnloaded() = 0;
    virtual void ReportBoarded() = 0;
    virtual void ReportDisembarking() = 0;
    virtual void ReportNoTransport() = 0;

    // Medic, supply and mines.
    virtual void ReportMedicalSuppliesExhausted() = 0;
    virtual void ReportTreatmentStarted() = 0;
    virtual void ReportNoPatient() = 0;
    virtual void ReportTreatmentComplete() = 0;
    virtual void ReportSupplyNeeded() = 0;
    virtual void ReportResupplied() = 0;
    virtual void ReportAreaSupply() = 0;
    virtual void ReportAlarmHit() = 0;
    virtual void ReportAlarmNoHit() = 0;
    virtual void ReportAlarmAvoided() = 0;
};

}  // namespace game
