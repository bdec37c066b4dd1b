// The presentation for real, in a window on a private X server: the letterbox bars of a 4:3
// window, the menu backdrop moving, a unit's route line and an impact's smoke over the map.
// With CALLSIGN_SCREENSHOTS set to a folder, the pictures are written there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/register_game_types.h"
#include "frontend/route_line.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/io/texture2d.h"
#include "platform/servers/servers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"
#include "units/impact_hooks.h"

namespace game {
namespace {

// The data folder is found through the source directory given by a macro, so the tests do not
// depend on the folder they are started from.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

// Does nothing unless the variable is set. The result of the write is dropped on purpose: a
// picture that could not be kept must not fail a test.
void Keep(const engine::Texture2D& shot, const std::string& name) {
    if (const char* dir = std::getenv("CALLSIGN_SCREENSHOTS"))
        (void)engine::FileSystem::WriteAllBytes(std::string(dir) + "/" + name, shot.EncodeToPNG());
}

// A plain unweighted sum from 0 for black to 765 for white. The thresholds of 30 and 60 further
// down are on this scale.
int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

// Members are destroyed in reverse order: the engine with its window first, then the temporary
// home folder, then the X server the window was shown on. Where the leak checker is built in, its
// disabler is the first member and so outlasts them all. Keep this order when adding members.
class PresentationWindow : public ::testing::Test {
protected:
    // The data paths and the game types are set before a test loads its scene. The window opens
    // without audio, and its servers are handed to the engine last, after the opening has been
    // checked.
    void Open(engine::Vector2Int size) {
        ASSERT_TRUE(x.ok()) << x.error();
        engine.SetDataPath(kData);
        engine::Application::SetDataPath(kData);
        engine::Application::SetPersistentDataPath(home.str());
        RegisterGameTypes();
        std::string error;
        engine::sdl::WindowConfig config;
        config.audio = false;
        config.size = size;
        std::unique_ptr<engine::Servers> servers = engine::sdl::OpenWindow(config, error);
        ASSERT_TRUE(servers) << error;
        engine.SetServers(std::move(servers));
    }
    // Reads the display of the current servers, so Open must have run first.
    engine::Texture2D Shot() { return engine::Servers::Current().display().Screenshot(); }

#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler leaks;  // the X libraries keep a few blocks to the end
#endif
    testing_support::Xvfb x;
    testing_support::TempDir home;
    engine::Engine engine;
};

TEST_F(PresentationWindow, TheMenuBackdropMovesBehindTheMenuWithBarsInA4To3Window) {
    Open({1024, 768});
    engine::SceneManager::LoadScene("menu");
    engine.Step(30);
    const engine::GameObject* patrol = engine::GameObject::Find("Menu backdrop/Patrol");
    ASSERT_TRUE(patrol);
    // Copied before the long run, because the patrol's transform moves on underneath.
    const engine::Vector3 before = patrol->transform().position();
    const engine::Texture2D early = Shot();
    Keep(early, "menu_backdrop_early.png");
    engine.Step(60 * 6);
    const engine::Texture2D late = Shot();
    Keep(late, "menu_backdrop_late.png");
    EXPECT_GT(engine::Vector3::Distance(before, patrol->transform().position()), 0.1f) << "the patrol walks";
    // 16:9 in 1024 x 768: bars of 96 rows above and below, the picture between.
    ASSERT_EQ(early.width(), 1024);
    // A width of 1024 gives a 16:9 picture 576 rows high, which leaves (768 - 576) / 2 = 96 rows
    // for each bar. Rows 20 and 748 lie inside the bars and row 384 in the middle of the picture.
    // The loop samples 64 columns, and a column counts as dark only when both bars are dark there.
    int barsDark = 0, pictureLit = 0;
    for (int x = 8; x < 1024; x += 16) {
        barsDark += Brightness(early.GetPixel32(x, 20)) < 30 && Brightness(early.GetPixel32(x, 748)) < 30;
        pictureLit += Brightness(early.GetPixel32(x, 384)) > 60;
    }
    EXPECT_GT(barsDark, 55) << "black bars";
    EXPECT_GT(pictureLit, 20) << "the map shows through the menu";
}

TEST_F(PresentationWindow, ARouteLineAndAnImpactsSmokeShowOnTheMap) {
    Open({1280, 720});
    engine::SceneManager::LoadScene("demo_mission");
    engine.Step(90);
    // The picture to compare with, taken before the route and the impact exist.
    const engine::Texture2D plain = Shot();
    RouteLine* line = nullptr;
    for (const auto& scene : engine.scenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            // The first route line found in the loaded scenes is kept; once it is set, the
            // remaining roots are skipped.
            if (!line) line = root->GetComponentInChildren<RouteLine>();
        }
    }
    ASSERT_TRUE(line);
    const engine::Vector3 from = line->transform().position();
    // The route is laid out from the line's own position, and the impact goes to the other side of
    // it in z, so the two do not cover each other.
    line->SetTarget({from, from + engine::Vector3{0.6f, 0, 0.3f}, from + engine::Vector3{1.0f, 0, 0.9f}});
    RaiseImpact(ImpactKind::ArtilleryRound, from + engine::Vector3{0.8f, 0, -0.4f});
    engine.Step(20);
    const engine::Texture2D shown = Shot();
    Keep(shown, "demo_route_and_impact.png");
    // The pixel comparison cannot tell the line from the smoke, so the canvas is asked separately
    // whether it drew a line.
    EXPECT_GE(engine::Servers::Current().canvas().lastFrame().lines, 1);
    // Every fourth pixel in both directions gives 320 x 180 = 57600 samples. The comparison binds
    // looser than the sums, so a sample adds one when its three channel differences together
    // exceed 40.
    int changed = 0;
    for (int y = 0; y < 720; y += 4) {
        for (int x = 0; x < 1280; x += 4) {
            const engine::Color32 a = plain.GetPixel32(x, y), b = shown.GetPixel32(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
        }
    }
    EXPECT_GT(changed, 50) << "the line and the smoke are drawn";
}

// Headless: the demo's map light is left alone at first and follows the radio once the mission is
// under way.
TEST(PresentationContent, TheDemosMapDimmerComesOnOnceTheMissionIsUnderWay) {
    // No servers are handed to this engine, unlike in Open, so no window or X server is needed.
    engine::Engine engine;
    testing_support::TempDir home;
    engine.SetDataPath(kData);
    engine::Application::SetDataPath(kData);
    engine::Application::SetPersistentDataPath(home.str());
    RegisterGameTypes();
    ASSERT_TRUE(engine::SceneManager::LoadScene("demo_mission"));
    engine.Step(60);
    const engine::GameObject* presentation = engine::GameObject::Find("Presentation");
    ASSERT_TRUE(presentation);
    const engine::GameObject* dimmer = nullptr;
    // The dimmer is looked up by name among the children, whatever its active state, since it is
    // expected to be switched off at this point.
    for (const auto& child : presentation->children()) {
        if (child->name() == "Map dimmer") dimmer = child.get();
    }
    ASSERT_TRUE(dimmer);
    EXPECT_FALSE(dimmer->activeSelf());
    // The same object is looked at twice: off after the first 60 frames, on after 480 more.
    engine.Step(60 * 8);
    EXPECT_TRUE(dimmer->activeSelf());
}

}  // namespace
}  // namespace game
