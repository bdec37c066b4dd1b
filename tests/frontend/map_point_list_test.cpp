/*
 * Exercises the pop-up list of map point categories, a token marker's hover and hold handling, and
 * the start of a drag. The list tests share a fixture that writes small prefabs to a temporary
 * folder, sets up a point registry and records label requests instead of spawning them. They fill
 * the categories, call Show and read the row objects built under the container. Destroyed objects
 * leave their parent only at frame end, so the engine is stepped before the rows of a sub-list are
 * indexed. The marker and drag tests build their own engine and objects.
 */
#include "frontend/map_point_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/register_game_types.h"
#include "comms/compose/radio_order.h"
#include "foundation/event_channel_listener.h"
#include "foundation/vellrh_event.h"
#include "frontend/map_point_list_item.h"
#include "frontend/map_point_marker.h"
#include "frontend/ui_drag.h"
#include "mission/map_point.h"
#include "mission/map_point_registry.h"
#include "mission/map_token_panel.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/servers/servers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using engine::GameObject;

// Records the labels it is asked to spawn instead of putting them on a map.
struct RecordingList : MapPointList {
    std::vector<std::pair<std::string, bool>> spawned;
    void SpawnMapLabel(const std::string& labelTemplate, bool fromList) override {
        spawned.emplace_back(labelTemplate, fromList);
    }
    using MapPointList::SpawnMapLabel;
};

// The text is stored exactly as given, so any change of capitals seen in a row is the list's own
// work.
std::shared_ptr<TextObject> Words(const char* text) {
    auto t = std::make_shared<TextObject>();
    t->texts = {text};
    return t;
}

class MapPointListTest : public ::testing::Test {
protected:
    MapPointListTest() {
        RegisterGameTypes();
        data.Write("prefabs/row.json", R"({"objects": [{"name": "Row", "components": [
            {"type": "Image"}, {"type": "MapPointListItem", "label": "Row/Label", "background": "Row"}],
            "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]})");
        // The sub-list prefab comes with a sample child that has no MapPointListItem. The list has
        // to remove it, and Rows skips it for as long as it is there.
        data.Write("prefabs/sub.json", R"({"objects": [{"name": "Sub", "children": [{"name": "Example row"}]}]})");
        data.Write("prefabs/bare.json", R"({"objects": [{"name": "Bare"}]})");
        engine.SetDataPath(data.str());
        // The radio's words for the point types, as the first cloned word slot gives them.
        auto slot = std::make_shared<RadioOrder>();
        // Each word is keyed by its position, from 0 for landing zone to 3 for bridge, and the
        // category items use the same numbers for their point type. The words are filled in before
        // Clone, which makes them available to the list.
        slot->slotType = SlotType::MapPoint;
        for (const char* w : {"landing zone", "objective", "hill", "bridge"})
            slot->wordsType6.push_back({static_cast<int>(slot->wordsType6.size()), Words(w)});
        slot->Clone();
        MapPointRegistry::SetRoot(&points);
        list.categoryRowTemplate = list.itemRowTemplate = "row";
        list.subListTemplate = "sub";
        list.container = &container;
        list.panelRoot = &panel;
        container.transform().SetParent(&list.transform());
        // The list starts here, with its container and panel already set, and hides the panel.
        engine.Step();
    }
    void AddPoint(MapPointType type, int number) {
        auto& p = GameObject::Create("Point", &points.gameObject()).AddComponent<MapPoint>();
        p.type = type;
        p.number = number;
    }
    MapPointCategory Category(const char* name, std::vector<MapPointCategoryItem> items) {
        return {Words(name), engine::Color32{200, 100, 0, 255}, std::move(items)};
    }
    // The rows under the container: each category row's label, then its items' labels (a
    // disabled one in brackets).
    std::vector<std::string> Rows() const {
        // Children without a list item or a sub-list are passed over, and so is the sample row, so
        // the first build reads the same before and after the step that drops it.
        std::vector<std::string> out;
        for (int i = 0; i < container.transform().childCount(); ++i) {
            GameObject& row = container.transform().GetChild(i).gameObject();
            auto* item = row.GetComponent<MapPointListItem>();
            if (!item || !item->subList) continue;
            out.push_back(item->label->text);
            for (int k = 0; k < item->subList->transform().childCount(); ++k) {
                auto* entry = item->subList->transform().GetChild(k).gameObject().GetComponent<MapPointListItem>();
                if (entry) out.push_back(entry->disabled ? "[" + entry->label->text + "]" : entry->label->text);
            }
        }
        return out;
    }
    MapPointListItem& CategoryRow(int i) const {
        return *container.transform().GetChild(i).gameObject().GetComponent<MapPointListItem>();
    }
    // This counts every child of the sub-list, so it works only after a step has removed the
    // sample row. Before that, child 0 is the sample, which has no item to return.
    MapPointListItem& ItemRow(int category, int i) const {
        return *CategoryRow(category).subList->transform().GetChild(i).gameObject().GetComponent<MapPointListItem>();
    }

    // Members are initialised in this order, so the engine has to come before the objects created
    // in it.
    testing_support::TempDir data;
    engine::Engine engine;
    MapPointRegistry& points = GameObject::Create("Points").AddComponent<MapPointRegistry>();
    GameObject& panel = GameObject::Create("List panel");
    RecordingList& list = GameObject::Create("List").AddComponent<RecordingList>();
    GameObject& container = GameObject::Create("Container");
};

