/*
 * Copies objects with Instantiate and checks what the copy takes over, what it shares and what it
 * leaves behind. Turret lists its fields in Fields and is registered, Unregistered is not
 * registered, and Brittle can be made to fail in its constructor. Each test builds its own Engine
 * and registers the types it needs before copying. A component that cannot be copied is logged as
 * an error while the rest of the object is still made.
 */
#include "platform/core/instantiate.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

class Turret : public Behaviour {
public:
    int ammo = 0;
    Ref<Transform> barrel;      // inside the copied tree
    Ref<GameObject> target;     // outside it
    std::vector<Ref<Transform>> mounts;
    Event<> onFire;
    // Left out of Fields, so a copy counts only its own Awake calls.
    int awakes = 0;
    // Names what a copy takes over. References that point inside the copied tree are redirected to
    // the copy; the others stay as they are.
    template <class V>
    void Fields(V& v) {
        v("ammo", ammo);
        v("barrel", barrel);
        v("target", target);
        v("mounts", mounts);
        v("onFire", onFire);
    }

protected:
    void Awake() override { ++awakes; }
};

class Unregistered : public Behaviour {};

// Its constructor fails while failing is set.
class Brittle : public Behaviour {
public:
    // Static because the constructor runs inside Instantiate, before a test could reach the new
    // instance.
    static inline bool failing = false;
    Brittle() {
        if (failing) throw std::runtime_error("out of parts");
    }
};

TEST(Instantiate, CopiesFieldsAndRedirectsInnerReferences) {
    Engine engine;
    TypeRegistry::Get().RegisterComponent<Turret>("TestTurret");
    GameObject& enemy = GameObject::Create("Enemy");
    GameObject& original = GameObject::Create("Turret");
    GameObject& barrel = GameObject::Create("Barrel", &original);
    barrel.transform().SetLocalPosition({0, 1, 0});
    Turret& t = original.AddComponent<Turret>();
    t.ammo = 12;
    t.barrel = &barrel.transform();
    t.target = &enemy;
    // One mount inside the copied tree and one outside, so the elements of a list must be
    // redirected one by one.
    t.mounts = {&barrel.transform(), &enemy.transform()};
    int persistent = 0, runtime = 0;
    t.onFire.AddPersistentCall([&] { ++persistent; });
    t.onFire.AddListener([&] { ++runtime; });
    original.AddComponent<Unregistered>();

    LogCapture capture;
    GameObject& copy = Instantiate(original, Vector3{5, 0, 0}, Quaternion::identity());
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"Turret", "not copied"}));
    EXPECT_EQ(copy.name(), "Turret(Clone)");
    Turret* c = copy.GetComponent<Turret>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->ammo, 12);
    ASSERT_TRUE(c->barrel);
    // The reference leads to the copy's own first child. That barrel keeps its local y of 1 below
    // a root placed at x = 5, hence the world position (5, 1, 0).
    EXPECT_EQ(&c->barrel->gameObject(), &copy.transform().GetChild(0).gameObject());
    EXPECT_FLOAT_EQ(c->barrel->position().y, 1.0f);
    EXPECT_FLOAT_EQ(c->barrel->position().x, 5.0f);
    EXPECT_EQ(c->target.get(), &enemy);
    EXPECT_EQ(c->mounts[0].get(), c->barrel.get());
    EXPECT_EQ(c->mounts[1].get(), &enemy.transform());
    c->onFire.Invoke();
    // Only the persistent call came along; the listener added at run time stays with the original.
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(runtime, 0);

    // Given a component, Instantiate copies its whole object and returns the counterpart of that
    // component.
    Turret& viaComponent = Instantiate(t);
    EXPECT_NE(&viaComponent, &t);
    EXPECT_EQ(viaComponent.ammo, 12);
}

TEST(Instantiate, ACopiedComponentIsTheCopyOfThatVeryComponent) {
    Engine engine;
    TypeRegistry::Get().RegisterComponent<Turret>("TestTurret");
    LogCapture capture;
    GameObject& original = GameObject::Create("Rack");
    original.AddComponent<Unregistered>();  // not copied, so later indices differ in the copy
    Turret& first = original.AddComponent<Turret>();
    Turret& second = original.AddComponent<Turret>();
    first.ammo = 1;
    second.ammo = 2;
    // Both turrets share an object and a type, so looking up the first Turret of the copy would
    // return ammo 1 in both cases.
    EXPECT_EQ(Instantiate(first).ammo, 1);
    EXPECT_EQ(Instantiate(second).ammo, 2);
    Destroy(first);  // pending until the end of the frame, so not copied
    Turret& again = Instantiate(second);
    EXPECT_EQ(again.ammo, 2);
    EXPECT_EQ(again.gameObject().GetComponents<Turret>().size(), 1u);
}

TEST(Instantiate, AComponentThatCannotBeMadeIsSkippedWithAnError) {
    Engine engine;
    TypeRegistry::Get().RegisterComponent<Turret>("TestTurret");
    TypeRegistry::Get().RegisterComponent<Brittle>("TestBrittle");
    GameObject& original = GameObject::Create("Crate");
    original.AddComponent<Brittle>();
    original.AddComponent<Turret>().ammo = 4;
    LogCapture capture;
    // Set only around the copy: the original's Brittle was already built, and the flag would
    // otherwise reach later tests.
    Brittle::failing = true;
    GameObject& copy = Instantiate(original);
    Brittle::failing = false;
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"Crate", "TestBrittle", "out of parts"}));
    EXPECT_EQ(copy.GetComponent<Brittle>(), nullptr);
    ASSERT_NE(copy.GetComponent<Turret>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Turret>()->ammo, 4);
    // The failure in the middle of copying must leave neither the copy nor objects created
    // afterwards in a scene other than the active one.
    EXPECT_EQ(copy.scene(), &SceneManager::GetActiveScene());
    EXPECT_EQ(GameObject::Create("After").scene(), &SceneManager::GetActiveScene()) << "building scene restored";
}

}  // namespace
}  // namespace engine
