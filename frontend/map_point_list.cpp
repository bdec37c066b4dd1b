#include "frontend/map_point_list.h"

#include "platform/io/text.h"

namespace game {

std::string MapPointList::CapitaliseFirst(std::string_view text) { return engine::Text::CapitaliseFirst(text); }

void MapPointList::SpawnMapLabel(engine::GameObject&, bool) {}

}  // namespace game
