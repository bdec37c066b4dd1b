// PanelSlide: a component that moves a panel in and out of view on its own, in place of the
// panel toggle switching the panel's object on and off. The toggle looks for one on its own
// object when it wakes; a sliding-panel animator of the HUD is one.
//
//     if (PanelSlide* slide = gameObject().GetComponent<PanelSlide>()) slide->TakeRectangle(rect);
#pragma once

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace game {

class PanelSlide {
public:
    virtual ~PanelSlide() = default;
    // The panel's rectangle, which it moves from now on; it is placed hidden at once.
    virtual void TakeRectangle(engine::Ref<engine::ui::RectTransform> rectangle) = 0;
    // Whether the panel is (moving towards) shown.
    virtual bool IsSlideShown() const = 0;
    // Sends the panel towards shown or hidden.
    virtual void SetSlideShown(bool shown) = 0;
};

}  // namespace game
