// The groups of RegisterCampaignTypes(), one source file each so that each compiles in a few
// seconds (every registered field list instantiates the scene-file readers). Called in this order.
#pragma once

namespace game {

void RegisterCampaignTypes1();
void RegisterCampaignTypes2();
void RegisterCampaignTypes3();
void RegisterCampaignTypes4();
void RegisterCampaignTypes5();
void RegisterCampaignTypes6();

}  // namespace game
