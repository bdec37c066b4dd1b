/*
 * Converts between world space and display pixels for one camera, and keeps the camera listed with
 * the servers while it is enabled. Both directions pass through view coordinates that run from -1
 * to 1 across the viewport, so a change to one projection must be mirrored in the other. The
 * viewport is worked out from the display size on each call, so a resize needs no notice.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/transform.h"
#include "platform/servers/servers.h"

namespace engine {
namespace {

float HalfHeightSlope(const Camera& c) {
    // The limits keep the tangent above zero and finite, as it is used as a divisor. A field of 60
    // degrees gives tan(30) = 0.577 units of half height per unit of depth.
    const float fov = std::clamp(c.fieldOfView, 0.01f, 179.0f);
    return std::tan(0.5f * fov * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

Camera* Camera::main() { return Servers::Current().mainCamera(); }

void Camera::OnEnable() { Servers::Current().AddCamera(*this); }

void Camera::OnDisable() {
    // A camera may be disabled when there are no current servers, and then there is no list to
    // leave.
    if (Servers* servers = Servers::CurrentIfAny()) servers->RemoveCamera(*this);
}

PixelRect Camera::pixelRect() const {
    const Vector2Int size = Servers::Current().display().size();
    const auto w = static_cast<float>(size.x);
    const auto h = static_cast<float>(size.y);
    // At least one pixel each way, so an empty viewport or display cannot cause a division by zero
    // in the aspect ratio.
    return {rect.x * w, rect.y * h, std::max(1.0f, rect.width * w), std::max(1.0f, rect.height * h)};
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return r.width / r.height;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const PixelRect r = pixelRect();
    const float aspectRatio = r.width / r.height;
    float nx = 0.0f;
    float ny = 0.0f;
    if (orthographic) {
        const float half = std::max(1e-6f, orthographicSize);
        nx = local.x / (half * aspectRatio);
        ny = local.y / half;
    } else {
        // Keeps a point in the camera's own plane from dividing by zero. Points behind keep their
        // negative depth, so their x and y come out mirrored; callers must check the sign of the
        // returned z.
        const float depthAhead = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
        const float slope = HalfHeightSlope(*this);
        nx = local.x / (depthAhead * slope * aspectRatio);
        ny = local.y / (depthAhead * slope);
    }
    // Maps -1..1 onto the viewport: nx = 0.5 in one 800 pixels wide at x = 0 gives 0.75 * 800 =
    // 600.
    return {r.x + (nx * 0.5f + 0.5f) * r.width, r.y + (ny * 0.5f + 0.5f) * r.height, local.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Transform& t = transform();
    const PixelRect r = pixelRect();
    const float aspectRatio = r.width / r.height;
    const float nx = (screen.x - r.x) / r.width * 2.0f - 1.0f;
    const float ny = (screen.y - r.y) / r.height * 2.0f - 1.0f;
    if (orthographic) {
        const Vector3 origin = t.position() + t.right() * (nx * orthographicSize * aspectRatio) +
                               t.up() * (ny * orthographicSize) + t.forward() * nearClipPlane;
        return Ray(origin, t.forward());
    }
    const float slope = HalfHeightSlope(*this);
    // The forward part is exactly 1 until Ray normalises it, so scaling this by nearClipPlane
    // lands on the near plane even for slanted rays.
    const Vector3 direction =
        t.forward() + t.right() * (nx * slope * aspectRatio) + t.up() * (ny * slope);
    return Ray(t.position() + direction * nearClipPlane, direction);  // on the near plane
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Ray ray = ScreenPointToRay(screen);
    const Vector3 forward = transform().forward();
    // The ray starts on the near plane; walk it on to the plane screen.z in front of the camera.
    const float along = Vector3::Dot(ray.direction, forward);
    const float start = Vector3::Dot(ray.origin - transform().position(), forward);
    // Dividing by along turns depth into length on the ray: for z = 10, start = 0.3 and along =
    // 0.8 it walks 9.7 / 0.8 = 12.125.
    return ray.GetPoint((screen.z - start) / along);
}

}  // namespace engine
