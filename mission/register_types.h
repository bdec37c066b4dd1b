// Registers the mission folder's component and asset types with the engine's type registry.
#pragma once

namespace game {
void RegisterMissionTypes();
}
