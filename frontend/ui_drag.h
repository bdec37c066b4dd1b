// UiDrag: a drag source on a HUD element (a token palette's entry). Pressing it creates a copy of
// its label template (an image with a MapLabelSpawner) under the drag layer, which follows the
// pointer; the pointer's release ends the drag through PointerManager::EndDragIfAny (wire the
// element's onRelease to it), and the copy drops a token on the map at the pointer.
#pragma once

#include <string>

#include "mission/hud_parts.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace game {

class UiDrag : public DragItem, public engine::ui::PointerHandler {
public:
    // DragItem: EndDrag of this item.
    void EndDragging() override { EndDrag(this); }

    // The dragged image's prefab, and the token prefab it hands to the image.
    std::string labelTemplate;
    std::string data;
    // Parent of the copy; when not set, the sixth ancestor of the element's transform at start.
    engine::Ref<engine::Transform> dragLayer;
    engine::Ref<engine::ui::Image> image;
    bool dragging = false;
    engine::Ref<engine::GameObject> draggedCopy;
    // Raised when a drag begins, and when the pointer that pressed the element is released.
    engine::Event<> onBegin;
    engine::Event<> onRelease;

    template <class V>
    void Fields(V& v) {
        v("labelTemplate", labelTemplate);
        v("data", data);
        v("dragLayer", dragLayer);
        v("onBegin", onBegin);
        v("onRelease", onRelease);
    }

    // Nothing while dragging; otherwise creates the copy at the pointer and registers with the
    // pointer manager as the dragged item.
    void BeginDrag();
    // Drops the item's copy at the pointer (MapLabelSpawner::PlaceAtPointer); nothing for none.
    static void EndDrag(UiDrag* item);
    const std::string& GetData() const { return data; }

    // A left press begins a drag; right and middle presses do nothing.
    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;

protected:
    void Start() override;
};

}  // namespace game
