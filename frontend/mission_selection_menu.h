// MissionSelectionMenu: the menu screen that lists every mission the player can start -- first
// the built-in missions of its catalogue (MissionCatalog, the data asset that lists them in
// order), then the user-made missions, one sub-folder each under the missions folder -- as
// MissionButtons made from a template. Choosing a button shows the mission's picture and
// description and offers start (or continue, for a saved game in progress), replay (when the
// profile holds the mission's save slot) and delete (of the saved game in progress).
//
// A user mission's id is made from its folder's name (UserMissionId): never 0, never a built-in
// mission's id, the same on every run, so each user mission has its own progress entry and save
// slot. A folder whose mission file cannot be read or parsed gets one log line naming the file
// and, when the menu has a broken-row prefab, a row of its own that names the folder and says
// the mission is broken; that row cannot be chosen, so the mission never starts. The game flow
// looks missions up by id here (FindMissionById) after the campaign list.
//
// The selection is static (SelectedMission, SelectedResult) and cleared by every list build.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/mission_save_record.h"
#include "foundation/text_object.h"
#include "frontend/menus/mission_chooser.h"
#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/io/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class MissionStats;

class MissionCatalog : public engine::Asset {
public:
    std::vector<std::shared_ptr<MissionStats>> missions;

    template <class V>
    void Fields(V& v) {
        v("missions", missions);
    }
};

class MissionSelectionMenu : public engine::Behaviour, public MissionChooser {
public:
    // The scene names of a user mission's scene list: the built mission, then its HUD and radio.
    static constexpr const char* kUserSceneA = "user_mission";
    static constexpr const char* kUserSceneB = "user_mission_hud";
    static constexpr const char* kUserSceneC = "user_mission_radio";
    // User mission ids lie in [kFirstUserMissionId, INT32_MAX].
    static constexpr int kFirstUserMissionId = 1000000;

    static inline engine::EngineStatic<engine::Ref<MissionSelectionMenu>> instance;
    static inline engine::EngineStatic<std::shared_ptr<MissionStats>> SelectedMission;
    static inline engine::EngineStatic<std::optional<MissionSaveRecord>> SelectedResult;

    std::shared_ptr<MissionCatalog> catalogue;
    engine::Ref<engine::GameObject> buttonTemplate;
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<engine::ui::Button> replayButton;
    engine::Ref<engine::ui::Image> detailsPicture;
    engine::Ref<engine::ui::Text> detailsText;
    engine::Ref<engine::GameObject> listContent;
    engine::Ref<engine::GameObject> emptyMarker;
    engine::Ref<engine::ui::Button> continueButton;
    std::string leaveSceneName = "menu";
    engine::Event<> onDeleted;
    std::shared_ptr<engine::Sprite> userMissionPicture;
    // The prefab of the row of a user mission that cannot be read (optional): made in the list
    // like a button, its first text shows the folder's name and brokenLabel.
    std::string brokenRowPrefab;
    std::shared_ptr<TextObject> brokenLabel;

    // The user missions of the last build, in list order (FindMissionById reads them).
    std::vector<std::shared_ptr<MissionStats>> userMissions;

    template <class V>
    void Fields(V& v) {
        v("catalogue", catalogue);
        v("buttonTemplate", buttonTemplate);
        v("startButton", startButton);
        v("replayButton", replayButton);
        v("detailsPicture", detailsPicture);
        v("detailsText", detailsText);
        v("listContent", listContent);
        v("emptyMarker", emptyMarker);
        v("continueButton", continueButton);
        v("leaveSceneName", leaveSceneName);
        v("onDeleted", onDeleted);
        v("userMissionPicture", userMissionPicture);
        v("brokenRowPrefab", brokenRowPrefab);
        v("brokenLabel", brokenLabel);
    }

    // The list anew: the selection and the details cleared, every old button destroyed, one
    // button per listed built-in mission (hidden ones skipped), then one per readable user
    // mission; the empty marker shows when no button was made.
    void BuildList();
    // With a mission it becomes the selection and its details show; then in every case the
    // result is kept, the replay button follows hasSaveSlot and the start pair is updated.
    void OnMissionChosen(const std::shared_ptr<MissionStats>& mission,
                         const std::optional<MissionSaveRecord>& result, bool hasSaveSlot) override;
    // The selected mission's picture and description, and the start button offered.
    void ShowDetails();
    // Start and replay withdrawn, the description emptied (the picture stays).
    void ClearDetails();
    // Continue instead of start while the selected result is a saved game in progress.
    void UpdateStartButtons();
    // Starts the selection (continuing its saved game in progress), the campaign switched off.
    void StartSelected();
    // Watches the replay of the selection's save slot.
    void ReplaySelected();
    // Removes the selection's saved game in progress from the profile and rebuilds the list.
    void DeleteSavedGame();
    // Loads the leave scene in place of this one.
    void LeaveToScene();

    // The mission with that id: the catalogue's first, else the last build's user mission (an
    // info line when found); none when none has it. Without a menu an error and none.
    static std::shared_ptr<MissionStats> FindMissionById(int id);
    // The id of the user mission in the folder of that name: a hash of the name into
    // [kFirstUserMissionId, INT32_MAX], moved on past every id in taken.
    static int UserMissionId(std::string_view folderName, const std::vector<int>& taken);
    // The MissionStats of a user mission record read from the file at path (none, with one
    // warning naming the file, when it cannot be read or parsed).
    std::shared_ptr<MissionStats> ReadUserMission(const std::string& path, int id,
                                                  const std::shared_ptr<ConfigEntity>& languageEntry) const;

protected:
    void Awake() override;
    void Start() override { BuildList(); }
    void OnDestroy() override;

private:
    void AddButton(const std::shared_ptr<MissionStats>& mission);
    void AddBrokenRow(const std::string& folderName);
    int buttonCount_ = 0;
};

}  // namespace game
