// Static fields owned by the running engine: a new engine starts at the initial values, an engine
// made while another runs has its own values and gives the outer ones back when it goes, scene
// loads keep them, OnDestroy may still clear an instance while the engine goes, and the type
// registry starts empty in every engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/engine_static.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

class Manager : public Behaviour {
public:
    static inline EngineStatic<Ref<Manager>> instance;
    static inline EngineStatic<int> score = 7;
    static inline EngineStatic<std::vector<int>> levels;
    static inline EngineStatic<bool> clearedOnDestroy = false;
    // Written by OnDestroy while the engine goes; read by the test after it went.
    static inline bool sawItself = false;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        sawItself = instance == this;
        if (instance == this) instance = nullptr;
        clearedOnDestroy = true;
    }
};

TEST(EngineStatic, ANewEngineStartsAtTheInitialValues) {
    {
        Engine first;
        GameObject::Create("Manager").AddComponent<Manager>();
        Manager::score += 5;
        ++Manager::score;
        Manager::levels->push_back(2);
        ASSERT_TRUE(Manager::instance);
        EXPECT_EQ(Manager::score, 13);
    }
    EXPECT_TRUE(Manager::sawItself) << "OnDestroy still reads the engine's instance";
    Engine second;
    EXPECT_FALSE(Manager::instance);
    EXPECT_EQ(Manager::score, 7);
    EXPECT_TRUE(Manager::levels->empty());
    EXPECT_FALSE(Manager::clearedOnDestroy);
}

TEST(EngineStatic, AnInnerEngineHasItsOwnValuesAndGivesTheOuterOnesBack) {
    Engine outer;
    Manager& manager = GameObject::Create("Manager").AddComponent<Manager>();
    Manager::score = 40;
    {
        Engine inner;
        EXPECT_EQ(Manager::score, 7);
        EXPECT_FALSE(Manager::instance);
        Manager::score = 1;
    }
    EXPECT_EQ(Manager::score, 40);
    EXPECT_EQ(Manager::instance.get(), &manager);
}

TEST(EngineStatic, SceneLoadsKeepTheValues) {
    Engine engine;
    engine.RegisterSceneBuilder("empty", [](Scene&) {});
    Manager::score = 3;
    SceneManager::LoadScene("empty");
    SceneManager::LoadScene("empty");
    EXPECT_EQ(Manager::score, 3);
}

TEST(EngineStatic, TheTypeRegistryStartsEmptyInEveryEngine) {
    {
        Engine first;
        TypeRegistry::Get().RegisterComponent<Manager>("TestManager");
        EXPECT_TRUE(TypeRegistry::Get().FindComponent("TestManager"));
    }
    Engine second;
    EXPECT_FALSE(TypeRegistry::Get().FindComponent("TestManager"));
}

}  // namespace
}  // namespace engine
