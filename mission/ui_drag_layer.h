// UiDragLayer: the parent of UI items while they are dragged (a full-screen layer of the HUD on
// top of the rest). One scene instance, stored when it starts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

class UiDragLayer : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<UiDragLayer>> instance;

    template <class V>
    void Fields(V&) {}

    // The instance's transform; null without one.
    static engine::Transform* GetInstanceTransform() { return instance ? &instance->transform() : nullptr; }

protected:
    void Start() override { instance = this; }
};

}  // namespace game
