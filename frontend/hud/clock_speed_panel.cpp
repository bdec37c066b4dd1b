/*
 * Copies the mission clock's time and run state into the UI and hands the two button presses to
 * that same clock. A press changes no indicator directly: the display follows when
 * UpdateSpeedDisplay next reads the run state, so it shows what the clock accepted.
 */
#include "frontend/hud/clock_speed_panel.h"

#include <fmt/format.h>

#include "foundation/mission_clock.h"

namespace game {
namespace {

void SetText(const engine::Ref<engine::ui::Text>& element, std::string value) {
    if (engine::ui::Text* t = element.get()) t->text = std::move(value);
}

// Compares first because this is called every frame; SetActive then runs only on a real change.
void SetActiveIfDifferent(const engine::Ref<engine::GameObject>& object, bool on) {
    engine::GameObject* go = object.get();
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void ClockSpeedPanel::SetNormalSpeed() { MissionClock::SetNormalSpeed(); }

void ClockSpeedPanel::SetFastSpeed() { MissionClock::SetFastSpeed(); }

void ClockSpeedPanel::UpdateClockTexts() {
    // One reading serves all six texts, so they agree even when a minute or a day turns over.
    const engine::DateTime now = MissionClock::GetCurrentTime();
    SetText(yearText, fmt::format("{}", now.Year()));
    SetText(monthText, fmt::format("{:02}", now.Month()));
    SetText(dayText, fmt::format("{:02}", now.Day()));
    SetText(weekdayText, GetWeekdayName(static_cast<int>(now.DayOfWeek())));
    SetText(hourText, fmt::format("{:02}", now.Hour()));
    SetText(minuteText, fmt::format("{:02}", now.Minute()));
}

void ClockSpeedPanel::UpdateSpeedDisplay() {
    engine::ui::Graphic* graphic = nullptr;
    switch (MissionClock::GetRunState()) {
        case MissionClock::kFast:
            SetActiveIfDifferent(fastIndicator, true);
            SetActiveIfDifferent(normalIndicator, false);
            graphic = fastGraphic.get();
            break;
        case MissionClock::kNormal:
            SetActiveIfDifferent(normalIndicator, true);
            SetActiveIfDifferent(fastIndicator, false);
            graphic = normalGraphic.get();
            break;
        // Both indicators and the colours stay as the last normal or fast state left them.
        default:
            return;
    }
    if (graphic) graphic->color = MissionClock::IsLocked() ? lockedColour : unlockedColour;
}

std::string ClockSpeedPanel::GetWeekdayName(int dayOfWeek) const {
    const std::shared_ptr<TextObject>* names[] = {&sundayName,    &mondayName, &tuesdayName, &wednesdayName,
                                                  &thursdayName, &fridayName, &saturdayName};
    // The range test must come first, as it guards the array access after it. Index 0 is Sunday,
    // so 3 gives wednesdayName.
    if (dayOfWeek < 0 || dayOfWeek > 6 || !*names[dayOfWeek]) return "";
    return (*names[dayOfWeek])->GetText();
}

}  // namespace game
