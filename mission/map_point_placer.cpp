#include "mission/map_point_placer.h"

#include "mission/map_point_registry.h"
#include "mission/map_token.h"
#include "mission/mission_services.h"
#include "platform/core/transform.h"
#include "platform/io/text.h"

namespace game {

void MapPointPlacer::PlacePoint(MapToken* token) {
    number = MapPointRegistry::NextFreeNumber(static_cast<int>(type)).number;
    MapPointRegistry::CreatePoint({type, number}, transform().position());
    // Named even when no point could be made (no registry root): the token still shows it.
    if (token) token->text = LabelFor();
}

std::string MapPointPlacer::LabelFor() const {
    const auto& word = MissionServices::Get().mapPointWord;
    return engine::Text::CapitaliseFirst(word ? word({type, number}) : std::string());
}

void MapPointPlacer::RemovePoint() { MapPointRegistry::RemovePoint({type, number}); }

void MapPointPlacer::MovePointHere() { MapPointRegistry::MovePoint({type, number}, transform().position()); }

}  // namespace game
