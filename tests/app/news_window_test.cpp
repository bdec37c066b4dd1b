// The news between the menu's Quit and the exit, as a player sees it in a window under a private
// X server, with the news served by a server on the loopback address: the first quit shows the
// built-in news while the current ones download, Continue ends the game; the next start, with
// the server gone, shows the downloaded news and their icons. A click on a news icon, headless,
// hands the item's address to the display's browser.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/key_value_store.h"
#include "frontend/news/news_panel.h"
#include "platform/io/application.h"
#include "platform/io/texture2d.h"
#include "tests/support/http_server.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = CALLSIGN_APP_PATH;
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

std::string Png(engine::Color32 colour) {
    engine::Texture2D t(8, 8);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) t.SetPixel(x, y, colour);
    const std::vector<std::uint8_t> bytes = t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// The news list address kept in the player's preferences of the home folder.
void SetNewsUrl(const std::string& home, const std::string& url) {
    engine::Application::SetPersistentDataPath(home);
    game::KeyValueStore::Unload();
    game::KeyValueStore::SetString(game::NewsPanel::kListUrlKey, url);
    ASSERT_TRUE(game::KeyValueStore::Save(game::KeyValueStore::kDefaultStoreName));
    game::KeyValueStore::Unload();
    engine::Application::ResetToDefaults();
}

// The share of the pixels of a window rectangle (top left origin) within 12 of the colour.
float Share(const engine::Texture2D& shot, int x0, int y0, int w, int h, engine::Color32 c) {
    int all = 0, near = 0;
    for (int x = x0; x < x0 + w; ++x) {
        for (int y = y0; y < y0 + h; ++y) {
            const engine::Color32 p = shot.GetPixel32(x, shot.height() - 1 - y);
            ++all;
            near += std::abs(p.r - c.r) <= 12 && std::abs(p.g - c.g) <= 12 && std::abs(p.b - c.b) <= 12;
        }
    }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

std::string Click(double t, int x, int y) {
    return fmt::format(R"({{"time": {:.2f}, "type": "move", "x": {}, "y": {}}}, )"
                       R"({{"time": {:.2f}, "type": "down", "x": {}, "y": {}}}, )"
                       R"({{"time": {:.2f}, "type": "up", "x": {}, "y": {}}})",
                       t, x, y, t + 0.05, x, y, t + 0.1, x, y);
}

std::string Shot(double t, const std::string& file) {
    return fmt::format(R"({{"time": {:.2f}, "type": "screenshot", "file": "{}"}})", t, file);
}

// The three rows of the news scene at 1280 x 720, their centres, and Continue.
constexpr int kRowY = 310;
constexpr int kRowX[] = {430, 670, 910};
constexpr int kContinueX = 640, kContinueY = 578;
constexpr int kMenuQuitX = 640, kMenuQuitY = 510;

class NewsWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
        ASSERT_TRUE(x.ok()) << x.error();
        ASSERT_TRUE(server->ok());
    }
    testing_support::Outcome Play(const std::string& script) {
        const std::string input = tmp.Write("input.json", "[" + script + "]");
        return testing_support::Shell("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + kApp + " --data " + kData +
                                      " --home '" + home() + "' play --window --verbose --seconds 30 --input '" + input + "'");
    }
    std::string home() const { return tmp.str() + "/home"; }

    testing_support::Xvfb x;
    testing_support::TempDir tmp;
    std::unique_ptr<testing_support::HttpServer> server = std::make_unique<testing_support::HttpServer>();
};

TEST_F(NewsWindow, QuitShowsTheNewsContinueQuitsAndTheNextStartShowsTheDownloadedOnesOffline) {
    const engine::Color32 colours[] = {{250, 40, 40, 255}, {40, 250, 40, 255}, {250, 250, 40, 255}};
    server->Route("/news.json", {200, R"({"header": "Served news", "link": "https://news.example/all", "items": [
        {"name": "Red", "url": "https://news.example/red"}, {"name": "Green", "url": ""},
        {"name": "Yellow", "url": "https://news.example/yellow"}]})"});
    server->Route("/Red.png", {200, Png(colours[0])});
    server->Route("/Green.png", {200, Png(colours[1])});
    server->Route("/Yellow.png", {200, Png(colours[2])});
    SetNewsUrl(home(), server->Url("/news.json"));

    const std::string first = tmp.str() + "/first.png";
    const testing_support::Outcome o = Play(Click(1.5, kMenuQuitX, kMenuQuitY) + ", " + Shot(3.5, first) + ", " +
                                            Click(4.5, kContinueX, kContinueY));
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("ran scene 'news' for "), std::string::npos) << o.output;
    EXPECT_LT(std::stof(o.output.substr(o.output.find("ran scene 'news' for ") + 21)), 20.0f) << "Continue quit";
    EXPECT_NE(o.output.find("NewsDownloader: the news list and 3 icons are kept"), std::string::npos) << o.output;
    EXPECT_EQ(server->requests(), (std::vector<std::string>{"/news.json", "/Red.png", "/Green.png", "/Yellow.png"}));
    engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(first);
    ASSERT_TRUE(shot) << shot.error();
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(Share(*shot, kRowX[i] - 60, kRowY - 60, 120, 120, colours[i]), 0.1f) << "the built-in icons show first";
    EXPECT_GT(Share(*shot, kContinueX - 100, kContinueY - 15, 200, 30, {56, 77, 51, 255}), 0.5f) << "Continue";

    server.reset();  // offline from here on
    const std::string second = tmp.str() + "/second.png";
    const testing_support::Outcome again = Play(Click(1.5, kMenuQuitX, kMenuQuitY) + ", " + Shot(3.5, second) + ", " +
                                                Click(4.5, kContinueX, kContinueY));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("the news kept from before stay"), std::string::npos) << "the download fails offline";
    shot = engine::Texture2D::LoadFromFile(second);
    ASSERT_TRUE(shot) << shot.error();
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(Share(*shot, kRowX[i] - 60, kRowY - 60, 120, 120, colours[i]), 0.9f) << "the downloaded icon " << i;
}

TEST(NewsHeadless, AClickOnANewsIconHandsItsAddressToTheBrowser) {
    if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
    testing_support::TempDir tmp;
    const std::string input = tmp.Write("input.json", "[" + Click(0.5, kRowX[0], kRowY) + ", " +
                                                          Click(1.0, kRowX[2], kRowY) + "]");
    const testing_support::Outcome o = testing_support::Shell(kApp + " --data " + kData + " --home '" + tmp.str() +
                                                              "/home' run news --seconds 2 --input '" + input + "'");
    EXPECT_EQ(o.status, 0) << o.output;
    // The built-in list: the first item has its own page, the third none (the fallback link).
    EXPECT_NE(o.output.find("the browser would open https://callsign.example/news/radio-post"), std::string::npos)
        << o.output;
    EXPECT_NE(o.output.find("the browser would open https://callsign.example/news/Field_orders"), std::string::npos)
        << o.output;
}

}  // namespace
