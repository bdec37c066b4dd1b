/*
 * Checks when a gate passes its event on and how its saved flag behaves around the start. Raise
 * fires onRaised if the flag is on and, with onlyWhenWon, the mission is won. The flag may be
 * restored before or after the first frame, and the restored value must hold in both orders.
 */
#include <gtest/gtest.h>

#include "mission/mission_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "units/saved_event_gate.h"

namespace game {
namespace {

TEST(SavedEventGate, RaiseNeedsTheFlagAndWithOnlyWhenWonTheWin) {
    engine::Engine engine;
    const struct {
        bool state, onlyWhenWon, won;
        int raised;
    } cases[] = {
        {false, false, false, 0}, {true, false, false, 1}, {true, true, false, 0},
        {true, true, true, 1},    {false, true, true, 0},
    };
    // The last row shows that a won mission does not replace the flag. The win is static, so every
    // case sets it before raising.
    for (const auto& c : cases) {
        auto& gate = engine::GameObject::Create("Gate").AddComponent<SavedEventGate>();
        int raised = 0;
        // The listener refers to a local of this pass, so a gate may be raised only within its own
        // pass.
        gate.onRaised.AddListener([&] { ++raised; });
        gate.state = c.state;
        gate.onlyWhenWon = c.onlyWhenWon;
        MissionManager::missionWon = c.won;
        gate.Raise();
        EXPECT_EQ(raised, c.raised) << c.state << c.onlyWhenWon << c.won;
    }
}

TEST(SavedEventGate, ARestoredFlagWinsOverTheInitialStateWhenEverItArrives) {
    engine::Engine engine;
    for (bool restoreBeforeStart : {true, false}) {
        engine::GameObject& go = engine::GameObject::Create("Gate");
        auto& gate = go.AddComponent<SavedEventGate>();
        gate.initialState = false;
        // Here the start runs after the restore and must not overwrite it with the initial false.
        if (restoreBeforeStart) gate.Switch(true);
        engine.Step();
        if (!restoreBeforeStart) {
            EXPECT_FALSE(gate.IsOn()) << "the start sets the initial state";
            gate.Switch(true);
        }
        EXPECT_TRUE(gate.IsOn()) << restoreBeforeStart;
        int raised = 0;
        gate.onRaised.AddListener([&] { ++raised; });
        gate.Raise();
        EXPECT_EQ(raised, 1);
        gate.TurnOff();
        gate.Raise();
        EXPECT_EQ(raised, 1);
    }
}

}  // namespace
}  // namespace game
