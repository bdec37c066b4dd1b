// CampaignCommands: the soldier campaign's command-line subcommands, run once the game has booted
// to its menu (a current profile exists): `campaign new` starts a campaign from the template and
// writes it to slot 0 of the profile's campaign file; `campaign show` reads slot 0 back. Both
// print the campaign's units and soldiers. The manager comes from the campaign manager prefab
// (data/prefabs/campaign/campaign_manager.json) unless the scene already holds one with data.
//
//     std::string text;
//     const int status = CampaignCommands::New(text);   // 0: written; text lists the units
#pragma once

#include <string>

namespace game {

struct CampaignState;

class CampaignCommands {
public:
    static constexpr const char* kManagerPrefab = "campaign/campaign_manager";

    // Starts a new campaign and saves it; 0, or 1 when no campaign could be made or written.
    static int New(std::string& out);
    // Loads slot 0 of the campaign file; 0, or 1 when there is no campaign to show.
    static int Show(std::string& out);
    // The state as the commands print it: a header line, then a line per unit and per soldier.
    static std::string Describe(const CampaignState& state);
};

}  // namespace game
