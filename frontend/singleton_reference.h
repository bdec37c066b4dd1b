// SingletonReference: the scene's shared list of texts (for instance the entries of a help or
// glossary list). The last one to wake is the instance, and Get hands out its texts to the list
// containers that build rows from them.
#pragma once

#include <memory>
#include <vector>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class SingletonReference : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<SingletonReference>> instance;

    std::vector<std::shared_ptr<TextObject>> texts;

    template <class V>
    void Fields(V& v) {
        v("texts", texts);
    }

    // The instance's texts; without an instance an error and null.
    static const std::vector<std::shared_ptr<TextObject>>* Get();

protected:
    void Awake() override { instance = this; }
};

}  // namespace game
