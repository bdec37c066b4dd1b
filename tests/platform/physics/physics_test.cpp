/*
 * Checks overlap queries, raycasts and trigger messages against a live Engine. Colliders are found
 * through a grid that is kept between syncs, so many tests move, resize, add or remove colliders
 * and then ask again, two of them comparing with a plain test of every collider. Outside a frame a
 * query syncs first; inside one, only the first query does, until SyncTransforms is called.
 * Trigger messages are sent during Step, which is why those tests move a collider, step the engine
 * and then read the journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace engine {
namespace {

// Keeps the order of the hits, so comparing names also checks the order. A Ref whose collider was
// destroyed tests false and shows up as "<gone>" instead of being dropped.
std::vector<std::string> Names(const std::vector<Ref<Collider>>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h ? h->gameObject().name() : "<gone>");
    return out;
}

// Each test gets a fresh fixture and with it a new Engine. Make places the object before it adds
// the collider, and the reference it returns is valid only until that object is destroyed.
class PhysicsTest : public ::testing::Test {
protected:
    template <class C>
    C& Make(const std::string& name, Vector3 position) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        return go.AddComponent<C>();
    }
    Engine engine;
};

TEST_F(PhysicsTest, OverlapSphereTestsEachShapeExactly) {
    auto& sphere = Make<SphereCollider>("sphere", {0, 0, 0});
    sphere.radius = 1.0f;
    auto& box = Make<BoxCollider>("box", {10, 0, 0});
    box.size = {2, 2, 2};
    box.transform().SetRotation(Quaternion::Euler(0, 45, 0));  // corners reach sqrt(2) along x
    auto& capsule = Make<CapsuleCollider>("capsule", {20, 0, 0});
    capsule.radius = 0.5f;
    capsule.height = 4.0f;  // segment from y -1.5 to 1.5
    struct Case {
        Vector3 centre;
        float radius;
        std::vector<std::string> expected;
    };
    // Most cases sit just inside or just outside a surface, so a loose bounding test would fail
    // them. Beside the capsule, 0.8 is less than 0.5 + 0.35 and hits, while 1.0 is more than 0.5 +
    // 0.45 and misses. The last case takes in everything and also fixes the order, which is that
    // of creation.
    const std::vector<Case> cases = {
        {{1.9f, 0, 0}, 0.95f, {"sphere"}},         // 0.05 inside the sphere's surface
        {{2.1f, 0, 0}, 1.0f, {}},                  // 0.1 short
        {{10 - 1.414f - 0.5f, 0, 0}, 0.52f, {"box"}},  // touches the turned box's corner
        {{10 - 1.0f - 0.5f, 0, 1.0f}, 0.45f, {}},  // beside the corner, a face would be hit unturned
        {{20, 2.4f, 0}, 0.45f, {"capsule"}},       // above the top cap (1.5 + 0.5 + 0.45 > 2.4)
        {{20.8f, 0, 0}, 0.35f, {"capsule"}},
        {{21.0f, 0, 0}, 0.45f, {}},
        {{10, 0, 0}, 100.0f, {"sphere", "box", "capsule"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics::OverlapSphere(c.centre, c.radius)), c.expected)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
    }
}

TEST_F(PhysicsTest, OverlapBoxHonoursOrientationAndScale) {
    auto& s = Make<SphereCollider>("s", {1.2f, 0, 0});
    s.radius = 0.1f;
    s.transform().SetLocalScale({2, 2, 2});  // world radius 0.2 reaches x = 1.0
    // The second argument holds half extents: the box reaches x = 1.01 and so just meets the
    // sphere at 1.0. Read as full sizes it would end at 0.505 and miss.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {1.01f, 1, 1})), std::vector<std::string>{"s"});
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {0.95f, 1, 1}).empty());
    // Turned 45 degrees, the box's corner reaches x = 0.95 * sqrt(2) = 1.34.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {0.95f, 1, 0.95f}, Quaternion::Euler(0, 45, 0))),
              std::vector<std::string>{"s"});
}

TEST_F(PhysicsTest, ResultsAreNewListsInCreationOrderWithFilters) {
    // The name c is created before a, so a list sorted by name would not pass for one in creation
    // order.
    auto& c = Make<SphereCollider>("c", {0, 0, 0});
    auto& a = Make<SphereCollider>("a", {0.1f, 0, 0});
    auto& trigger = Make<BoxCollider>("trigger", {0, 0, 0.1f});
    trigger.isTrigger = true;
    auto& layered = Make<SphereCollider>("layered", {0, 0.1f, 0});
    layered.gameObject().SetLayer(5);
    auto& inactive = Make<SphereCollider>("inactive", {0, 0, 0});
    inactive.gameObject().SetActive(false);
    auto& disabled = Make<SphereCollider>("disabled", {0, 0, 0});
    disabled.SetEnabled(false);
    (void)c;
    (void)a;

    auto first = Physics::OverlapSphere({}, 1.0f);
    const auto second = Physics::OverlapSphere({}, 1.0f);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"c", "a", "trigger", "layered"}));
    first.clear();  // a caller's list is its own
    EXPECT_EQ(second.size(), 4u);

    EXPECT_EQ(Names(Physics::OverlapSphere({}, 1.0f, 1 << 5)), std::vector<std::string>{"layered"});
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 1.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"c", "a", "layered"}));
    // This switch decides only for queries that name no trigger mode; Collide still finds the
    // trigger while it is off. It is static and outlives the fixture, so it has to be put back for
    // the tests that follow.
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(Physics::OverlapSphere({}, 1.0f).size(), 3u);
    EXPECT_EQ(Physics::OverlapSphere({}, 1.0f, Physics::AllLayers, QueryTriggerInteraction::Collide).size(), 4u);
    Physics::queriesHitTriggers = true;

    // One was hidden through its object and the other through its component. Both must come back
    // without being created again, which makes all six.
    inactive.gameObject().SetActive(true);
    disabled.SetEnabled(true);
    EXPECT_EQ(Physics::OverlapSphere({}, 1.0f).size(), 6u);
}

TEST_F(PhysicsTest, HeldResultsReadNullOnceTheColliderIsGone) {
    auto& a = Make<SphereCollider>("a", {0, 0, 0});
    Make<SphereCollider>("b", {0, 0, 0});
    const auto hits = Physics::OverlapSphere({}, 1.0f);
    // The list in hand keeps its length, and only the entry for the dead collider turns null. A
    // new query leaves that collider out altogether.
    DestroyImmediate(a.gameObject());
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"<gone>", "b"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 1.0f)), std::vector<std::string>{"b"});
}

// The reference answer is a plain loop over all colliders with ShapesOverlap. That list is filled
// in creation order, so the comparison covers order as well as content. The fixed seed makes a
// failing query number repeatable.
TEST_F(PhysicsTest, GridAgreesWithTestingEveryColliderOnAScatteredMap) {
    Random::InitState(17);
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
        const Vector3 p{Random::Range(0.0f, 4.0f), 0, Random::Range(0.0f, 4.0f)};
        if (i % 3 == 0) {
            auto& b = Make<BoxCollider>("b" + std::to_string(i), p);
            b.size = {Random::Range(0.01f, 0.3f), 0.1f, Random::Range(0.01f, 0.05f)};
            b.transform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0));
            all.push_back(&b);
        } else {
            auto& s = Make<SphereCollider>("s" + std::to_string(i), p);
            s.radius = Random::Range(0.005f, 0.05f);
            all.push_back(&s);
        }
    }
    // One collider far away and one that covers the whole map stretch the grid's layout.
    Make<SphereCollider>("far", {40, 0, -30});
    // It spans 0 to 4 on both axes, so one collider covers the area of all the small ones and must
    // still be reported once per query. The far sphere is not in the reference list because no
    // query comes near it: their centres stay within -0.5 to 4.5 and their radii within 0.4.
    auto& huge = Make<BoxCollider>("huge", {2, 0, 2});
    huge.size = {4, 1, 4};
    all.push_back(&huge);
    for (int q = 0; q < 200; ++q) {
        const SphereShape query{{Random::Range(-0.5f, 4.5f), 0, Random::Range(-0.5f, 4.5f)}, Random::Range(0.0f, 0.4f)};
        std::vector<std::string> expected;
        for (Collider* c : all) {
            if (ShapesOverlap(c->ComputeWorldShape(), query)) expected.push_back(c->gameObject().name());
        }
        ASSERT_EQ(Names(Physics::OverlapSphere(query.centre, query.radius)), expected) << "query " << q;
    }
}

// The grid is kept between syncs: colliders that move (far beyond where the grid was laid out,
// too), come and go must still be found exactly, in creation order, by both forms of the query.
TEST_F(PhysicsTest, KeptGridFollowsMovedAddedAndRemovedColliders) {
    Random::InitState(23);
    std::vector<SphereCollider*> all;
    int made = 0;
    // Appends to the list as it creates, which keeps the list in creation order. The running
    // number keeps names unique even after others have died.
    auto add = [&] {
        auto& s = Make<SphereCollider>("s" + std::to_string(made++), {Random::Range(0.0f, 2.0f), 0, Random::Range(0.0f, 2.0f)});
        s.radius = Random::Range(0.005f, 0.03f);
        all.push_back(&s);
    };
    for (int i = 0; i < 150; ++i) add();
    std::vector<Ref<Collider>> kept;
    for (int round = 0; round < 40; ++round) {
        // Drift everyone; a few run off the map's side, a few die, a few are born.
        for (SphereCollider* s : all) {
            // From round 21 to 39 the extra 0.2 applies to every sphere, so the crowd shifts by
            // about 19 * 0.2 = 3.8 along x and leaves the 0 to 2 span it was created in. The
            // queries reach x = 6 to follow it.
            const Vector3 step{Random::Range(-0.05f, 0.05f) + (round > 20 ? 0.2f : 0.0f), 0, Random::Range(-0.05f, 0.05f)};
            s->transform().SetPosition(s->transform().position() + step);
        }
        if (round % 5 == 4) {
            DestroyImmediate(all[static_cast<std::size_t>(round) % all.size()]->gameObject());
            // Removes the pointer that has just been destroyed, before anything reads it again.
            // Both lines compute the same index because the list has not changed between them.
            // Erasing, unlike swapping with the last entry, keeps the creation order.
            all.erase(all.begin() + round % static_cast<int>(all.size()));
            add();
        }
        for (int q = 0; q < 10; ++q) {
            const SphereShape query{{Random::Range(-0.5f, 6.0f), 0, Random::Range(-0.5f, 2.5f)}, Random::Range(0.0f, 0.6f)};
            std::vector<std::string> expected;
            for (Collider* c : all) {
                if (ShapesOverlap(c->ComputeWorldShape(), query)) expected.push_back(c->gameObject().name());
            }
            ASSERT_EQ(Names(Physics::OverlapSphere(query.centre, query.radius)), expected) << "round " << round;
            // The null entry would show up as "<gone>" if the query left old contents in place.
            // The buffer also still holds the hits of the previous query.
            kept.emplace_back(nullptr);  // the caller's buffer is cleared, not appended to
            ASSERT_EQ(Physics::OverlapSphere(query.centre, query.radius, kept), expected.size());
            ASSERT_EQ(Names(kept), expected) << "round " << round;
        }
    }
}

TEST_F(PhysicsTest, RaycastFindsTheNearestEntryAndIgnoresColliderItStartsIn) {
    auto& near = Make<BoxCollider>("near", {0, 0, 5});
    auto& far = Make<SphereCollider>("far", {0, 0, 10});
    auto& capsule = Make<CapsuleCollider>("capsule", {0, 0, 15});
    capsule.direction = 0;  // lying along x
    (void)near;
    (void)far;
    // The direction has length 2, yet the distance is in world units: the box is 1 deep around z =
    // 5, so its face is at 4.5. The normal points back towards the start of the ray.
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-4f);
    EXPECT_NEAR(all[2].distance, 14.5f, 1e-3f);

    // The range of 4 ends before the face at 4.5. The next ray starts in the middle of the near
    // box, which is skipped, so the sphere behind it is hit. A direction of zero length gives no
    // hit at all.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    EXPECT_EQ(Physics::Raycast({0, 0, 5}, {0, 0, 1})->collider->gameObject().name(), "far");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

// A sync refiles only what changed; a collider that grows where it stands has changed.
TEST_F(PhysicsTest, AColliderGrownInPlaceIsFoundWhereItNowReaches) {
    Random::InitState(5);
    for (int i = 0; i < 60; ++i)
        Make<SphereCollider>("far", {Random::Range(2.0f, 4.0f), 0, Random::Range(0.0f, 2.0f)}).radius = 0.05f;
    auto& grown = Make<SphereCollider>("grown", {1, 0, 0});
    grown.radius = 0.1f;
    // This query makes the grid file the sphere at its small size, when it reaches only x = 0.9.
    // With radius 0.6 it reaches 0.4, inside the query's 0.5, though its position never changed. A
    // check for moved positions alone would miss that.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f).empty());
    grown.radius = 0.6f;
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.5f)), std::vector<std::string>{"grown"});
}

// The pointer's ray reads the last sync inside a frame, where the plain ray syncs; outside a
// frame both sync, and a frame whose world was last synced outside frames syncs first.
TEST_F(PhysicsTest, RaycastAtLastSyncReadsTheLastSyncInsideAFrame) {
    auto& a = Make<SphereCollider>("a", {0, 0, 5});
    a.radius = 0.5f;
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_TRUE(Physics::RaycastAtLastSync(ray, 7.0f));
    a.transform().SetPosition({0, 0, 10});
    class Mover : public Behaviour {
    public:
        std::function<void()> body;

    protected:
        // Calls body without a check, so it must be assigned before the first Step; an empty
        // std::function throws when called.
        void Update() override { body(); }
    };
    std::vector<bool> hits;
    int frame = 0;
    // At z = 5 the sphere's face is at 4.5, within the range of 7; at z = 10 it is at 9.5, beyond
    // it. The first frame starts from a sync made outside frames, so the ray syncs and misses. The
    // sphere then goes back to 5, which the second frame still sees after moving it to 10: the
    // first ray hits the old place, and the plain one syncs and misses. That gives false, true,
    // false.
    GameObject::Create("mover").AddComponent<Mover>().body = [&] {
        if (frame++ == 0) {
            hits.push_back(Physics::RaycastAtLastSync(ray, 7.0f).has_value());
        } else {
            a.transform().SetPosition({0, 0, 10});
            hits.push_back(Physics::RaycastAtLastSync(ray, 7.0f).has_value());
            hits.push_back(Physics::Raycast(ray, 7.0f).has_value());
        }
        a.transform().SetPosition({0, 0, 5});
    };
    engine.Step(2);
    EXPECT_EQ(hits, (std::vector<bool>{false, true, false}));
    a.transform().SetPosition({0, 0, 10});
    EXPECT_FALSE(Physics::RaycastAtLastSync(ray, 7.0f));
}

// Writes every trigger message it gets as "object:Enter:other".
class TriggerProbe : public Behaviour {
public:
    // Points to a journal owned by the test. It must be set before the first message arrives,
    // since the handlers write through it unchecked.
    std::vector<std::string>* journal = nullptr;
    bool throwOnEnter = false;

protected:
    void OnTriggerEnter(Collider& other) override {
        journal->push_back(gameObject().name() + ":Enter:" + other.gameObject().name());
        // Thrown only after the entry is written, so the journal shows that the message arrived
        // even when the handler fails.
        if (throwOnEnter) throw std::runtime_error("probe failure");
    }
    void OnTriggerExit(Collider& other) override {
        journal->push_back(gameObject().name() + ":Exit:" + other.gameObject().name());
    }
};

class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() {
        zone.isTrigger = true;
        zone.size = {1, 1, 1};
        zone.gameObject().AddComponent<TriggerProbe>().journal = &log;
        unit.radius = 0.1f;
        unit.gameObject().AddComponent<TriggerProbe>().journal = &log;
    }
    // Hands over the messages and empties the journal, so each check sees only what came since the
    // last Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
    // These initialisers run after the base class has built the engine and before the constructor
    // body, which already uses both references. Members initialise in the order they are declared,
    // so zone is created before unit.
    BoxCollider& zone = Make<BoxCollider>("zone", {0, 0, 0});
    SphereCollider& unit = Make<SphereCollider>("unit", {5, 0, 0});
};

TEST_F(TriggerTest, EnterOnceWhileOverlappingThenExitWhenMovedApart) {
    engine.Step();
    EXPECT_TRUE(Take().empty());
    // The zone ends at 0.5 and the unit's radius is 0.1, so they overlap up to x = 0.6. At 0.55
    // they touch, and three steps must still give one enter per side; at 0.7 they are apart.
    unit.transform().SetPosition({0.55f, 0, 0});
    engine.Step(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone:Enter:unit", "unit:Enter:zone"}));
    unit.transform().SetPosition({0.7f, 0, 0});
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone:Exit:unit", "unit:Exit:zone"}));
}

TEST_F(TriggerTest, LeavingByDeactivationSendsNoExitAndComingBackEntersAgain) {
    unit.transform().SetPosition({0, 0, 0});
    engine.Step();
    // Drops the enter messages of the first overlap, so that the next check shows the deactivation
    // alone.
    Take();
    unit.gameObject().SetActive(false);
    engine.Step();
    EXPECT_TRUE(Take().empty());
    // The unit has not moved, so a second enter shows that the pair was forgotten when the unit
    // went inactive.
    unit.gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone:Enter:unit", "unit:Enter:zone"}));
}

TEST_F(TriggerTest, OneListeningSideIsEnoughForEitherToBeTheTrigger) {
    // Only the unit listens; the trigger's own object hears nothing and is not asked.
    DestroyImmediate(*zone.GetComponent<TriggerProbe>());
    unit.transform().SetPosition({0, 0, 0});
    engine.Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"unit:Enter:zone"});
    // A pair nobody hears of is not followed; a listener that comes while it overlaps hears the
    // enter at the next check.
    auto& late = Make<SphereCollider>("late", {0.3f, 0, 0});
    engine.Step();
    EXPECT_TRUE(Take().empty());
    late.gameObject().AddComponent<TriggerProbe>().journal = &log;
    engine.Step();
    // The unit is still inside and gets no second enter. Late overlaps the unit too, but neither
    // of them is a trigger, so that pair sends nothing.
    EXPECT_EQ(Take(), std::vector<std::string>{"late:Enter:zone"});
}

TEST_F(TriggerTest, AThrowingReceiverIsLoggedAndTheOtherSideStillHearsIt) {
    // The zone is told first, so its exception comes before the unit's turn. The error has to name
    // the handler and the object as well as the exception's text.
    zone.GetComponent<TriggerProbe>()->throwOnEnter = true;
    LogCapture capture;
    unit.transform().SetPosition({0, 0, 0});
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone:Enter:unit", "unit:Enter:zone"}));
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"OnTriggerEnter", "zone", "probe failure"}));
}

TEST_F(PhysicsTest, InsideAFrameTheFirstQuerySyncsAndTheTriggerCheckSeesLaterMoves) {
    auto& a = Make<SphereCollider>("a", {5, 0, 0});
    a.radius = 0.1f;
    std::vector<std::size_t> seen;
    class Mover : public Behaviour {
    public:
        std::function<void()> body;

    protected:
        void Update() override { body(); }
    };
    // The first query syncs with the sphere at 5 and finds nothing. The second still reads that
    // sync although the sphere is now at the origin, and only after SyncTransforms does the third
    // find it: 0, 0, 1. The last move, back to 5, is picked up by the query after the step.
    GameObject::Create("mover").AddComponent<Mover>().body = [&] {
        seen.push_back(Physics::OverlapSphere({}, 0.5f).size());
        a.transform().SetPosition({0, 0, 0});
        seen.push_back(Physics::OverlapSphere({}, 0.5f).size());  // same frame: not yet synced
        Physics::SyncTransforms();
        seen.push_back(Physics::OverlapSphere({}, 0.5f).size());
        a.transform().SetPosition({5, 0, 0});
    };
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 0, 1}));
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 0.5f).size() == 1);  // outside a frame: synced
}

}  // namespace
}  // namespace engine
