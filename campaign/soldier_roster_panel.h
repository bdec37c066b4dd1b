// SoldierRosterPanel: the campaign's unit screen. It shows the campaign state's selected unit --
// title, classes, level, emblem, display name, description, the points bar, a browser over the
// unit's traits and its campaign stats -- and the unit's soldiers as rows of the soldier row
// prefab in two sections: a header row (strength, recruit button) with the available soldiers,
// then a separator row with the unavailable ones (the fallen only while the manager shows them).
// Rows are numbered from 2 across both sections. While the next day is awaited it also shows the
// recruit allowance and the perk points, and soldiers beyond the unit's target size are marked
// surplus before the list is drawn.
//
// The screen does not redraw itself after an action: actions end in CampaignManager::Refresh,
// whose changed event the scene wires back to Open.
//
// RosterSectionHeader is the component of the two section rows.
//
//     roster.Open();                  // also when enabled, with refreshOnEnable
//     roster.ShowUnit(unit);          // a unit link button's click
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_stat_row.h"
#include "campaign/qx_unit_so.h"
#include "campaign/unit_link_button.h"
#include "campaign/unit_points_bar.h"
#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/io/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace game {

class RosterSectionHeader : public engine::Behaviour {
public:
    static constexpr const char* kSeparator = " ";

    engine::Ref<engine::ui::Text> label;
    std::shared_ptr<TextObject> labelText;
    std::string valueText;
    engine::Ref<engine::GameObject> actionObject;
    engine::Ref<engine::GameObject> fallenShownObject;
    engine::Ref<engine::GameObject> fallenHiddenObject;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("labelText", labelText);
        v("valueText", valueText);
        v("actionObject", actionObject);
        v("fallenShownObject", fallenShownObject);
        v("fallenHiddenObject", fallenHiddenObject);
    }

    // label = labelText + separator + value; the action object shown by showAction; the two
    // fallen objects (when both are there) show whether the fallen soldiers are listed.
    void Set(const std::string& value, bool showAction);
    void Recruit();
    void ToggleFallen();
};

class SoldierRosterPanel : public engine::Behaviour {
public:
    // Between the class titles, also after the last.
    static constexpr const char* kClassSeparator = " / ";
    // The rename field's text for a unit without a custom name.
    static constexpr const char* kDefaultName = "...";
    // The first soldier's roster number.
    static constexpr int kFirstNumber = 2;

    bool refreshOnEnable = true;
    std::shared_ptr<ConfigEntity> showAllEntry;
    std::vector<engine::Ref<UnitLinkButton>> unitButtons;
    engine::Ref<engine::GameObject> notAwaitingObject;
    engine::Ref<engine::GameObject> awaitingObject;
    engine::Ref<engine::ui::Text> unitNameText;
    engine::Ref<engine::ui::Text> unitClassesText;
    engine::Ref<engine::ui::Text> unitLevelText;
    engine::Ref<engine::ui::Image> unitIcon;
    engine::Ref<engine::ui::Text> unitDisplayNameText;
    engine::Ref<engine::ui::Text> unitDescriptionText;
    engine::Ref<UnitPointsBar> pointsBar;
    engine::Ref<engine::ui::InputField> renameInput;
    engine::Ref<engine::GameObject> prevTraitButton;
    engine::Ref<engine::GameObject> nextTraitButton;
    engine::Ref<engine::GameObject> prevTraitDisabled;
    engine::Ref<engine::GameObject> nextTraitDisabled;
    engine::Ref<engine::ui::Image> traitIcon;
    engine::Ref<engine::ui::Text> traitTitleText;
    engine::Ref<engine::ui::Text> traitSubtitleText;
    engine::Ref<engine::ui::Text> traitDescriptionText;
    engine::Ref<engine::GameObject> traitDetailObject;
    engine::Ref<engine::GameObject> traitSummaryObject;
    engine::Ref<engine::GameObject> noTraitObject;
    int traitIndex = -1;
    std::shared_ptr<engine::Sprite> noTraitSprite;
    bool hasTrait = false;
    engine::Event<> onTraitChanged;
    std::vector<engine::Ref<CampaignStatRow>> statRows;
    engine::Ref<engine::GameObject> recruitAllowanceObject;
    engine::Ref<engine::ui::Text> recruitAllowanceText;
    engine::Ref<engine::GameObject> perkPointsObject;
    engine::Ref<engine::ui::Text> perkPointsText;
    engine::Ref<engine::Transform> soldierContent;
    std::string soldierRowPrefab;
    std::string headerRowPrefab;
    std::string separatorRowPrefab;
    engine::Ref<engine::GameObject> devObject;
    // Shown exactly while the list has no soldier row (a unit without soldiers).
    engine::Ref<engine::GameObject> noSoldiersObject;

