// LetterboxCamera: keeps a scene's picture at one aspect ratio (16:9 unless the scene says
// otherwise) in any window. It shrinks the viewport of every camera it manages to the ratio,
// places the shrunk rectangle inside the camera's own (unshrunk) viewport at an anchor, and
// paints the bars with a background camera of its own (depth -100, draws no layer). Placed once
// in a scene; with collectCameras it manages every camera of the scene.
//
//     a 4:3 window, full viewport, centre anchor: the camera's rect becomes (0, 0.125, 1, 0.75)
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/render/camera.h"

namespace game {

enum class LetterboxAnchor {
    Center = 0,
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

class LetterboxCameraEntry {
public:
    engine::Ref<engine::Camera> camera;
    LetterboxAnchor anchor = LetterboxAnchor::Center;
    engine::Vector2 anchorPoint{0.5f, 0.5f};
    engine::ViewportRect unshrunkViewport;

    template <class V>
    void Fields(V& v) {
        v("camera", camera);
        v("anchor", anchor);
        v("anchorPoint", anchorPoint);
        v("unshrunkViewport", unshrunkViewport);
    }

    LetterboxCameraEntry() = default;
    // Keeps the camera's viewport as it is now as the unshrunk one; the anchor stays centre.
    LetterboxCameraEntry(engine::Camera& camera, engine::Vector2 anchorPoint);
    // Reads the camera's viewport again and the anchor point from the anchor.
    void Refresh();
    // The anchor point of the anchor; a value outside the nine leaves it as it is.
    void SetAnchorPoint(LetterboxAnchor a);
    // The viewport of the ratio a (target over screen) inside the unshrunk one.
    engine::ViewportRect Fit(float a) const;
    // Fits and writes the camera's viewport; nothing once the camera is gone.
    void Shrink(float a);
};

class LetterboxCamera : public engine::Behaviour {
public:
    engine::Vector2 ratio{16.0f, 9.0f};
    bool fitOnStart = true;
    bool refitEveryFrame = true;
    bool createLetterboxCamera = true;
    bool collectCameras = true;
    engine::Color barColor{0, 0, 0, 1};
    std::optional<std::vector<LetterboxCameraEntry>> cameras;
    engine::Ref<engine::Camera> letterboxCamera;

    template <class V>
    void Fields(V& v) {
        v("ratio", ratio);
        v("fitOnStart", fitOnStart);
        v("refitEveryFrame", refitEveryFrame);
        v("createLetterboxCamera", createLetterboxCamera);
        v("collectCameras", collectCameras);
        v("barColor", barColor);
        v("cameras", cameras);
    }

    static constexpr float kLetterboxDepth = -100.0f;

    // Fits every entry's camera to the ratio on the screen's size now. Entries whose camera
    // was destroyed are dropped.
    void ApplyRatio();
    // The first entry of the camera; none.
    LetterboxCameraEntry* FindEntry(const engine::Camera& camera);
    // Overrides the entry's anchor point until the next ApplyRatio; the entry or none.
    LetterboxCameraEntry* SetAnchorPoint(const engine::Camera& camera, engine::Vector2 point);
    std::vector<LetterboxCameraEntry> GetEntries();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
