// OverlayReparent: lifts a panel out of its place in the HUD onto the shared overlay layer (the
// UI drag layer), so that it is drawn above everything, while it keeps following its former
// parent: it stays at the parent's position, can mirror the parent's active state onto another
// object, and goes when the parent goes. RestoreParent puts it back.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

class OverlayReparent : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> formerParent;
    bool moveOnStart = false;
    bool mirrorActive = false;
    engine::Ref<engine::GameObject> mirrorTarget;
    bool followPosition = true;
    bool destroyWithParent = true;
    bool firstSibling = false;
    engine::Event<> onMoved;

    template <class V>
    void Fields(V& v) {
        v("formerParent", formerParent);
        v("moveOnStart", moveOnStart);
        v("mirrorActive", mirrorActive);
        v("mirrorTarget", mirrorTarget);
        v("followPosition", followPosition);
        v("destroyWithParent", destroyWithParent);
        v("firstSibling", firstSibling);
        v("onMoved", onMoved);
    }

    // With an overlay layer: remembers the current parent and moves under the layer keeping
    // the world position (first among its children when firstSibling is set, so drawn behind
    // them); without one an error. Either way a ScaleByFactor on the object applies, then
    // onMoved.
    void MoveToOverlay();
    // Back under the former parent, keeping the world position; an error without one.
    void RestoreParent();

protected:
    void Start() override {
        if (moveOnStart) MoveToOverlay();
    }
    // Mirror the former parent's active state, follow its position, and destroy this object
    // when there is no former parent (never stored, or destroyed since) -- each when switched on.
    void Update() override;
};

}  // namespace game
