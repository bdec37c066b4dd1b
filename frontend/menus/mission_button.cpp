/*
 * Turns a mission's progress entry into stars, a state icon and a caption, and passes clicks on to
 * the chooser. Bind caches the entry and the save-slot flag. ShowStars, ShowStateIcon and OnClick
 * work from that cache, so a later change of progress needs another Bind to show.
 */
#include "frontend/menus/mission_button.h"

#include "foundation/game_flow.h"
#include "frontend/menus/mission_chooser.h"
#include "mission/mission_stats.h"
#include "platform/ui/button.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void MissionButton::Awake() {
    if (engine::ui::Button* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { OnClick(); });
}

void MissionButton::Bind(std::shared_ptr<MissionStats> boundMission, MissionChooser* boundChooser) {
    mission = std::move(boundMission);
    // MissionChooser does not derive from Component, so this casts across to the other base of the
    // implementing object. A null chooser, or one that is no Component, gives null, and OnClick
    // then does nothing.
    chooser = dynamic_cast<engine::Component*>(boundChooser);
    if (!mission) {
        result.reset();
        return;
    }
    result = GameFlow::GetProgressEntry(*mission);
    hasSaveSlot = GameFlow::HasSaveSlot(mission->missionId);
    // ShowStateIcon only switches icons on, so without this a button bound a second time would
    // keep its earlier icon lit.
    HideAll();
    ShowStars();
    ShowStateIcon();
    if (engine::ui::Text* t = caption.get()) t->text = mission->name ? mission->name->GetText() : mission->missionKey;
}

void MissionButton::OnClick() {
    if (auto* c = dynamic_cast<MissionChooser*>(chooser.get())) c->OnMissionChosen(mission, result, hasSaveSlot);
}

void MissionButton::HideAll() {
    for (const auto& star : stars) Show(star, false);
    for (const auto* icon : {&iconNone, &iconInProgress, &iconWon, &iconWonAtLevelTwo}) Show(*icon, false);
}

void MissionButton::ShowStars() {
    if (!mission || !result || result->inProgress) return;
    const int thresholds[5] = {mission->starThreshold1, mission->starThreshold2, mission->starThreshold3,
                               mission->starThreshold4, mission->starThreshold5};
    // Each star is tested by itself: with thresholds 10, 20, 30, 40 and 50, a score of 30 lights
    // the first three.
    for (int k = 0; k < 5; ++k) Show(stars[static_cast<std::size_t>(k)], result->score >= thresholds[k]);
}

void MissionButton::ShowStateIcon() {
    if (!mission || !result) Show(iconNone, true);
    else if (result->inProgress) Show(iconInProgress, true);
    else if (result->won && result->wonAtLevelTwo) Show(iconWonAtLevelTwo, true);
    else if (result->won) Show(iconWon, true);
    else Show(iconNone, true);
}

}  // namespace game
