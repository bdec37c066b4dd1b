// Registers every component and asset type of the platform and its kits (pathfinding, sprites,
// colliders, UI controls, audio, analytics) with the current engine's type registry, so scene
// and prefab files can name them. Each engine starts with an empty registry: call this once per
// engine (the game's RegisterGameTypes calls it first). Registering again is harmless.
#pragma once

namespace engine {
void RegisterPlatformTypes();
}
