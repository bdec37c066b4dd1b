// MissionButton: one entry of a mission list. Bound to a mission and a chooser, it shows the
// current profile's standing on the mission -- up to five stars (each lit on its own when the
// best score reaches that star's threshold; none for a game in progress) and exactly one of four
// state icons -- and the mission's title in its caption; a click (of a Button on its object) hands the mission, its progress
// entry and the save-slot flag to the chooser.
//
//     button.Bind(mission, &menu);   // reads the progress entry and the save slot
//     button.OnClick();              // menu.OnMissionChosen(mission, result, hasSaveSlot)
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "foundation/mission_save_record.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class MissionChooser;
class MissionStats;

class MissionButton : public engine::Behaviour {
public:
    std::optional<MissionSaveRecord> result;
    std::shared_ptr<MissionStats> mission;
    bool hasSaveSlot = false;
    // The component that implements the chooser (a component: reached by a handle).
    engine::Ref<engine::Component> chooser;
    std::array<engine::Ref<engine::GameObject>, 5> stars;
    engine::Ref<engine::GameObject> iconNone;
    engine::Ref<engine::GameObject> iconInProgress;
    engine::Ref<engine::GameObject> iconWon;
    engine::Ref<engine::GameObject> iconWonAtLevelTwo;
    // Shows the mission's title (optional).
    engine::Ref<engine::ui::Text> caption;

    template <class V>
    void Fields(V& v) {
        v("star1", stars[0]);
        v("star2", stars[1]);
        v("star3", stars[2]);
        v("star4", stars[3]);
        v("star5", stars[4]);
        v("iconNone", iconNone);
        v("iconInProgress", iconInProgress);
        v("iconWon", iconWon);
        v("iconWonAtLevelTwo", iconWonAtLevelTwo);
        v("caption", caption);
    }

    // Stores both. Without a mission the result becomes none and nothing else changes;
    // otherwise the progress entry and the save slot are read and the stars, the icon and the
    // caption shown.
    void Bind(std::shared_ptr<MissionStats> boundMission, MissionChooser* boundChooser);
    // The button's click: the chooser, when bound, gets the mission, result and save-slot flag.
    // A Button on the same object calls it.
    void OnClick();
    const std::optional<MissionSaveRecord>& GetResult() const { return result; }
    bool IsBound() const { return mission != nullptr; }

    void HideAll();
    // After HideAll: no star without a result or for a game in progress; else star k shows when
    // the score is at least threshold k.
    void ShowStars();
    // After HideAll: none (no mission or no result), in progress, won at level 2, won, else none.
    void ShowStateIcon();

protected:
    void Awake() override;
};

}  // namespace game
