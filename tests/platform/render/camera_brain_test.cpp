/*
 * Follows a camera as it picks the enabled view of highest priority and moves to it, by a cut or
 * by a timed blend. The fixture sets up two views with different poses; the tests then switch them
 * off, destroy them or add another, and step the engine so that the brain reacts. Results are read
 * from the brain's own transform and from its current blend.
 */
#include "platform/render/camera_brain.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

// Members initialise in declaration order: the engine exists before any object is created, and
// each view is added to an object that is already bound.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        high.transform().SetPosition({0, 100, 0});
        low.transform().SetPosition({40, 10, 0});
        low.transform().SetRotation(Quaternion::Euler(90, 0, 0));
        highView.priority = 20;
        // The lower-priority view is listed first, so the list order cannot be what makes highView
        // win.
        brain.views = {&lowView, &highView};
    }
    Vector3 CameraAt() const { return brain.transform().position(); }

    Engine engine;
    GameObject& high = GameObject::Create("Briefing");
    GameObject& low = GameObject::Create("Map");
    CameraView& highView = high.AddComponent<CameraView>();
    CameraView& lowView = low.AddComponent<CameraView>();
    CameraBrain& brain = GameObject::Create("Camera").AddComponent<CameraBrain>();
};

TEST_F(CameraBrainTest, TheFirstViewIsACutAndASwitchBlendsOverRealTimeToTheNewPose) {
    engine.Step();
    EXPECT_EQ(brain.LiveView(), &highView) << "the higher priority wins";
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(CameraAt(), (Vector3{0, 100, 0}));

    high.SetActive(false);
    Time::SetTimeScale(0.0f);  // a paused game still blends
    engine.Step();
    ASSERT_TRUE(brain.IsBlending());
    EXPECT_EQ(brain.ActiveBlend()->from.get(), &highView);
    EXPECT_EQ(brain.ActiveBlend()->to.get(), &lowView);
    // The step that starts the blend still shows the old pose; movement begins with the next one.
    EXPECT_EQ(CameraAt(), (Vector3{0, 100, 0}));

    // From y 100 to 10 the midpoint is 55, and from x 0 to 40 it is 20. The easing passes through
    // one half at half time, so the eased pose matches the plain average.
    engine.Step(30);  // half of the default second: halfway, eased
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_NEAR(CameraAt().y, 55.0f, 0.5f);
    EXPECT_NEAR(CameraAt().x, 20.0f, 0.5f);

    engine.Step(30);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(CameraAt(), (Vector3{40, 10, 0}));
    EXPECT_NEAR(Quaternion::Angle(brain.transform().rotation(), Quaternion::Euler(90, 0, 0)), 0.0f, 0.01f);

    // With no blend running and the live view unchanged, the brain must not write its transform,
    // or this move would be lost on the next step.
    brain.transform().SetPosition({5, 12, 3});  // a controller moves the camera between blends
    engine.Step(5);
    EXPECT_EQ(CameraAt(), (Vector3{5, 12, 3}));
}

TEST_F(CameraBrainTest, ADestroyedOrDisabledViewLeavesNoBlendBehindAndZeroTimeCuts) {
    engine.Step();
    high.SetActive(false);
    engine.Step();
    ASSERT_TRUE(brain.IsBlending());
    // The view being left is destroyed in mid-blend. The blend's from handle must then read as
    // null instead of keeping a stale pointer.
    DestroyImmediate(high);
    engine.Step(3);
    EXPECT_TRUE(brain.IsBlending()) << "the blend goes on to its view";
    EXPECT_EQ(brain.ActiveBlend()->from.get(), nullptr);

    lowView.SetEnabled(false);
    engine.Step();
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(brain.LiveView(), nullptr);

    lowView.SetEnabled(true);
    engine.Step();
    EXPECT_FALSE(brain.IsBlending()) << "a view after none is a cut";
    EXPECT_EQ(CameraAt(), (Vector3{40, 10, 0}));

    GameObject& other = GameObject::Create("Other");
    other.transform().SetPosition({1, 2, 3});
    CameraView& otherView = other.AddComponent<CameraView>();
    otherView.priority = 30;
    brain.views.push_back(&otherView);
    // A live view exists here, so only the zero blend time accounts for the cut.
    brain.blendTime = 0.0f;
    engine.Step();
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(CameraAt(), (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace engine
