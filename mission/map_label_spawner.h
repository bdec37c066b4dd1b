// MapLabelSpawner: the image dragged from a token palette onto the map; dropped, it creates a map
// token. The front end creates the image when a palette drag starts and calls Setup; the image
// follows the pointer in screen space, the rotate buttons turn it, and the end of the drag calls
// PlaceAtPointer, which spawns the token under the pointer and destroys the image.
//
// Its static Spawn is the one routine that creates map tokens under the grid's token root:
// palette drops, the map point list, the mission editor and the world snapshot's restore (through
// MapGrid::SpawnMarker) all use it.
//
//     MapToken* t = MapLabelSpawner::Spawn("tokens/marker", -1, MapLabelSpawner::kNoName, false, x, y, z);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/io/sprite.h"
#include "platform/ui/image.h"

namespace game {

class MapToken;

class MapLabelSpawner : public engine::Behaviour {
public:
    // The name that keeps the token's own (built) text.
    static inline const std::string kNoName;
    // Degrees a rotate button turns the image.
    static constexpr float kRotateStep = 30.0f;
    // The mission editor's part of every spawn while it runs (game-state flag 7): it marks the
    // new object as an editor object, before the token is looked for. The editor fills it.
    static inline engine::EngineStatic<std::function<void(engine::GameObject&)>> editorSpawn;

    engine::Vector3 scale = engine::Vector3::one();
    // The token prefab to create on a drop ("template" in files).
    std::string template_;
    engine::Ref<engine::ui::Image> image;
    bool rotatable = false;
    engine::Event<std::string> onPlaced;

    template <class V>
    void Fields(V& v) {
        v("scale", scale);
        v("template", template_);
        v("rotatable", rotatable);
        v("onPlaced", onPlaced);
    }

    // The prefab to drop, the sprite the image shows (none keeps the image's own), and the
    // image's scale; the image stops taking the pointer.
    void Setup(const std::string& tokenTemplate, std::shared_ptr<engine::Sprite> sprite);
    // Turn the image by +30 or -30 degrees about its own z axis when rotatable; the token created
    // on the drop is not turned.
    void RotateLeft();
    void RotateRight();
    // The end of the drag: unless the pointer is over the UI, spawns the template on the map
    // under the pointer (a new id, its own text; its line logged) and, outside the mission
    // editor, raises onPlaced with the template's name; the image is destroyed either way.
    void PlaceAtPointer();

    // Creates the prefab as a token under the grid's token root at (x, 0, z), in the editor hands
    // it to editorSpawn, registers it, runs
    // its Init, sets restored when `placed`, gives it `id` (below 0: the spawn counter's next id;
    // otherwise the counter moves up to it), builds its text and then takes `name` unless it is
    // kNoName, and raises its onEndDrag. None without a map grid (an error) or when the prefab
    // cannot be made (an error) or has no MapToken (a warning; the object stays).
    static MapToken* Spawn(const std::string& prefab, int id, const std::string& name, bool placed, float x, float y,
                           float z);
    // The same with a copy of a scene object as the token.
    static MapToken* Spawn(const engine::GameObject& original, int id, const std::string& name, bool placed, float x,
                           float y, float z);

protected:
    void Start() override;
    // Follows the pointer: (pointer x, pointer y, 1), and on the screen as a UI element.
    void Update() override;

private:
    static MapToken* Adopt(engine::GameObject& instance, const std::string& what, int id, const std::string& name,
                           bool placed, float x, float z);
};

}  // namespace game
