/*
 * Turns the selected unit's progress into a slider fraction and a text, at once or over several
 * frames. Show sets the target and restarts or ends the clock, Update moves it on, and both end in
 * Finish, which makes the target the start of the next animation.
 */
#include "campaign/unit_points_bar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/screen_helpers.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace game {

void UnitPointsBar::Show(int id, bool animate) {
    engine::Debug::Log(fmt::format("UnitPointsBar: unit {} shown{}", id, animate ? ", animated" : ""));
    const CampaignState* state = CampaignManager::GetState();
    const QX_UnitSO* unit = state ? state->selectedUnit.get() : nullptr;
    toPoints = unit ? unit->GetPointsIntoLevel() : 0;
    levelSpan = unit ? unit->GetNextLevelSpan() : 0;
    // Compared before shownUnitId is overwritten, or each call would count as the same unit.
    const bool animated = id == shownUnitId || animate;
    shownUnitId = id;
    // A bar without an animation time has nothing to animate over.
    if (animated && duration > 0.0f) {
        elapsed = 0.0f;
    } else {
        elapsed = duration;
        Finish();
    }
}

void UnitPointsBar::Update() {
    if (!(elapsed < duration)) return;
    // Drawn before the time advances, so the first frame shows fromPoints; from 40 to 100 over 0.5
    // s, 0.25 s draws 70.
    Draw(engine::Mathf::Lerp(static_cast<float>(fromPoints), static_cast<float>(toPoints), elapsed / duration));
    elapsed = std::clamp(elapsed + engine::Time::unscaledDeltaTime(), 0.0f, duration);
    if (elapsed == duration) Finish();
}

void UnitPointsBar::Draw(float points) {
    const int shown = engine::Mathf::RoundToInt(points);
    SetText(valueText, fmt::format("{}{}{}{}{}", TextOf(label), kSeparator, shown, kDivider, levelSpan));
    // A unit past the last threshold or with a broken table has no span to fill.
    if (engine::ui::Slider* s = slider.get()) s->SetValueWithoutNotify(levelSpan > 0 ? points / static_cast<float>(levelSpan) : 0.0f);
}

void UnitPointsBar::Finish() {
    fromPoints = toPoints;
    Draw(static_cast<float>(toPoints));
}

}  // namespace game
