#include <gtest/gtest.h>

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

struct Waypoint {
    std::string label;
    Vector3 at;
    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("at", at);
    }
};

class Door : public Behaviour {
public:
    int opened = 0;
    int lastCode = 0;
    void Open() { ++opened; }
    void SetCode(int c) { lastCode = c; }
};

class Panel : public Behaviour {
public:
    int count = 3;
    float scale = 1;
    std::string title;
    bool flag = false;
    Color tint;
    Ref<Door> door;
    Ref<GameObject> marker;
    Ref<Transform> root;
    std::shared_ptr<Speeds> speeds;
    std::vector<Waypoint> route;
    Event<> onOpen;
    Event<int> onCode;
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("scale", scale);
        v("title", title);
        v("flag", flag);
        v("tint", tint);
        v("door", door);
        v("marker", marker);
        v("root", root);
        v("speeds", speeds);
        v("route", route);
        v("onOpen", onOpen);
        v("onCode", onCode);
    }

protected:
    void Awake() override { sawDoorAtAwake = static_cast<bool>(door); }

public:
    bool sawDoorAtAwake = false;
};

class SceneFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& r = TypeRegistry::Get();
        r.RegisterComponent<Panel>("TestPanel");
        r.RegisterComponent<Door>("TestDoor").Hook("Open", &Door::Open).Hook("SetCode", &Door::SetCode);
        r.RegisterAsset<Speeds>("TestSpeeds");
    }
    SceneFiles() {
        engine.SetDataPath(dir.str());
        dir.Write("assets/units/rifles.json", R"({"type": "TestSpeeds", "walk": 1.5, "gears": [1, 2]})");
    }
    std::string Load(const std::string& json) {
        const std::string file = dir.Write("scenes/test.json", json);
        std::string error;
        SceneManager::TryLoadScene("test", LoadSceneMode::Single, error);
        return error;
    }
    testing_support::TempDir dir;
    Engine engine;
};

constexpr const char* kGood = R"({ "objects": [
  { "name": "Registry", "children": [
    { "name": "Door", "components": [ { "type": "TestDoor" } ] },
    { "name": "Marker", "active": false, "position": [1, 2, 3] },
    { "name": "Panel", "components": [ { "type": "TestPanel", "count": 7, "scale": 2.5, "title": "Alpha",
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
    EXPECT_FLOAT_EQ(p->scale, 2.5f);
    EXPECT_EQ(p->title, "Alpha");
    EXPECT_TRUE(p->flag);
    EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
    EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_TRUE(p->sawDoorAtAwake) << "references are resolved before Awake";
    ASSERT_TRUE(p->marker);
    EXPECT_FALSE(p->marker->activeSelf());
    EXPECT_FLOAT_EQ(p->marker->transform().position().y, 2.0f);
    EXPECT_EQ(p->root.get(), &GameObject::Find("Registry")->transform());
    ASSERT_TRUE(p->speeds);
    EXPECT_FLOAT_EQ(p->speeds->walk, 1.5f);
    EXPECT_EQ(p->speeds->gears, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->speeds, Assets().Load<Speeds>("units/rifles")) << "assets are shared";
    ASSERT_EQ(p->route.size(), 1u);
    EXPECT_FLOAT_EQ(p->route[0].at.z, 2.0f);

    p->onOpen.Invoke();
    EXPECT_EQ(p->door->opened, 1);
    EXPECT_TRUE(p->marker->activeSelf());
    p->onCode.Invoke(5);
    EXPECT_EQ(p->door->lastCode, 42) << "static argument of the second call wins last";
}

struct BadCase {
    const char* name;
    const char* json;
    std::vector<const char*> keywords;
};

TEST_F(SceneFiles, BrokenFilesFailWithOneErrorNamingThePlaceAndLoadNothing) {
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
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = Load(c.json);
        for (const char* k : c.keywords) EXPECT_NE(error.find(k), std::string::npos) << error;
        EXPECT_EQ(GameObject::Find("P"), nullptr);
        EXPECT_EQ(GameObject::Find("A"), nullptr);
    }
}

TEST_F(SceneFiles, ABehaviourCanBePlacedSwitchedOffAndSwitchedOnByAnEvent) {
    ASSERT_EQ(Load(R"({"objects": [ {"name": "R", "components": [ {"type": "TestDoor", "enabled": false},
        {"type": "TestPanel", "onCode": [ {"target": "R", "component": "TestDoor", "hook": "SetEnabled", "arg": true} ]} ]} ]})"),
              "");
    GameObject* r = GameObject::Find("R");
    ASSERT_NE(r, nullptr);
    Door* door = r->GetComponent<Door>();
    EXPECT_FALSE(door->enabled());
    r->GetComponent<Panel>()->onCode.Invoke(1);
    EXPECT_TRUE(door->enabled());
    const std::string error = Load(R"({"objects": [ {"name": "P", "components": [ {"type": "TestDoor", "enabled": "no"} ]} ]})");
    EXPECT_NE(error.find("TestDoor.enabled"), std::string::npos) << error;
}

TEST_F(SceneFiles, PrefabInstantiatesUnderParentWithLifecycle) {
    dir.Write("prefabs/door.json", R"({"objects": [ {"name": "Door", "components": [ {"type": "TestDoor"} ],
        "children": [ {"name": "Hinge"} ]} ]})");
    GameObject& parent = GameObject::Create("Parent");
    GameObject* door = InstantiatePrefab("door", &parent.transform());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->path(), "Parent/Door");
    EXPECT_TRUE(door->activeInHierarchy());
    EXPECT_NE(door->transform().Find("Hinge"), nullptr);
    LogCapture capture;
    EXPECT_EQ(InstantiatePrefab("nothing-here"), nullptr);
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"nothing-here"}));
}

}  // namespace
}  // namespace engine
