/*
 * Links the object's transform only when it carries both a TransformLink and a MapToken.
 */
#include "frontend/editor_object_link.h"

#include "mission/map_token.h"
#include "platform/core/game_object.h"

namespace game {

void EditorObjectLink::Start() {
    editorObject = gameObject().GetComponent<TransformLink>();
    if (editorObject && gameObject().GetComponent<MapToken>()) editorObject->LinkTransform(transform());
}

}  // namespace game
