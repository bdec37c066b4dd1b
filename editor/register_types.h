// The mission editor's component and asset types, registered once by the app and the tests.
#pragma once

namespace game {

void RegisterEditorTypes();

}  // namespace game