// Bridge 1 is taken, so the next is Bridge 2. Objectives 1 to 9 are taken, so the next would be 10
// and its row is disabled, while landing zones stop at 8 and 9 is still allowed. With no hill on
// the map the name is plain Hill, without a number.
TEST_F(MapPointListTest, ItemsAreNamedByTheirFixedNameOrTheNextFreePointAndATenthIsDisabled) {
    AddPoint(MapPointType::Bridge, 1);
    for (int n = 1; n <= 9; ++n) AddPoint(MapPointType::Objective, n);
    for (int n = 1; n <= 8; ++n) AddPoint(MapPointType::LandingZone, n);
    // The first item has a fixed name and is expected as Bridge: the first word only, in sentence
    // case, with no number although a bridge exists. The others have no text and are named from
    // their type.
    list.categories = {Category("tERRAIN", {{Words("bRIDGE crossing"), "bare", 3, nullptr},
                                            {nullptr, "bare", 2, nullptr},
                                            {nullptr, "bare", 3, nullptr},
                                            {nullptr, "bare", 1, nullptr},
                                            {nullptr, "bare", 0, nullptr}}),
                       Category("empty", {})};
    ASSERT_FALSE(panel.activeSelf()) << "the list starts hidden";
    int shown = 0;
    list.onShown.AddListener([&] { ++shown; });
    list.Show();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Terrain", "Bridge", "Hill", "Bridge 2", "[Objective 10]", "Landing zone 9", "Empty"}));
    EXPECT_FALSE(CategoryRow(0).subList->activeSelf()) << "sub-lists start closed";
    EXPECT_EQ(CategoryRow(1).subList->transform().childCount(), 1) << "the template's own row goes at frame end";
    engine.Step();
    EXPECT_EQ(CategoryRow(1).subList->transform().childCount(), 0) << "an empty category shows its header only";
    EXPECT_EQ(static_cast<engine::Color32>(ItemRow(0, 0).background->color), (engine::Color32{200, 100, 0, 255}));

    AddPoint(MapPointType::Hill, 1);
    list.Show();
    engine.Step();
    EXPECT_EQ(Rows()[2], "Hill 2") << "every Show rebuilds from the registry";
    EXPECT_EQ(container.transform().childCount(), 2) << "the old rows are gone";

    // Item 3 is the disabled objective and item 1 the hill, so exactly one request may be
    // recorded.
    ItemRow(0, 3).Activate();
    ItemRow(0, 1).Activate();
    EXPECT_EQ(list.spawned, (std::vector<std::pair<std::string, bool>>{{"bare", true}}))
        << "the disabled row spawns nothing";
}

// Category b has no items but still has a sub-list, so opening it is enough to show that a gets
// closed.
TEST_F(MapPointListTest, ARowOpensOneSubListAtATimeAndAChannelReplacesTheLabel) {
    auto channel = std::make_shared<VellrhEvent>();
    auto& listener = GameObject::Create("Listener").AddComponent<EventChannelListener>();
    int raised = 0;
    listener.response.AddListener([&] { ++raised; });
    listener.channel = channel;
    // The channel was assigned after AddComponent had enabled the listener, so switching it off
    // and on runs the enable step again with a channel in place.
    listener.SetEnabled(false);
    listener.SetEnabled(true);  // registers with the channel
    list.categories = {Category("a", {{Words("first"), "bare", 0, channel}}), Category("b", {})};
    list.Show();
    engine.Step();
    CategoryRow(0).OpenSubList();
    EXPECT_TRUE(CategoryRow(0).subList->activeSelf());
    CategoryRow(1).OpenSubList();
    EXPECT_FALSE(CategoryRow(0).subList->activeSelf());
    EXPECT_TRUE(CategoryRow(1).subList->activeSelf());
    ItemRow(0, 0).Activate();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(list.spawned.empty()) << "the channel instead of the label";

    engine::LogCapture log;
    // With one template name missing, Show warns once and drops the sub-lists of the earlier build
    // instead of keeping them.
    list.itemRowTemplate.clear();
    list.Show();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"MapPointList"}), 1);
    EXPECT_TRUE(list.subLists.empty());
}

