/*
 * Checks that placing a prefab gives the same scene as writing its objects out by hand, and that
 * bad placements fail with a precise message. The fixture registers small component types, writes
 * prefabs into a temporary data folder, and loads scene JSON from the same folder. Two loads are
 * compared by flattening the active scene into text, so a signature has to be taken before the
 * next load replaces that scene. The remaining tests instantiate prefabs at run time, where a
 * failure shows up as a null result and a logged error instead of a returned string.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/type_registry.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Has two references so that one component can hold a path written in a prefab next to a path
// written in the scene, which are resolved from different starting points.
class Link : public Behaviour {
public:
    std::string label;
    int count = 0;
    Ref<GameObject> target;
    Ref<GameObject> other;
    // The strings are the JSON keys. Errors join them to the registered type name, as in
    // "PrefabLink.count".
    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("count", count);
        v("target", target);
        v("other", other);
    }
};
// Mark and Note carry no data. They show where components end up: Mark sits between the two Links
// of the crate, and Note is added by a scene in front of them.
class Mark : public Behaviour {};
class Note : public Behaviour {};

// Everything a load decides, object by object in hierarchy order: names, state, placement, the
// components in order with their fields (references as the paths they reached), and the order
// objects and components were made in.
std::string Signature() {
    std::string out;
    // Ids are printed relative to the first object visited, because a second load may start from a
    // different id. With a first id of 120, an object with id 123 prints as #3. Minus one means
    // "not set yet", which relies on ids never being negative.
    std::int64_t first = -1;
    // A lambda can't name itself, so it receives itself as a parameter in order to recurse.
    // Parents are written before their children.
    auto walk = [&](auto& self, const GameObject& go) -> void {
        if (first < 0) first = go.GetInstanceID();
        const Vector3 p = go.transform().localPosition();
        out += go.path() + " #" + std::to_string(go.GetInstanceID() - first) + (go.activeSelf() ? "" : " off") + " @" +
               std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "\n";
        for (const auto& c : go.components()) {
            // Dereferencing gives typeid the dynamic type, not Behaviour. The spelling of the name
            // depends on the platform, which does no harm since both signatures come from the same
            // run.
            out += std::string("  ") + typeid(*c).name() + " #" + std::to_string(c->GetInstanceID() - first);
            // Only Link has fields to print. An unset reference prints "-", so a path that failed
            // to bind can't pass for one that did.
            if (const auto* link = dynamic_cast<const Link*>(c.get())) {
                out += " label=" + link->label + " count=" + std::to_string(link->count) +
                       " target=" + (link->target ? link->target->path() : "-") +
                       " other=" + (link->other ? link->other->path() : "-");
            }
            out += "\n";
        }
        for (const auto& child : go.children()) self(self, *child);
    };
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) walk(walk, *root);
    return out;
}

class PrefabInstances : public ::testing::Test {
protected:
    PrefabInstances() {
        auto& r = TypeRegistry::Get();
        r.RegisterComponent<Link>("PrefabLink");
        r.RegisterComponent<Mark>("PrefabMark");
        r.RegisterComponent<Note>("PrefabNote");
        // Names such as "parts/crate" are looked up as prefabs/parts/crate.json below this folder.
        engine.SetDataPath(dir.str());
        // Paths starting with "Crate" lead into the instance, wherever it is placed.
        dir.Write("prefabs/parts/crate.json", R"({"objects": [ {"name": "Crate",
            "components": [ {"type": "PrefabLink", "label": "crate", "target": "Crate/Lid"}, {"type": "PrefabMark"},
                            {"type": "PrefabLink", "label": "second"} ],
            "children": [ {"name": "Lid", "components": [ {"type": "PrefabLink", "label": "lid", "target": "Crate"} ]},
                          {"name": "Base"} ]} ]})");
        // A prefab made of another: its own paths start with its own root's name.
        dir.Write("prefabs/parts/big_crate.json", R"({"objects": [ {"prefab": "parts/crate", "name": "Big crate",
            "components": [ {"type": "PrefabLink", "count": 2} ],
            "children": [ {"name": "Handle", "components": [ {"type": "PrefabLink", "target": "Big crate/Lid"} ]} ]} ]})");
    }
    // Returns the error text, empty on success. Every call overwrites the same scene file, which
    // is why the expected errors all mention test.json.
    std::string Load(const std::string& json) {
        dir.Write("scenes/test.json", json);
        std::string error;
        SceneManager::TryLoadScene("test", LoadSceneMode::Single, error);
        return error;
    }
    // Declared before the engine, so the folder exists first and is removed only after the engine
    // is gone.
    testing_support::TempDir dir;
    Engine engine;
};

// Component entries of an instance pair up with the prefab's by type and position. For B, the
// first Link entry lands on the crate's first Link: it changes the label and adds "other", but
// keeps count 2 and the target. The empty second entry changes nothing and merely steps past
// "second", so "b-third" finds no partner and becomes a new component. Note has no partner either
// and goes in front.
TEST_F(PrefabInstances, LoadAsTheSameObjectsWrittenOutInPlace) {
    // A scene root named like the prefab's root: the prefab's own paths must not reach it, while
    // the scene's overrides do.
    const std::string placed = Load(R"({"objects": [
      {"name": "Crate", "components": [ {"type": "PrefabLink", "label": "decoy"} ]},
      {"name": "Yard", "children": [
        {"prefab": "parts/crate", "name": "A", "position": [1, 2, 3]},
        {"prefab": "parts/big_crate", "name": "B", "active": false,
         "components": [ {"type": "PrefabNote"}, {"type": "PrefabLink", "label": "b-first", "other": "Crate"},
                         {"type": "PrefabLink"}, {"type": "PrefabLink", "label": "b-third"} ],
         "children": [ {"name": "Extra", "components": [ {"type": "PrefabLink", "target": "Yard/B/Handle"} ]} ],
         "overrides": {"Lid": {"position": [0, 5, 0], "components": [ {"type": "PrefabLink", "label": "open"} ]}}} ]},
      {"name": "Watcher", "components": [ {"type": "PrefabLink", "target": "Yard/A/Lid", "other": "Yard/B/Handle"} ]} ]})");
    ASSERT_EQ(placed, "");
    // Taken now because the next Load replaces the scene being described.
    const std::string expanded = Signature();

    // The same scene without prefabs. "Crate/Lid" inside the prefab turns into "Yard/A/Lid" for
    // one instance and "Yard/B/Lid" for the other, while "Crate" in B's own components still means
    // the scene root.
    ASSERT_EQ(Load(R"({"objects": [
      {"name": "Crate", "components": [ {"type": "PrefabLink", "label": "decoy"} ]},
      {"name": "Yard", "children": [
        {"name": "A", "position": [1, 2, 3],
         "components": [ {"type": "PrefabLink", "label": "crate", "target": "Yard/A/Lid"}, {"type": "PrefabMark"},
                         {"type": "PrefabLink", "label": "second"} ],
         "children": [ {"name": "Lid", "components": [ {"type": "PrefabLink", "label": "lid", "target": "Yard/A"} ]},
                       {"name": "Base"} ]},
        {"name": "B", "active": false,
         "components": [ {"type": "PrefabNote"},
                         {"type": "PrefabLink", "label": "b-first", "count": 2, "target": "Yard/B/Lid", "other": "Crate"},
                         {"type": "PrefabMark"}, {"type": "PrefabLink", "label": "second"},
                         {"type": "PrefabLink", "label": "b-third"} ],
         "children": [ {"name": "Lid", "position": [0, 5, 0],
                        "components": [ {"type": "PrefabLink", "label": "open", "target": "Yard/B"} ]},
                       {"name": "Base"},
                       {"name": "Handle", "components": [ {"type": "PrefabLink", "target": "Yard/B/Lid"} ]},
                       {"name": "Extra", "components": [ {"type": "PrefabLink", "target": "Yard/B/Handle"} ]} ]} ]},
      {"name": "Watcher", "components": [ {"type": "PrefabLink", "target": "Yard/A/Lid", "other": "Yard/B/Handle"} ]} ]})"),
              "");
    EXPECT_EQ(expanded, Signature());
    // Guards against two signatures that agree only because both lack the instance's content.
    EXPECT_NE(expanded.find("Yard/B/Extra"), std::string::npos) << expanded;
}

// No name is given for the instance, so it keeps the one from the prefab's root.
TEST_F(PrefabInstances, AnInstanceMadeAtRunTimeReadsItsNestedPrefabs) {
    GameObject& yard = GameObject::Create("Yard");
    GameObject* big = InstantiatePrefab("parts/big_crate", &yard.transform());
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->path(), "Yard/Big crate");
    // Handle belongs to the outer prefab and Lid to the nested one, so its target binds only if
    // the nested prefab was expanded before references were resolved.
    const Link* handle = big->transform().Find("Handle")->gameObject().GetComponent<Link>();
    ASSERT_TRUE(handle->target);
    EXPECT_EQ(handle->target->path(), "Yard/Big crate/Lid");
    // The crate states no count, so 2 can only come from the outer prefab's entry laid over the
    // crate's first Link.
    EXPECT_EQ(big->GetComponent<Link>()->count, 2);
}

// The prefabs written here are broken on purpose: one names a missing prefab, one holds itself,
// two hold each other, and one has two roots. A cycle is reported as the chain that led back, such
// as "loop/a > loop/b > loop/a".
TEST_F(PrefabInstances, ExpansionErrorsNameTheFileTheObjectAndThePrefab) {
    dir.Write("prefabs/parts/holder.json", R"({"objects": [ {"name": "Holder", "children": [ {"prefab": "parts/none", "name": "Slot"} ]} ]})");
    dir.Write("prefabs/loop/self.json", R"({"objects": [ {"name": "S", "children": [ {"prefab": "loop/self", "name": "Inner"} ]} ]})");
    dir.Write("prefabs/loop/a.json", R"({"objects": [ {"name": "A", "children": [ {"prefab": "loop/b"} ]} ]})");
    dir.Write("prefabs/loop/b.json", R"({"objects": [ {"prefab": "loop/a", "name": "B"} ]})");
    dir.Write("prefabs/parts/two_roots.json", R"({"objects": [ {"name": "One"}, {"name": "Two"} ]})");
    struct Case {
        const char* name;
        const char* json;
        std::vector<const char*> keywords;
    };
    // Quoted paths are those of the placed scene, not of the prefab: the root of loop/self is
    // placed as P, so its child is 'P/Inner'. For the override "Lid/Knob" the error names 'P/Lid',
    // the last object found, and Knob as the part that was not.
    const std::vector<Case> cases = {
        {"missing prefab", R"({"objects": [ {"name": "Yard", "children": [ {"prefab": "parts/none", "name": "Gone"} ]} ]})",
         {"test.json", "'Yard/Gone'", "parts/none"}},
        {"missing inside a prefab", R"({"objects": [ {"name": "Yard", "children": [ {"prefab": "parts/holder", "name": "H"} ]} ]})",
         {"test.json", "'Yard/H/Slot'", "'parts/holder'", "parts/none"}},
        {"names itself", R"({"objects": [ {"prefab": "loop/self", "name": "P"} ]})",
         {"test.json", "'P/Inner'", "loop/self > loop/self", "contains itself"}},
        {"names itself through another", R"({"objects": [ {"prefab": "loop/a", "name": "P"} ]})",
         {"test.json", "loop/a > loop/b > loop/a", "contains itself"}},
        {"two roots", R"({"objects": [ {"prefab": "parts/two_roots", "name": "P"} ]})", {"test.json", "'P'", "parts/two_roots", "one root"}},
        {"name outside the prefabs", R"({"objects": [ {"prefab": "../scenes/test", "name": "P"} ]})", {"test.json", "'P'", "prefab"}},
        {"override of no object", R"({"objects": [ {"prefab": "parts/crate", "name": "P", "overrides": {"Lid/Knob": {"active": false}}} ]})",
         {"test.json", "'P/Lid'", "Knob"}},
        {"override naming an object", R"({"objects": [ {"prefab": "parts/crate", "name": "P", "overrides": {"Lid": {"name": "X"}}} ]})",
         {"test.json", "'P/Lid'", "name", "unknown key"}},
        {"overrides without a prefab", R"({"objects": [ {"name": "P", "overrides": {}} ]})", {"test.json", "'P'", "overrides"}},
        {"wrong field in an override", R"({"objects": [ {"prefab": "parts/crate", "name": "P", "components": [ {"type": "PrefabLink", "count": "many"} ]} ]})",
         {"test.json", "'P'", "'parts/crate'", "PrefabLink.count", "whole number"}},
        {"broken reference in a prefab", R"({"objects": [ {"prefab": "parts/crate", "name": "P", "overrides": {"Base": {"components": [ {"type": "PrefabLink", "other": "Crate/Gone"} ]}}} ]})",
         {"test.json", "'P/Base'", "PrefabLink.other", "Crate/Gone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = Load(c.json);
        ASSERT_FALSE(error.empty());
        for (const char* k : c.keywords) EXPECT_NE(error.find(k), std::string::npos) << error;
        // Every case uses P or Yard as its root, so finding neither shows that a failed load left
        // no part of its scene behind.
        EXPECT_EQ(GameObject::Find("P"), nullptr);
        EXPECT_EQ(GameObject::Find("Yard"), nullptr);
    }
    // InstantiatePrefab has no error parameter, so the reason is read from the log. The capture
    // must exist before the call.
    LogCapture capture;
    EXPECT_EQ(InstantiatePrefab("loop/self"), nullptr) << "an instance made at run time is refused the same way";
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"loop/self", "contains itself"}));
}

}  // namespace
}  // namespace engine
