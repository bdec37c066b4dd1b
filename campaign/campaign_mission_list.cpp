/*
 * Runs the campaign menu's mission list, from offering missions to starting, replaying or
 * abandoning them. Refresh drops the selection, binds each button to its mission or to none, and
 * then reads the results back off the buttons to decide the completion markers and the saved
 * score. A click on a button arrives in SelectMission, which stores the mission and its progress
 * in static members; the start, replay and abandon handlers act on those. Since the selection is
 * static, it is shared by all instances and lasts until the next Refresh clears it.
 */
#include "campaign/campaign_mission_list.h"

#include <string>

#include "campaign/campaign_manager.h"
#include "foundation/game_flow.h"
#include "foundation/missing_instance.h"
#include "frontend/briefing_video_panel.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"

namespace game {

using engine::Debug;

namespace {

// A reference that yields no object is skipped, so a scene may leave these parts unassigned.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (engine::ui::Button* b = button.get()) b->interactable = on;
}

// A missing text gives an empty string, so the label is blanked and does not keep the text of the
// mission selected before.
std::string TextOf(const std::shared_ptr<TextObject>& text) { return text ? text->GetText() : std::string(); }

}  // namespace

void CampaignMissionList::Awake() { instance = this; }

void CampaignMissionList::OnEnable() {
    // Claimed here as well as in Awake, so a list that is shown again takes the static lookups
    // back from one that claimed them in between.
    instance = this;
    // Listeners run before Refresh: they still see the earlier selection and the buttons' earlier
    // bindings.
    onShown.Invoke();
    Refresh();
}

std::vector<std::shared_ptr<MissionStats>> CampaignMissionList::Missions() const {
    return campaignMissions ? campaignMissions->missions : std::vector<std::shared_ptr<MissionStats>>{};
}

// Only the direct prerequisite is asked for, not the chain behind it: a mission that depends on
// the second one opens once the second is completed, whatever the state of the first.
bool CampaignMissionList::IsOffered(const MissionStats& mission) const {
    return ShowAll() || !mission.prerequisite || GameFlow::IsMissionCompleted(*mission.prerequisite);
}

void CampaignMissionList::Refresh() {
    selectedMission = nullptr;
    selectedProgress = std::nullopt;
    ClearDetails();
    for (const MissionAndButton& pair : missionButtons) {
        MissionButton* button = pair.button.get();
        if (!button) continue;
        // An entry without a mission counts as not offered, which hides its button.
        const bool offered = pair.mission && IsOffered(*pair.mission);
        button->gameObject().SetActive(offered);
        // Hidden buttons are bound too, to no mission, so none keeps its binding from an earlier
        // refresh.
        button->Bind(offered ? pair.mission : nullptr, this);
    }
    // Has to follow the loop, because it reads the results of the buttons just bound.
    UpdateCompletion();
}

// Leaves continueObject and the start button's visibility alone; UpdateStartButtons sets those.
void CampaignMissionList::ClearDetails() {
    SetInteractable(startButton, false);
    SetInteractable(replayButton, false);
    if (engine::ui::Text* t = titleText.get()) t->text.clear();
    if (engine::ui::Text* t = descriptionText.get()) t->text.clear();
}

void CampaignMissionList::UpdateCompletion() {
    // Both markers show without any tally, and neither completion event is raised.
    if (ShowAll()) {
        Show(allWonObject, true);
        Show(allWonAtLevelTwoObject, true);
        ShowSavedScore(true, true);
        return;
    }
    // Hidden first, because the tally below only switches markers on.
    Show(allWonObject, false);
    Show(allWonAtLevelTwoObject, false);
    // A list without buttons has won nothing: it never shows the completion markers.
    bool allWon = !missionButtons.empty();
    bool allWonAtLevelTwo = allWon;
    for (const MissionAndButton& pair : missionButtons) {
        const MissionButton* button = pair.button.get();
        const std::optional<MissionSaveRecord> none;
        const std::optional<MissionSaveRecord>& entry = button ? button->GetResult() : none;
        if (!entry) {
            // One button without a result settles both flags, as later rounds can only keep them
            // false.
            allWon = allWonAtLevelTwo = false;
            continue;
        }
        allWon = allWon && entry->won;
        allWonAtLevelTwo = allWonAtLevelTwo && entry->wonAtLevelTwo;
    }
    // Tested before allWon so that only the higher marker shows. With results of won, won at level
    // two and won, this flag is false and the plain marker shows. The events are raised by every
    // refresh that finds the list won, not just the first.
    if (allWonAtLevelTwo) {
        Show(allWonAtLevelTwoObject, true);
        onAllWon.Invoke();
        onAllWonAtLevelTwo.Invoke();
    } else if (allWon) {
        Show(allWonObject, true);
        onAllWon.Invoke();
    }
    ShowSavedScore(allWon, allWonAtLevelTwo);
}

void CampaignMissionList::ShowSavedScore(bool allWon, bool allWonAtLevelTwo) {
    // The campaign file is asked about its mission only after it is known to exist.
    const bool show = (allWon || allWonAtLevelTwo) && CampaignManager::HasCampaignFile() &&
                      CampaignManager::IsSavedAtLastMission();
    Show(savedScoreObject, show);
    if (!show) return;
    if (engine::ui::Text* t = savedScoreText.get()) t->text = std::to_string(CampaignManager::GetSavedScore());
}

