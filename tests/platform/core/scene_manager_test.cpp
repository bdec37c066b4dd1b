/*
 * Exercises scene loading, events and object references. The Scenes fixture registers three
 * builders; its tests load scenes by name and then look for root objects with GameObject::Find to
 * tell which scenes are alive. Engine::Step drives the loads that are put off to the end of a
 * frame or run asynchronously. The event test needs no engine, while the reference test makes its
 * own.
 */
#include <gtest/gtest.h>


#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace engine {
namespace {

class Counter : public Behaviour {
public:
    int updates = 0;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
};

class Scenes : public ::testing::Test {
protected:
    Scenes() {
        engine.RegisterSceneBuilder("menu", [](Scene&) { GameObject::Create("MenuRoot").AddComponent<Counter>(); });
        engine.RegisterSceneBuilder("mission", [](Scene&) { GameObject::Create("MissionRoot"); });
        engine.RegisterSceneBuilder("hud", [](Scene&) { GameObject::Create("HudRoot"); });
    }
    Engine engine;
};

TEST_F(Scenes, SingleReplacesAdditiveAddsAndPersistentObjectsSurvive) {
    std::vector<std::string> loaded;
    // The listener holds a reference to the local list, so it is taken off again by its id before
    // the list goes out of scope; the engine in the fixture outlives the test body.
    const int id = SceneManager::AddSceneLoaded([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    ASSERT_TRUE(SceneManager::LoadScene("menu"));
    GameObject& keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    ASSERT_TRUE(SceneManager::LoadScene("mission"));
    ASSERT_TRUE(SceneManager::LoadScene("hud", LoadSceneMode::Additive));
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MissionRoot"), nullptr);
    EXPECT_NE(GameObject::Find("HudRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "mission");
    EXPECT_EQ(loaded, (std::vector<std::string>{"menu", "mission", "hud"}));
    SceneManager::RemoveSceneLoaded(id);
}

TEST_F(Scenes, LoadRequestedInsideAFrameWaitsForTheFrameEnd) {
    ASSERT_TRUE(SceneManager::LoadScene("menu"));
    Counter* c = GameObject::Find("MenuRoot")->GetComponent<Counter>();
    Ref<Counter> ref(c);
    // The load is asked for from within the Update of an object that the load itself destroys. The
    // raw pointer must not be used after the step, which is why a Ref watches the object.
    c->onUpdate = [] { SceneManager::LoadScene("mission"); };
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_NE(GameObject::Find("MissionRoot"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressAndHonoursActivationFlag) {
    ASSERT_TRUE(SceneManager::LoadScene("menu"));
    auto op = SceneManager::LoadSceneAsync("mission");
    op->allowSceneActivation = false;
    EXPECT_FALSE(op->isDone());
    engine.Step();
    // With activation held back the load waits at 0.9 and further steps leave the menu in place;
    // once the flag is true, the next step finishes it.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    engine.Step(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("MissionRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndKeepsTheCurrentOne) {
    ASSERT_TRUE(SceneManager::LoadScene("menu"));
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("no-such-scene"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"no-such-scene"}));
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    auto op = SceneManager::LoadSceneAsync("no-such-scene");
    engine.Step(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->error().empty());
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(Scenes, ABuilderThatThrowsAnythingIsAnErrorAndTheSceneStaysUsable) {
    ASSERT_TRUE(SceneManager::LoadScene("menu"));
    engine.RegisterSceneBuilder("bad", [](Scene&) {
        GameObject::Create("Half");
        // An int is no std::exception, so there is no message to take from it and the log says
        // unknown error. Half exists already by then and has to go with the failed scene.
        throw 5;
    });
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("bad"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"bad", "unknown error"}));
    EXPECT_EQ(GameObject::Find("Half"), nullptr);
    GameObject& after = GameObject::Create("After");  // lands in the live scene, not a freed one
    EXPECT_EQ(GameObject::Find("After"), &after);
}

TEST(Events, PersistentFirstThenRuntimeAndRemovalDuringInvoke) {
    Event<int> ev;
    std::vector<std::string> calls;
    ListenerId second;
    ev.AddListener([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // The id is captured by reference because it is assigned only after this listener is
        // added. The removal comes in the middle of Invoke, before second had its turn, so second
        // is skipped in that same pass.
        ev.RemoveListener(second);
    });
    second = ev.AddListener([&](int) { calls.push_back("second"); });
    ev.AddPersistentCall([&](int) { calls.push_back("persistent"); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "first1"}));
    ev.RemoveAllListeners();
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent"}));
}

TEST(Refs, InterfaceRefsFollowTheirObject) {
    Engine engine;
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Tagged : Behaviour, Marker {};
    GameObject& go = GameObject::Create("Go");
    Tagged& t = go.AddComponent<Tagged>();
    // Marker is no Behaviour, and as a second base of Tagged its address may differ from the
    // object's; the Ref must still go empty when the object dies.
    Ref<Marker> asInterface(static_cast<Marker*>(&t));
    Ref<Behaviour> asBase{Ref<Tagged>(t)};
    EXPECT_TRUE(asInterface);
    EXPECT_EQ(asBase.get(), &t);
    DestroyImmediate(go);
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(asBase.wasSet());
}

}  // namespace
}  // namespace engine
