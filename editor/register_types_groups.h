// The groups of RegisterEditorTypes() beyond its own list, one source file each so that each
// compiles in a few seconds (every registered field list instantiates the scene-file readers).
// Called in this order, after the editor's core types.
#pragma once

namespace game {

void RegisterEditorTypes1();
void RegisterEditorTypes2();
void RegisterEditorTypes3();

}  // namespace game
