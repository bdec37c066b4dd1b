/*
 * Puts the replay controller's frame number and frame count on screen and turns slider moves into
 * seeks. The panel keeps no copy of either number: each refresh reads both from ReplayController,
 * so text and slider follow whatever frame it holds.
 */
#include "mission/replay_panel.h"

#include <fmt/format.h>

#include "foundation/game_state_flags.h"
#include "mission/map_grid.h"
#include "mission/replay_controller.h"
#include "platform/core/mathf.h"

namespace game {

void ReplayPanel::RefreshText() {
    if (frameText)
        frameText->text = fmt::format("{}{}{}", ReplayController::CurrentFrameNumber(), kSeparator,
                                      ReplayController::FrameCount());
}

void ReplayPanel::Refresh() {
    RefreshText();
    if (frameSlider) {
        frameSlider->maxValue = static_cast<float>(ReplayController::FrameCount());
        // The false keeps the change event quiet, because a refresh that fired it would come back
        // through OnSliderChanged as another seek.
        frameSlider->SetValue(static_cast<float>(ReplayController::CurrentFrameNumber()), false);
    }
}

void ReplayPanel::OnSliderChanged(float value) {
    ReplayController::Seek(engine::Mathf::RoundToInt(value));
    RefreshText();
}

void ReplayPanel::Open() {
    GameStateFlags::SetFlag6(true);
    if (replayModeEntry) replayModeEntry->SetBool(true);
    onToggled.Invoke();
    MapGrid::HideTokens();
    onOpened.Invoke();
}

void ReplayPanel::Close() {
    if (replayModeEntry) replayModeEntry->SetBool(false);
    onToggled.Invoke();
    MapGrid::ShowTokens();
}

}  // namespace game
