#include "platform/register_types.h"

#include "platform/core/type_registry.h"
#include "platform/nav/ai_path.h"
#include "platform/nav/pathfinding_manager.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

void RegisterPlatformTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<nav::PathfindingManager>("PathfindingManager");
    r.RegisterComponent<nav::AIPath>("AIPath").Hook("SearchPath", &nav::AIPath::SearchPath);
    r.RegisterComponent<nav::AIDestinationSetter>("AIDestinationSetter")
        .Hook("UpdateDestination", &nav::AIDestinationSetter::UpdateDestination);
    r.RegisterComponent<SpriteRenderer>("SpriteRenderer");
    r.RegisterComponent<Camera>("Camera");
    r.RegisterAssetLoader(".png", LoadSpriteFile);
}

}  // namespace engine
