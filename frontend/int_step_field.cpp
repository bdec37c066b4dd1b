#include "frontend/int_step_field.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/io/culture.h"

namespace game {

void IntStepField::Step(int delta) {
    engine::ui::InputField* field = inputField.get();
    if (!field) return;
    const std::optional<int> value = engine::Culture::Current().ParseInt(field->text());
    if (!value) return;
    // Past the int range the number would wrap to the other end; the field keeps its value.
    const std::int64_t next = static_cast<std::int64_t>(*value) + delta;
    if (next > std::numeric_limits<int>::max() || next < std::numeric_limits<int>::min()) return;
    const std::string text = std::to_string(next);
    field->SetText(text);
    onChanged.Invoke(text);
}

}  // namespace game
