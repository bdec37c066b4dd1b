// The campaign message log screen: CampaignMessageLogPanel lists the live campaign state's
// message records of one campaign mission, filtered by record kind (0 and 1 mission start, 2 and
// 3 two kinds of radio message, 4 every other radio message, 5 the closing phrase; other kinds
// always show), one coloured CampaignMessageRow per record. Nine mission toggles choose the
// mission; those after the current mission cannot be chosen.
//
// A filter or mission change requests a rebuild, which runs over the next four frames: the rows,
// a layout pass, then the content off and on again.
//
//     log.SetUpMissionToggles();  // also when enabled (with a rebuild), with refreshOnEnable
//     log.SetShowKind4(true);     // a filter toggle's callback
#pragma once

#include <string>
#include <vector>

#include "campaign/campaign_save_file.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace game {

// One message record: its text in its kind's colour (kinds 0 to 5; the prefab's colour for
// others) and its second text. The unit list screen's report rows use it too.
class CampaignMessageRow : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> firstText;
    engine::Ref<engine::ui::Text> secondText;
    std::optional<CampaignMessageRecord> record;
    engine::Color colourKind0{0.1f, 0.1f, 0.1f, 1.0f};
    engine::Color colourKind1{0.2f, 0.2f, 0.45f, 1.0f};
    engine::Color colourKind2{0.1f, 0.4f, 0.1f, 1.0f};
    engine::Color colourKind3{0.45f, 0.3f, 0.05f, 1.0f};
    engine::Color colourKind4{0.35f, 0.35f, 0.35f, 1.0f};
    engine::Color colourKind5{0.5f, 0.1f, 0.1f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("firstText", firstText);
        v("secondText", secondText);
        v("colourKind0", colourKind0);
        v("colourKind1", colourKind1);
        v("colourKind2", colourKind2);
        v("colourKind3", colourKind3);
        v("colourKind4", colourKind4);
        v("colourKind5", colourKind5);
    }

    void SetRecord(const CampaignMessageRecord& value);
};

class CampaignMessageLogPanel : public engine::Behaviour {
public:
    // The step value of an idle panel.
    static constexpr int kIdle = 5;

    bool refreshOnEnable = true;
    engine::Ref<engine::ui::RectTransform> content;
    std::string rowPrefab;
    engine::Ref<engine::ui::GridLayoutGroup> contentLayout;
    int refreshStep = kIdle;
    bool showKind0 = true;
    bool showKind1 = true;
    bool showKind4 = false;
    bool showKinds2And3 = true;
    bool showKind5 = true;
    std::vector<engine::Ref<engine::ui::Toggle>> missionToggles;
    int selectedMission = 0;
    bool togglesUpdating = false;

    template <class V>
    void Fields(V& v) {
        v("refreshOnEnable", refreshOnEnable);
        v("content", content);
        v("rowPrefab", rowPrefab);
        v("refreshStep", refreshStep);
        v("showKind0", showKind0);
        v("showKind1", showKind1);
        v("showKind4", showKind4);
        v("showKinds2And3", showKinds2And3);
        v("showKind5", showKind5);
        v("missionToggles", missionToggles);
        v("selectedMission", selectedMission);
    }

    // selectedMission = the current campaign mission; toggles after it cannot be chosen, its own
    // toggle is switched on (the callbacks of these changes are ignored). Requests no rebuild.
    void SetUpMissionToggles();
    // The rows are rebuilt over the next frames (restarting a rebuild under way).
    void RequestRebuild() { refreshStep = 1; }
    void SetShowKind0(bool on);
    void SetShowKind1(bool on);
    void SetShowKind4(bool on);
    void SetShowKinds2And3(bool on);
    void SetShowKind5(bool on);
    void SelectMission(int missionId);
    // Mission toggle callbacks: switched on by the player, the toggle's mission is shown.
    void OnMissionToggle1(bool on) { OnMissionToggle(1, on); }
    void OnMissionToggle2(bool on) { OnMissionToggle(2, on); }
    void OnMissionToggle3(bool on) { OnMissionToggle(3, on); }
    void OnMissionToggle4(bool on) { OnMissionToggle(4, on); }
    void OnMissionToggle5(bool on) { OnMissionToggle(5, on); }
    void OnMissionToggle6(bool on) { OnMissionToggle(6, on); }
    void OnMissionToggle7(bool on) { OnMissionToggle(7, on); }
    void OnMissionToggle8(bool on) { OnMissionToggle(8, on); }
    void OnMissionToggle9(bool on) { OnMissionToggle(9, on); }

    // Whether the filters show a record of that kind.
    bool ShowsKind(int kind) const;

protected:
    // With refreshOnEnable the toggles are set up and the rows rebuilt, so that the screen never
    // opens empty or with the rows of an earlier visit.
    void OnEnable() override {
        if (!refreshOnEnable) return;
        SetUpMissionToggles();
        RequestRebuild();
    }
    // One rebuild step per frame while refreshStep is below kIdle.
    void Update() override;

private:
    void OnMissionToggle(int missionId, bool on);
    void BuildRows();
};

}  // namespace game
