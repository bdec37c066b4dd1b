// MissionEndTrigger: one objective of the mission, on a child object of the ObjectiveTracker. It
// has a text and a colour for the objectives list and positions to mark on the map. Once armed
// (by a designer event such as a goal zone's or a scripting trigger's, or by a restore) it counts
// the tracker's check intervals and, when they reach its delay, fires: its object is switched
// off and the mission is won, lost or onFired is raised, by its mode.
// A completed goal zone fires triggers directly, armed or not.
#pragma once

#include <memory>
#include <vector>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace game {

class ObjectiveTracker;

// What an objective does when it fires: win or lose the mission; any other value (Event among
// them) raises its onFired event.
enum class ObjectiveMode : int { Event = 0, Win = 1, Loss = 2 };

class MissionEndTrigger : public engine::Behaviour {
public:
    int id = 0;
    std::shared_ptr<TextObject> text;
    engine::Color color = engine::Color::white();
    ObjectiveMode mode = ObjectiveMode::Event;
    bool pingSelf = false;
    bool pingObjects = false;
    bool silentReset = false;
    std::vector<engine::Ref<engine::GameObject>> objectsToPing;
    engine::Event<> onCountdownReset;
    engine::Event<> onFired;
    engine::Event<> onCustom;
    bool pingWhileListed = false;
    bool listed = false;
    bool armed = false;
    float delay = 3.0f;
    float elapsed = 0.0f;
    engine::Ref<ObjectiveTracker> tracker;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("text", text);
        v("color", color);
        v("mode", mode);
        v("pingSelf", pingSelf);
        v("pingObjects", pingObjects);
        v("silentReset", silentReset);
        v("objectsToPing", objectsToPing);
        v("onCountdownReset", onCountdownReset);
        v("onFired", onFired);
        v("onCustom", onCustom);
        v("pingWhileListed", pingWhileListed);
        v("armed", armed);
        v("delay", delay);
    }

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    bool IsListed() const { return listed; }
    void SetListed(bool value) { listed = value; }
    bool IsArmed() const { return armed; }
    // The designer's arming operation; disarming keeps the seconds counted so far.
    void SetArmed(bool value) { armed = value; }
    bool IsPingWhileListed() const { return pingWhileListed; }

    // Keeps the tracker and, when armed, advances.
    void CheckFromTracker(ObjectiveTracker& checker);
    // Fires once the counted seconds have reached the delay (then disarms); otherwise counts
    // one more tracker interval as game time: the interval x the game speed at this check, so a
    // hold lasts the same mission time at fast speed as at normal speed.
    void Advance();
    // Switches its own object off, then wins (mode 1), loses (mode 2) or raises onFired.
    void Fire();
    // Marks the objective on the map: a token at its own position (pingSelf) and one at each
    // object of objectsToPing (pingObjects), in order.
    void Ping();
    // onCountdownReset unless silentReset; then the counted seconds start again from 0.
    void ResetCountdown();
    void RaiseCustom() { onCustom.Invoke(); }

    // MissionManager::FinishWon / FinishLost.
    static void WinMission();
    static void LoseMission();
    // Designer hook forms of WinMission and LoseMission.
    void WinMissionHook() { WinMission(); }
    void LoseMissionHook() { LoseMission(); }
};

}  // namespace game
