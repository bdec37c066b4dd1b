// The campaign's after-mission overview: CampaignUnitListPanel lists the deployed units that are
// not lost, weakest first, each as a CampaignUnitRow (title, emblem, average soldier condition)
// with a unit link button into the roster; a header line names the weakest unit and the score its
// average condition will add at the next day (condition x 1000); the campaign score; and the
// report records (traits gained and lost), newest first.
//
//     unitList.Refresh();       // also when enabled, with refreshOnEnable
#pragma once

#include <memory>
#include <string>

#include "campaign/qx_unit_so.h"
#include "campaign/soldier_roster_panel.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class CampaignUnitRow : public engine::Behaviour {
public:
    // The condition text of a unit without an available soldier.
    static constexpr const char* kNoCondition = "-";

    std::shared_ptr<QX_UnitSO> unit;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> conditionText;
    engine::Ref<engine::ui::Slider> conditionSlider;

    template <class V>
    void Fields(V& v) {
        v("nameText", nameText);
        v("icon", icon);
        v("conditionText", conditionText);
        v("conditionSlider", conditionSlider);
    }

    void SetUnit(const std::shared_ptr<QX_UnitSO>& value);
    // Title, emblem and average condition ("0.75"); an error without a unit.
    void Refresh();
};

class CampaignUnitListPanel : public engine::Behaviour {
public:
    static constexpr const char* kSeparator = " ";

    bool refreshOnEnable = true;
    engine::Ref<SoldierRosterPanel> roster;
    engine::Ref<engine::Transform> reportContent;
    std::string reportRowPrefab;
    engine::Ref<engine::Transform> unitContent;
    std::string unitRowPrefab;
    engine::Ref<engine::ui::Text> scoreText;
    engine::Ref<engine::ui::Text> headerText;
    std::shared_ptr<TextObject> weakestLabel;
    std::shared_ptr<TextObject> nextDayLabel;
    std::shared_ptr<TextObject> scoreGainLabel;

    template <class V>
    void Fields(V& v) {
        v("refreshOnEnable", refreshOnEnable);
        v("roster", roster);
        v("reportContent", reportContent);
        v("reportRowPrefab", reportRowPrefab);
        v("unitContent", unitContent);
        v("unitRowPrefab", unitRowPrefab);
        v("scoreText", scoreText);
        v("headerText", headerText);
        v("weakestLabel", weakestLabel);
        v("nextDayLabel", nextDayLabel);
        v("scoreGainLabel", scoreGainLabel);
    }

    // The unit rows, the header, the score and the report rows; an error without a live state.
    void Refresh();
    // The deployed, not lost units by ascending average condition (units without an available
    // soldier last), one row each.
    void BuildUnitRows();
    // "<weakest> <title> <next day> <score gain> 400", without the first part when every unit has
    // the same average condition; empty without a weakest unit.
    void DrawHeader();
    void DrawScore();
    // One row per report record, newest first.
    void BuildReportRows();

protected:
    void OnEnable() override {
        if (refreshOnEnable) Refresh();
    }
};

}  // namespace game
