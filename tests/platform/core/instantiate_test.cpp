#include "platform/core/instantiate.h"

#include <gtest/gtest.h>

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
    int awakes = 0;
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

TEST(Instantiate, CopiesFieldsAndRedirectsInnerReferences) {
    TypeRegistry::Get().RegisterComponent<Turret>("TestTurret");
    Engine engine;
    GameObject& enemy = GameObject::Create("Enemy");
    GameObject& original = GameObject::Create("Turret");
    GameObject& barrel = GameObject::Create("Barrel", &original);
    barrel.transform().SetLocalPosition({0, 1, 0});
    Turret& t = original.AddComponent<Turret>();
    t.ammo = 12;
    t.barrel = &barrel.transform();
    t.target = &enemy;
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
    EXPECT_EQ(&c->barrel->gameObject(), &copy.transform().GetChild(0).gameObject());
    EXPECT_FLOAT_EQ(c->barrel->position().y, 1.0f);
    EXPECT_FLOAT_EQ(c->barrel->position().x, 5.0f);
    EXPECT_EQ(c->target.get(), &enemy);
    EXPECT_EQ(c->mounts[0].get(), c->barrel.get());
    EXPECT_EQ(c->mounts[1].get(), &enemy.transform());
    c->onFire.Invoke();
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(runtime, 0);

    Turret& viaComponent = Instantiate(t);
    EXPECT_NE(&viaComponent, &t);
    EXPECT_EQ(viaComponent.ammo, 12);
}

}  // namespace
}  // namespace engine
