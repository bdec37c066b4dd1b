/*
 * Builds and places the two-level list of map points and puts labels on the map from it. Show
 * places the container, rebuilds the rows from the categories and then switches the panel on; the
 * rows come from prefabs and are handed a pointer back to the list. Clicks return through
 * HideSubLists or SpawnMapLabel, which turns the list's screen place into a point on the map and
 * then raises the spawn events. Rebuild refills subLists, through which opening one row's sub-list
 * can close the others.
 */
#include "frontend/map_point_list.h"

#include "comms/compose/radio_order.h"
#include "frontend/map_point_list_item.h"
#include "mission/map_grid.h"
#include "mission/map_label_spawner.h"
#include "mission/map_point_registry.h"
#include "platform/core/debug.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/io/text.h"
#include "platform/servers/servers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_point.h"

namespace game {
namespace {

// An element's place: its screen point when it is a UI element in a canvas, else its world
// position.
engine::Vector2 ScreenPlace(const engine::GameObject& object) {
    if (const auto at = engine::ui::GetScreenPosition(object)) return *at;
    const engine::Vector3 p = object.transform().position();
    return {p.x, p.y};
}

// Local x and y: a UI element's anchored position, else the transform's local position.
engine::Vector2 LocalPlace(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::ui::RectTransform>()) return rect->anchoredPosition;
    const engine::Vector3 p = object.transform().localPosition();
    return {p.x, p.y};
}

// A UI element gets both its anchored and its local position written; local z becomes 0 either
// way.
void SetLocalPlace(engine::GameObject& object, engine::Vector2 at) {
    if (auto* rect = object.GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = at;
    object.transform().SetLocalPosition({at.x, at.y, 0.0f});
}

void DestroyChildren(engine::Transform& parent) {
    // Counting up by index relies on Destroy taking effect at the end of the frame, so that the
    // child count and the indices hold still during the loop.
    for (int i = 0; i < parent.childCount(); ++i) engine::Destroy(parent.GetChild(i).gameObject());
}

// A prefab's name is its file's.
std::string PrefabName(const std::string& path) {
    // "labels/bridge" gives "bridge"; a path without a slash is returned whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string MapPointList::CapitaliseFirst(std::string_view text) { return engine::Text::CapitaliseFirst(text); }

// Without a blank, find gives npos and the whole text is kept; a leading blank gives an empty
// word.
std::string MapPointList::FirstWord(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

void MapPointList::Start() {
    if (container) containerTransform = &container->transform();
    // Must be read before PositionContainer first moves the container, since homeX is the x it
    // goes back to.
    if (containerTransform) homeX = LocalPlace(containerTransform->gameObject()).x;
    Hide();
}

void MapPointList::Show() {
    // Placed before the rows are made, because Rebuild tests where the sub-lists stand on the
    // screen.
    PositionContainer();
    Rebuild();
    if (!panelRoot) return;
    panelRoot->SetActive(true);
    onShown.Invoke();
}

void MapPointList::Hide() {
    if (panelRoot) panelRoot->SetActive(false);
}

void MapPointList::PositionContainer() {
    if (!containerTransform) return;
    engine::GameObject& box = containerTransform->gameObject();
    const engine::Vector2 at = ScreenPlace(gameObject());
    const float screenWidth = static_cast<float>(engine::Servers::Current().display().size().x);
    engine::Vector2 local = LocalPlace(box);
    // On a display 1920 wide with the default margin of 160, an x above 1760 picks leftX.
    local.x = at.x > screenWidth - edgeMargin ? leftX : homeX;
    local.y = at.y < lowThreshold ? lowY : highY;
    SetLocalPlace(box, local);
}

void MapPointList::Rebuild() {
    subLists.clear();
    if (!container || categoryRowTemplate.empty() || itemRowTemplate.empty() || subListTemplate.empty()) {
        engine::Debug::LogWarning("MapPointList on '" + gameObject().name() +
                                  "': a container and the category row, sub-list and item row templates are "
                                  "needed; no rows");
        return;
    }
    engine::Transform& root = container->transform();
    DestroyChildren(root);
    const float scale = transform().localScale().y;
    for (const MapPointCategory& category : categories) {
        engine::GameObject* row = engine::InstantiatePrefab(categoryRowTemplate, &root);
        MapPointListItem* rowItem = row ? row->GetComponent<MapPointListItem>() : nullptr;
        engine::GameObject* subList = row ? engine::InstantiatePrefab(subListTemplate, &row->transform()) : nullptr;
        if (subList) {
            DestroyChildren(subList->transform());
            int rows = 0;
            for (const MapPointCategoryItem& item : category.items) {
                engine::GameObject* itemRow = engine::InstantiatePrefab(itemRowTemplate, &subList->transform());
                if (!itemRow) continue;
                // Counted before the component check: a row without a MapPointListItem is still
                // part of the sub-list's height.
                ++rows;
                auto* entry = itemRow->GetComponent<MapPointListItem>();
                if (!entry) continue;
                if (item.name) {
                    // A fixed name is cut to one word: "landing zone" becomes "Landing zone", then
                    // "Landing".
                    entry->Setup(FirstWord(CapitaliseFirst(item.name->GetText())), nullptr, category.colour, this,
                                 item.labelTemplate, false, item.channel);
                } else {
                    const MapPointKey key = MapPointRegistry::NextFreeNumber(item.mapPointType);
                    // Numbers go to 9 in the radio's words: a tenth point cannot be named.
                    entry->Setup(CapitaliseFirst(RadioOrder::WordForIdTable6(key)), nullptr, category.colour, this,
                                 item.labelTemplate, key.number > 9, nullptr);
                }
            }
            // The template's own children were destroyed at the end of the frame: the rows
            // made here are what counts.
            const float y = ScreenPlace(*subList).y;
            // With rowHeight 20, 6 rows, fitRows 2 and scale 1 the list is taken to reach 80 below
            // y; at y 50 that is -30, so its local y becomes 20 * (6 - 3) = 60. Up to fitRows rows
            // add no depth to the test.
            if (y - rowHeight * static_cast<float>(rows - fitRows) * scale < 0.0f) {
                const engine::Vector2 local = LocalPlace(*subList);
                SetLocalPlace(*subList, {local.x, rowHeight * static_cast<float>(rows - shiftRows) * scale});
            }
            subList->SetActive(false);
        }
        if (rowItem) {
            rowItem->Setup(CapitaliseFirst(category.name ? category.name->GetText() : std::string()), subList,
                           category.colour, this, std::string(), false, nullptr);
            // The entry is null when the sub-list could not be made; HideSubLists skips those.
            subLists.push_back(subList);
        }
    }
}

void MapPointList::HideSubLists() {
    for (auto& subList : subLists)
        if (subList) subList->SetActive(false);
}

engine::Vector3 MapPointList::LabelPoint() {
    // Looked up on first use and kept; with no main camera the point is the zero vector.
    if (!mapCamera) mapCamera = engine::Camera::main();
    if (!mapCamera) return {};
    const engine::Vector2 at = ScreenPlace(gameObject());
    // The map camera looks straight down: its height over the map is the depth of the map plane.
    const float depth = mapCamera->transform().position().y - MapGrid::GetMapPosition().y;
    // A camera at height 10 over a map at height 0.5 gives a depth of 9.5.
    return mapCamera->ScreenToWorldPoint({at.x, at.y, depth});
}

void MapPointList::AfterSpawn(const std::string& templateName, bool fromList) {
    onLabelSpawned.Invoke(templateName);
    if (fromList) onSpawnedFromList.Invoke();
}

void MapPointList::SpawnMapLabel(const std::string& labelTemplate, bool fromList) {
    const engine::Vector3 at = LabelPoint();
    MapLabelSpawner::Spawn(labelTemplate, -1, MapLabelSpawner::kNoName, false, at.x, at.y, at.z);
    AfterSpawn(PrefabName(labelTemplate), fromList);
}

// Works from a scene object instead of a path, so the object's own name goes to the listeners.
void MapPointList::SpawnMapLabel(engine::GameObject& labelTemplate, bool fromList) {
    const engine::Vector3 at = LabelPoint();
    MapLabelSpawner::Spawn(labelTemplate, -1, MapLabelSpawner::kNoName, false, at.x, at.y, at.z);
    AfterSpawn(labelTemplate.name(), fromList);
}

}  // namespace game
