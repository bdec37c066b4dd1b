/*
 * Moves an object under the overlay layer and ties it to the parent it left. MoveToOverlay stores
 * that parent in formerParent, which RestoreParent and the per-frame Update both depend on.
 */
#include "frontend/overlay_reparent.h"

#include <fmt/format.h>

#include "frontend/scale_by_factor.h"
#include "mission/ui_drag_layer.h"
#include "platform/core/debug.h"

namespace game {

void OverlayReparent::MoveToOverlay() {
    if (engine::Transform* root = UiDragLayer::GetInstanceTransform()) {
        // Must be read before SetParent, after which parent() would give the overlay root.
        formerParent = transform().parent();
        transform().SetParent(root, true);
        if (firstSibling) transform().SetAsFirstSibling();
    } else {
        engine::Debug::LogError(
            fmt::format("OverlayReparent on '{}': no overlay layer in the scene", gameObject().path()));
    }
    if (ScaleByFactor* scale = gameObject().GetComponent<ScaleByFactor>()) scale->Apply();
    onMoved.Invoke();
}

void OverlayReparent::RestoreParent() {
    engine::Transform* parent = formerParent.get();
    if (!parent) {
        engine::Debug::LogError(
            fmt::format("OverlayReparent on '{}': no former parent to return to", gameObject().path()));
        return;
    }
    // formerParent is kept, so Update goes on following and mirroring after the return.
    transform().SetParent(parent, true);
}

void OverlayReparent::Update() {
    engine::Transform* parent = formerParent.get();
    if (mirrorActive && parent) {
        if (engine::GameObject* target = mirrorTarget.get()) {
            const bool on = parent->gameObject().activeSelf();
            if (target->activeSelf() != on) target->SetActive(on);
        }
    }
    if (followPosition && parent) transform().SetPosition(parent->position());
    // On by default, so the object needs a former parent, assigned or stored by MoveToOverlay,
    // before its first Update.
    if (destroyWithParent && !parent) engine::Destroy(gameObject());
}

}  // namespace game
