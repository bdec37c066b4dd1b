#include "frontend/editor_object_link.h"

#include "editor/editor_object.h"
#include "mission/map_token.h"
#include "platform/core/game_object.h"

namespace game {

void EditorObjectLink::Start() {
    editorObject = gameObject().GetComponent<EditorObject>();
    if (editorObject && gameObject().GetComponent<MapToken>()) editorObject->linkedTransform = &transform();
}

}  // namespace game
