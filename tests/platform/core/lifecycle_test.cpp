/*
 * Checks the order and timing of the messages a behaviour gets from creation to destruction, and
 * what happens when objects vanish or throw in the middle of a frame. Recorders append each
 * message to a shared journal, and a test steps the engine and compares what Take returns since
 * the last call. Hooks on the recorders let a test destroy, create or throw from inside a message.
 * The last tests compare the world values of transforms with values worked out again from the
 * local ones up the parent chain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace engine {
namespace {

// Points to the running test's log and is null outside a test. The fixture sets and clears it.
std::vector<std::string>* journal = nullptr;

// Writes every message it receives to the journal as "label:Message".
class Recorder : public Behaviour {
public:
    // A lower order runs earlier; behaviours of equal order run in order of creation.
    explicit Recorder(std::string label, int order = 0) : label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    std::function<void()> onUpdate;
    std::function<void()> onStart;
    std::function<void()> onDestroy;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    // The note comes before the hook, here and in Update and OnDestroy, so the message is on
    // record even if the hook throws or destroys this recorder.
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }

private:
    // The check for null matters while the engine goes down: objects still alive then get their
    // last messages after the fixture has cleared the journal.
    void Note(const char* m) {
        if (journal) journal->push_back(label_ + ":" + m);
    }
    std::string label_;
    int order_;
};

// Writes its LateUpdate to the journal; BothRecorder writes its Update too, Silent has neither.
class LateRecorder : public Behaviour {
public:
    explicit LateRecorder(std::string label, int order = 0) : label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }

protected:
    // Writes without checking for null, since frames run only inside a test, while the journal is
    // set.
    void LateUpdate() override { journal->push_back(label_ + ":LateUpdate"); }
    std::string label_;
    int order_;
};

class BothRecorder : public LateRecorder {
public:
    using LateRecorder::LateRecorder;

protected:
    void Update() override { journal->push_back(label_ + ":Update"); }
};

class Silent : public Behaviour {};

class Lifecycle : public ::testing::Test {
protected:
    Lifecycle() { journal = &log; }
    // Runs before the members are destroyed, so messages sent while the engine shuts down are
    // dropped instead of logged.
    ~Lifecycle() override { journal = nullptr; }
    // Returns the messages since the last call and leaves the log empty, so each comparison covers
    // only the steps in between.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Declared before the engine and therefore destroyed after it.
    std::vector<std::string> log;
    Engine engine;
};

TEST_F(Lifecycle, SceneLoadAwakesAndEnablesInHierarchyOrder) {
    engine.RegisterSceneBuilder("tree", [](Scene&) {
        GameObject& a = GameObject::Create("A");
        a.AddComponent<Recorder>("A");
        GameObject& a1 = GameObject::Create("A1", &a);
        a1.AddComponent<Recorder>("A1");
        GameObject& b = GameObject::Create("B");
        b.AddComponent<Recorder>("B");
        // Created after B but placed under A. Its messages are expected before B's, so the order
        // comes from the finished tree and not from the order of creation.
        GameObject::Create("A2", &a).AddComponent<Recorder>("A2");
    });
    ASSERT_TRUE(SceneManager::LoadScene("tree"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:Awake", "A:OnEnable", "A1:Awake", "A1:OnEnable", "A2:Awake",
                                                "A2:OnEnable", "B:Awake", "B:OnEnable"}));
}

TEST_F(Lifecycle, StartRunsByExecutionOrderThenCreationBeforeFirstUpdate) {
    GameObject& go = GameObject::Create("Go");
    go.AddComponent<Recorder>("late", 5);
    go.AddComponent<Recorder>("first", -10);
    go.AddComponent<Recorder>("plain1");
    go.AddComponent<Recorder>("plain2");
    // Drops the Awake and OnEnable messages that AddComponent has already caused.
    Take();
    engine.Step();
    // All Start calls come before the first Update. The order values -10, 0, 0 and 5 sort the
    // four, and the two zeros keep the order in which they were added.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first:Start", "plain1:Start", "plain2:Start", "late:Start",
                                                "first:Update", "plain1:Update", "plain2:Update", "late:Update"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringAFrameStartOnTheNextFrame) {
    GameObject& go = GameObject::Create("Spawner");
    auto& spawner = go.AddComponent<Recorder>("spawner");
    bool spawned = false;
    // The flag limits the spawning to the first frame, as the hook runs in every Update.
    spawner.onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        GameObject::Create("Child").AddComponent<Recorder>("child");
    };
    Take();
    engine.Step();
    // The new child wakes at once, inside AddComponent, but has neither Start nor Update in the
    // frame that created it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"spawner:Start", "spawner:Update", "child:Awake", "child:OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"child:Start", "spawner:Update", "child:Update"}));
}

TEST_F(Lifecycle, DisabledBehavioursAndInactiveObjectsGetNoUpdate) {
    GameObject& go = GameObject::Create("Go");
    auto& r = go.AddComponent<Recorder>("r");
    GameObject& other = GameObject::Create("Other");
    other.AddComponent<Recorder>("o");
    engine.Step();
    Take();
    r.SetEnabled(false);
    other.SetActive(false);
    // Both messages are there without a step: disabling and deactivating act at once.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable", "o:OnDisable"}));
    engine.Step();
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    engine.Step();
    // Enabling again brings OnEnable but no second Start.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable", "r:Update"}));
}

TEST_F(Lifecycle, AwakeWaitsForActivationAndStartForEnabling) {
    GameObject& go = GameObject::Create("Go");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>("r");
    // Disabled before it ever woke, so no OnDisable is sent.
    r.SetEnabled(false);
    engine.Step();
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    engine.Step();
    // Awake depends only on the object being active and comes even to a disabled behaviour.
    // OnEnable and Start wait until it is enabled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake"}));
    r.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndAndTakesChildrenAndComponents) {
    GameObject& parent = GameObject::Create("Parent");
    auto& pr = parent.AddComponent<Recorder>("p");
    GameObject& child = GameObject::Create("Child", &parent);
    auto& cr = child.AddComponent<Recorder>("c");
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> prRef(pr), crRef(cr);
    engine.Step();
    Take();

    // Destroys the object from inside its own Update; the references must hold until the frame is
    // over.
    pr.onUpdate = [&] {
        Destroy(parent);
        EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    };
    engine.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(prRef);
    EXPECT_FALSE(crRef);
    EXPECT_TRUE(parentRef == nullptr);
    // The child still gets its Update in the frame of the request. At the end of the frame the
    // whole tree is disabled first, parent before child, and only then destroyed in the same
    // order.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Update", "c:Update", "p:OnDisable", "c:OnDisable", "p:OnDestroy",
                                                "c:OnDestroy"}));
    engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    GameObject& go = GameObject::Create("Go");
    auto& r = go.AddComponent<Recorder>("r");
    Ref<Recorder> ref(r);
    Destroy(r);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go.components().size(), 1u);  // the transform
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    GameObject& go = GameObject::Create("Go");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 0.4 s is short of the 0.5 s delay; with the next 0.2 s the total is 0.6 s and the object
    // goes.
    engine.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    engine.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ExceptionIsLoggedWithObjectAndComponentAndFrameGoesOn) {
    LogCapture capture;
    GameObject& go = GameObject::Create("Unit");
    auto& bad = go.AddComponent<Recorder>("bad");
    go.AddComponent<Recorder>("next");
    bad.onUpdate = [] { throw std::runtime_error("boom"); };
    engine.Step();
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"Update", "Unit", "Recorder", "boom"}));
    const auto got = Take();
    // The recorder after the faulty one still got its Update in the same frame.
    EXPECT_NE(std::find(got.begin(), got.end(), "next:Update"), got.end());
}

TEST_F(Lifecycle, DestroyingALaterBehaviourDuringUpdateSkipsIt) {
    GameObject& a = GameObject::Create("A");
    auto& ra = a.AddComponent<Recorder>("a");
    GameObject& b = GameObject::Create("B");
    b.AddComponent<Recorder>("b");
    engine.Step();
    Take();
    // The second object comes later in this frame's updates. It is destroyed at once, so its
    // OnDisable and OnDestroy appear where its Update would have been.
    ra.onUpdate = [&] { DestroyImmediate(b); };
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Update", "b:OnDisable", "b:OnDestroy"}));
}

// A behaviour keeping the base class's empty Update or LateUpdate leaves that message's list
// only; the others hear theirs in update order frame after frame, one started later included.
TEST_F(Lifecycle, EachMessageReachesTheBehavioursThatHaveItInUpdateOrder) {
    GameObject& go = GameObject::Create("Go");
    go.AddComponent<Silent>();
    go.AddComponent<LateRecorder>("late");
    go.AddComponent<Recorder>("update");
    go.AddComponent<BothRecorder>("both", -1);
    engine.Step();
    Take();
    // Added between frames with the lowest order, so it must move to the front of both lists
    // instead of being appended.
    GameObject::Create("Later").AddComponent<BothRecorder>("later", -5);
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step();
        // By order value, -5 comes before -1 and -1 before 0, in both messages. The recorder with
        // only Update is missing from the late half, the one with only LateUpdate from the first
        // half, and Silent from both.
        EXPECT_EQ(Take(), (std::vector<std::string>{"later:Update", "both:Update", "update:Update",
                                                    "later:LateUpdate", "both:LateUpdate", "late:LateUpdate"}))
            << "frame " << frame;
    }
}

TEST_F(Lifecycle, ExceptionIsLoggedEvenWhenTheBehaviourDestroyedItself) {
    // Where the throw happens, whether the behaviour destroys its object first, and whether a
    // std::exception or a plain int is thrown.
    struct Case {
        bool inStart;
        bool selfDestroy;
        bool standard;
    };
    // A std::exception from the Update of a surviving behaviour is not listed here; the test that
    // expects "boom" with the object's name covers it.
    for (const Case c : {Case{true, true, true}, Case{true, true, false}, Case{false, true, true},
                         Case{false, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "start " << c.inStart << " self-destroy " << c.selfDestroy << " std "
                                        << c.standard);
        LogCapture capture;
        GameObject& go = GameObject::Create("Unit");
        auto& r = go.AddComponent<Recorder>("r");
        // Destroys first and throws afterwards, so the exception leaves a behaviour that no longer
        // exists.
        auto fail = [&go, c] {
            const Case k = c;  // this lambda is freed with the behaviour
            if (k.selfDestroy) DestroyImmediate(go);
            if (k.standard) throw std::runtime_error("boom");
            throw 7;
        };
        (c.inStart ? r.onStart : r.onUpdate) = fail;
        engine.Step();
        const char* where = c.inStart ? "Start" : "Update";
        if (c.selfDestroy) {
            // A destroyed behaviour can no longer give its object's name or its type, so the entry
            // uses a fixed phrase. In either branch the fault is logged exactly once.
            EXPECT_EQ(capture.Count(LogLevel::Error, {where, "a destroyed object"}), 1);
        } else {
            EXPECT_EQ(capture.Count(LogLevel::Error, {where, "Unit", "Recorder"}), 1);
            // A survivor would throw again in every later frame, so it is removed before anything
            // else steps the engine.
            DestroyImmediate(go);
        }
        // A thrown int carries no text, so only the standard exception can be looked for by its
        // message.
        if (c.standard) {
            EXPECT_TRUE(capture.Has(LogLevel::Error, {"boom"}));
        }
    }
}

TEST_F(Lifecycle, DestroyImmediateDuringDestructionDoesNothingMore) {
    // OnDestroy destroying its own object, and a child's OnDestroy destroying its parent.
    GameObject& parent = GameObject::Create("P");
    auto& p = parent.AddComponent<Recorder>("p");
    GameObject& child = GameObject::Create("C", &parent);
    auto& c = child.AddComponent<Recorder>("c");
    p.onDestroy = [&parent] { DestroyImmediate(parent); };
    c.onDestroy = [&parent] { DestroyImmediate(parent); };
    Ref<GameObject> ref(parent);
    Take();
    DestroyImmediate(parent);
    EXPECT_FALSE(ref);
    // Each message appears once: the nested calls find the parent already being destroyed and add
    // nothing.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));

    // A component destroyed alone whose OnDestroy takes its object along, and itself again.
    GameObject& go = GameObject::Create("Go");
    auto& a = go.AddComponent<Recorder>("a");
    go.AddComponent<Recorder>("b");
    // The first call hits a component already on its way out and does nothing; the second takes
    // the whole object while that component is still in its OnDestroy.
    a.onDestroy = [&go, &a] {
        DestroyImmediate(a);
        DestroyImmediate(go);
    };
    Ref<GameObject> goRef(go);
    Take();
    DestroyImmediate(a);
    EXPECT_FALSE(goRef);
    // The second component is disabled and destroyed after the first one's OnDestroy has begun,
    // and the first gets no message twice.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
}

TEST_F(Lifecycle, ComponentsAddedToADyingObjectGetNoMessages) {
    GameObject& go = GameObject::Create("Go");
    auto& r = go.AddComponent<Recorder>("r");
    // Adds a component and a child with a component while the object is dying. Neither may leave
    // even an Awake in the journal.
    r.onDestroy = [&go] {
        go.AddComponent<Recorder>("late");
        GameObject::Create("LateChild", &go).AddComponent<Recorder>("lateChild");
    };
    Take();
    Destroy(go);
    // The first frame starts, updates and then destroys the object at its end; the second shows
    // that nothing follows.
    engine.Step(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Start", "r:Update", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(Lifecycle, ATransformIsRefusedWhateverTheDelay) {
    LogCapture capture;
    GameObject& go = GameObject::Create("Go");
    Ref<GameObject> ref(go);
    Destroy(go.transform(), 0.1f);
    // The refusal is logged at the call itself, not when the delay runs out. The longer step below
    // shows that nothing was left waiting.
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"Transform"}));
    engine.StepSeconds(0.5f);
    EXPECT_TRUE(ref);
    EXPECT_EQ(go.components().size(), 1u);
}

TEST_F(Lifecycle, HooksAndSceneListenersRemovedDuringDispatchAreNotCalledAndAnyThrowIsLogged) {
    LogCapture capture;
    std::vector<std::string> calls;
    // Captured by reference because the first hook is made before the second has an id. The id is
    // filled in below, before any frame runs.
    int second = 0;
    engine.AddFrameHook(FramePhase::PostUpdate, [&] {
        calls.push_back("hook1");
        engine.RemoveFrameHook(second);
        // A plain int, so dispatch has to catch more than std::exception.
        throw 1;
    });
    second = engine.AddFrameHook(FramePhase::PostUpdate, [&] { calls.push_back("hook2"); });
    engine.Step();
    EXPECT_EQ(capture.Count(LogLevel::Error, {"frame hook"}), 1);

    // The same arrangement for scene listeners: the first removes the second and then throws.
    int secondListener = 0;
    SceneManager::AddSceneLoaded([&](Scene&, LoadSceneMode) {
        calls.push_back("listener1");
        SceneManager::RemoveSceneLoaded(secondListener);
        throw 1;
    });
    secondListener = SceneManager::AddSceneLoaded([&](Scene&, LoadSceneMode) { calls.push_back("listener2"); });
    engine.RegisterSceneBuilder("empty", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadScene("empty"));
    EXPECT_EQ(capture.Count(LogLevel::Error, {"scene-loaded listener"}), 1);
    // Neither second callback ran, although both were still registered when their dispatch began.
    EXPECT_EQ(calls, (std::vector<std::string>{"hook1", "listener1"}));
}

TEST_F(Lifecycle, TransformHierarchyKeepsWorldPosition) {
    GameObject& parent = GameObject::Create("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("C");
    child.transform().SetPosition({12, 0, 4});
    // Keeps the world position unless told otherwise, so the local one is worked out anew: x is
    // (12 - 10) / 2 = 1 and z is (4 - 0) / 2 = 2, with the parent at x = 10 and scaled by 2.
    child.transform().SetParent(&parent.transform());
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(child.transform().localPosition().z, 2.0f);
    EXPECT_FLOAT_EQ(child.transform().position().x, 12.0f);
    EXPECT_EQ(parent.transform().Find("C"), &child.transform());
    EXPECT_EQ(child.path(), "P/C");
    EXPECT_EQ(GameObject::Find("P/C"), &child);
    // Leaving the parent keeps the world position as well: z is 4 again, not the local 2.
    child.transform().SetParent(nullptr);
    EXPECT_FLOAT_EQ(child.transform().position().z, 4.0f);
}

// The world values straight from the local ones up the parent chain, as a reference.
struct ChainWorld {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};
// Uses only local values, so it cannot repeat an error in the world values the transform keeps.
ChainWorld WalkChain(const Transform& t) {
    ChainWorld w{t.localPosition(), t.localRotation(), t.localScale()};
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        // The position so far is in the space of this ancestor, so it is scaled, then rotated,
        // then moved. A local x of 1 below a parent at 10 with scale 2 and no rotation becomes 12.
        w.position = p->localRotation() * Vector3::Scale(w.position, p->localScale()) + p->localPosition();
        w.rotation = p->localRotation() * w.rotation;
        // Scales are multiplied axis by axis without regard to the rotations between them, which
        // is what lossyScale is compared with.
        w.scale = Vector3::Scale(w.scale, p->localScale());
    }
    return w;
}

// Compares position, rotation, scale and one transformed point with the reference. The text names
// the case in every failure.
void ExpectWorldFollowsChain(const Transform& t, const std::string& what) {
    const ChainWorld w = WalkChain(t);
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    EXPECT_NEAR(p.x, w.position.x, 1e-4f) << what;
    EXPECT_NEAR(p.y, w.position.y, 1e-4f) << what;
    EXPECT_NEAR(p.z, w.position.z, 1e-4f) << what;
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, w.rotation)), 1.0f, 1e-5f) << what;
    EXPECT_NEAR(s.x, w.scale.x, 1e-5f) << what;
    EXPECT_NEAR(s.z, w.scale.z, 1e-5f) << what;
    // A point of the local space, carried up level by level.
    Vector3 expected{1, 2, 3};
    // Starts at the transform itself, because the point lies in its local space; WalkChain starts
    // at the parent, as a local position already lies in the parent's space.
    for (const Transform* level = &t; level; level = level->parent())
        expected = level->localRotation() * Vector3::Scale(expected, level->localScale()) + level->localPosition();
    const Vector3 point = t.TransformPoint({1, 2, 3});
    EXPECT_NEAR(point.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(point.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(point.z, expected.z, 1e-4f) << what;
}

// World values are kept between queries: every change of a local value, a world value or the
// parent at any level above must reach the grandchild, whose values were read before.
TEST_F(Lifecycle, EveryChangeUpTheHierarchyReachesTheKeptWorldValuesBelow) {
    // Three levels and a separate root to move under. The initialisers run in the order of
    // declaration, so each parent exists before its child. The engine owns the objects; the rig
    // only refers to them.
    struct Rig {
        GameObject& a = GameObject::Create("A");
        GameObject& b = GameObject::Create("B", &a);
        GameObject& c = GameObject::Create("C", &b);
        GameObject& other = GameObject::Create("Other");
        Rig() {
            a.transform().SetLocalPosition({1, 2, 3});
            a.transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
            // An uneven scale together with a rotation makes a wrong order of scaling and rotating
            // show in the result.
            a.transform().SetLocalScale({2, 1, 3});
            b.transform().SetLocalPosition({0.5f, 0, -1});
            b.transform().SetLocalRotation(Quaternion::Euler(10, 0, 45));
            c.transform().SetLocalPosition({2, 1, 1});
            other.transform().SetLocalPosition({-4, 0, 7});
            other.transform().SetLocalRotation(Quaternion::Euler(0, -60, 0));
            other.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        }
        void ReadAll() const {
            // Makes each transform work out its world values before the change. Without this there
            // would be no old values to go stale and the test would prove nothing. The other root
            // is read too, as some changes make it a parent.
            for (const GameObject* o : {&a, &b, &c, &other}) (void)o->transform().position();
        }
    };
    // Each entry pairs a name for failure messages with one change to a fresh rig.
    const std::vector<std::pair<std::string, std::function<void(Rig&)>>> changes = {
        {"top local position", [](Rig& r) { r.a.transform().SetLocalPosition({-3, 0, 5}); }},
        {"top local rotation", [](Rig& r) { r.a.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
        {"top local scale", [](Rig& r) { r.a.transform().SetLocalScale({1, 4, 0.5f}); }},
        {"middle world position", [](Rig& r) { r.b.transform().SetPosition({9, 9, 9}); }},
        {"middle world rotation", [](Rig& r) { r.b.transform().SetRotation(Quaternion::Euler(0, 0, 90)); }},
        {"middle moved, world kept", [](Rig& r) { r.b.transform().SetParent(&r.other.transform()); }},
        {"middle moved, local kept", [](Rig& r) { r.b.transform().SetParent(&r.other.transform(), false); }},
        {"middle to the root", [](Rig& r) { r.b.transform().SetParent(nullptr, false); }},
        {"top changed twice, the middle read between",
         [](Rig& r) {
             // The read in between brings the middle up to date while the bottom is still behind
             // from the first change. The second change must nevertheless reach both.
             r.a.transform().Translate({1, 0, 0});
             (void)r.b.transform().position();
             r.a.transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
         }},
        {"bottom moved, local kept", [](Rig& r) { r.c.transform().SetParent(&r.other.transform(), false); }},
    };
    for (const auto& [what, change] : changes) {
        // A new rig for each change, so no change builds on the one before. Earlier rigs stay in
        // the scene under the same names, which does no harm since objects are reached by
        // reference.
        Rig rig;
        rig.ReadAll();
        change(rig);
        // The bottom is checked first, before this check has read the middle's world values, so it
        // cannot profit from a parent already refreshed here.
        ExpectWorldFollowsChain(rig.c.transform(), what + ", bottom");
        ExpectWorldFollowsChain(rig.b.transform(), what + ", middle");
    }
}

}  // namespace
}  // namespace engine
