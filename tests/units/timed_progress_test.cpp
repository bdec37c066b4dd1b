/*
 * Drives TimedProgress in a small simulated game: the rig writes token templates to a temporary
 * folder, gives a unit the module, and the tests call SetState, step frames and read the token's
 * place, label, side tag and collider. The first request puts a token at the unit; a later one
 * glides that token to where the unit stood at the request, with its collider off on the way. The
 * unit's position and the shared setting are changed between requests, so the order of
 * SetPosition, SetState and Step decides what a test proves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mission/token_container.h"
#include "foundation/config_entity.h"
#include "mission/map_grid.h"
#include "mission/map_token.h"
#include "mission/register_types.h"
#include "platform/core/debug.h"
#include "platform/physics/collider.h"
#include "platform/register_types.h"
#include "tests/support/temp_dir.h"
#include "tests/units/unit_rig.h"
#include "units/timed_progress.h"

namespace game {
namespace {

using engine::Vector3;
using testing::UnitParts;
using testing::UnitRig;

// Token templates for side 0 and for the anonymous side 3 (kind 0), each with a collider; a unit
// of side 0 with a marker module whose glide takes 4 game seconds (4 frames at speed 60).
class MarkerRig : public UnitRig {
public:
    // At speed 60 one frame is one game second, so Step(2) is half of the 4 second glide. At speed
    // 0 frames pass without game time.
    explicit MarkerRig(int speed = 60) : UnitRig(speed) {
        // The data path must be set before a template is needed: "tokens/own" stands for
        // prefabs/tokens/own.json below this folder.
        engine.SetDataPath(dir.str());
        engine::RegisterPlatformTypes();
        RegisterMissionTypes();
        Template("own", 0);
        Template("anonymous", TimedProgress::kAnonymousSide);
        auto container = std::make_shared<TokenContainer>();
        container->tokens = {"tokens/own", "tokens/anonymous"};
        grid->tokenTemplates = container;
        grid->tokenRoot = &engine::GameObject::Create("Tokens").transform();
        setting->currentBool = true;
        // The last argument false leaves spawning to the rig, so the module and its fields are in
        // place when Spawn runs below.
        unit = MakeUnit("Alpha", {1, 0, 1}, nullptr, false);
        marker = &unit.object->AddComponent<TimedProgress>();
        marker->enabledSetting = setting;
        marker->duration = 4.0f;
        unit.unit->Spawn();
    }
    void Template(const std::string& name, int side) {
        dir.Write("prefabs/tokens/" + name + ".json",
                  R"({ "objects": [ { "name": ")" + name + R"(", "components": [ { "type": "MapToken", "tagA": )" +
                      std::to_string(side) + R"(, "tagB": 0 }, { "type": "SphereCollider", "radius": 0.01 } ] } ] })");
    }
    // Dereferences the token, as TokenAt does, so a test must first make sure that a token exists.
    bool ColliderOn() const { return marker->token->GetComponent<engine::SphereCollider>()->enabled(); }
    Vector3 TokenAt() const { return marker->token->transform().position(); }

    testing_support::TempDir dir;
    // The marker holds this same object, so a test that flips currentBool here switches the module
    // without touching it.
    std::shared_ptr<ConfigEntity> setting = std::make_shared<ConfigEntity>();
    UnitParts unit;
    TimedProgress* marker = nullptr;
};

// Compares x and z only; the height of a token is left open.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(TimedProgress, AFirstRequestPlacesTheTokenAndALaterOneGlidesItWithTheColliderOff) {
    MarkerRig rig;
    rig.marker->SetState(1);
    ASSERT_TRUE(rig.marker->token);
    EXPECT_EQ(rig.marker->token->GetText(), "Alpha") << "the callsign: the object's name without lines";
    EXPECT_EQ(rig.marker->token->tagA, 0);
    ExpectNear(rig.TokenAt(), {1, 0, 1}, "at the unit at once");
    EXPECT_TRUE(rig.ColliderOn());

    // The glide covers 0.4 in 4 frames, 0.1 a frame, which puts the token at 1.2 after two.
    rig.unit.unit->SetPosition(1.4f, 0, 1);
    rig.marker->SetState(1);
    EXPECT_FALSE(rig.ColliderOn()) << "gliding: not to be picked up";
    rig.engine.Step(2);
    ExpectNear(rig.TokenAt(), {1.2f, 0, 1}, "half-way after half the time");
    EXPECT_FALSE(rig.ColliderOn());
    // Moving the unit during the glide must not bend it: the end point was fixed by the request,
    // so the token still stops at (1.4, 0, 1).
    rig.unit.unit->SetPosition(2, 0, 2);
    rig.engine.Step(2);
    ExpectNear(rig.TokenAt(), {1.4f, 0, 1}, "where the unit was at the request");
    EXPECT_TRUE(rig.ColliderOn()) << "on again on arrival";
}

TEST(TimedProgress, AnonymousTokensGlideAsAnonymousAndGiveWayToTheOwnToken) {
    MarkerRig rig;
    rig.marker->SetState(0);
    ASSERT_TRUE(rig.marker->token);
    EXPECT_EQ(rig.marker->token->tagA, TimedProgress::kAnonymousSide);
    EXPECT_EQ(rig.marker->token->GetText(), TimedProgress::kAnonymousLabel);
    EXPECT_EQ(rig.marker->state, 0);
    MapToken* anonymous = rig.marker->token.get();

    rig.unit.unit->SetPosition(1.4f, 0, 1);
    rig.marker->SetState(0);
    EXPECT_EQ(rig.marker->token.get(), anonymous) << "the same token glides";
    rig.engine.Step(4);
    ExpectNear(rig.TokenAt(), {1.4f, 0, 1}, "glided");

    rig.unit.unit->SetPosition(1.8f, 0, 1);
    // A change from anonymous to own swaps the token instead of gliding the old one from 1.4, so
    // the new one stands at 1.8 at once.
    rig.marker->SetState(1);
    EXPECT_EQ(rig.marker->token->GetText(), "Alpha") << "replaced by the unit's own token";
    EXPECT_EQ(rig.marker->state, 1);
    ExpectNear(rig.TokenAt(), {1.8f, 0, 1}, "standing at the unit");
    rig.engine.Step(4);
    ExpectNear(rig.TokenAt(), {1.8f, 0, 1}, "a glide from the unit to the unit");
    EXPECT_TRUE(rig.ColliderOn());
    // The way back differs: the state value drops to 0, yet the own token is kept and not swapped
    // for an anonymous one.
    rig.marker->SetState(0);
    EXPECT_EQ(rig.marker->token->GetText(), "Alpha") << "state 0 on an own token keeps its label";
    EXPECT_EQ(rig.marker->state, 0);
}

TEST(TimedProgress, OutOfPlayTheTokenGoesAndTheStateStays) {
    MarkerRig rig;
    rig.marker->SetState(1);
    rig.unit.unit->SetOutOfPlay(true);
    rig.marker->SetState(0);
    EXPECT_FALSE(rig.marker->token);
    EXPECT_EQ(rig.marker->state, 1);
}

TEST(TimedProgress, TheSettingGatesEverythingAndAMissingPartIsHandled) {
    MarkerRig rig;
    rig.setting->currentBool = false;
    rig.marker->SetState(1);
    EXPECT_FALSE(rig.marker->token) << "markers switched off";

    rig.setting->currentBool = true;
    // A null setting counts as switched off and also logs an error that names the field.
    rig.marker->enabledSetting = nullptr;
    rig.marker->SetState(1);
    EXPECT_FALSE(rig.marker->token);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Error, {"enabledSetting"}));

    engine::GameObject& loose = engine::GameObject::Create("Loose");
    auto& unitless = loose.AddComponent<TimedProgress>();
    unitless.enabledSetting = rig.setting;
    unitless.SetState(7);
    EXPECT_EQ(unitless.state, 7) << "without a unit the value is only kept";
    EXPECT_FALSE(unitless.token);

    rig.marker->enabledSetting = rig.setting;
    // A request that fails for want of a template must leave nothing behind that blocks the next
    // one. The second container lists only the own template, which is enough for state 1.
    rig.grid->tokenTemplates = nullptr;
    rig.marker->SetState(1);
    EXPECT_FALSE(rig.marker->token) << "no template: no token, and a later request tries again";
    rig.grid->tokenTemplates = std::make_shared<TokenContainer>();
    rig.grid->tokenTemplates->tokens = {"tokens/own"};
    rig.marker->SetState(1);
    EXPECT_TRUE(rig.marker->token);
}

TEST(TimedProgress, AtGameSpeedZeroTheGlideStands) {
    MarkerRig rig(0);
    rig.marker->SetState(1);
    rig.unit.unit->SetPosition(1.4f, 0, 1);
    rig.marker->SetState(1);
    // Ten frames are more than the four a glide needs at speed 60, so a glide driven by frames
    // instead of game time would have ended and put the collider on.
    rig.engine.Step(10);
    ExpectNear(rig.TokenAt(), {1, 0, 1}, "no game time, no glide");
    EXPECT_FALSE(rig.ColliderOn());
}

}  // namespace
}  // namespace game
