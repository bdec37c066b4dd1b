/*
 * Drives the campaign from the command line through CampaignManager's static calls and hands the
 * results back as text and a status. New and Show each obtain a manager with a database, work on
 * slot 0 of the campaign file and print the state through Describe. For a played mission,
 * PrepareMission comes first, because it seeds the generator and picks the mission; FinishMission
 * follows once that mission has ended and decides by its outcome whether the day cycle runs.
 */
#include "campaign/campaign_commands.h"

#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/campaign_mission_list.h"
#include "foundation/save_files.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"

namespace game {
namespace {

// A manager with campaign data: the scene's, else one made from the prefab.
CampaignManager* ManagerWithData() {
    if (CampaignManager::instance && CampaignManager::instance->campaignDatabase) return CampaignManager::instance.get();
    if (!engine::InstantiatePrefab(CampaignCommands::kManagerPrefab)) return nullptr;
    // The instance is read again after the prefab is made, so a manager that did not register
    // itself or has no database yields null.
    CampaignManager* m = CampaignManager::instance.get();
    return m && m->campaignDatabase ? m : nullptr;
}

std::string TextOf(const std::shared_ptr<TextObject>& t) { return t ? t->GetText() : std::string(); }

}  // namespace

std::string CampaignCommands::Describe(const CampaignState& state) {
    std::string text = fmt::format("campaign: mission {}, score {}, perk points {}, recruit allowance {}, {} journal lines\n",
                                   state.currentMissionId, state.score, state.perkPoints, state.recruitAllowance,
                                   state.journal.size());
    for (const auto& unit : state.units) {
        if (!unit) continue;
        // The average is optional: a unit without one prints "none", which keeps it apart from a
        // real condition of 0.00.
        const std::optional<float> condition = unit->GetAverageCondition();
        text += fmt::format("unit {} {}: level {}, points {}, strength {} of {}, condition {}{}\n", unit->id,
                            CampaignManager::GetUnitDisplayName(*unit, true), unit->level, unit->points,
                            unit->GetStrength(), unit->targetSize,
                            condition ? fmt::format("{:.2f}", *condition) : std::string("none"),
                            unit->isLost ? ", lost" : "");
        for (const auto& s : unit->soldiers) {
            if (!s) continue;
            std::string traits;
            for (const auto& t : s->GetVisibleTraits()) traits += (traits.empty() ? "" : ", ") + TextOf(t->title);
            text += fmt::format("  soldier {} {} {}: condition {:.2f}, level {}{}{}\n", s->id,
                                s->rank ? TextOf(s->rank->shortTitle) : std::string("-"),
                                CampaignManager::GetSoldierName(*s, true), s->condition, s->GetLevel(),
                                s->isAlive ? "" : ", out of service", traits.empty() ? "" : ", " + traits);
        }
    }
    return text;
}

int CampaignCommands::New(std::string& out) {
    CampaignManager* m = ManagerWithData();
    if (!m) return 1;
    CampaignManager::SetActive(true);
    CampaignManager::NewCampaign();
    if (!m->currentState) return 1;
    CampaignManager::Save(false);
    // The file is read back because Save's outcome is not looked at here; a missing file or an
    // empty normal slot becomes status 1.
    const auto file = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
    if (!file || !file->normalSlot) return 1;
    out = Describe(*m->currentState);
    return 0;
}

int CampaignCommands::Show(std::string& out) {
    CampaignManager* m = ManagerWithData();
    if (!m) return 1;
    const auto file = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
    if (!file || !file->normalSlot) {
        out = "no campaign\n";
        return 1;
    }
    CampaignManager::LoadSlot(file->normalSlot->currentMissionId, false);
    if (!m->currentState) return 1;
    out = Describe(*m->currentState);
    return 0;
}

std::shared_ptr<MissionStats> CampaignCommands::PrepareMission(std::uint32_t seed, std::string& out) {
    // The manager outlives the scene loads of the mission, as the game flow's object does.
    if (!CampaignManager::instance || !CampaignManager::instance->campaignDatabase) {
        engine::GameObject* made = engine::InstantiatePrefab(kManagerPrefab);
        if (!made) {
            out = "the campaign manager cannot be made\n";
            return nullptr;
        }
        // Only a manager made here is marked to outlive scene loads; one that already existed with
        // data is used as it stands.
        engine::DontDestroyOnLoad(*made);
    }
    CampaignManager* m = CampaignManager::instance.get();
    if (!m || !m->campaignDatabase) {
        out = "the campaign has no data\n";
        return nullptr;
    }
    // ProcessAfterMission draws promotions and condition losses from this generator, so an equal
    // seed repeats them as long as the draws come in the same order.
    m->random->Seed(seed);
    CampaignManager::SetActive(true);
    // The campaign's missions in order, as the manager's mission list holds them.
    const CampaignMissionList* list = CampaignMissionList::instance.get();
    // Takes the first listed mission with an id above the played one, so the list has to be in
    // ascending order: with ids 1, 2, 3 and played 1 it returns 2. Without a list, or past the
    // last id, it returns null.
    const auto after = [&](int played) -> std::shared_ptr<MissionStats> {
        if (list)
            for (const auto& mission : list->Missions())
                if (mission && mission->missionId > played) return mission;
        return nullptr;
    };
    const auto file = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
    if (!file || !file->normalSlot) {
        out = "a new campaign\n";
        return after(0);
    }
    // The mission after the one slot 0 was saved at.
    const int played = file->normalSlot->currentMissionId;
    std::shared_ptr<MissionStats> mission = after(played);
    CampaignManager::LoadSlot(played, false);
    out = m->currentState ? Describe(*m->currentState) : std::string();
    // The state was loaded only for the listing and is cleared again before the mission is handed
    // to the caller.
    CampaignManager::ClearState();
    if (!mission) out += fmt::format("the campaign's last mission ({}) was played\n", played);
    return mission;
}

bool CampaignCommands::FinishMission() {
    // FinishMission must precede NextDay, which refuses to run unless a finished mission awaits
    // it. NextDay itself saves and continues, so this branch returns without doing either.
    if (MissionManager::IsMissionWon() && CampaignManager::IsBeforeLastMission()) {
        CampaignManager::FinishMission();
        CampaignManager::NextDay();
        return true;
    }
    // Reached with a win only when no mission follows, so the result is saved without a day cycle.
    // A mission that was not won is continued from with no save by this method.
    if (MissionManager::IsMissionWon() && CampaignManager::IsWithinCampaign()) CampaignManager::Save(false);
    MissionManager::ContinueAfterMission();
    return false;
}

}  // namespace game
