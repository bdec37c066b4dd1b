// TransportUnit: the module of a transporter. Ordered to load (SetCarryState 0), it lands first
// when it is a helicopter in flight that may land, takes the first fitting unit of its side
// within loadRange and, after loadTime game seconds, has it on board -- if the passenger is
// still within range. Ordered to unload (SetCarryState 1), it sets the whole cargo down after
// unloadTime. A passenger can also ask for a pickup itself (TryLoad). While on board passengers
// are placed at the transporter every frame, and hits on the transporter reach them first.
// Every step answers over the transporter's radio.
//
// One timer serves loading and unloading: an unload ordered during a load (or the reverse) sets
// it anew and both finish, load first, in the same frame. A load started during another replaces
// its candidate; the earlier candidate, held for a load that will not happen, is let go.
//
// The unit gives it the unit at spawn, ticks it every frame and makes it set its cargo down
// silently when the unit is taken out of play.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class TransportUnit : public UnitModule {
public:
    std::vector<engine::Ref<UnitController>> cargo;  // in boarding order
    engine::Event<> onTransferStart;                  // scene
    engine::Ref<UnitController> presetPassenger;      // scene
    engine::Ref<UnitController> unit;
    bool loading = false;
    bool unloading = false;
    float transferTimer = 0.0f;  // game seconds left of the load or unload
    // The unit being loaded; kept after a successful load.
    engine::Ref<UnitController> candidate;

    template <class V>
    void Fields(V& v) {
        v("onTransferStart", onTransferStart);
        v("presetPassenger", presetPassenger);
    }

    virtual void SetUnit(UnitController& owner);
    int TickOrder() const override { return 300; }
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    // Every frame: passengers to the transporter, then the load and the unload timers.
    void Tick() override;
    // The radio's order: 0 loads, 1 unloads, anything else does nothing. Nothing without a unit.
    void SetCarryState(int state);
    // An order to load: refused when full (cargo full), when no unit fits or a helicopter in
    // flight may not land here (unable).
    void StartLoading();
    // A passenger's own request: starts loading it when it fits (no report). Never while the
    // transporter is out of play; a helicopter in flight must be able to land (it is not told to).
    bool TryLoad(UnitController& passenger);
    // An order to unload the whole cargo; false (unable) when empty or unable to land.
    bool StartUnloading();
    // The passenger's set-down request: unloading of the whole cargo when it is on board.
    bool RequestUnload(UnitController& passenger);
    // Ends the unload: every passenger is set down and the cargo is empty. silent: no report
    // (when the transporter goes out of play).
    virtual void FinishUnloading(bool silent);
    // The transporter is hit: each passenger takes a hit first.
    virtual void ShareHit(UnitController* attacker);
    const std::vector<engine::Ref<UnitController>>& GetCargo() const { return cargo; }
    void SetCargo(std::vector<engine::Ref<UnitController>> units) { cargo = std::move(units); }
    bool IsLoading() const { return loading; }
    bool IsUnloading() const { return unloading; }
    UnitController* GetOwner() const { return unit.get(); }
    // Takes the unit off the cargo list (with info lines) and says whether it was there; the
    // passenger's own flags are left alone.
    bool RemoveFromCargo(UnitController& passenger);
    // Designer hook: presetPassenger on board at once, without checks or timer.
    void LoadPresetPassenger();

private:
    // The passenger fits: another unit of the same side with a passenger module of the same cargo
    // type, not held, not carried, accepting transport.
    bool Fits(UnitController& passenger) const;
    bool IsFull() const;
    // A helicopter in flight lands where it may (landAndHalt: and halts); false where it may not.
    bool LandIfFlying(bool landAndHalt);
    bool IsFlyingWithoutLanding() const;
    void BeginLoad(UnitController& passenger);
    void FinishLoading();
    void Load(UnitController& passenger);
    // A candidate that will not board is let go: off its transporter, and no longer held.
    static void Release(UnitController& passenger);
};

}  // namespace game
