/*
 * Checks each character typed into the date and time inputs. Start appends one check to each input
 * that is set; a check works out the value the text would have with the new character and lets it
 * through, swaps it for another, or refuses it. The limit for the day is read afresh from the
 * month and year inputs, and ClampDay runs when editing of either ends, because a day that was
 * valid can then be too large.
 */
#include "editor/editor_input_widgets.h"

#include <string>

#include "platform/core/debug.h"
#include "platform/io/culture.h"
#include "platform/io/text.h"

namespace game {

using engine::ui::InputField;

namespace {

// Code points below 256 are compared with 0 to 9 directly; higher ones are looked up, so decimal
// digits of other scripts pass too.
bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 256 && engine::Text::IsDecimalDigit(c)); }

// The text with the character appended, read as an int in the current culture; 0 when it does
// not read.
int Candidate(const std::string& text, char32_t typed) {
    const std::string joined = text + engine::Text::EncodeUtf8(std::u32string(1, typed));
    return engine::Culture::Current().ParseInt(joined).value_or(0);
}

void Replace(const engine::Ref<InputField>& input, const std::string& text) {
    if (input) input->SetText(text);
}

}  // namespace

int EditorInputWidgets::DaysInMonth(int year, int month) {
    switch (month) {
        case 2:
            // Has to come before the leap year rule, which would also accept 0 but only by chance
            // of arithmetic. By that rule 2000 has 29 days and 1900 has 28.
            if (year == 0) return 29;
            return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
        case 4: case 6: case 9: case 11: return 30;
        default: return 31;
    }
}

int EditorInputWidgets::ValueOf(const InputField* input) {
    return input ? engine::Culture::Current().ParseInt(input->text()).value_or(0) : 0;
}

int EditorInputWidgets::LargestDay() const { return DaysInMonth(ValueOf(yearInput.get()), ValueOf(monthInput.get())); }

char32_t EditorInputWidgets::CheckYear(char32_t typed) { return IsDigit(typed) ? typed : U'\0'; }

char32_t EditorInputWidgets::CheckMonth(const std::string& text, char32_t typed) {
    if (!IsDigit(typed)) return U'\0';
    const int value = Candidate(text, typed);
    // With "1" in the input, typing 3 gives 13: the input is set to 12 and the 3 is refused, so it
    // is not added to the new text.
    if (value >= 13) {
        Replace(monthInput, kLargestMonth);
        return U'\0';
    }
    // A 0 typed into an empty input goes in as 1, while a 0 after "1" gives 10 and is kept.
    return value == 0 ? U'1' : typed;
}

char32_t EditorInputWidgets::CheckDay(const std::string& text, char32_t typed) {
    engine::Debug::Log("EditorInputWidgets: day input typed '" + engine::Text::EncodeUtf8(std::u32string(1, typed)) + "'");
    if (!IsDigit(typed)) return U'\0';
    const int value = Candidate(text, typed);
    const int largest = LargestDay();
    // For February 2023 the largest day is 28, so typing 9 after "2" shows 28.
    if (value > largest) {
        Replace(dayInput, std::to_string(largest));
        return U'\0';
    }
    return value == 0 ? U'1' : typed;
}

char32_t EditorInputWidgets::CheckHour(const std::string& text, char32_t typed) {
    if (!IsDigit(typed)) return U'\0';
    if (Candidate(text, typed) >= 24) {
        Replace(hourInput, kLargestHour);
        return U'\0';
    }
    // The value test alone would let leading zeros grow the text: "00" followed by 5 reads as 5,
    // below 24, and is refused only for its length.
    return engine::Text::Length(text) >= 2 ? U'\0' : typed;
}

char32_t EditorInputWidgets::CheckMinute(const std::string& text, char32_t typed) {
    if (!IsDigit(typed)) return U'\0';
    if (Candidate(text, typed) >= 60) {
        Replace(minuteInput, kLargestMinute);
        return U'\0';
    }
    return engine::Text::Length(text) >= 2 ? U'\0' : typed;
}

void EditorInputWidgets::ClampDay() {
    if (!dayInput) return;
    const int largest = LargestDay();
    // Only ever lowers the day: 31 becomes 30 when the month changes to 4, and an empty input
    // counts as 0 and stays empty.
    if (ValueOf(dayInput.get()) > largest) dayInput->SetText(std::to_string(largest));
}

void EditorInputWidgets::Start() {
    const engine::Ref<EditorInputWidgets> self(this);
    using Check = char32_t (EditorInputWidgets::*)(const std::string&, char32_t);
    const auto add = [&](const engine::Ref<InputField>& input, Check check) {
        if (!input) return;
        input->onValidateInput.push_back([self, check](const std::string& text, int, char32_t typed) {
            // Once the widgets object is gone, its inputs refuse every character.
            return self ? ((*self).*check)(text, typed) : U'\0';
        });
    };
    if (yearInput)
        yearInput->onValidateInput.push_back([](const std::string&, int, char32_t typed) { return CheckYear(typed); });
    add(monthInput, &EditorInputWidgets::CheckMonth);
    add(dayInput, &EditorInputWidgets::CheckDay);
    add(hourInput, &EditorInputWidgets::CheckHour);
    add(minuteInput, &EditorInputWidgets::CheckMinute);
    for (InputField* input : {monthInput.get(), yearInput.get()})
        if (input) input->onEndEdit.AddListener([self](const std::string&) { if (self) self->ClampDay(); });
}

}  // namespace game
