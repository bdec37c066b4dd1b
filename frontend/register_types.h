// Registers the front end's component types with the engine's type registry.
#pragma once

namespace game {
void RegisterFrontendTypes();
}
