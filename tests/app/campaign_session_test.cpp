// The soldier campaign from the window, under a private X server: on a fresh profile the main
// menu's campaign switch is free and on, the campaign screen offers only the first mission (the
// others wait for the one before), choosing it shows its texts, and Start plays its opening
// briefing with captions before the mission begins -- one screenshot per step.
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

class CampaignSession : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
        ASSERT_TRUE(x.ok()) << x.error();
    }
    std::string shots() const {
        const char* keep = std::getenv("CALLSIGN_SESSION_SHOTS");
        return keep ? keep : tmp.str();
    }
    engine::Texture2D Load(const std::string& name) {
        engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shots() + "/" + name);
        EXPECT_TRUE(shot) << name << ": " << shot.error();
        return shot ? std::move(*shot) : engine::Texture2D(1, 1);
    }
    void Add(const std::string& e) { events += (events.empty() ? "" : ", ") + e; }
    void Click(int px, int py) {
        Add(fmt::format(R"({{"time": {:.2f}, "type": "move", "x": {}, "y": {}}})", t, px, py));
        Add(fmt::format(R"({{"time": {:.2f}, "type": "down", "x": {}, "y": {}}})", t + 0.05, px, py));
        Add(fmt::format(R"({{"time": {:.2f}, "type": "up", "x": {}, "y": {}}})", t + 0.1, px, py));
        t += 0.4;
    }
    void Key(const char* key) {
        Add(fmt::format(R"({{"time": {:.2f}, "type": "keydown", "key": "{}"}})", t, key));
        Add(fmt::format(R"({{"time": {:.2f}, "type": "keyup", "key": "{}"}})", t + 0.05, key));
        t += 0.3;
    }
    void Shot(const std::string& name) {
        Add(fmt::format(R"({{"time": {:.2f}, "type": "screenshot", "file": "{}/{}"}})", t, shots(), name));
        t += 0.2;
    }
    testing_support::Outcome Run(double seconds) {
        // This player has switched the news off, so nothing comes between the menu and the game.
        engine::Application::SetPersistentDataPath(tmp.str() + "/home");
        game::KeyValueStore::Unload();
        game::KeyValueStore::SetInt(game::NewsPanel::kOptOutKey, 1);
        EXPECT_TRUE(game::KeyValueStore::Save(game::KeyValueStore::kDefaultStoreName));
        game::KeyValueStore::Unload();
        engine::Application::ResetToDefaults();
        const std::string input = tmp.Write("session.json", "[" + events + "]");
        return testing_support::Shell(fmt::format(
            "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy {} --data {} --home '{}/home' play --window --verbose "
            "--seconds {} --input '{}'",
            kApp, kData, tmp.str(), seconds, input));
    }

    testing_support::Xvfb x{1280, 720};
    testing_support::TempDir tmp;
    std::string events;
    double t = 1.0;
};

TEST_F(CampaignSession, TheSwitchOnTheFirstMissionChosenAndItsBriefingPlayed) {
    Shot("menu.png");
    Click(640, 580);  // Campaign
    Shot("campaign.png");
    Click(350, 160);  // the first mission
    Shot("chosen.png");
    Click(740, 580);  // Start
    t += 2.5 + 8.1;  // the loading scene's two clips, then its screen
    Key("return");   // past the loading screen
    t += 4.0;
    Shot("briefing.png");
    const testing_support::Outcome o = Run(t + 1.0);
    const std::string tail = o.output.substr(o.output.size() > 3000 ? o.output.size() - 3000 : 0);
    ASSERT_EQ(o.status, 0) << tail;
    EXPECT_NE(o.output.find("CampaignManager: campaign active true"), std::string::npos) << tail;
    EXPECT_NE(o.output.find("GameFlow: starting mission 1"), std::string::npos) << tail;
    EXPECT_EQ(o.output.find("no campaign state"), std::string::npos) << "the campaign started from its data";
    EXPECT_NE(o.output.find("BriefingVideoPanel: playing 'video/briefing_campaign_1.webm'"), std::string::npos) << tail;

    const Rgb check{115, 230, 115}, missionButton{41, 51, 41}, captionText{255, 255, 230};
    EXPECT_GT(Share(Load("menu.png"), 472, 639, 12, 12, check), 0.5f) << "the switch is on";
    const engine::Texture2D campaign = Load("campaign.png");
    EXPECT_GT(Share(campaign, 130, 140, 300, 40, missionButton), 0.5f) << "the first mission is offered";
    EXPECT_LT(Share(campaign, 130, 210, 300, 40, missionButton), 0.2f) << "the second waits for the first";
    // The mission's title over its description once it is chosen.
    const Rgb cream{242, 235, 204};
    EXPECT_LT(Share(campaign, 650, 140, 500, 40, cream), 0.005f) << "nothing chosen yet";
    EXPECT_GT(Share(Load("chosen.png"), 650, 140, 500, 40, cream), 0.02f) << "the title shows";
    // The caption row across the bottom of the video, with its light text.
    EXPECT_GT(Share(Load("briefing.png"), 200, 605, 880, 90, captionText), 0.005f) << "a caption shows";
}

}  // namespace
