/*
 * Resets the rotation every frame, since a turning parent would otherwise carry the object along.
 */
#include "mission/fixed_rotation.h"

#include "platform/core/game_object.h"

namespace game {

void FixedRotation::Update() { transform().SetRotation(engine::Quaternion::identity()); }

}  // namespace game
