/*
 * Carries a palette image along with the pointer and turns its drop into a map token. Setup
 * supplies the template that PlaceAtPointer later spawns, at the world point under the pointer.
 * The two Spawn overloads differ only in how they make the object, from a prefab or from a copied
 * scene object; both need MapGrid::instance and leave the placing, registering, numbering and
 * naming to Adopt. Adopt raises onEndDrag last, so its listeners meet a token that already has its
 * final position, id and text.
 */
#include "mission/map_label_spawner.h"

#include <fmt/format.h>

#include "foundation/game_state_flags.h"
#include "mission/spawn_counter.h"
#include "mission/map_grid.h"
#include "mission/map_token.h"
#include "mission/pointer_manager.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/servers/input.h"
#include "platform/ui/screen_point.h"

namespace game {

void MapLabelSpawner::Start() { image = gameObject().GetComponent<engine::ui::Image>(); }

void MapLabelSpawner::Update() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    transform().SetPosition({pointer.x, pointer.y, 1.0f});
    // A UI element is laid out by its RectTransform: it follows there too.
    engine::ui::SetScreenPosition(gameObject(), pointer);
}

void MapLabelSpawner::Setup(const std::string& tokenTemplate, std::shared_ptr<engine::Sprite> sprite) {
    template_ = tokenTemplate;
    // Setup may run before Start has filled image, so it looks the component up itself.
    if (!image) image = gameObject().GetComponent<engine::ui::Image>();
    if (image) {
        if (sprite) image->sprite = std::move(sprite);
        // The image under the pointer must not hide the map from the drop's UI test.
        image->raycastTarget = false;
    }
    transform().SetLocalScale(scale);
}

void MapLabelSpawner::RotateLeft() {
    // Multiplying on the right applies the step in the image's own frame, on top of the turns
    // already made; twelve steps of 30 degrees come back to the start.
    if (rotatable) transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::Euler(0, 0, kRotateStep));
}

void MapLabelSpawner::RotateRight() {
    if (rotatable) transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::Euler(0, 0, -kRotateStep));
}

void MapLabelSpawner::PlaceAtPointer() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // A palette drag always begins over the UI, so where the touch began says nothing about the
    // drop: the drop tests what lies under the pointer now.
    if (!engine::ui::IsScreenPointOverUi(pointer)) {
        if (const engine::Camera* camera = engine::Camera::main()) {
            // The depth that lands on the map plane, as the cursor panel takes it.
            const float depth = camera->transform().position().y - MapGrid::GetMapPosition().y;
            // The depth is a height difference, which equals the viewing distance for a camera
            // looking straight down: a camera at height 50 over a map at height 2 gives 48.
            const engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
            if (MapToken* token = Spawn(template_, -1, kNoName, false, world.x, world.y, world.z)) {
                const std::optional<GridSquare> square = MapGrid::WorldToSquare(token->transform().position());
                engine::Debug::Log(fmt::format("token {} \"{}\" at {}", token->GetId(), token->GetText(),
                                               square ? square->ToString() : std::string("off the grid")));
            }
            if (!GameStateFlags::GetFlag7()) {
                // The template's name: its prefab's file name.
                const auto slash = template_.find_last_of('/');
                // "tokens/marker" is reported as "marker"; a template without a slash is reported
                // whole.
                onPlaced.Invoke(slash == std::string::npos ? template_ : template_.substr(slash + 1));
            }
        } else {
            engine::Debug::LogError("MapLabelSpawner.PlaceAtPointer: no main camera; no token placed");
        }
    }
    // Reached on every path, including a drop over the UI and a missing camera, so no drag image
    // stays behind.
    engine::Destroy(gameObject());
}

MapToken* MapLabelSpawner::Spawn(const std::string& prefab, int id, const std::string& name, bool placed, float x,
                                 float /*y*/, float z) {
    // Tested before anything is created: without a grid GetTokenRoot gives null, and the new
    // object would have no token root to lie under.
    if (!MapGrid::instance) {
        engine::Debug::LogError("MapLabelSpawner.Spawn: no map grid; no token created");
        return nullptr;
    }
    engine::GameObject* instance = engine::InstantiatePrefab(prefab, MapGrid::GetTokenRoot());
    if (!instance) return nullptr;
    return Adopt(*instance, "prefab '" + prefab + "'", id, name, placed, x, z);
}

MapToken* MapLabelSpawner::Spawn(const engine::GameObject& original, int id, const std::string& name, bool placed,
                                 float x, float /*y*/, float z) {
    if (!MapGrid::instance) {
        engine::Debug::LogError("MapLabelSpawner.Spawn: no map grid; no token created");
        return nullptr;
    }
    engine::GameObject& instance = engine::Instantiate(original, MapGrid::GetTokenRoot());
    // The original may be an inactive scene object kept for copying; the copy has to show
    // regardless.
    instance.SetActive(true);
    return Adopt(instance, "object '" + original.name() + "'", id, name, placed, x, z);
}

MapToken* MapLabelSpawner::Adopt(engine::GameObject& instance, const std::string& what, int id,
                                 const std::string& name, bool placed, float x, float z) {
    // The rotation is reset relative to the token root, while the position below is a world
    // position.
    instance.transform().SetLocalRotation(engine::Quaternion::identity());
    // Tokens always lie at height 0.
    instance.transform().SetPosition({x, 0.0f, z});
    if (GameStateFlags::GetFlag7()) {
        // The hook is an empty function until the editor fills it, and calling an empty
        // std::function throws.
        if (const auto& mark = editorSpawn.value()) mark(instance);
    }
    MapToken* token = instance.GetComponent<MapToken>();
    if (!token) {
        engine::Debug::LogWarning("MapLabelSpawner.Spawn: " + what + " has no MapToken");
        // Only the token steps are skipped here: the object has already been placed and, in the
        // editor, marked.
        return nullptr;
    }
    SceneRegistry::RegisterMapTokenStatic(*token);
    token->Init();
    if (placed) token->SetRestored(true);
    // With id -1 the token takes the counter's next number. With id 12 it keeps 12 and the counter
    // is told, so that tokens created later do not take a restored token's id.
    if (id < 0) {
        token->SetId(SpawnCounter::Next());
    } else {
        token->SetId(id);
        SpawnCounter::Set(id);
    }
    token->BuildText();
    // Written after BuildText so that the given name replaces the built text.
    if (name != kNoName) token->text = name;
    token->onEndDrag.Invoke();
    return token;
}

}  // namespace game
