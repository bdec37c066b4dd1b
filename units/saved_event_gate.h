// SavedEventGate: a scripted consequence that depends on an on/off flag kept in saved games.
// Scene events switch the flag (TurnOn, TurnOff); a later designer hook (Raise) invokes onRaised
// only while the flag is on and, with onlyWhenWon, only once the mission is won. The scene
// registry collects it as a switchable object; the world snapshot stores its id and flag.
//
// The flag starts at initialState, but a state restored from a snapshot always wins: when the
// snapshot is applied before the gate's start message, the start keeps the restored flag.
#pragma once

#include "mission/switchable_object.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class SavedEventGate : public engine::Behaviour, public SwitchableObject {
public:
    int id = 0;                 // scene; matches the gate's saved state
    bool initialState = false;  // scene
    bool onlyWhenWon = false;   // scene
    bool state = false;
    engine::Event<> onRaised;  // scene
    bool restored = false;     // a snapshot has set the flag

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("initialState", initialState);
        v("onlyWhenWon", onlyWhenWon);
        v("onRaised", onRaised);
    }

    int GetId() const override { return id; }
    void SetId(int value) override { id = value; }
    bool GetState() const { return state; }
    void SetState(bool value) { state = value; }
    // The snapshot's side: the flag, and a restored flag wins over initialState.
    bool IsOn() const override { return state; }
    void Switch(bool on) override;
    void RegisterWith(SceneRegistry* registry) override { SwitchableObject::RegisterWith(registry); }

    void TurnOn() { state = true; }
    void TurnOff() { state = false; }
    // Invokes onRaised when the flag is on, unless onlyWhenWon holds it back until the mission
    // is won.
    void Raise();

protected:
    void Start() override;
};

}  // namespace game
