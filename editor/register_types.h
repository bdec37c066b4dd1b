// The mission editor's component and asset types, registered once by the app and the tests.
#pragma once

namespace game {

void RegisterEditorTypes();

// Makes the mission list read user missions from the editor's missions folder with the editor's
// reader of the mission file (the game does this once its types are registered; without it the
// list keeps the front end's own strict reading).
void UseEditorMissionFiles();

}  // namespace game
