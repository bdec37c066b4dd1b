/*
 * Checks how scene, prefab and asset JSON becomes live components, and how broken input is
 * reported. The fixture registers component and asset types under test names and points the engine
 * at a temporary data folder, where each test writes its files before loading them. One large
 * valid scene covers the supported field kinds, references, shared assets and event calls, while a
 * table of broken scenes checks that the error names the place and that nothing stays loaded.
 * Further tests cover name clashes in the registry, the enabled switch and prefabs made at run
 * time.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/type_registry.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

struct Speeds : Asset {
    float walk = 0;
    std::vector<int> gears;
    template <class V>
    void Fields(V& v) {
        v("walk", walk);
        v("gears", gears);
    }
};

// Exists only to claim the name "TestSpeeds" after Speeds already holds it.
struct Grades : Asset {};

// Neither a component nor an asset: having Fields is enough for it to be read as an element of a
// list. Errors inside it carry the index, as in "TestPanel.route[0].at".
struct Waypoint {
    std::string label;
    Vector3 at;
    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("at", at);
    }
};

// Target for event calls: one hook takes no argument and the other takes an int. Both leave a
// trace that a test can read afterwards.
class Door : public Behaviour {
public:
    int opened = 0;
    int lastCode = 0;
    void Open() { ++opened; }
    void SetCode(int c) { lastCode = c; }
};

// Gathers one field of each kind the loader has to read, so a single scene can exercise them all.
class Panel : public Behaviour {
public:
    int opened = 0;
    // Matches a member of Door on purpose. If a second registration took over the name "TestDoor",
    // the call would be counted here instead of on the Door.
    void Open() { ++opened; }
    // The defaults from here on differ from the values in the valid scene, so a field that was
    // skipped can't look as if it had been read.
    int count = 3;
    unsigned mask = 0;
    long long serial = 0;
    float scale = 1;
    std::string title;
    bool flag = false;
    Color tint;
    Ref<Door> door;
    std::optional<Ref<Door>> spareDoor;
    Ref<GameObject> marker;
    Ref<Transform> root;
    std::shared_ptr<Speeds> speeds;
    std::vector<Waypoint> route;
    Event<> onOpen;
    Event<int> onCode;
    // Keys missing from this list are rejected in a file, as the misspelt "cuont" case shows. The
    // counter and the Awake flag are left out because they are results, not input.
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("mask", mask);
        v("serial", serial);
        v("scale", scale);
        v("title", title);
        v("flag", flag);
        v("tint", tint);
        v("door", door);
        v("spareDoor", spareDoor);
        v("marker", marker);
        v("root", root);
        v("speeds", speeds);
        v("route", route);
        v("onOpen", onOpen);
        v("onCode", onCode);
    }

protected:
    // Records the state at this moment. Looking at the door after the load couldn't tell whether
    // it was bound before or after Awake ran.
    void Awake() override { sawDoorAtAwake = static_cast<bool>(door); }

public:
    bool sawDoorAtAwake = false;
};

// The text of the exception has to reach the load error.
class ThrowsOnMake : public Behaviour {
public:
    ThrowsOnMake() { throw std::runtime_error("no power"); }
};
// An int isn't a std::exception, so a handler for that type alone would let it escape the loader.
// There is no message to quote, so the test expects only the place and the type name.
class ThrowsIntOnMake : public Behaviour {
public:
    ThrowsIntOnMake() { throw 7; }
};

class SceneFiles : public ::testing::Test {
protected:
    SceneFiles() {
        auto& r = TypeRegistry::Get();
        r.RegisterComponent<Panel>("TestPanel");
        // Hook names are what a scene writes under "hook"; they are separate strings from the C++
        // method names.
        r.RegisterComponent<Door>("TestDoor").Hook("Open", &Door::Open).Hook("SetCode", &Door::SetCode);
        r.RegisterAsset<Speeds>("TestSpeeds");
        r.RegisterComponent<ThrowsOnMake>("TestThrowsOnMake");
        r.RegisterComponent<ThrowsIntOnMake>("TestThrowsIntOnMake");
        engine.SetDataPath(dir.str());
        dir.Write("assets/units/rifles.json", R"({"type": "TestSpeeds", "walk": 1.5, "gears": [1, 2]})");
        // A readable asset beside the assets folder: a reference climbing out must not reach it.
        dir.Write("outside/rifles.json", R"({"type": "TestSpeeds", "walk": 1.5, "gears": [1, 2]})");
    }
    // An empty result means success. The scene goes to disk first, so the whole path from file to
    // objects is tested.
    std::string Load(const std::string& json) {
        const std::string file = dir.Write("scenes/test.json", json);
        std::string error;
        SceneManager::TryLoadScene("test", LoadSceneMode::Single, error);
        return error;
    }
    // Must stay ahead of the engine: members are destroyed in reverse order, so the folder
    // outlives the engine that reads from it.
    testing_support::TempDir dir;
    Engine engine;
};

// Some values sit at the edge of their type: 4294967295 is the largest 32-bit unsigned number and
// would not fit an int, and the serial is the smallest long long. Marker is inactive, so the file
// also shows that references and event calls can reach an inactive object.
constexpr const char* kGood = R"({ "objects": [
  { "name": "Registry", "children": [
    { "name": "Door", "components": [ { "type": "TestDoor" } ] },
    { "name": "Marker", "active": false, "position": [1, 2, 3] },
    { "name": "Panel", "components": [ { "type": "TestPanel", "count": 7, "scale": 2.5,
        "mask": 4294967295, "serial": -9223372036854775808, "spareDoor": "Registry/Door", "title": "Alpha",
        "flag": true, "tint": "#FF000080", "door": "Registry/Door", "marker": "Registry/Marker",
        "root": "Registry", "speeds": "units/rifles",
        "route": [ { "label": "A", "at": [1, 0, 2] } ],
        "onOpen": [ { "target": "Registry/Door", "component": "TestDoor", "hook": "Open" },
                    { "target": "Registry/Marker", "component": "GameObject", "hook": "SetActive", "arg": true } ],
        "onCode": [ { "target": "Registry/Door", "component": "TestDoor", "hook": "SetCode" },
                    { "target": "Registry/Door", "component": "TestDoor", "hook": "SetCode", "arg": 42 } ] } ] } ] } ] })";

TEST_F(SceneFiles, ReadsFieldsReferencesAssetsAndPersistentCalls) {
    ASSERT_EQ(Load(kGood), "");
    GameObject* panelGo = GameObject::Find("Registry/Panel");
    ASSERT_NE(panelGo, nullptr);
    Panel* p = panelGo->GetComponent<Panel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->mask, 4294967295u);
    EXPECT_EQ(p->serial, std::numeric_limits<long long>::min());
    // Stops here if the optional is empty, since the next check dereferences it.
    ASSERT_TRUE(p->spareDoor.has_value());
    EXPECT_EQ(p->spareDoor->get(), p->door.get()) << "an optional reference is bound like a plain one";
    EXPECT_FLOAT_EQ(p->scale, 2.5f);
    EXPECT_EQ(p->title, "Alpha");
    EXPECT_TRUE(p->flag);
    EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
    // The last two hex digits are the alpha: 0x80 is 128, and 128/255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_TRUE(p->sawDoorAtAwake) << "references are resolved before Awake";
    ASSERT_TRUE(p->marker);
    EXPECT_FALSE(p->marker->activeSelf());
    EXPECT_FLOAT_EQ(p->marker->transform().position().y, 2.0f);
    EXPECT_EQ(p->root.get(), &GameObject::Find("Registry")->transform());
    ASSERT_TRUE(p->speeds);
    EXPECT_FLOAT_EQ(p->speeds->walk, 1.5f);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(p->speeds->gears, (std::vector<int>{1, 2}));
    // Comparing shared pointers compares addresses, so equal contents in two separate copies would
    // fail.
    EXPECT_EQ(p->speeds, Assets().Load<Speeds>("units/rifles")) << "assets are shared";
    ASSERT_EQ(p->route.size(), 1u);
    EXPECT_FLOAT_EQ(p->route[0].at.z, 2.0f);

    // The marker was inactive above, so finding it active afterwards proves that the fixed
    // argument "true" reached SetActive, although the event itself passes nothing.
    p->onOpen.Invoke();
    EXPECT_EQ(p->door->opened, 1);
    EXPECT_TRUE(p->marker->activeSelf());
    // Calls run in file order. The first has no fixed argument and receives 5, then the second
    // replaces it with its own 42. In the opposite order the last code would be 5.
    p->onCode.Invoke(5);
    EXPECT_EQ(p->door->lastCode, 42) << "static argument of the second call wins last";
}

// Every keyword has to occur in the one error text, though not in a set order, so the wording
// around them can change freely.
struct BadCase {
    const char* name;
    const char* json;
    std::vector<const char*> keywords;
};

TEST_F(SceneFiles, BrokenFilesFailWithOneErrorNamingThePlaceAndLoadNothing) {
    // Many numbers are chosen to catch a range check made after narrowing. 4294967297 is 2^32 + 1
    // and would wrap to 1 in 32 bits, which is a valid count and also a valid layer. Likewise
    // 1e300 and -1e39 fit a double but exceed a float, whose limit is about 3.4e38. The
    // "../outside/rifles" case points at a file that exists, so it must be refused for its path
    // and not for being missing.
    const std::vector<BadCase> cases = {
        {"syntax", "{ \"objects\": [ { \"name\": \"A\", } ] }", {"test.json", ":1:", "syntax"}},
        {"unknown type", R"({"objects": [ {"name": "A", "children": [ {"name": "B", "components": [ {"type": "Nope"} ]} ]} ]})",
         {"test.json", "A/B", "Nope"}},
        {"missing reference", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "door": "P/Gone"} ]} ]})",
         {"test.json", "'P'", "TestPanel.door", "P/Gone"}},
        {"wrong field type", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "count": "many"} ]} ]})",
         {"test.json", "'P'", "TestPanel.count", "whole number"}},
        {"unknown field", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "cuont": 1} ]} ]})",
         {"test.json", "TestPanel.cuont"}},
        {"missing asset", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "speeds": "units/none"} ]} ]})",
         {"test.json", "TestPanel.speeds", "units/none"}},
        {"bad hook", R"({"objects": [ {"name": "P", "components": [ {"type": "TestDoor"}, {"type": "TestPanel", "onOpen": [ {"target": "P", "component": "TestDoor", "hook": "Slam"} ]} ]} ]})",
         {"test.json", "TestPanel.onOpen[0].hook", "Slam"}},
        {"nested list element", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "route": [ {"label": "A", "at": [1, 2]} ]} ]} ]})",
         {"test.json", "TestPanel.route[0].at"}},
        {"int past its range", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "count": 4294967297} ]} ]})",
         {"test.json", "'P'", "TestPanel.count", "whole number from -2147483648 to 2147483647"}},
        {"int from a huge float", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "count": 3e10} ]} ]})",
         {"test.json", "TestPanel.count", "whole number"}},
        {"negative unsigned", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "mask": -1} ]} ]})",
         {"test.json", "TestPanel.mask", "from 0 to 4294967295"}},
        {"long long from 1e300", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "serial": 1e300} ]} ]})",
         {"test.json", "TestPanel.serial", "whole number"}},
        {"huge layer", R"({"objects": [ {"name": "P", "layer": 4294967297} ]})", {"test.json", "'P'", "layer", "0 to 31"}},
        {"hook argument past int", R"({"objects": [ {"name": "P", "components": [ {"type": "TestDoor"}, {"type": "TestPanel", "onOpen": [ {"target": "P", "component": "TestDoor", "hook": "SetCode", "arg": 4294967297} ]} ]} ]})",
         {"test.json", "TestPanel.onOpen[0].arg", "whole number"}},
        {"float from 1e300", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "scale": 1e300} ]} ]})",
         {"test.json", "'P'", "TestPanel.scale", "range of a float"}},
        {"colour from -1e39", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "tint": [0, -1e39, 0]} ]} ]})",
         {"test.json", "TestPanel.tint", "range of a float"}},
        {"position from 1e300", R"({"objects": [ {"name": "P", "position": [0, 1e300, 0]} ]})",
         {"test.json", "'P'", "position", "range of a float"}},
        {"asset outside the data folder", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "speeds": "../outside/rifles"} ]} ]})",
         {"test.json", "'P'", "TestPanel.speeds", "../outside/rifles", "leave"}},
        {"absolute asset path", R"({"objects": [ {"name": "P", "components": [ {"type": "TestPanel", "speeds": "/tmp/rifles"} ]} ]})",
         {"test.json", "'P'", "TestPanel.speeds", "absolute"}},
        {"constructor throws", R"({"objects": [ {"name": "A", "children": [ {"name": "B", "components": [ {"type": "TestThrowsOnMake"} ]} ]} ]})",
         {"test.json", "'A/B'", "TestThrowsOnMake", "no power"}},
        {"constructor throws a non-exception", R"({"objects": [ {"name": "P", "components": [ {"type": "TestThrowsIntOnMake"} ]} ]})",
         {"test.json", "'P'", "TestThrowsIntOnMake"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = Load(c.json);
        // An error that is empty fails here too, because no keyword can be found in it.
        for (const char* k : c.keywords) EXPECT_NE(error.find(k), std::string::npos) << error;
        // The roots in the table are named P or A, so these two lookups cover every case.
        EXPECT_EQ(GameObject::Find("P"), nullptr);
        EXPECT_EQ(GameObject::Find("A"), nullptr);
        // New objects go to the live scene again, not to the discarded one.
        EXPECT_EQ(GameObject::Create("After").scene(), &SceneManager::GetActiveScene());
    }
}

// The first registration of a name wins. Repeating it for the same type is quiet, while a
// different type is refused with a logged error and must change neither what the name creates nor
// what its hooks call.
TEST_F(SceneFiles, ATypeNameKeepsTheTypeItWasFirstRegisteredFor) {
    LogCapture capture;
    TypeRegistry::Get().RegisterComponent<Door>("TestDoor").Hook("Open", &Door::Open);
    // Has to come before the clashing registrations, since the capture keeps collecting.
    EXPECT_FALSE(capture.Has(LogLevel::Error)) << "registering the same type again is harmless";
    // The Hook call is chained onto a refused registration, so that result must still accept hooks
    // without touching those of Door.
    TypeRegistry::Get().RegisterComponent<Panel>("TestDoor").Hook("Open", &Panel::Open);
    TypeRegistry::Get().RegisterAsset<Grades>("TestSpeeds");
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"TestDoor"}));
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"TestSpeeds"}));
    ASSERT_EQ(Load(R"({"objects": [ {"name": "D", "components": [ {"type": "TestDoor"},
        {"type": "TestPanel", "speeds": "units/rifles", "onOpen": [ {"target": "D", "component": "TestDoor", "hook": "Open"} ]} ]} ]})"),
              "");
    GameObject* d = GameObject::Find("D");
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->GetComponent<Door>(), nullptr);
    d->GetComponent<Panel>()->onOpen.Invoke();
    // Counting on both components shows which Open the hook really ran.
    EXPECT_EQ(d->GetComponent<Door>()->opened, 1);
    EXPECT_EQ(d->GetComponent<Panel>()->opened, 0);
    // Grades has no "walk", so reading 1.5 shows that the asset name still means Speeds.
    EXPECT_FLOAT_EQ(d->GetComponent<Panel>()->speeds->walk, 1.5f);
}

// Neither "enabled" nor "SetEnabled" is declared by Door or registered by the fixture, so both
// have to come with every behaviour.
TEST_F(SceneFiles, ABehaviourCanBePlacedSwitchedOffAndSwitchedOnByAnEvent) {
    ASSERT_EQ(Load(R"({"objects": [ {"name": "R", "components": [ {"type": "TestDoor", "enabled": false},
        {"type": "TestPanel", "onCode": [ {"target": "R", "component": "TestDoor", "hook": "SetEnabled", "arg": true} ]} ]} ]})"),
              "");
    GameObject* r = GameObject::Find("R");
    ASSERT_NE(r, nullptr);
    Door* door = r->GetComponent<Door>();
    EXPECT_FALSE(door->enabled());
    // The event passes an int, but the fixed argument "true" is what the hook receives.
    r->GetComponent<Panel>()->onCode.Invoke(1);
    EXPECT_TRUE(door->enabled());
    const std::string error = Load(R"({"objects": [ {"name": "P", "components": [ {"type": "TestDoor", "enabled": "no"} ]} ]})");
    EXPECT_NE(error.find("TestDoor.enabled"), std::string::npos) << error;
}

// The name "door" leads to prefabs/door.json in the data folder. The children come along with the
// root, and the path starts at the parent that was passed in.
TEST_F(SceneFiles, PrefabInstantiatesUnderParentWithLifecycle) {
    dir.Write("prefabs/door.json", R"({"objects": [ {"name": "Door", "components": [ {"type": "TestDoor"} ],
        "children": [ {"name": "Hinge"} ]} ]})");
    GameObject& parent = GameObject::Create("Parent");
    GameObject* door = InstantiatePrefab("door", &parent.transform());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->path(), "Parent/Door");
    EXPECT_TRUE(door->activeInHierarchy());
    EXPECT_NE(door->transform().Find("Hinge"), nullptr);
    // Created after the successful instance, so the error it finds belongs to the missing prefab.
    LogCapture capture;
    EXPECT_EQ(InstantiatePrefab("nothing-here"), nullptr);
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"nothing-here"}));
}

}  // namespace
}  // namespace engine
