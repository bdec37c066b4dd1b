// The menus in a window as a player uses them, under a private X server: a new profile typed in,
// the demo started from the mission list, paused with Escape, its settings opened and closed,
// resumed and left, a quick battle set up and started, the settings screen switching the window
// to 1024 x 768 and back, and the game quit from the menu -- once with the mouse and once with
// the keys alone, one screenshot per step.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "foundation/key_value_store.h"
#include "frontend/news/news_panel.h"
#include "platform/io/application.h"
#include "platform/io/texture2d.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = CALLSIGN_APP_PATH;
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";
// From a mission's Start to its scene: the scene change, then the loading scene's two 4 s clips.
constexpr double kLoading = 1.6 + 8.1;

// A timed list of input events for --input, written step by step; each step leaves the game a
// moment before the next.
class Script {
public:
    explicit Script(std::string folder) : folder_(std::move(folder)) {}
    Script& Wait(double seconds) {
        t_ += seconds;
        return *this;
    }
    Script& Click(int x, int y) {
        Add(fmt::format(R"({{"time": {:.2f}, "type": "move", "x": {}, "y": {}}})", t_, x, y));
        Add(fmt::format(R"({{"time": {:.2f}, "type": "down", "x": {}, "y": {}}})", t_ + 0.05, x, y));
        Add(fmt::format(R"({{"time": {:.2f}, "type": "up", "x": {}, "y": {}}})", t_ + 0.1, x, y));
        return Wait(0.4);
    }
    Script& Key(const char* key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Add(fmt::format(R"({{"time": {:.2f}, "type": "keydown", "key": "{}"}})", t_, key));
            Add(fmt::format(R"({{"time": {:.2f}, "type": "keyup", "key": "{}"}})", t_ + 0.05, key));
            Wait(0.15);
        }
        return Wait(0.15);
    }
    // Text as a JSON string body (escapes allowed).
    Script& Type(const std::string& json) {
        Add(fmt::format(R"({{"time": {:.2f}, "type": "text", "text": "{}"}})", t_, json));
        return Wait(0.3);
    }
    Script& Shot(const std::string& name) {
        Add(fmt::format(R"({{"time": {:.2f}, "type": "screenshot", "file": "{}/{}"}})", t_, folder_, name));
        return Wait(0.2);
    }
    std::string Json() const { return "[" + events_ + "]"; }

private:
    void Add(const std::string& e) { events_ += (events_.empty() ? "" : ", ") + e; }
    std::string folder_;
    std::string events_;
    double t_ = 0.5;
};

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

// The window point of a spot given in the 1280 x 720 layout of a centred panel, in a window of
// another size (the canvas scales by the geometric mean of the two ratios).
std::pair<int, int> Scaled(int x, int y, int width, int height) {
    const double s = std::sqrt(width / 1280.0 * (height / 720.0));
    const double cx = width / s / 2.0 + (x - 640), cy = height / s / 2.0 + (y - 360);
    return {static_cast<int>(std::lround(cx * s)), static_cast<int>(std::lround(cy * s))};
}

