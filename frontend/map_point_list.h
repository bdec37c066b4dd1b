// MapPointList: the HUD's list of map points, from which the player puts labels on the map. So
// far its text helper, which map tokens and the map point placer use for labels, and the label
// spawn that the list's rows and the mission scripts call; the list view comes with the HUD.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace game {

class MapPointList : public engine::Behaviour {
public:
    // The first character in upper case, all others in lower case.
    static std::string CapitaliseFirst(std::string_view text);

    // Spawns a map label from labelTemplate at the list's screen position on the map, raises
    // the label-spawned event with the template's object name and, when fromList (a click on
    // one of the list's rows), the spawned-from-list event. The view, its camera and the label
    // spawner come with the HUD; until then nothing is spawned.
    virtual void SpawnMapLabel(engine::GameObject& labelTemplate, bool fromList);
};

}  // namespace game
