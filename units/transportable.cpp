/*
 * Turns a unit's pickup and set-down requests into calls on transporters and answers on the unit's
 * radio when it has one. RequestPickup offers the unit through TryLoad but writes neither
 * `carried` nor `transporter` itself, while RequestDrop and the saved id rely on that stored link.
 * The ride ends in Disembark, which clears both fields before the unit, its events and its radio
 * are told.
 */
#include "units/transportable.h"

#include "mission/scene_registry.h"
#include "mission/unit_event_trigger.h"
#include "mission/unit_status.h"
#include "units/transport_unit.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "units/unit_radio.h"

namespace game {

void Transportable::SetUnit(UnitController& owner) { unit = &owner; }
bool Transportable::IsCarried() const { return carried; }

void Transportable::ClearCarry() {
    carried = false;
    transporter = nullptr;
}

void Transportable::SetPickupRequest(int state) {
    if (!unit) return;
    if (!acceptsTransport) {
        if (UnitRadio* radio = unit->GetRadio()) radio->ReportNoTransport();
        return;
    }
    if (state == 0) {
        RequestPickup();
    } else if (state == 1) {
        RequestDrop();
    }
}

void Transportable::Disembark() {
    ClearCarry();
    if (!unit) return;
    unit->LeaveTransport();
    if (UnitEventTrigger* events = unit->GetEventTrigger()) events->RaiseSetDown();
    if (UnitRadio* radio = unit->GetRadio()) radio->RevealOwnMarker();
}

void Transportable::RequestPickup() {
    if (!unit) return;
    const engine::Vector3 p = unit->Position();
    // Without a stats asset the radius comes from a default-constructed one, so the search uses
    // 200.
    const float radius = stats ? stats->pickupRadius : TransportableStats{}.pickupRadius;
    bool accepted = false;
    for (const auto& ref : UnitRegistry::FindUnitsInRadius(false, false, false, p.x, p.y, p.z, radius)) {
        // The unit itself may be among those found, so it is skipped along with units that have no
        // transport module. The order is the registry's, so the transporter that loads it need not
        // be the nearest.
        if (!ref || ref.get() == unit.get() || !ref->GetTransportUnit()) continue;
        if (ref->GetTransportUnit()->TryLoad(*unit)) {
            accepted = true;
            break;
        }
    }
    UnitRadio* radio = unit->GetRadio();
    if (accepted) {
        unit->BoardTransport();
        if (radio) radio->ReportBoarded();
    } else if (radio) {
        radio->ReportNoTransport();
    }
}

void Transportable::RequestDrop() {
    if (!unit) return;
    UnitRadio* radio = unit->GetRadio();
    if (transporter && transporter->RequestUnload(*unit)) {
        if (radio) radio->ReportDisembarking();
    } else if (radio) {
        radio->ReportNoTransport();
    }
}

int Transportable::GetTransporterId() const {
    return transporter && transporter->GetOwner() ? transporter->GetOwner()->GetId() : 0;
}

void Transportable::RestoreTransporter(int id) {
    if (UnitController* owner = UnitRegistry::FindUnitById(id)) transporter = owner->GetTransportUnit();
}

void Transportable::CaptureStatus(UnitStatus& s) const {
    s.carried = IsCarried();
    s.transporterId = GetTransporterId();
    s.acceptsTransport = AcceptsTransport();
}

void Transportable::ApplyStatus(const UnitStatus& s) {
    // Written straight to the field, so restoring a carried unit runs neither BoardTransport nor
    // the radio reports.
    SetCarried(s.carried);
    RestoreTransporter(s.transporterId);
    SetAcceptsTransport(s.acceptsTransport);
}

}  // namespace game
