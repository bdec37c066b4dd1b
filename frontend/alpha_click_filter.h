// AlphaClickFilter: lets pointer hits through an image's transparent pixels, so that a shaped
// button takes clicks only where it shows. A hit counts where the sprite's texture, sampled
// bilinearly at the hit's place, has alpha above kAlphaThreshold. An image without a readable
// texture logs one error when it wakes and then takes every hit, as an unfiltered image does.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace game {

class AlphaClickFilter : public engine::Behaviour, public engine::ui::RaycastFilter {
public:
    static constexpr float kAlphaThreshold = 0.1f;

    engine::Ref<engine::ui::Image> image;

    template <class V>
    void Fields(V&) {}

    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::ScreenRect& rect) const override;

protected:
    void Awake() override;

private:
    bool readable_ = false;
};

}  // namespace game
