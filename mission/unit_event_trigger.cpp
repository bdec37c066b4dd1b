#include "mission/unit_event_trigger.h"

namespace game {

void UnitEventTrigger::OnTerrainChanged(const std::string& name) {
    for (const TerrainEvent& e : terrainEvents) {
        if (e.name == name) e.onEnter.Invoke();
    }
}

}  // namespace game
