// Screen points and the planes of UI rectangles: where a pointer lands on a rectangle lying in
// the world (a map token's panel flat on the map), seen through a camera.
//
//     engine::Vector3 p;
//     if (engine::ui::ScreenPointToWorldPointInRectangle(panel.transform(), Input::mousePosition(),
//                                                        camera, p)) handle.SetPosition(p);
#pragma once

#include "platform/core/vector.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace engine::ui {

// The point where the ray through the screen point meets the rectangle's plane (through its
// position, facing along its forward axis), without bounds: false when the ray runs parallel to
// the plane or the plane lies behind the camera. Without a camera the screen is the world's x-y
// plane (an overlay canvas) and the ray runs along +z.
bool ScreenPointToWorldPointInRectangle(const Transform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);

}  // namespace engine::ui
