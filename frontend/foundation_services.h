// The front end's side of the services the foundation declares: the loading screen's tips
// (LoadingScreen::nextTip), the HUD carousel's map view (MapInputHooks::mapViewOpen), and the
// mission selection and quick battle lists in which the game flow finds a mission
// (MissionLists). Called by RegisterFrontendTypes.
#pragma once

namespace game {
void FillFoundationServicesOfFrontend();
}
