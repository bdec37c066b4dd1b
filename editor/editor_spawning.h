// The mission editor's part of the tactical map's spawning: while the editor runs, every object
// dropped on the map (or spawned for a loaded record) becomes an editor object -- a map marker
// (kind 2), a placed unit (kind 3: turned flat on the map, with its PlacedUnit) when it carries
// a unit controller, or a map point (kind 7) when it carries an EditorMapPoint.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Marks the object as the editor's spawning does.
void MarkEditorSpawn(engine::GameObject& object);
// Fills the map label spawner's editor hook with MarkEditorSpawn.
void UseEditorSpawning();

}  // namespace game