// The screen is 1280 x 800, so that 1024 x 768 is among the window sizes offered: the list is
// 800 x 600, 1024 x 768, 1280 x 720 and 1280 x 800, and a click on the dropdown takes the next.
class MenuSession : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
        ASSERT_TRUE(x.ok()) << x.error();
    }
    engine::Texture2D Load(const std::string& name) {
        engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shots() + "/" + name);
        EXPECT_TRUE(shot) << name << ": " << shot.error();
        return shot ? std::move(*shot) : engine::Texture2D(1, 1);
    }
    std::string shots() const {
        const char* keep = std::getenv("CALLSIGN_SESSION_SHOTS");
        return keep ? keep : tmp.str();
    }
    testing_support::Outcome Run(const Script& script) {
        // This player has switched the news off, so the menu's Quit ends the game at once.
        engine::Application::SetPersistentDataPath(tmp.str() + "/home");
        game::KeyValueStore::Unload();
        game::KeyValueStore::SetInt(game::NewsPanel::kOptOutKey, 1);
        EXPECT_TRUE(game::KeyValueStore::Save(game::KeyValueStore::kDefaultStoreName));
        game::KeyValueStore::Unload();
        engine::Application::ResetToDefaults();
        const std::string input = tmp.Write("session.json", script.Json());
        return testing_support::Shell("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + kApp + " --data " + kData +
                                      " --home '" + tmp.str() + "/home' play --window --verbose --seconds 90 --input '" +
                                      input + "'");
    }
    // What both sessions leave: the profile under its composed name, both missions started, the
    // quick battle's choice, the run ended by Quit on the menu, and the screenshots.
    void CheckSession(const testing_support::Outcome& o, const std::string& quickBattleLine) {
        const std::string tail = o.output.substr(o.output.size() > 3000 ? o.output.size() - 3000 : 0);
        ASSERT_EQ(o.status, 0) << tail;
        EXPECT_TRUE(fs::exists(tmp.str() + "/home/profiles/Ren\xC3\xA9" "e.profile")) << "the composed name is the profile's";
        EXPECT_NE(o.output.find("GameFlow: starting mission 1"), std::string::npos);
        EXPECT_NE(o.output.find(quickBattleLine), std::string::npos) << o.output.substr(0, 3000);
        EXPECT_NE(o.output.find("GameFlow: starting mission 101"), std::string::npos);
        const std::size_t ran = o.output.find("ran scene 'menu' for ");
        ASSERT_NE(ran, std::string::npos) << tail;
        EXPECT_LT(std::stof(o.output.substr(ran + 21)), 80.0f) << "the quit button ended the run";

        const Rgb button{56, 77, 51}, pauseBox{26, 33, 26};
        EXPECT_GT(Share(Load("menu.png"), 500, kMissionsY - 20, 280, 40, button), 0.5f) << "the Missions button";
        EXPECT_GT(Share(Load("paused.png"), 460, 220, 360, 60, pauseBox), 0.5f) << "the pause panel";
        EXPECT_LT(Share(Load("resumed.png"), 460, 220, 360, 60, pauseBox), 0.2f) << "resumed: the panel is gone";
        EXPECT_GT(Share(Load("back.png"), 500, kMissionsY - 20, 280, 40, button), 0.5f) << "back on the menu";
        // The mission list with the demo chosen: no saved game, so no Delete beside Start.
        EXPECT_LT(Share(Load("missions.png"), 1030, 560, 140, 40, button), 0.2f) << "no delete without a saved game";
        for (const char* name : {"settings.png", "settings_back.png", "pause_settings.png"}) {
            const engine::Texture2D shot = Load(name);
            EXPECT_EQ(shot.width(), 1280) << name;
            EXPECT_EQ(shot.height(), 720) << name;
        }
        const engine::Texture2D small = Load("settings_1024x768.png");
        EXPECT_EQ(small.width(), 1024);
        EXPECT_EQ(small.height(), 768);
        // The settings screen's Back led to the main menu, the pause panel's settings back to it.
        EXPECT_GT(Share(Load("settings_closed.png"), 500, kMissionsY - 20, 280, 40, button), 0.5f);
        EXPECT_GT(Share(Load("pause_settings_closed.png"), 460, 220, 360, 60, pauseBox), 0.5f);
    }

    // Window points of the 1280 x 720 menu layout.
    static constexpr int kMissionsY = 300, kQuickBattleY = 370, kSettingsY = 440, kQuitY = 510;
    testing_support::Xvfb x{1280, 800};
    testing_support::TempDir tmp;
};

