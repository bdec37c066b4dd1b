/*
 * Each late update picks the live view, moves the camera by a cut or one step of a blend, then
 * adds the view's offset. The order matters, because placing the camera overwrites its pose and
 * with it any offset already added; applied_ records how much of the offset the pose holds.
 */
#include "platform/render/camera_brain.h"

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {

CameraView* CameraBrain::FindLiveView() const {
    CameraView* best = nullptr;
    for (const Ref<CameraView>& view : views) {
        if (!view || !view->isActiveAndEnabled()) continue;
        // The strict comparison keeps the earlier view among equal priorities.
        if (!best || view->priority > best->priority) best = view.get();
    }
    return best;
}

void CameraBrain::Place(Vector3 position, Quaternion rotation) {
    transform().SetPositionAndRotation(position, rotation);
    // The new pose carries no offset, so ApplyOffset must add it again in full.
    applied_ = Vector3::zero();
}

void CameraBrain::LateUpdate() {
    CameraView* next = FindLiveView();
    Follow(next);
    ApplyOffset(live_.get());
}

void CameraBrain::ApplyOffset(CameraView* live) {
    // Without a live view or an enabled extension the target is zero, which takes the old offset
    // back out.
    Vector3 want{};
    if (live) {
        if (const auto* extension = live->gameObject().GetComponent<CameraOffset>(); extension && extension->enabled())
            want = live->transform().rotation() * extension->offset;
    }
    if (want == applied_) return;
    // Moves by the difference only, so movement by other controllers survives: going from an
    // offset of 1 to 3 adds 2.
    transform().SetPosition(transform().position() + want - applied_);
    applied_ = want;
}

void CameraBrain::Follow(CameraView* next) {
    if (next != live_.get()) {
        CameraView* previous = live_.get();
        live_ = next;
        blend_.reset();
        if (next && previous && blendTime > 0.0f) {
            fromPosition_ = transform().position();
            fromRotation_ = transform().rotation();
            blend_ = Blend{previous, next, blendTime, 0.0f};
            // The blend's first frame shows where the camera was.
            return;
        }
        // With no next view the camera stays where it is.
        if (next) Place(next->transform().position(), next->transform().rotation());
        return;
    }
    if (!blend_ || !next) return;
    blend_->elapsed += Time::unscaledDeltaTime();
    // Frame times summed in float fall short of the length by a rounding: a blend of one second
    // at sixty frames ends on its sixtieth frame.
    const bool done = blend_->duration - blend_->elapsed < 1e-4f;
    const float t = done ? 1.0f : Mathf::SmoothStep(0.0f, 1.0f, blend_->elapsed / blend_->duration);
    // The target's pose is read every frame, so a blend towards a moving view still ends on it.
    const Transform& target = next->transform();
    Place(Vector3::Lerp(fromPosition_, target.position(), t), Quaternion::Slerp(fromRotation_, target.rotation(), t));
    if (done) blend_.reset();
}

}  // namespace engine
