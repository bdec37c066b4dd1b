// Registers every component and asset type the game's scene, prefab and asset files may name:
// the platform's (RegisterPlatformTypes), then each game folder's; each folder's registration
// also fills the services that the folders below it declare (the foundation's hooks). Each
// engine starts with an empty registry and empty services, so the app, the benchmarks and the
// tests call this once per engine after making it. Registering again is harmless.
#pragma once

namespace game {
void RegisterGameTypes();
}
