// ClockSpeedPanel: the mission screen's clock. Every frame it shows the mission clock's date and
// time (year as a plain number; month, day, hour and minute with two digits; the weekday's name
// in the current language) and which speed runs: the normal or fast indicator, with the running
// speed's graphic coloured by whether fast speed is locked. Its two buttons ask the clock for
// normal or fast speed; the clock applies its own conditions.
#pragma once

#include <memory>
#include <string>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/io/date_time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace game {

class ClockSpeedPanel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> yearText;
    engine::Ref<engine::ui::Text> monthText;
    engine::Ref<engine::ui::Text> dayText;
    engine::Ref<engine::ui::Text> weekdayText;
    engine::Ref<engine::ui::Text> hourText;
    engine::Ref<engine::ui::Text> minuteText;
    engine::Ref<engine::ui::Graphic> fastGraphic;
    engine::Ref<engine::ui::Graphic> normalGraphic;
    engine::Ref<engine::GameObject> normalIndicator;
    engine::Ref<engine::GameObject> fastIndicator;
    engine::Color unlockedColour = engine::Color::white();
    engine::Color lockedColour = engine::Color::white();
    // The weekday names, Monday first and Sunday last.
    std::shared_ptr<TextObject> mondayName;
    std::shared_ptr<TextObject> tuesdayName;
    std::shared_ptr<TextObject> wednesdayName;
    std::shared_ptr<TextObject> thursdayName;
    std::shared_ptr<TextObject> fridayName;
    std::shared_ptr<TextObject> saturdayName;
    std::shared_ptr<TextObject> sundayName;

    template <class V>
    void Fields(V& v) {
        v("yearText", yearText);
        v("monthText", monthText);
        v("dayText", dayText);
        v("weekdayText", weekdayText);
        v("hourText", hourText);
        v("minuteText", minuteText);
        v("fastGraphic", fastGraphic);
        v("normalGraphic", normalGraphic);
        v("normalIndicator", normalIndicator);
        v("fastIndicator", fastIndicator);
        v("unlockedColour", unlockedColour);
        v("lockedColour", lockedColour);
        v("mondayName", mondayName);
        v("tuesdayName", tuesdayName);
        v("wednesdayName", wednesdayName);
        v("thursdayName", thursdayName);
        v("fridayName", fridayName);
        v("saturdayName", saturdayName);
        v("sundayName", sundayName);
    }

    // Button handlers: MissionClock::SetNormalSpeed / SetFastSpeed.
    void SetNormalSpeed();
    void SetFastSpeed();
    // The six texts from MissionClock::GetCurrentTime. A missing text element is skipped.
    void UpdateClockTexts();
    // Run state 2: fast indicator on, normal off, fastGraphic coloured; run state 1 the other
    // way round; any other state changes nothing. The colour is lockedColour while the fast
    // speed is locked, else unlockedColour.
    void UpdateSpeedDisplay();
    // 0 (Sunday) .. 6 (Saturday) to the name in the current language; any other value, or a
    // missing name, gives an empty text.
    std::string GetWeekdayName(int dayOfWeek) const;

protected:
    void Update() override {
        UpdateClockTexts();
        UpdateSpeedDisplay();
    }
};

}  // namespace game