TEST_F(MenuSession, APlayerGoesFromANewProfileThroughTheDemoAndAQuickBattleToQuit) {
    Script s(shots());
    s.Wait(0.5).Shot("menu.png");
    s.Click(890, 190);  // New profile
    s.Click(640, 360);  // the name field
    // "Rene" + "e" with a combining acute accent: the profile takes the composed name.
    s.Type("Rene\\u0301e").Shot("name.png");
    s.Click(530, 440).Shot("profile.png");  // Confirm
    s.Click(640, kMissionsY);
    s.Click(350, 178).Shot("missions.png");  // the demo's button
    s.Click(770, 580).Wait(kLoading);        // Start, then the loading scene's clips
    for (int i = 0; i < 4; ++i) s.Key("return").Wait(0.7);  // past the loading screen's tip and the briefing
    s.Wait(1.5).Shot("mission.png");
    s.Key("escape").Wait(0.3).Shot("paused.png");
    s.Click(640, 390).Shot("pause_settings.png");  // Settings
    s.Click(640, 608).Shot("pause_settings_closed.png");  // its Back
    s.Click(640, 320).Shot("resumed.png");  // Resume
    s.Key("escape");
    s.Click(640, 460).Wait(3.0).Shot("back.png");  // Leave mission
    s.Click(640, kQuickBattleY);
    s.Click(400, 340);  // rifles
    s.Click(880, 392);  // artillery
    s.Click(640, 444).Shot("quick.png");  // helicopter
    s.Click(820, 645).Wait(kLoading);     // Start
    for (int i = 0; i < 4; ++i) s.Key("return").Wait(0.7);
    s.Wait(1.5).Shot("battle.png");
    s.Key("escape");
    s.Click(640, 460).Wait(3.0).Shot("final.png");  // Leave mission
    s.Click(640, kSettingsY).Wait(0.3).Shot("settings.png");
    // The resolution dropdown, wherever the panel lies in the window of the moment.
    const auto [x0, y0] = Scaled(485, 236, 1280, 720);
    s.Click(x0, y0).Wait(0.4);  // 1280 x 800
    const auto [x1, y1] = Scaled(485, 236, 1280, 800);
    s.Click(x1, y1).Wait(0.4);  // 800 x 600
    const auto [x2, y2] = Scaled(485, 236, 800, 600);
    s.Click(x2, y2).Wait(0.4).Shot("settings_1024x768.png");
    const auto [x3, y3] = Scaled(485, 236, 1024, 768);
    s.Click(x3, y3).Wait(0.4).Shot("settings_back.png");  // 1280 x 720 again
    s.Click(640, 608).Shot("settings_closed.png");  // Back
    s.Click(640, kQuitY);

    const testing_support::Outcome o = Run(s);
    CheckSession(o, "QuickBattleSceneSetup: mode 0, limited, 5 enemy units, 3 unit types");
    // The three chosen unit types show their check marks.
    const engine::Texture2D quick = Load("quick.png");
    for (const auto& [cx, cy] : {std::pair{400 - 116 + 18, 340}, std::pair{880 - 116 + 18, 392}, std::pair{640 - 116 + 18, 444}})
        EXPECT_GT(Share(quick, cx - 6, cy - 6, 12, 12, {115, 230, 115}), 0.5f) << cx << "," << cy;
}

TEST_F(MenuSession, TheSamePathWithTheKeysAlone) {
    Script s(shots());
    s.Wait(0.5).Shot("menu.png").Wait(0.3);
    s.Key("tab", 2).Key("return");  // New profile
    s.Key("tab");                   // into the name field, which then takes the typing
    s.Type("Rene\\u0301e").Shot("name.png");
    s.Key("tab").Key("return").Shot("profile.png");  // Confirm
    s.Key("tab", 3).Key("return");                   // Missions
    s.Key("tab").Key("return").Shot("missions.png");  // the demo
    s.Key("tab", 6).Key("return").Wait(kLoading);  // past two campaign, the training and two example missions, Start
    for (int i = 0; i < 4; ++i) s.Key("return").Wait(0.7);
    s.Wait(1.5).Shot("mission.png");
    s.Key("escape").Wait(0.3).Shot("paused.png");
    s.Key("tab", 2).Key("return").Shot("pause_settings.png");  // Settings
    s.Key("escape").Shot("pause_settings_closed.png");
    s.Key("up").Key("return").Shot("resumed.png");  // Resume
    // The focus is still on Resume; upwards past the first control is the last, Leave mission.
    s.Key("escape").Key("up").Key("return").Wait(3.0).Shot("back.png");
    s.Key("tab", 4).Key("return");  // Quick battle
    s.Key("tab", 4).Key("space");   // rifles
    s.Key("tab").Key("space");      // scouts
    s.Key("tab").Key("space").Shot("quick.png");  // mortars
    s.Key("tab", 9).Shot("quick_start.png").Key("return").Wait(kLoading);  // Start
    for (int i = 0; i < 4; ++i) s.Key("return").Wait(0.7);
    s.Wait(1.5).Shot("battle.png");
    // A new scene: the first key focuses Resume, the next goes up to Leave mission.
    s.Key("escape").Key("up").Key("up").Key("return").Wait(3.0).Shot("final.png");
    s.Key("tab", 5).Key("return").Wait(0.3).Shot("settings.png");  // Settings
    s.Key("tab", 2).Key("return", 3).Wait(0.4).Shot("settings_1024x768.png");  // Resolution
    s.Key("return").Wait(0.4).Shot("settings_back.png");
    s.Key("escape").Shot("settings_closed.png");
    s.Key("tab", 6).Key("return");  // Quit

    CheckSession(Run(s), "QuickBattleSceneSetup: mode 0, limited, 5 enemy units, 3 unit types");
}

}  // namespace
