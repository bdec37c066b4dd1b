// MapPointList: the HUD's list of map points, one of the view switcher's views. Its first level
// lists the configured categories; a click on a category opens that category's sub-list (one at
// a time), and a click on an item puts the item's map label on the map below the list, or
// raises the item's event channel instead. Every Show rebuilds the rows from the configuration
// and the map point registry, so an item without a fixed name shows the word of its point type
// and the number the next point of that type will get ("Bridge", "Bridge 2"); a type at its
// tenth point or beyond gives a disabled row.
//
// Positions are in UI units where the objects are UI elements (their RectTransforms and screen
// points) and the plain transform otherwise. The text helpers are shared with the map tokens,
// the radio line tokens and the map point registry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/map_point_category.h"
#include "mission/hud_parts.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace game {

class MapPointList : public MapLabelList {
public:
    std::vector<MapPointCategory> categories;
    std::string categoryRowTemplate;
    std::string subListTemplate;
    std::string itemRowTemplate;
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Transform> containerTransform;
    std::vector<engine::Ref<engine::GameObject>> subLists;
    engine::Event<> onShown;
    engine::Event<std::string> onLabelSpawned;
    engine::Event<> onSpawnedFromList;
    engine::Ref<engine::Camera> mapCamera;
    float edgeMargin = 160.0f;
    float homeX = 0.0f;
    float leftX = -200.0f;
    float lowThreshold = 420.0f;
    float highY = 0.0f;
    float lowY = 200.0f;
    float rowHeight = 20.0f;
    int shiftRows = 3;
    int fitRows = 2;

    template <class V>
    void Fields(V& v) {
        v("categories", categories);
        v("categoryRowTemplate", categoryRowTemplate);
        v("subListTemplate", subListTemplate);
        v("itemRowTemplate", itemRowTemplate);
        v("panelRoot", panelRoot);
        v("container", container);
        v("onShown", onShown);
        v("onLabelSpawned", onLabelSpawned);
        v("onSpawnedFromList", onSpawnedFromList);
        v("edgeMargin", edgeMargin);
        v("leftX", leftX);
        v("lowThreshold", lowThreshold);
        v("highY", highY);
        v("lowY", lowY);
        v("rowHeight", rowHeight);
        v("shiftRows", shiftRows);
        v("fitRows", fitRows);
    }

    // The first character in upper case, all others in lower case.
    static std::string CapitaliseFirst(std::string_view text);
    // The text up to its first blank.
    static std::string FirstWord(std::string_view text);

    // PositionContainer, Rebuild, then the panel root on and onShown (nothing without a root).
    void Show();
    // The panel root off.
    void Hide();
    // Near the right screen edge (the list's x above the screen width minus edgeMargin) the
    // container moves to leftX, else homeX; low on the screen (y below lowThreshold) to lowY,
    // else highY. Nothing without the container.
    void PositionContainer();
    // Remakes every row under the container from the categories (a warning and no rows when the
    // container or a template is missing). A sub-list that would reach below the screen is
    // raised; sub-lists start closed.
    void Rebuild();
    void HideSubLists();
    // Spawns a map label from the prefab at the list's screen position on the map, raises
    // onLabelSpawned with the prefab's name and, when fromList (a click on a row),
    // onSpawnedFromList. The scene object form spawns a copy of the object.
    virtual void SpawnMapLabel(const std::string& labelTemplate, bool fromList);
    void SpawnMapLabel(engine::GameObject& labelTemplate, bool fromList) override;

protected:
    void Start() override;

private:
    engine::Vector3 LabelPoint();
    void AfterSpawn(const std::string& templateName, bool fromList);
};

}  // namespace game