void CampaignMissionList::SelectMission(const std::shared_ptr<MissionStats>& mission,
                                        const std::optional<MissionSaveRecord>& progress, bool hasSaveSlot) {
    // Without a mission the earlier selection and its texts stay, while the progress below is
    // replaced all the same.
    if (mission) {
        selectedMission = mission;
        ShowDetails();
    }
    selectedProgress = progress;
    SetInteractable(replayButton, hasSaveSlot);
    // Must come after ShowDetails, which enables the start button; in the other order a won
    // mission could be started again during a campaign.
    UpdateStartButtons();
}

void CampaignMissionList::ShowDetails() {
    const std::shared_ptr<MissionStats> m = selectedMission;
    if (!m) return;
    SetInteractable(startButton, true);
    if (engine::ui::Text* t = titleText.get()) t->text = TextOf(m->name);
    if (engine::ui::Text* t = descriptionText.get()) t->text = TextOf(m->description);
}

// A saved game in progress takes precedence over a won result: start is hidden and continue shown.
// A won mission in an active campaign keeps its start button visible but disabled. Otherwise the
// button stays as ShowDetails or ClearDetails left it.
void CampaignMissionList::UpdateStartButtons() {
    const std::optional<MissionSaveRecord>& progress = selectedProgress.value();
    engine::GameObject* start = startButton ? &startButton->gameObject() : nullptr;
    if (progress && progress->inProgress) {
        if (start) start->SetActive(false);
        Show(continueObject, true);
        return;
    }
    // A won campaign mission is not played again inside the campaign.
    if (progress && (progress->won || progress->wonAtLevelTwo) && CampaignManager::IsActive())
        SetInteractable(startButton, false);
    if (start) start->SetActive(true);
    Show(continueObject, false);
}

void CampaignMissionList::OnStartClicked() {
    const std::shared_ptr<MissionStats> m = selectedMission;
    if (!m) return;
    // Disabled before the start so that a second click cannot start the mission twice; selecting a
    // mission enables it again.
    SetInteractable(startButton, false);
    Debug::Log("CampaignMissionList: starting mission " + std::to_string(m->missionId));
    GameFlow::StartMission(m, selectedProgress.value());
}

void CampaignMissionList::OnReplayClicked() {
    const std::shared_ptr<MissionStats> m = selectedMission;
    if (!m) return;
    SetInteractable(replayButton, false);
    GameFlow::StartReplayViewing(m);
}

void CampaignMissionList::OnAbandonClicked() {
    // A copy, so the record stays usable here even if the static selection is cleared meanwhile.
    const std::optional<MissionSaveRecord> progress = selectedProgress.value();
    if (!selectedMission.value() || !progress || !progress->inProgress) return;
    Debug::Log("CampaignMissionList: abandoning the saved game of mission " + std::to_string(progress->missionId));
    // Removed before Refresh, so that the buttons are bound again without this entry.
    GameFlow::RemoveProgressEntry(*progress);
    onSaveRemoved.Invoke();
    Refresh();
    // The progress is now empty, so this hides continueObject and brings the start button back,
    // disabled until a mission is selected.
    UpdateStartButtons();
}

void CampaignMissionList::OnBriefingClicked() {
    if (!briefingVideo.HasVideo()) return;
    Debug::Log("CampaignMissionList: playing the briefing video '" + briefingVideo.clip + "'");
    BriefingVideoPanel::Play(briefingVideo, nullptr, VideoMode::Closing);
}

void CampaignMissionList::OnContinueCampaignClicked() {
    if (!continueMission || !CampaignManager::IsActive() || !CampaignManager::HasCampaignFile()) return;
    SetInteractable(continueButton, false);
    // Starts without a progress record and ignores the list's selection.
    GameFlow::StartMission(continueMission, std::nullopt);
}

std::shared_ptr<MissionStats> CampaignMissionList::FindMissionById(int id) {
    if (!instance) {
        LogMissingInstance("CampaignMissionList", "FindMissionById");
        return nullptr;
    }
    // Missions returns a copy of the list, which lives until the loop ends; the returned pointer
    // shares ownership and outlasts it.
    for (const auto& m : instance->Missions()) {
        if (m && m->missionId == id) return m;
    }
    return nullptr;
}

bool CampaignMissionList::IsNothingPlayed() {
    Debug::Log("CampaignMissionList: is nothing played?");
    CampaignMissionList* list = instance.get();
    if (!list) {
        Debug::LogWarning("CampaignMissionList.IsNothingPlayed: no CampaignMissionList instance in the scene");
        return false;
    }
    // The refresh makes the results current, but it also clears the player's selection and can
    // raise the completion events.
    list->Refresh();
    for (const MissionAndButton& pair : list->missionButtons) {
        // Any entry counts as played, even one that is not won.
        if (const MissionButton* b = pair.button.get(); b && b->GetResult()) return false;
    }
    return true;
}

}  // namespace game
