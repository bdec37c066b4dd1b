/*
 * Keeps the game's state as separate booleans and derives the input gates from them on demand.
 * Nothing is cached, so a query reflects the setters' latest values, and the map gates also ask
 * the callbacks in mapInputHooks. Both resets share ClearMissionFlags and differ in what they add
 * around it.
 */
#include "foundation/game_state_flags.h"

#include <fmt/format.h>

#include "foundation/audio_manager.h"
#include "foundation/map_input_hooks.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"

namespace game {

void GameStateFlags::SetFlag0(bool value) {
    missionRunning = value;
    // The modal and map gates test flag 5 without testing flag 0, so a leftover true would keep
    // blocking after the mission stops.
    if (!value) modalInputOpen = false;
}

void GameStateFlags::SetPaused(bool value) {
    paused = value;
    engine::Time::SetTimeScale(value ? 0.0f : 1.0f);
}

bool GameStateFlags::IsAnyBlocking() { return paused || heldByOverlay || !missionRunning || replayPlaying; }

bool GameStateFlags::IsModalBlocking() { return modalInputOpen || paused || heldByOverlay; }

// The editor lifts only the hover and closed-view tests. With an object hovered, the view open and
// flags 5 and 2 clear, the result is true in play and false in the editor. Flags 0, 1 and 6 have
// no say here.
bool GameStateFlags::IsMapInputBlocked() {
    const MapInputHooks& map = *mapInputHooks;
    if (map.pointerOverUi()) return true;
    if (map.hasHover() && !inMissionEditor) return true;
    if (!map.mapViewOpen() && !inMissionEditor) return true;
    if (modalInputOpen) return true;
    return paused;
}

bool GameStateFlags::IsFlag13Clear() {
    if (mapInputHooks->tokenInteractionBlocked()) return false;
    return !tokenDragging;
}

void GameStateFlags::ClearMissionFlags() {
    missionRunning = false;
    heldByOverlay = false;
    // Assigning the flag directly would leave the time scale at 0 when a mission is left while
    // paused.
    SetPaused(false);
    continuingSavedGame = false;
    modalInputOpen = false;
    replayPlaying = false;
    inMissionEditor = false;
    dialogPanelShown = false;
    replayLoadPending = false;
    replayViewing = false;
    keyPollingSuspended = false;
    tokenDragging = false;
}

void GameStateFlags::ResetAll() {
    engine::Debug::Log("game state flags: reset all");
    ClearMissionFlags();
    editorPrefabSuppressed = false;
    sceneLoading = false;
}

void GameStateFlags::ResetAfterMission() {
    engine::Debug::Log("game state flags: reset after mission");
    ClearMissionFlags();  // flags 4 and 9 keep their values
    AudioManager::StopEffectA();
}

void GameStateFlags::DumpToLog() {
    // The array copies the values, so the log shows the flags as they were on entry.
    const std::pair<const char*, bool> flags[] = {
        {"0 mission running", missionRunning},
        {"1 held by overlay", heldByOverlay},
        {"2 paused", paused},
        {"3 continuing saved game", continuingSavedGame},
        {"4 editor prefab suppressed", editorPrefabSuppressed},
        {"5 modal input open", modalInputOpen},
        {"6 replay playing", replayPlaying},
        {"7 in mission editor", inMissionEditor},
        {"8 dialog panel shown", dialogPanelShown},
        {"9 scene loading", sceneLoading},
        {"10 replay load pending", replayLoadPending},
        {"11 replay viewing", replayViewing},
        {"12 key polling suspended", keyPollingSuspended},
        {"13 token dragging", tokenDragging},
    };
    for (const auto& [label, value] : flags) engine::Debug::Log(fmt::format("flag {}: {}", label, value ? "True" : "False"));
}

}  // namespace game
