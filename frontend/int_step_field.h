// IntStepField: plus and minus buttons beside an input field holding a whole number. Increment
// and Decrement change the number by one, write it back as decimal digits and raise the changed
// event with the new text. A field that does not hold a whole number (in the current culture's
// integer format) is left alone, and so is one at the end of the int range.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/input_field.h"

namespace game {

class IntStepField : public engine::Behaviour {
public:
    engine::Ref<engine::ui::InputField> inputField;
    engine::Event<std::string> onChanged;

    template <class V>
    void Fields(V& v) {
        v("inputField", inputField);
        v("onChanged", onChanged);
    }

    void Increment() { Step(1); }
    void Decrement() { Step(-1); }

private:
    void Step(int delta);
};

}  // namespace game