    template <class V>
    void Fields(V& v) {
        v("refreshOnEnable", refreshOnEnable);
        v("showAllEntry", showAllEntry);
        v("unitButtons", unitButtons);
        v("notAwaitingObject", notAwaitingObject);
        v("awaitingObject", awaitingObject);
        v("unitNameText", unitNameText);
        v("unitClassesText", unitClassesText);
        v("unitLevelText", unitLevelText);
        v("unitIcon", unitIcon);
        v("unitDisplayNameText", unitDisplayNameText);
        v("unitDescriptionText", unitDescriptionText);
        v("pointsBar", pointsBar);
        v("renameInput", renameInput);
        v("prevTraitButton", prevTraitButton);
        v("nextTraitButton", nextTraitButton);
        v("prevTraitDisabled", prevTraitDisabled);
        v("nextTraitDisabled", nextTraitDisabled);
        v("traitIcon", traitIcon);
        v("traitTitleText", traitTitleText);
        v("traitSubtitleText", traitSubtitleText);
        v("traitDescriptionText", traitDescriptionText);
        v("traitDetailObject", traitDetailObject);
        v("traitSummaryObject", traitSummaryObject);
        v("noTraitObject", noTraitObject);
        v("traitIndex", traitIndex);
        v("noTraitSprite", noTraitSprite);
        v("hasTrait", hasTrait);
        v("onTraitChanged", onTraitChanged);
        v("statRows", statRows);
        v("recruitAllowanceObject", recruitAllowanceObject);
        v("recruitAllowanceText", recruitAllowanceText);
        v("perkPointsObject", perkPointsObject);
        v("perkPointsText", perkPointsText);
        v("soldierContent", soldierContent);
        v("soldierRowPrefab", soldierRowPrefab);
        v("headerRowPrefab", headerRowPrefab);
        v("separatorRowPrefab", separatorRowPrefab);
        v("devObject", devObject);
        v("noSoldiersObject", noSoldiersObject);
    }

    // Without a live state an error. Otherwise: the unit buttons set (each keeps its unit id),
    // the awaiting / not-awaiting objects and counters, the dev object, then ShowSelectedUnit.
    void Open();
    // The unit becomes the state's selected unit and is shown; an error without a live state.
    void ShowUnit(const std::shared_ptr<QX_UnitSO>& unit);
    // Draws the selected unit: header texts, rename field, points bar, trait browser, stats and
    // the soldier list. An error without a live state or selected unit.
    void ShowSelectedUnit();
    // Moves the selected unit trait by one (nothing at the edges), redraws the browser and raises
    // onTraitChanged.
    void PreviousTrait();
    void NextTrait();
    void ShowTraitDetail();
    void ShowTraitSummary();
    // The selected unit earns the points (scaled and level-checked by the unit); then Refresh.
    void AddPointsToSelectedUnit(int points);
    void RenameUnit(const std::string& name);
    void HoldAfterMission();
    void ReleaseAfterMission();

    bool ShowAllByDefault() const { return showAllEntry && showAllEntry->defaultBool; }

protected:
    void OnEnable() override {
        if (refreshOnEnable) Open();
    }

private:
    void DrawTraitBrowser(const QX_UnitSO& unit);
    void DrawSoldierList(QX_UnitSO& unit);
    engine::GameObject* AddRow(const std::string& prefab);
};

}  // namespace game
