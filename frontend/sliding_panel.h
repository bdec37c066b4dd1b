// SlidingPanel: a list taller than its visible window slides up and down inside it. `margin` is
// the visible height; the list's height and vertical position come from its RectTransform (taken
// when it wakes). After a list is resized the radio panel calls Refresh, which pulls the list
// back so that its end is not left above the window; Raise and Lower are the two buttons; the
// "more" indicator shows while the list is taller than the window.
#pragma once

#include "comms/panel/list_resize_listener.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace game {

class SlidingPanel : public engine::Behaviour, public ListResizeListener {
public:
    // The visible height, in UI units.
    float margin = 0.0f;
    engine::Ref<engine::GameObject> moreIndicator;

    template <class V>
    void Fields(V& v) {
        v("margin", margin);
        v("moreIndicator", moreIndicator);
    }

    // With h the list's height and y its vertical position: when h > margin and
    // y > -(h - margin), y becomes -(h - margin); otherwise nothing changes.
    void Refresh() override;
    // y = h - margin / y = -(h - margin); x does not change.
    void Raise();
    void Lower();
    // The indicator is active exactly while h > margin.
    void UpdateMoreIndicator();

protected:
    void Awake() override;
    void Update() override { UpdateMoreIndicator(); }

private:
    engine::Ref<engine::ui::RectTransform> rect;
};

}  // namespace game
