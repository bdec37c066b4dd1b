/*
 * Turns its object in small steps while the pointer is at a screen edge. Update converts the
 * pointer's pixel position to the camera's viewport and LookAround checks it against the margins,
 * and the current angles against the limits. Disabling the component restores the rotation stored
 * at start.
 */
#include "frontend/edge_look_around.h"

#include "frontend/menus/menu_services.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/servers/input.h"

namespace game {

void EdgeLookAround::StoreRestRotation() { restRotation = transform().rotation(); }

void EdgeLookAround::ResetToRest() {
    transform().SetRotation(restRotation);
    camera = engine::Camera::main();
}

void EdgeLookAround::Update() {
    if (MenuServices::IsCampaignScreenOpen()) return;
    if (!camera) camera = engine::Camera::main();
    if (!camera) return;
    const engine::PixelRect r = camera->pixelRect();
    const engine::Vector2 p = engine::Input::mousePosition();
    LookAround({(p.x - r.x) / r.width, (p.y - r.y) / r.height});
}

void EdgeLookAround::LookAround(engine::Vector2 viewport) {
    pointerPoint = {viewport.x, viewport.y, 0.0f};
    engine::Transform& t = transform();
    // Read once, before any turn, so a step may pass a limit: with a maximum yaw of 30, 29.9 and a
    // step of 0.5 give 30.4, and the next frame turns no further.
    const engine::Vector3 euler = t.rotation().eulerAngles();
    const float pitch = WrapAngle(euler.x);
    const float yaw = WrapAngle(euler.y);
    const float step = speed * engine::Time::deltaTime();
    auto turnYaw = [&t](float degrees) {
        t.SetRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * t.rotation());
    };
    auto turnPitch = [&t](float degrees) {
        // The axis comes from the rotation after any yaw of this frame.
        t.SetRotation(engine::Quaternion::AngleAxis(degrees, t.rotation() * engine::Vector3::right()) * t.rotation());
    };
    if (viewport.x < edgeMargin && yaw > minAngles.y) turnYaw(-step);
    if (viewport.x > 1.0f - edgeMargin && yaw < maxAngles.y) turnYaw(step);
    if (viewport.y < edgeMargin && pitch < maxAngles.x) turnPitch(step);
    if (viewport.y > 1.0f - edgeMargin && pitch > minAngles.x) turnPitch(-step);
}

}  // namespace game
