/*
 * Hands out a pointer into the current instance's own list, not a copy, so it must not outlive
 * that instance.
 */
#include "frontend/singleton_reference.h"

#include "platform/core/debug.h"

namespace game {

const std::vector<std::shared_ptr<TextObject>>* SingletonReference::Get() {
    SingletonReference* reference = instance.get();
    if (!reference) {
        engine::Debug::LogError("SingletonReference.Get: no text list in this scene");
        return nullptr;
    }
    return &reference->texts;
}

}  // namespace game
