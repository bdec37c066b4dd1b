// Registers the platform kits' component types (pathfinding agents ...) for scene files.
#pragma once

namespace engine {
void RegisterPlatformTypes();
}
