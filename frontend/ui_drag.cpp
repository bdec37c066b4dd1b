/*
 * Turns a press into a dragged copy of the label template and a later EndDrag into a placed token.
 * OnPointerDown leads to BeginDrag, which makes the copy and registers this item with
 * PointerManager. OnPointerUp just raises onRelease, so the drag lasts until EndDrag is called,
 * directly or through EndDragging.
 */
#include "frontend/ui_drag.h"

#include "mission/map_label_spawner.h"
#include "mission/pointer_manager.h"
#include "platform/core/debug.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/servers/input.h"
#include "platform/ui/screen_point.h"

namespace game {

void UiDrag::Start() {
    image = GetComponent<engine::ui::Image>();
    if (!dragLayer) {
        engine::Transform* t = &transform();
        // Climbs one parent per pass; a hierarchy with fewer than six ancestors ends at null and
        // leaves dragLayer unset.
        for (int i = 0; i < 6 && t; ++i) t = t->parent();
        dragLayer = t;
    }
}

void UiDrag::BeginDrag() {
    if (dragging) return;
    engine::GameObject* copy = engine::InstantiatePrefab(labelTemplate, dragLayer.get());
    // Returning before dragging is set lets the next press try again.
    if (!copy) {
        engine::Debug::LogError("UiDrag: the label template '" + labelTemplate + "' cannot be made");
        return;
    }
    const engine::Vector2 pointer = engine::Input::mousePosition();
    copy->transform().SetPosition({pointer.x, pointer.y, 1.0f});
    engine::ui::SetScreenPosition(*copy, pointer);
    if (auto* spawner = copy->GetComponent<MapLabelSpawner>())
        spawner->Setup(data, image ? image->sprite : nullptr);
    draggedCopy = copy;
    dragging = true;
    PointerManager::SetHoverSourceB(this);
    // Raised last, so listeners find draggedCopy, dragging and the hover source already set.
    onBegin.Invoke();
}

void UiDrag::EndDrag(UiDrag* item) {
    if (!item) return;
    if (item->draggedCopy) {
        if (auto* spawner = item->draggedCopy->GetComponent<MapLabelSpawner>()) spawner->PlaceAtPointer();
    }
    item->dragging = false;
}

void UiDrag::OnPointerDown(const engine::ui::PointerEventData& event) {
    if (event.button == 1 || event.button == 2) return;
    BeginDrag();
}

void UiDrag::OnPointerUp(const engine::ui::PointerEventData&) { onRelease.Invoke(); }

}  // namespace game
