// The one way the editor's pickers and its object chooser name an editor object in a row or a
// label: its id, its kind's name and its object's name, e.g. "#12 Event: Bridge zone".
#pragma once

#include <string>
#include <string_view>

#include "editor/editor_object.h"

namespace game {

// The name of an EditorObjectKind member ("Event", "Placed unit" ...); "Unknown" outside 1 to 14.
std::string_view EditorObjectKindName(int kind);
// "#<id> <kind name>: <object name>"; hands the object an id when it has none.
std::string EntryLabel(EditorObject& object);

}  // namespace game
