#include "editor/register_types.h"

#include "editor/editor_object.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterEditorTypes() { engine::TypeRegistry::Get().RegisterComponent<EditorObject>("EditorObject"); }

}  // namespace game
