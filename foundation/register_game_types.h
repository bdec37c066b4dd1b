// Registers every component and asset type the game's scene, prefab and asset files may name:
// the platform's (RegisterPlatformTypes), then each game folder's. Each
// engine starts with an empty registry, so the app, the benchmarks and the tests call this once
// per engine after making it. Registering again is harmless.
#pragma once

namespace game {
void RegisterGameTypes();
}