// The two cases sit just either side of both limits. At width - 161 and 421 the container stays at
// its home x of 30 and at y 0; at width - 159 and 419 it goes to -200 and 200.
TEST_F(MapPointListTest, TheContainerMovesAwayFromTheRightAndBottomEdgesAndLongSubListsRise) {
    const float width = static_cast<float>(engine::Servers::Current().display().size().x);
    container.transform().SetLocalPosition({30, 0, 0});
    // A second list is needed because the fixture's list has already started, before the container
    // was moved to x 30.
    GameObject& fresh = GameObject::Create("Fresh");
    auto& other = fresh.AddComponent<RecordingList>();
    other.container = &container;
    engine.Step();  // its start takes the container's x as home
    struct Case {
        float x, y;
        engine::Vector3 local;
    };
    for (const Case& c : {Case{width - 161, 421, {30, 0, 0}}, Case{width - 159, 419, {-200, 200, 0}}}) {
        fresh.transform().SetPosition({c.x, c.y, 0});
        other.PositionContainer();
        EXPECT_EQ(container.transform().localPosition(), c.local);
    }

    // Show places the sub-lists itself, so their positions are read without a step. Ten rows lift
    // a sub-list by 140, two leave it at 0.
    list.transform().SetPosition({100, 100, 0});
    list.lowY = 0;
    std::vector<MapPointCategoryItem> ten(10, {Words("row"), "", 0, nullptr});
    list.categories = {Category("short", {ten[0], ten[1]}), Category("long", ten)};
    list.Show();
    EXPECT_EQ(CategoryRow(0).subList->transform().localPosition().y, 0.0f) << "two rows never move";
    EXPECT_EQ(CategoryRow(1).subList->transform().localPosition().y, 140.0f);
}

TEST(MapPointMarker, AHeldPressReopensThePanelEveryHoldTimeAndHoverShowsIt) {
    engine::Engine engine;
    GameObject& token = GameObject::Create("Token");
    auto& panel = token.AddComponent<MapTokenPanel>();
    panel.editPanel = &GameObject::Create("Edit", &token);
    panel.hoverPanel = &GameObject::Create("Hover", &token);
    panel.hoverPanel->SetActive(false);
    panel.selectionMarker = &GameObject::Create("Selected", &token);
    panel.selectionMarker->SetActive(false);
    auto& marker = GameObject::Create("Marker", &token).AddComponent<MapPointMarker>();
    engine.Step();
    ASSERT_EQ(marker.tokenPanel.get(), &panel) << "found among its parents";
    marker.PointerEnter();
    EXPECT_TRUE(panel.hoverPanel->activeSelf());
    marker.PointerExit();
    EXPECT_FALSE(panel.hoverPanel->activeSelf());

    int opened = 0;
    panel.onOpened.AddListener([&] { ++opened; });
    marker.Press();
    // 150 frames of 1/60 s make 2.5 s, so the one-second hold time passes twice. After the release
    // no more time counts: two further steps of 5 s open nothing.
    for (int frame = 0; frame < 150; ++frame) marker.StepHold(1.0f / 60.0f);  // 2.5 s
    EXPECT_EQ(opened, 2) << "once after each full second";
    marker.Release();
    marker.StepHold(5.0f);
    marker.StepHold(5.0f);
    EXPECT_EQ(opened, 2);
}

// Button 1 is the right one and 0 the left. The second left press arrives without a release in
// between, and the layer must still hold a single copy.
TEST(UiDrag, OnlyALeftPressStartsADragAndASecondPressMakesNoSecondCopy) {
    testing_support::TempDir data;
    data.Write("prefabs/label.json", R"({"objects": [{"name": "Label"}]})");
    engine::Engine engine;
    engine.SetDataPath(data.str());
    RegisterGameTypes();
    GameObject& layer = GameObject::Create("Drag layer");
    auto& drag = GameObject::Create("Palette entry").AddComponent<UiDrag>();
    drag.labelTemplate = "label";
    drag.dragLayer = &layer.transform();
    engine.Step();
    engine::ui::PointerEventData press;
    press.button = 1;
    drag.OnPointerDown(press);
    EXPECT_FALSE(drag.dragging) << "a right press";
    press.button = 0;
    drag.OnPointerDown(press);
    drag.OnPointerDown(press);
    EXPECT_TRUE(drag.dragging);
    EXPECT_EQ(layer.transform().childCount(), 1);
    EXPECT_EQ(drag.draggedCopy->transform().position().z, 1.0f);
}

}  // namespace
}  // namespace game
