// The campaign's side of the units' campaign service (units/unit_campaign.h): installs, for the
// running engine, the service that answers with CampaignManager's static API. Called by
// RegisterCampaignTypes; a test that builds units and a campaign manager by hand calls it too.
//
//     InstallCampaignUnitLink();
#pragma once

namespace game {

void InstallCampaignUnitLink();

}  // namespace game
