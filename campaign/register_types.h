// Registers the campaign folder's component and asset types with the engine's type registry.
#pragma once

namespace game {
void RegisterCampaignTypes();
}
