/*
 * Checks the news screen from list to click, with a headless engine, a local HTTP server and a
 * temporary folder in place of the user's files. The fixture redirects the application paths and
 * writes a built-in list; a test then adds a kept list or lets the downloader fetch one. Results
 * are read from the files on disk, the panel's widgets, the log and the recorded analytics events.
 * Paths, preferences, the quit request and the current downloader are static, so the fixture or
 * the test has to clear them before they are used again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/analytics_events.h"
#include "foundation/config_entity.h"
#include "foundation/key_value_store.h"
#include "frontend/menus/quit_buttons.h"
#include "frontend/news/external_link_button.h"
#include "frontend/news/news_downloader.h"
#include "frontend/news/news_list.h"
#include "frontend/news/news_panel.h"
#include "platform/analytics/analytics_tracker.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/io/texture2d.h"
#include "platform/servers/servers.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// A single colour fills the image, so reading one pixel is enough to tell which file an icon came
// from.
std::string Png(engine::Color32 colour) {
    engine::Texture2D t(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) t.SetPixel(x, y, colour);
    const std::vector<std::uint8_t> bytes = t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// Reads in binary mode so that contents compare byte for byte. A missing file gives an empty
// string.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the text without escaping, so names and addresses must already be valid inside JSON
// strings. The "number" field stays 2 whatever the count of items.
std::string List(const std::string& header, const std::vector<std::pair<std::string, std::string>>& items) {
    std::string s = R"({"header": ")" + header + R"(", "link": "https://news.example/all", "number": 2, "items": [)";
    for (std::size_t i = 0; i < items.size(); ++i)
        s += (i ? ", " : "") + std::string(R"({"name": ")") + items[i].first + R"(", "url": ")" + items[i].second + "\"}";
    return s + "]}";
}

// An engine with its folders in a fresh temporary folder: the built-in list ("Built in" with
// one item, "Builtin") under data/news, the news folder under home, the cache under cache.
class News : public ::testing::Test {
protected:
    News() {
        engine.SetServers(engine::MakeHeadlessServers({1280, 720}));
        RegisterGameTypes();
        engine::Application::SetPersistentDataPath(tmp.str() + "/home");
        engine::Application::SetTemporaryCachePath(tmp.str() + "/cache");
        engine::Application::SetDataPath(tmp.str() + "/data");
        // Drops preferences loaded by an earlier test, so that its choices are not read here.
        KeyValueStore::Unload();
        tmp.Write("data/news/news.json", List("Built in", {{"Builtin", ""}}));
        tmp.Write("data/news/Builtin.png", Png({0, 0, 255, 255}));
        tracker.fileName.clear();
        facade.tracker = &tracker;
        // This entry switches event reporting on. It is read at the time of each event, so a test
        // can turn it off later.
        facade.enabledEntry = std::make_shared<ConfigEntity>();
        facade.enabledEntry->currentBool = true;
    }
    // Runs before the members are destroyed. It clears the static state, as a quit requested in
    // one test would otherwise satisfy a check in the next.
    ~News() override {
        KeyValueStore::Unload();
        engine::Application::ResetQuitRequest();
        engine::Application::ResetToDefaults();
    }

    std::string NewsFile(const std::string& name) const { return tmp.str() + "/home/news/" + name; }
    // Counts from the start of the test, so expected values add up over its steps.
    std::size_t Hits() const { return tracker.recentEvents().size(); }
    // Steps frames until the downloader has finished (at most a few seconds).
    void AwaitDownload() {
        // Stepping moves the downloader on, and the sleep gives the server time to answer. The
        // 2000 rounds of 2 ms set a limit of at least 4 seconds before giving up.
        for (int i = 0; i < 2000 && NewsDownloader::current && !NewsDownloader::current->finished; ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(!NewsDownloader::current || NewsDownloader::current->finished) << "the download never ended";
    }
    // Starts a refresh from the server's list and waits for its end.
    void Refresh(const std::string& path = "/news.json") {
        GameObject& holder = GameObject::Create(NewsDownloader::kObjectName);
        NewsDownloader::StartRefresh(holder.AddComponent<NewsDownloader>(), NewsPanel::NewsFolder(),
                                     NewsPanel::ListFileName(), server.Url(path));
        AwaitDownload();
    }
    // Lists folders as well as files, relative to the given folder. Sorting is needed because
    // directory iteration has no fixed order; a missing folder gives an empty list.
    std::vector<std::string> Files(const std::string& folder) const {
        std::vector<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The folder is declared first so that it is destroyed last, after the engine and the server.
    testing_support::TempDir tmp;
    engine::Engine engine;
    GameObject& analytics = GameObject::Create("Analytics");
    engine::analytics::Tracker& tracker = analytics.AddComponent<engine::analytics::Tracker>();
    AnalyticsEvents& facade = analytics.AddComponent<AnalyticsEvents>();
    testing_support::HttpServer server;
};

TEST_F(News, TheNewsOffChoiceIsOnePreferenceAndOnlySwitchingOffIsReported) {
    auto& panel = GameObject::Create("News").AddComponent<NewsPanel>();
    panel.SetOptOut(true);
    EXPECT_EQ(KeyValueStore::GetInt(NewsPanel::kOptOutKey), 1);
    EXPECT_TRUE(NewsPanel::IsOptedOut());
    // The check has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_EQ(Hits(), 1u);
    EXPECT_EQ(tracker.recentEvents().back().action, "switch off");
    panel.SetOptOut(false);
    EXPECT_EQ(KeyValueStore::GetInt(NewsPanel::kOptOutKey), 0);
    EXPECT_EQ(Hits(), 1u) << "switching the news on again sends nothing";
    // The choice is in the preferences file, so the next run reads it.
    panel.SetOptOut(true);
    // Without this, the answer could come from memory and would not show that the choice was
    // written to the file.
    KeyValueStore::Unload();
    EXPECT_TRUE(NewsPanel::IsOptedOut());
}

TEST_F(News, WithTheNewsOffTheSceneQuitsAtOnceAndTheMenuQuitsWithoutIt) {
    // The choice must be stored before the panel exists, because the panel acts on it in its first
    // frame.
    KeyValueStore::SetInt(NewsPanel::kOptOutKey, 1);
    GameObject::Create("News").AddComponent<NewsPanel>();
    engine.Step();
    EXPECT_TRUE(engine::Application::quitRequested());
    // Clears the panel's request, so that the next one can only come from the menu.
    engine::Application::ResetQuitRequest();

    auto& quit = GameObject::Create("Menu").AddComponent<QuitButtons>();
    // The menu is set to show the news, yet the player's choice to have it off takes precedence.
    quit.showNewsFirst = true;
    quit.OnQuitPressed();
    EXPECT_TRUE(engine::Application::quitRequested()) << "the menu's quit skips the news";
    engine::Application::ResetQuitRequest();
    KeyValueStore::SetInt(NewsPanel::kOptOutKey, 0);
    quit.OnQuitPressed();
    EXPECT_FALSE(engine::Application::quitRequested()) << "with the news on the news scene comes first";
}

TEST_F(News, TheListShownIsTheKeptOneElseTheBuiltInOne) {
    struct Case {
        const char* name;
        const char* kept;  // null: no kept list
        const char* header;
        bool warned;
    };
    // A missing list is normal and silent, while an unusable one is reported once. A list is taken
    // whole or not at all: "Odd" is a valid header, but its items are not an array, so the
    // built-in header appears.
    const Case cases[] = {
        {"no kept list", nullptr, "Built in", false},
        {"a kept list", R"({"header": "Kept", "items": [{"name": "a", "url": ""}]})", "Kept", false},
        {"not JSON", "{oops", "Built in", true},
        {"items of the wrong type", R"({"header": "Odd", "items": {"name": "a"}})", "Built in", true},
        {"a header of the wrong type", R"({"header": 3, "items": []})", "Built in", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the list of the previous case, so that the null case really has none.
        fs::remove_all(tmp.str() + "/home/news");
        if (c.kept) tmp.Write("home/news/news.json", c.kept);
        engine::LogCapture log;
        const NewsList list = NewsPanel::LoadList(NewsFile("news.json"));
        EXPECT_EQ(list.header, c.header);
        EXPECT_EQ(log.Has(engine::LogLevel::Warning, {"NewsPanel"}), c.warned);
        EXPECT_EQ(log.entries().size(), c.warned ? 1u : 0u) << "one line for a list that is ignored";
    }
}

TEST_F(News, TheBuiltPanelShowsTheHeaderRowsIconsAndContinue) {
    // The two rows take different routes: "Kept" has an address and an icon in the news folder,
    // while "Builtin" has no address and an icon only in the built-in folder.
    tmp.Write("home/news/news.json", List("Spring", {{"Kept", "https://news.example/kept"}, {"Builtin", ""}}));
    tmp.Write("home/news/Kept.png", Png({255, 0, 0, 255}));
    GameObject& header = GameObject::Create("Header");
    auto& label = header.AddComponent<engine::ui::Text>();
    label.text = "News: {header} / {header}";
    GameObject& rows = GameObject::Create("Rows");
    GameObject& cont = GameObject::Create("Continue");
    auto& continueButton = cont.AddComponent<engine::ui::Button>();
    // Starts hidden, so finding it active later shows that the panel switched it on.
    cont.SetActive(false);
    GameObject& loading = GameObject::Create("Loading");
    auto& toggle = GameObject::Create("Opt out").AddComponent<engine::ui::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    GameObject& row = GameObject::Create("Row");
    row.AddComponent<engine::ui::RawImage>();
    row.AddComponent<engine::ui::Button>();
    row.AddComponent<ExternalLinkButton>();
    row.SetActive(false);
    GameObject& go = GameObject::Create("News");
    // The object stays inactive while the fields are filled, so the panel builds only when
    // everything it needs is in place.
    go.SetActive(false);
    auto& panel = go.AddComponent<NewsPanel>();
    panel.headerLabel = &label;
    panel.continueButton = &continueButton;
    panel.rowsParent = &rows;
    panel.loadingIndicator = &loading;
    panel.optOutToggle = &toggle;
    panel.rowTemplate = &row;
    go.SetActive(true);
    engine.Step();

    EXPECT_EQ(label.text, "News: Spring / Spring");
    EXPECT_TRUE(cont.activeSelf());
    EXPECT_FALSE(loading.activeSelf());
    // The template lies outside the rows' parent, so the two children are the copies made for the
    // two items.
    ASSERT_EQ(rows.transform().childCount(), 2);
    const auto* first = rows.transform().GetChild(0).gameObject().GetComponent<ExternalLinkButton>();
    const auto* second = rows.transform().GetChild(1).gameObject().GetComponent<ExternalLinkButton>();
    EXPECT_EQ(first->url, "https://news.example/kept");
    // An item without an address gets a link made from its name.
    EXPECT_EQ(second->url, ExternalLinkButton::FallbackLink("Builtin"));
    EXPECT_EQ(first->icon->texture->GetPixel32(0, 0), (engine::Color32{255, 0, 0, 255})) << "the kept icon";
    EXPECT_EQ(second->icon->texture->GetPixel32(0, 0), (engine::Color32{0, 0, 255, 255})) << "the built-in icon";
    EXPECT_FALSE(NewsDownloader::current) << "no address, no download";

    // The toggle starts off, so one click opts out and sends the first event; the continue button
    // sends the second and then quits.
    toggle.Click();
    EXPECT_TRUE(NewsPanel::IsOptedOut());
    continueButton.onClick.Invoke();
    EXPECT_TRUE(engine::Application::quitRequested());
    ASSERT_EQ(Hits(), 2u);
    EXPECT_EQ(tracker.recentEvents().back().action, "continue");
}

TEST(NewsText, TheHeaderTokenIsReplacedEverywhereButNeverInsideTheHeader) {
    EXPECT_EQ(NewsPanel::ReplaceHeaderToken("{header}-{header}", "A"), "A-A");
    EXPECT_EQ(NewsPanel::ReplaceHeaderToken("no token", "A"), "no token");
    // Inserted text is not searched again. If it were, a header that contains the token would be
    // replaced without end.
    EXPECT_EQ(NewsPanel::ReplaceHeaderToken("[{header}]", "x{header}y"), "[x{header}y]");
}

TEST(NewsText, NamesBecomeSafeFileNamesAndEscapedAddresses) {
    // Separators, dots and control characters each become one underscore, so the six characters of
    // "../../" give six. An empty name still yields a usable file name.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Radio_post", "Radio_post.png"},
        {"../../etc/passwd", "______etc_passwd.png"},
        {"a/b\\c", "a_b_c.png"},
        {"line\nbreak\x01", "line_break_.png"},
        {"", "_.png"},
        {"..", "__.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(NewsIconFileName(c.name), c.file) << c.name;
    // The name is cut to 64 characters before the four of ".png" are added.
    EXPECT_EQ(NewsIconFileName(std::string(300, 'a')).size(), 64u + 4u);
    // The space and slashes are escaped but the dots stay, so the name remains a single path
    // segment and cannot climb.
    EXPECT_EQ(ExternalLinkButton::FallbackLink("a b/../c"), std::string(ExternalLinkButton::kFallbackLinkBase) + "/a%20b%2F..%2Fc");
}

TEST_F(News, ADownloadKeepsTheWholeListOrNothing) {
    ASSERT_TRUE(server.ok());
    const std::string list = List("Fresh", {{"one", ""}, {"two", ""}, {"three", ""}});
    struct Case {
        const char* name;
        const char* failing;  // the path that answers 404
        bool moved;
    };
    // One failed icon is enough to discard the new list and the icons that did arrive. The old
    // files then stay as they were.
    const Case cases[] = {
        {"all arrive", "", true},
        {"the second icon fails", "/two.png", false},
        {"the list fails", "/news.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tmp.str() + "/home/news");
        tmp.Write("home/news/news.json", "old list");
        tmp.Write("home/news/one.png", "old icon");
        for (const char* n : {"one", "two", "three"}) server.Route(std::string("/") + n + ".png", {200, Png({9, 9, 9, 255})});
        server.Route("/news.json", {200, list});
        // Comes after the working routes so that it replaces one of them. In the first case the
        // path is empty and matches none of the requests.
        server.Route(c.failing, {404, "gone"});
        Refresh();
        EXPECT_EQ(Read(NewsFile("news.json")), c.moved ? list : "old list");
        // Both sides are truth values: the old icon must survive exactly when nothing was moved.
        EXPECT_EQ(Read(NewsFile("one.png")) == "old icon", !c.moved);
        EXPECT_EQ(fs::exists(NewsFile("three.png")), c.moved);
        // A failed icon counts too, so the total is 3 even when the second gets a 404. If the list
        // fails, no icon is requested and the count stays 0.
        EXPECT_EQ(NewsDownloader::current->completedCount, c.failing == std::string("/news.json") ? 0 : 3)
            << "every icon download that ends is counted";
        // Destroy takes effect during the next step; after that the following case can start with
        // a new downloader.
        Destroy(NewsDownloader::current->gameObject());
        engine.Step();
    }
}

TEST_F(News, HostileListsWriteNothingOutsideTheNewsFolders) {
    ASSERT_TRUE(server.ok());
    // Names with climbs, separators and control characters: each becomes one safe file inside
    // the news folder, and their icons are asked for with escaped names.
    server.Route("/news.json", {200, List("Bad", {{"../../escape", ""}, {"a/b", ""}, {"ctl\\u0001", ""}})});
    // The routes exist only under the escaped paths. A request with the raw name would miss them,
    // and its icon would not arrive.
    server.Route("/..%2F..%2Fescape.png", {200, Png({1, 1, 1, 255})});
    server.Route("/a%2Fb.png", {200, Png({2, 2, 2, 255})});
    server.Route("/ctl%01.png", {200, Png({3, 3, 3, 255})});
    Refresh();
    const std::vector<std::string> files = Files(tmp.str() + "/home/news");
    EXPECT_EQ(files, (std::vector<std::string>{"______escape.png", "a_b.png", "ctl_.png", "news.json"}));
    // Lists the whole temporary tree, so a file that escaped to a parent folder would show up. The
    // download folder under the cache is left empty.
    EXPECT_EQ(Files(tmp.str()), (std::vector<std::string>{"cache", "cache/news", "data", "data/news", "data/news/Builtin.png",
                                                          "data/news/news.json", "home", "home/news",
                                                          "home/news/______escape.png", "home/news/a_b.png",
                                                          "home/news/ctl_.png", "home/news/news.json"}));
}

TEST_F(News, OversizedEndlessAndMissingListsEndTheDownloadAndTheGameGoesOn) {
    ASSERT_TRUE(server.ok());
    tmp.Write("home/news/news.json", "old list");
    // 10 << 20 is 10,485,760 bytes, more than the downloader accepts for a list.
    server.Route("/big.json", {200, std::string(10u << 20, ' ')});
    server.Route("/slow.json", {200, "", true});
    for (const char* path : {"/big.json", "/missing.json"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        Refresh(path);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"NewsDownloader"}));
        EXPECT_EQ(Read(NewsFile("news.json")), "old list");
        Destroy(NewsDownloader::current->gameObject());
        engine.Step();
    }
    // The endless answer is cut by the time-out; dropping the downloader meanwhile ends its
    // request at once.
    GameObject& holder = GameObject::Create(NewsDownloader::kObjectName);
    // Started by hand because Refresh would wait for an end that this answer does not reach by
    // itself.
    NewsDownloader::StartRefresh(holder.AddComponent<NewsDownloader>(), NewsPanel::NewsFolder(), NewsPanel::ListFileName(),
                                 server.Url("/slow.json"));
    // A few frames let the request get under way, so that there is something to break off.
    for (int i = 0; i < 5; ++i) engine.Step();
    const auto before = std::chrono::steady_clock::now();
    // Destroys within the call rather than at the next step, so the measured time includes ending
    // the request.
    DestroyImmediate(holder);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    EXPECT_EQ(Read(NewsFile("news.json")), "old list");
}

TEST_F(News, PanelsBuiltAgainShareOneRunningDownloaderAndReplaceAFinishedOne) {
    ASSERT_TRUE(server.ok());
    server.Route("/slow.json", {200, "", true});
    // A stored list address is what makes a panel start a download when it builds.
    KeyValueStore::SetString(NewsPanel::kListUrlKey, server.Url("/slow.json"));
    auto& first = GameObject::Create("News").AddComponent<NewsPanel>();
    auto& second = GameObject::Create("News again").AddComponent<NewsPanel>();
    engine.Step();  // both build
    // The handle does not keep its object alive: it turns false once the downloader is destroyed,
    // which the last check relies on.
    const engine::Ref<NewsDownloader> running = NewsDownloader::current;
    ASSERT_TRUE(running);
    first.Build();
    EXPECT_EQ(NewsDownloader::current.get(), running.get()) << "a running downloader goes on";
    // The server receives the request outside the engine's frames, so the test polls for up to 2
    // seconds. A single entry is expected although the panels have built three times.
    for (int i = 0; i < 200 && server.requests().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/slow.json"}));
    // Set by hand because the slow answer would not finish in time. The next Build then sees a
    // finished downloader and replaces it.
    NewsDownloader::current->finished = true;
    second.Build();
    EXPECT_NE(NewsDownloader::current.get(), running.get()) << "a finished one makes way";
    engine.Step();
    EXPECT_FALSE(running) << "and is gone";
}

TEST_F(News, OnlyWebLinksAreOpenedAndEachClickIsReported) {
    // The cast holds because the fixture installed the headless servers, whose display records
    // addresses instead of opening a browser.
    auto& display = static_cast<engine::HeadlessDisplayServer&>(engine::Servers::Current().display());
    GameObject& row = GameObject::Create("Row");
    auto& button = row.AddComponent<engine::ui::Button>();
    auto& link = row.AddComponent<ExternalLinkButton>();
    link.Setup("Builtin", "javascript:alert(1)", NewsPanel::NewsFolder());
    engine::LogCapture log;
    button.onClick.Invoke();
    EXPECT_TRUE(display.openedUrls().empty()) << "a script link is not opened";
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"javascript:alert(1)"}));
    // The handler reads the address at the time of the click, so changing the field is enough and
    // Setup need not run again.
    link.url = "https://news.example/a";
    button.onClick.Invoke();
    EXPECT_EQ(display.openedUrls(), (std::vector<std::string>{"https://news.example/a"}));
    // Both clicks count, including the one whose link was refused.
    EXPECT_EQ(Hits(), 2u);
    EXPECT_EQ(tracker.recentEvents().back().label, "https://news.example/a");
    // The analytics setting applies to the news events.
    facade.enabledEntry->currentBool = false;
    button.onClick.Invoke();
    EXPECT_EQ(Hits(), 2u);
}

TEST_F(News, HoverGrowsAndLeavingShrinksFromWhereverTheScaleIs) {
    GameObject& row = GameObject::Create("Row");
    auto& link = row.AddComponent<ExternalLinkButton>();
    link.scaleSpeed = 1.0f;
    // Lets the component run its first frame at the resting scale before the pointer enters.
    engine.Step();
    link.OnPointerEnter({});
    // Three frames at this speed must leave the scale between rest and full hover size, or the
    // checks below would prove nothing about a change of direction.
    for (int i = 0; i < 3; ++i) engine.Step();
    const engine::Vector3 partway = row.transform().localScale();
    EXPECT_GT(partway.x, 1.0f);
    EXPECT_LT(partway.x, link.hoverScaleX);
    link.OnPointerExit({});
    engine.Step();
    const engine::Vector3 after = row.transform().localScale();
    EXPECT_LT(after.x, partway.x) << "shrinking starts from the grown scale";
    EXPECT_GT(after.x, 1.0f) << "no jump back to the resting scale";
    // After enough frames the scale must equal its target exactly, so the movement has to land on
    // it rather than just come close.
    for (int i = 0; i < 120; ++i) engine.Step();
    EXPECT_EQ(row.transform().localScale(), (engine::Vector3{1, 1, 1}));
    link.OnPointerEnter({});
    for (int i = 0; i < 120; ++i) engine.Step();
    // Hover changes x and y only; z stays at 1.
    EXPECT_EQ(row.transform().localScale(), (engine::Vector3{link.hoverScaleX, link.hoverScaleY, 1}));
}

}  // namespace
}  // namespace game
