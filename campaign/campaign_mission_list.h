// CampaignMissionList: the campaign menu's list of campaign missions. Each mission has its
// MissionButton in the list; a mission is offered only once the mission it depends on has been
// won in the current profile (every mission while the show-all setting's default is true). The
// player selects a mission (the button calls OnMissionChosen), reads its texts, and starts it,
// continues or abandons its saved game, or watches its replay. When every listed mission has
// been won a completion marker shows, and with it the final score of the campaign file when
// slot 0 stands at the last campaign mission. The briefing button plays briefingVideo through
// the briefing video panel.
//
// The game flow looks campaign missions up by id here (FindMissionById), and the campaign menu
// toggle asks IsNothingPlayed. The selection is static and cleared by every Refresh.
//
//     list.Refresh();                                   // gates, binds and marks the buttons
//     button.OnClick();                                 // -> list.OnMissionChosen(...)
//     list.OnStartClicked();                            // starts or continues the selection
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/mission_save_record.h"
#include "frontend/menus/mission_button.h"
#include "frontend/menus/mission_chooser.h"
#include "frontend/mission_selection_menu.h"
#include "mission/briefing_video.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

class MissionStats;

// One entry of the list: the mission's button and the mission it offers.
struct MissionAndButton {
    engine::Ref<MissionButton> button;
    std::shared_ptr<MissionStats> mission;

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("mission", mission);
    }
};

class CampaignMissionList : public engine::Behaviour, public MissionChooser {
public:
    static inline engine::EngineStatic<engine::Ref<CampaignMissionList>> instance;
    static inline engine::EngineStatic<std::shared_ptr<MissionStats>> selectedMission;
    static inline engine::EngineStatic<std::optional<MissionSaveRecord>> selectedProgress;

    // The campaign's missions in order (FindMissionById searches them).
    std::shared_ptr<MissionCatalog> campaignMissions;
    std::vector<MissionAndButton> missionButtons;
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<engine::ui::Button> replayButton;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descriptionText;
    // Shown in place of the start button while the selection has a saved game in progress.
    engine::Ref<engine::GameObject> continueObject;
    // Its default value (never the profile's) offers every mission and shows both markers.
    std::shared_ptr<ConfigEntity> showAllEntry;
    engine::Ref<engine::GameObject> allWonObject;
    engine::Ref<engine::GameObject> allWonAtLevelTwoObject;
    engine::Event<> onAllWon;
    engine::Event<> onAllWonAtLevelTwo;
    engine::Event<> onSaveRemoved;
    BriefingVideo briefingVideo;
    engine::Ref<engine::GameObject> savedScoreObject;
    engine::Ref<engine::ui::Text> savedScoreText;
    std::shared_ptr<MissionStats> continueMission;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Event<> onShown;

    template <class V>
    void Fields(V& v) {
        v("campaignMissions", campaignMissions);
        v("missionButtons", missionButtons);
        v("startButton", startButton);
        v("replayButton", replayButton);
        v("titleText", titleText);
        v("descriptionText", descriptionText);
        v("continueObject", continueObject);
        v("showAllEntry", showAllEntry);
        v("allWonObject", allWonObject);
        v("allWonAtLevelTwoObject", allWonAtLevelTwoObject);
        v("onAllWon", onAllWon);
        v("onAllWonAtLevelTwo", onAllWonAtLevelTwo);
        v("onSaveRemoved", onSaveRemoved);
        v("briefingVideo", briefingVideo);
        v("savedScoreObject", savedScoreObject);
        v("savedScoreText", savedScoreText);
        v("continueMission", continueMission);
        v("continueButton", continueButton);
        v("onShown", onShown);
    }

    // The campaign's missions (empty without a catalogue).
    std::vector<std::shared_ptr<MissionStats>> Missions() const;

    // The selection cleared, every button gated by its prerequisite and bound (or bound to no
    // mission and hidden), then the completion markers and the saved score.
    void Refresh();
    // A mission button was clicked: a given mission becomes the selection and its texts show;
    // the progress entry is kept in every case, replay follows hasSaveSlot, then the start pair.
    void SelectMission(const std::shared_ptr<MissionStats>& mission, const std::optional<MissionSaveRecord>& progress,
                       bool hasSaveSlot);
    void OnMissionChosen(const std::shared_ptr<MissionStats>& mission, const std::optional<MissionSaveRecord>& result,
                         bool hasSaveSlot) override {
        SelectMission(mission, result, hasSaveSlot);
    }
    // The selected mission's title and description, and the start button offered.
    void ShowDetails();
    // Continue in place of start for a saved game in progress; a won mission cannot be started
    // again while the campaign is active.
    void UpdateStartButtons();
    void OnStartClicked();
    void OnReplayClicked();
    // Removes the selection's saved game in progress from the profile, then rebuilds the list.
    void OnAbandonClicked();
    // Plays briefingVideo without a caller, in the closing mode (its end raises the panel's
    // onFinishedWithoutCaller); nothing without a clip.
    void OnBriefingClicked();
    // Starts continueMission while the campaign is active and a campaign file exists.
    void OnContinueCampaignClicked();

    // The first campaign mission with that id, or none; without a list an error and none.
    static std::shared_ptr<MissionStats> FindMissionById(int id);
    // True when, after a Refresh, no listed button has a progress entry; without a list a
    // warning and false.
    static bool IsNothingPlayed();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ClearDetails();
    void UpdateCompletion();
    void ShowSavedScore(bool allWon, bool allWonAtLevelTwo);
    bool IsOffered(const MissionStats& mission) const;
    bool ShowAll() const { return showAllEntry && showAllEntry->defaultBool; }
};

}  // namespace game
