// Transportable: the module of a unit that can ride a transporter. The radio passes the unit's
// requests (SetPickupRequest 0: pick me up, 1: set me down); a pickup asks the transporters
// within pickupRadius in turn and holds the unit while the first that accepts loads it. The
// transporter sets it down through Disembark.
//
// The unit gives it the unit at spawn; the artillery, the registry's queries and the radio ask
// whether the unit is carried. The snapshot keeps carried, acceptsTransport and the id of the
// transporter's unit.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/transport_unit.h"
#include "units/transportable_stats.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class Transportable : public UnitModule {
public:
    std::shared_ptr<TransportableStats> stats;  // scene
    bool carried = false;  // on board (or accepted for boarding) of transporter
    engine::Ref<TransportUnit> transporter;
    engine::Ref<UnitController> unit;
    bool acceptsTransport = true;  // scene

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
        v("acceptsTransport", acceptsTransport);
    }

    virtual void SetUnit(UnitController& owner);
    int TickOrder() const override { return 250; }
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    // The radio's request: 0 pickup, 1 set-down, anything else nothing; a unit that does not
    // accept transport answers with the refusal. Nothing without a unit.
    void SetPickupRequest(int state);
    virtual bool IsCarried() const;
    void SetCarried(bool value) { carried = value; }
    TransportUnit* GetTransporter() const { return transporter.get(); }
    void SetTransporter(TransportUnit* value) { transporter = value; }
    UnitController* GetUnit() const { return unit.get(); }
    bool AcceptsTransport() const { return acceptsTransport; }
    void SetAcceptsTransport(bool value) { acceptsTransport = value; }
    // carried false and no transporter, nothing else.
    void ClearCarry();
    // Set down by the transporter: free again, no longer held, the set-down event and the own
    // map marker shown.
    void Disembark();
    // The first transporter within pickupRadius that accepts the unit loads it; the unit is held
    // meanwhile. Otherwise the refusal.
    void RequestPickup();
    // The transporter unloads when the unit is on board; otherwise the refusal.
    void RequestDrop();
    // The unit id of the transporter's unit; 0 without a transporter.
    int GetTransporterId() const;
    // The transporter module of the registered unit with that id (possibly none); an unknown id
    // leaves the transporter as it is.
    void RestoreTransporter(int id);
};

}  // namespace game
