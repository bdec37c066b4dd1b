/*
 * Checks HttpRequest against a local test server, and the browser and screen services against the
 * headless display. Requests run in the background, so the tests poll isDone through Await before
 * they read a result. Success and failure are told apart by the error text, which is empty only
 * when the request succeeded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/net/http_request.h"
#include "platform/servers/browser.h"
#include "platform/servers/screen.h"
#include "platform/servers/servers.h"
#include "tests/support/http_server.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Polls every 5 ms and gives up after 20 s, so a request that hangs fails the test instead of
// blocking it. A failed ASSERT leaves only this helper, not the calling test.
void Await(const HttpRequest& r) {
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (!r.isDone() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(r.isDone());
}

TEST(HttpRequest, AnswersErrorsLimitsAndTimeOutsAllEndTheRequest) {
    testing_support::HttpServer server;
    ASSERT_TRUE(server.ok());
    server.Route("/list", {200, "hello"});
    // 10 MiB against the limit of 1 MiB set below. The status is still 200, since it arrives ahead
    // of the body.
    server.Route("/big", {200, std::string(10u << 20, 'x')});
    server.Route("/slow", {200, "", true});
    const struct Case {
        const char* path;
        const char* body;   // null: an error is expected
        const char* error;  // part of the error text
        long status;
    } cases[] = {
        {"/list", "hello", "", 200},
        {"/missing", nullptr, "404", 404},
        {"/big", nullptr, "longer than", 200},
        {"/slow", nullptr, "", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto started = Clock::now();
        const auto r = HttpRequest::Get(server.Url(c.path), {.timeoutSeconds = 1.0, .maxBytes = 1u << 20});
        Await(*r);
        // Well above the time-out of 1 s to allow for a slow machine, yet far below the 20 s of
        // Await.
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
        if (c.body) {
            EXPECT_EQ(r->error(), "");
            EXPECT_EQ(std::string(r->body().begin(), r->body().end()), c.body);
        } else {
            EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
            EXPECT_TRUE(r->body().empty());
        }
        EXPECT_EQ(r->status(), c.status);
    }
}

TEST(HttpRequest, OnlyWebAddressesAreFetchedAndAStoppedServerIsAnError) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "", "http"}) {
        const auto r = HttpRequest::Get(url);
        // Refused before anything is sent, so the request is done as soon as it is returned and
        // needs no Await.
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_FALSE(r->error().empty()) << url;
    }
    std::string url;
    {
        testing_support::HttpServer gone;
        // The server is destroyed at the end of this block, which leaves an address where it no
        // longer answers.
        url = gone.Url("/list");
    }
    const auto r = HttpRequest::Get(url, {.timeoutSeconds = 2.0});
    Await(*r);
    EXPECT_FALSE(r->error().empty());
}

TEST(HttpRequest, DroppingARunningRequestEndsItPromptly) {
    testing_support::HttpServer server;
    server.Route("/slow", {200, "", true});
    auto r = HttpRequest::Get(server.Url("/slow"), {.timeoutSeconds = 60.0});
    // Gives the request time to get under way. With a time-out of 60 s, the quick end below can
    // come only from dropping it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto before = Clock::now();
    r.reset();
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(2));
}

TEST(HttpRequest, EscapeKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(HttpRequest::Escape("Az09-._~"), "Az09-._~");
    // Each byte is escaped by itself with upper-case hex digits, so the two bytes C3 A9 become
    // %C3%A9. Dots stay while slashes turn into %2F.
    EXPECT_EQ(HttpRequest::Escape("a b/../?&=\x01\xC3\xA9"), "a%20b%2F..%2F%3F%26%3D%01%C3%A9");
    EXPECT_TRUE(HttpRequest::IsWebAddress("HTTPS://x"));
    EXPECT_FALSE(HttpRequest::IsWebAddress("https"));
}

TEST(Browser, OpensWebAddressesOnlyAndTheHeadlessDisplayRecordsThem) {
    Engine engine;
    auto& display = static_cast<HeadlessDisplayServer&>(Servers::Current().display());
    LogCapture log;
    EXPECT_FALSE(Browser::OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(Browser::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"not a web address"}));
    EXPECT_TRUE(Browser::OpenURL("https://example.org/a"));
    EXPECT_EQ(display.openedUrls(), (std::vector<std::string>{"https://example.org/a"}));
}

TEST(Screen, TellsTheDevicesSafeAreaNameAndSleepTimeOut) {
    Engine engine;
    // The servers are replaced before the display is fetched, because the reference belongs to the
    // set that is current at that moment.
    engine.SetServers(MakeHeadlessServers({2436, 1125}));
    auto& display = static_cast<HeadlessDisplayServer&>(Servers::Current().display());
    EXPECT_EQ(Screen::safeArea(), (RectInt{0, 0, 2436, 1125})) << "all of it until the device says otherwise";
    display.SetSafeArea({132, 0, 2304, 1125});
    display.SetDevice("Weak GPU", "Phone 9");
    EXPECT_EQ(Screen::safeArea().x, 132);
    EXPECT_EQ(Screen::graphicsDeviceName(), "Weak GPU");
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    // Never sleeping is carried out by turning off the display's screen saver.
    EXPECT_FALSE(display.screenSaverEnabled());
    Screen::SetTargetFrameRate(30);
    EXPECT_EQ(Screen::targetFrameRate(), 30);
}

}  // namespace
}  // namespace engine
