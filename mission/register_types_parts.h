// The groups of RegisterMissionTypes(), one source file each so that each compiles quickly
// (every registered field list instantiates the scene-file readers). Called in this order.
#pragma once

namespace game {

// The map: registry, grid, camera and pen.
void RegisterMissionMapTypes();
// Designer scripting: triggers, hubs and small scene actions.
void RegisterMissionScriptingTypes();
// Map tokens, their panel, markers and labels.
void RegisterMissionTokenTypes();
// Pointer and touch input on the map, and the settings-bound views.
void RegisterMissionPointerTypes();
// Placement: random placements, unit spawners and map points.
void RegisterMissionPlacementTypes();
// Replays and the small data assets.
void RegisterMissionReplayTypes();
// The running mission: its statistics, manager, win events and objective tracker.
void RegisterMissionFlowTypes();
// Objectives on the map and in the list, the mission's end triggers and goal zones.
void RegisterMissionObjectiveTypes();

}  // namespace game
