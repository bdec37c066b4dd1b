// EditorInputWidgets: the character checks of the five start date and time inputs of the mission
// settings panel. Each input takes decimal digits only; month, day, hour and minute refuse a
// digit that would make the value too large and show their largest value instead (12, the
// month's last day, 23, 59); a month or day of 0 becomes 1; hour and minute take two digits at
// most. The day's largest value follows the month and year typed in their inputs (31 while they
// are empty), and a day left beyond its month when the month or year changes is lowered to it.
//
//     widgets.monthInput = &month;   // then Start appends the checks to each input that is set
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/input_field.h"

namespace game {

class EditorInputWidgets : public engine::Behaviour {
public:
    // What the inputs show when a typed digit is refused for being too large.
    static constexpr const char* kLargestMonth = "12";
    static constexpr const char* kLargestHour = "23";
    static constexpr const char* kLargestMinute = "59";

    engine::Ref<engine::ui::InputField> yearInput;
    engine::Ref<engine::ui::InputField> monthInput;
    engine::Ref<engine::ui::InputField> dayInput;
    engine::Ref<engine::ui::InputField> hourInput;
    engine::Ref<engine::ui::InputField> minuteInput;

    template <class V>
    void Fields(V& v) {
        v("yearInput", yearInput);
        v("monthInput", monthInput);
        v("dayInput", dayInput);
        v("hourInput", hourInput);
        v("minuteInput", minuteInput);
    }

    // Days of the month (1 to 12) in the year; 31 for a month outside 1 to 12, and February has
    // 29 days when the year is unknown (0).
    static int DaysInMonth(int year, int month);

    // The checks: the character to insert, or U+0000 to refuse it (after replacing the input's
    // text where the table says so).
    static char32_t CheckYear(char32_t typed);
    char32_t CheckMonth(const std::string& text, char32_t typed);
    char32_t CheckDay(const std::string& text, char32_t typed);
    char32_t CheckHour(const std::string& text, char32_t typed);
    char32_t CheckMinute(const std::string& text, char32_t typed);
    // Lowers the day input's value to the last day of the typed month and year.
    void ClampDay();

protected:
    void Start() override;

private:
    // The value an input's text gives (0 when it does not parse or the input is missing).
    static int ValueOf(const engine::ui::InputField* input);
    int LargestDay() const;
};

}  // namespace game
