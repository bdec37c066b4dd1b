// ObjectiveEntry: the objective text of a goal zone of a user mission marked as an objective,
// on its own object under the builder's objective root.
#pragma once

#include <memory>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class ObjectiveEntry : public engine::Behaviour {
public:
    std::shared_ptr<TextObject> text;

    template <class V>
    void Fields(V& v) {
        v("text", text);
    }
};

}  // namespace game
