// CameraView and CameraBrain: the camera kit's views and the blends between them.
//
// A CameraView is a place the camera can look from: its object's position and rotation. The
// CameraBrain sits on the camera's object with the list of its views; the live view is the
// enabled view on an active object with the highest priority (the first in the list among
// equals). When the live view changes from one view to another, the brain blends: over
// blendTime seconds of real time (blends run while the game is paused) the camera moves from
// where it was to the new view's pose, eased in and out. The first live view, or one that
// follows none, is a cut. A CameraOffset on the live view's object moves the camera on top. Between blends the brain leaves the camera alone, so the camera's own
// controllers (panning, zoom) move it freely from where the last blend left it.
//
//     if (brain->IsBlending()) ...                  // what the HUD carousel watches
//     briefingView->gameObject().SetActive(false);  // the map view takes over: a blend runs
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {

class CameraView : public Behaviour {
public:
    int priority = 10;

    template <class V>
    void Fields(V& v) {
        v("priority", priority);
    }
};

// CameraOffset: an extension on a view's object that moves the camera by offset (in the view's
// own axes) on top of wherever the camera is while that view is live; camera shakes write it.
// The brain applies changes of the offset as they come, so the camera's own controllers keep
// moving it freely.
class CameraOffset : public Behaviour {
public:
    Vector3 offset{};

    template <class V>
    void Fields(V& v) {
        v("offset", offset);
    }
};

class CameraBrain : public Behaviour {
public:
    std::vector<Ref<CameraView>> views;
    // Seconds of real time; 0 or less makes every change of view a cut.
    float blendTime = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("views", views);
        v("blendTime", blendTime);
    }

    // A running blend: the view it left (none once that view is destroyed), the view it goes
    // to, its length and the real time that has passed since it began.
    struct Blend {
        Ref<CameraView> from;
        Ref<CameraView> to;
        float duration = 0.0f;
        float elapsed = 0.0f;
    };

    // True from the frame a blend begins to the frame it reaches its view.
    bool IsBlending() const { return blend_.has_value(); }
    // The running blend, or none.
    const std::optional<Blend>& ActiveBlend() const { return blend_; }
    // The view the camera is at or blending to; none before the first view goes live.
    CameraView* LiveView() const { return live_.get(); }
    // The live view as the list stands now.
    CameraView* FindLiveView() const;

protected:
    // Views are switched in the frame's updates; the brain follows them after every update.
    void LateUpdate() override;

private:
    void Place(Vector3 position, Quaternion rotation);
    void Follow(CameraView* next);
    void ApplyOffset(CameraView* live);

    Ref<CameraView> live_;
    std::optional<Blend> blend_;
    Vector3 fromPosition_{};
    Quaternion fromRotation_{};
    // The offset in world space the camera carries now.
    Vector3 applied_{};
};

}  // namespace engine
