// The menus in a window as a player uses them, under a private X server: a new profile typed in,
// the demo started from the mission list, paused with Escape, resumed and left, a quick battle
// set up and started, and the game quit from the menu -- one screenshot per step.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io/texture2d.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = CALLSIGN_APP_PATH;
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

// A click at a window point, as events that follow others in a list.
std::string Click(double t, int x, int y) {
    return fmt::format(R"(, {{"time": {0:.2f}, "type": "move", "x": {1}, "y": {2}}}, {{"time": {3:.2f}, "type": "down", "x": {1}, "y": {2}}}, {{"time": {4:.2f}, "type": "up", "x": {1}, "y": {2}}})",
                       t, x, y, t + 0.05, t + 0.1);
}
std::string Key(double t, const char* key) {
    return fmt::format(R"(, {{"time": {0:.2f}, "type": "keydown", "key": "{1}"}}, {{"time": {2:.2f}, "type": "keyup", "key": "{1}"}})",
                       t, key, t + 0.1);
}
std::string Shot(double t, const std::string& file) {
    return fmt::format(R"(, {{"time": {:.2f}, "type": "screenshot", "file": "{}"}})", t, file);
}

struct Rgb {
    int r, g, b;
};
// The share of the pixels of a window rectangle (top left origin) near the colour.
float Share(const engine::Texture2D& shot, int x0, int y0, int w, int h, Rgb c) {
    int all = 0, near = 0;
    for (int x = x0; x < x0 + w; x += 2) {
        for (int y = y0; y < y0 + h; y += 2) {
            const engine::Color32 p = shot.GetPixel32(x, shot.height() - 1 - y);
            ++all;
            near += std::abs(p.r - c.r) <= 10 && std::abs(p.g - c.g) <= 10 && std::abs(p.b - c.b) <= 10;
        }
    }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

class MenuSession : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
        ASSERT_TRUE(x.ok()) << x.error();
    }
    engine::Texture2D Load(const std::string& name) {
        engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(tmp.str() + "/" + name);
        EXPECT_TRUE(shot) << name << ": " << shot.error();
        return shot ? std::move(*shot) : engine::Texture2D(1, 1);
    }
    testing_support::Xvfb x;
    testing_support::TempDir tmp;
};

// Window points of the 1280 x 720 menu layout.
constexpr int kMissionsY = 300, kQuickBattleY = 370, kQuitY = 510;

TEST_F(MenuSession, APlayerGoesFromANewProfileThroughTheDemoAndAQuickBattleToQuit) {
    const std::string d = tmp.str();
    std::string events = R"([{"time": 0.0, "type": "move", "x": 5, "y": 5})";
    events += Shot(1.0, d + "/menu.png");
    events += Click(1.2, 890, 190);  // New profile
    events += Click(1.6, 640, 360);  // the name field
    // "Rene" + "e" with a combining acute accent: the profile takes the composed name.
    events += R"(, {"time": 1.9, "type": "text", "text": "Rene\u0301e"})";
    events += Shot(2.2, d + "/name.png");
    events += Click(2.4, 530, 440);  // Confirm
    events += Shot(2.8, d + "/profile.png");
    events += Click(3.0, 640, kMissionsY);
    events += Click(3.4, 350, 178);  // the demo's button
    events += Shot(3.8, d + "/missions.png");
    events += Click(4.0, 770, 580);  // Start
    for (double t : {6.0, 7.0, 8.0, 9.0}) events += Key(t, "return");  // past the loading screen's tip
    events += Shot(11.0, d + "/mission.png");
    events += Key(11.2, "escape");
    events += Shot(11.8, d + "/paused.png");
    events += Click(12.0, 640, 320);  // Resume
    events += Shot(12.5, d + "/resumed.png");
    events += Key(13.0, "escape");
    events += Click(13.5, 640, 460);  // Leave mission
    events += Shot(17.0, d + "/back.png");
    events += Click(17.2, 640, kQuickBattleY);
    events += Click(17.6, 400, 340);  // rifles
    events += Click(17.8, 880, 392);  // artillery
    events += Click(18.0, 640, 444);  // helicopter
    events += Shot(18.4, d + "/quick.png");
    events += Click(18.6, 820, 645);  // Start
    for (double t : {20.0, 21.0, 22.0, 23.0}) events += Key(t, "return");
    events += Shot(26.0, d + "/battle.png");
    events += Key(26.2, "escape");
    events += Click(26.6, 640, 460);  // Leave mission
    events += Shot(30.0, d + "/final.png");
    events += Click(30.2, 640, kQuitY);
    events += "]";
    const std::string input = tmp.Write("session.json", events);
    const testing_support::Outcome o =
        testing_support::Shell("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + kApp + " --data " + kData +
                               " --home '" + d + "/home' play --window --seconds 60 --input '" + input + "'");
    ASSERT_EQ(o.status, 0) << o.output.substr(o.output.size() > 3000 ? o.output.size() - 3000 : 0);
    EXPECT_TRUE(fs::exists(d + "/home/profiles/Ren\xC3\xA9" "e.profile")) << "the composed name is the profile's";
    EXPECT_NE(o.output.find("GameFlow: starting mission 1"), std::string::npos);
    EXPECT_NE(o.output.find("QuickBattleSceneSetup: mode 0, limited, 5 enemy units, 3 unit types"), std::string::npos)
        << o.output.substr(0, 3000);
    EXPECT_NE(o.output.find("GameFlow: starting mission 101"), std::string::npos);
    // The quit button ended the run on the menu, long before the seconds.
    const std::size_t ran = o.output.find("ran scene 'menu' for ");
    ASSERT_NE(ran, std::string::npos) << o.output.substr(o.output.size() > 3000 ? o.output.size() - 3000 : 0);
    EXPECT_LT(std::stof(o.output.substr(ran + 21)), 40.0f);

    const Rgb button{56, 77, 51}, pauseBox{26, 33, 26};
    EXPECT_GT(Share(Load("menu.png"), 500, kMissionsY - 20, 280, 40, button), 0.5f) << "the Missions button";
    EXPECT_GT(Share(Load("paused.png"), 460, 220, 360, 60, pauseBox), 0.5f) << "the pause panel";
    EXPECT_LT(Share(Load("resumed.png"), 460, 220, 360, 60, pauseBox), 0.2f) << "resumed: the panel is gone";
    EXPECT_GT(Share(Load("back.png"), 500, kMissionsY - 20, 280, 40, button), 0.5f) << "back on the menu";
    // The three chosen unit types show their check marks.
    const engine::Texture2D quick = Load("quick.png");
    for (const auto& [cx, cy] : {std::pair{400 - 116 + 18, 340}, std::pair{880 - 116 + 18, 392}, std::pair{640 - 116 + 18, 444}})
        EXPECT_GT(Share(quick, cx - 6, cy - 6, 12, 12, {115, 230, 115}), 0.5f) << cx << "," << cy;
}

}  // namespace
