// CampaignCommands: the soldier campaign's command-line subcommands, run once the game has booted
// to its menu (a current profile exists): `campaign new` starts a campaign from the template and
// writes it to slot 0 of the profile's campaign file; `campaign show` reads slot 0 back. Both
// print the campaign's units and soldiers. The manager comes from the campaign manager prefab
// (data/prefabs/campaign/campaign_manager.json) unless the scene already holds one with data.
//
// `campaign play` plays the campaign's next mission headless: PrepareMission makes the campaign
// manager that lives through the mission's scene loads, switches the campaign on and names the
// mission from the manager prefab's campaign mission list (the first whose id follows slot 0's
// mission, or the first without a campaign file); the caller starts it
// through the game flow and steps it; FinishMission then leaves it as a player would -- a won
// mission before the last one runs the after-mission phase and the next day, which saves slot 0
// and continues; any other ending saves (within the campaign) and leaves.
//
//     std::string text;
//     const int status = CampaignCommands::New(text);   // 0: written; text lists the units
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace game {

struct CampaignState;
class MissionStats;

class CampaignCommands {
public:
    static constexpr const char* kManagerPrefab = "campaign/campaign_manager";

    // Starts a new campaign and saves it; 0, or 1 when no campaign could be made or written.
    static int New(std::string& out);
    // Loads slot 0 of the campaign file; 0, or 1 when there is no campaign to show.
    static int Show(std::string& out);
    // The mission `campaign play` plays next, with the campaign on and its generator seeded; out
    // lists the campaign before it (the saved one, or "a new campaign"). None, with the reason in
    // out, when the campaign has no data or its last mission was played.
    static std::shared_ptr<MissionStats> PrepareMission(std::uint32_t seed, std::string& out);
    // Leaves the ended mission: see the header comment. Returns whether the after-mission phase
    // and the next day ran.
    static bool FinishMission();

    // The state as the commands print it: a header line, then a line per unit and per soldier.
    static std::string Describe(const CampaignState& state);
};

}  // namespace game
