/*
 * Intersects the ray through a screen point with a rectangle's plane; worldPoint is written only
 * on success.
 */
#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/ray.h"
#include "platform/render/camera.h"

namespace engine::ui {

bool ScreenPointToWorldPointInRectangle(const Transform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint) {
    // Without a camera the ray starts at z = -1, so a plane at z = 0 facing along z is met at
    // distance 1.
    const Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f})
                           : Ray({screenPoint.x, screenPoint.y, -1.0f}, {0.0f, 0.0f, 1.0f});
    const Vector3 normal = rect.forward();
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    const float distance = Vector3::Dot(rect.position() - ray.origin, normal) / facing;
    if (distance < 0.0f) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

}  // namespace engine::ui
