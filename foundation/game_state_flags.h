// GameStateFlags: the application-wide state word -- fourteen booleans that say what the game is
// doing right now, with a getter and a setter per flag, composite blocking queries, two reset
// groups and a debug dump. Static, not saved; every flag is false at start-up. The pause flag is
// the only one with a side effect: it drives the engine's time scale.
//
//   #  name                   getter / setter
//   0  missionRunning         GetFlag0 / SetFlag0 (false also clears flag 5)
//   1  heldByOverlay          GetFlag1 / SetFlag1
//   2  paused                 GetFlag2 / SetPaused (time scale 0 or 1)
//   3  continuingSavedGame    GetFlag3 / SetFlag3
//   4  editorPrefabSuppressed GetFlag4 / SetFlag4
//   5  modalInputOpen         GetFlag5 / SetFlag5
//   6  replayPlaying          GetFlag6 / SetFlag6
//   7  inMissionEditor        GetFlag7 / SetFlag7
//   8  dialogPanelShown       GetFlag8 / SetFlag8
//   9  sceneLoading           GetFlag9 / SetFlag9
//  10  replayLoadPending      GetFlag10 / SetFlag10
//  11  replayViewing          GetFlag11 / SetFlag11
//  12  keyPollingSuspended    GetFlag12 / SetFlag12
//  13  tokenDragging          IsFlag13Clear / SetFlag13
#pragma once

#include "platform/core/engine_static.h"

namespace game {

class GameStateFlags {
public:
    static bool GetFlag0() { return missionRunning; }
    static bool GetFlag1() { return heldByOverlay; }
    static bool GetFlag2() { return paused; }
    static bool GetFlag3() { return continuingSavedGame; }
    static bool GetFlag4() { return editorPrefabSuppressed; }
    static bool GetFlag5() { return modalInputOpen; }
    static bool GetFlag6() { return replayPlaying; }
    static bool GetFlag7() { return inMissionEditor; }
    static bool GetFlag8() { return dialogPanelShown; }
    static bool GetFlag9() { return sceneLoading; }
    static bool GetFlag10() { return replayLoadPending; }
    static bool GetFlag11() { return replayViewing; }
    static bool GetFlag12() { return keyPollingSuspended; }

    // Stores flag 0; false also clears flag 5.
    static void SetFlag0(bool value);
    static void SetFlag1(bool value) { heldByOverlay = value; }
    // Stores flag 2 and sets the engine's time scale to 0 when paused, 1 otherwise. The only
    // writer of the time scale in the game.
    static void SetPaused(bool value);
    static void SetFlag3(bool value) { continuingSavedGame = value; }
    static void SetFlag4(bool value) { editorPrefabSuppressed = value; }
    static void SetFlag5(bool value) { modalInputOpen = value; }
    static void SetFlag6(bool value) { replayPlaying = value; }
    static void SetFlag7(bool value) { inMissionEditor = value; }
    static void SetFlag8(bool value) { dialogPanelShown = value; }
    static void SetFlag9(bool value) { sceneLoading = value; }
    static void SetFlag10(bool value) { replayLoadPending = value; }
    static void SetFlag11(bool value) { replayViewing = value; }
    static void SetFlag12(bool value) { keyPollingSuspended = value; }
    static void SetFlag13(bool value) { tokenDragging = value; }

    // Gameplay input is ignored: paused, held by an overlay, no mission running, or a replay
    // playing (tested in that order).
    static bool IsAnyBlocking();
    // Flag 5, 2 or 1 is set.
    static bool IsModalBlocking();
    // The gate of the map's pointer actions: pointer over the UI; a hovered object outside the
    // editor; a closed panel carousel outside the editor; flag 5; flag 2.
    static bool IsMapInputBlocked();
    // False while the HUD's map overlay holds the map; otherwise true exactly when flag 13 is clear.
    static bool IsFlag13Clear();

    // Clears every flag (time scale back to 1). Called once at start-up by the game flow.
    static void ResetAll();
    // Clears every flag but 4 and 9 and stops the audio manager's effect source A. Called when
    // the player leaves a mission.
    static void ResetAfterMission();
    // Fourteen info lines, one per flag in number order.
    static void DumpToLog();

private:
    // Clears every flag but 4 and 9, the pause through SetPaused.
    static void ClearMissionFlags();

    static inline engine::EngineStatic<bool> missionRunning = false;
    static inline engine::EngineStatic<bool> heldByOverlay = false;
    static inline engine::EngineStatic<bool> paused = false;
    static inline engine::EngineStatic<bool> continuingSavedGame = false;
    static inline engine::EngineStatic<bool> editorPrefabSuppressed = false;
    static inline engine::EngineStatic<bool> modalInputOpen = false;
    static inline engine::EngineStatic<bool> replayPlaying = false;
    static inline engine::EngineStatic<bool> inMissionEditor = false;
    static inline engine::EngineStatic<bool> dialogPanelShown = false;
    static inline engine::EngineStatic<bool> sceneLoading = false;
    static inline engine::EngineStatic<bool> replayLoadPending = false;
    static inline engine::EngineStatic<bool> replayViewing = false;
    static inline engine::EngineStatic<bool> keyPollingSuspended = false;
    static inline engine::EngineStatic<bool> tokenDragging = false;
};

}  // namespace game
