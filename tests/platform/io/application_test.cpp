/*
 * Checks how the application folders are derived from the environment and how explicit settings
 * and the quit flag behave. Application holds its state statically, so the test changes the
 * environment, calls ResetToDefaults to have the folders worked out again, and then reads them
 * back.
 */
#include "platform/io/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// Restores one variable at scope exit, also when a fatal assertion returns early. An empty
// optional means the variable was unset, which differs from set but empty. The name pointer is
// kept, not copied, so it must outlive the guard.
struct EnvGuard {
    const char* name;
    std::optional<std::string> saved;
    explicit EnvGuard(const char* n) : name(n) {
        if (const char* v = std::getenv(n)) saved = v;
    }
    ~EnvGuard() {
        if (saved) ::setenv(name, saved->c_str(), 1);
        else ::unsetenv(name);
    }
};

TEST(Application, FoldersFollowXdgAndAreSettable) {
    EnvGuard data("XDG_DATA_HOME"), cache("XDG_CACHE_HOME"), home("HOME");
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("XDG_CACHE_HOME", "/xdg/cache", 1);
    Application::ResetToDefaults();
    EXPECT_EQ(Application::persistentDataPath(), "/xdg/data/callsign");
    EXPECT_EQ(Application::temporaryCachePath(), "/xdg/cache/callsign");

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("XDG_CACHE_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/p", 1);
    // The relative XDG_CACHE_HOME is passed over, so both folders fall back to places under HOME.
    Application::ResetToDefaults();
    EXPECT_EQ(Application::persistentDataPath(), "/home/p/.local/share/callsign");
    EXPECT_EQ(Application::temporaryCachePath(), "/home/p/.cache/callsign");
    EXPECT_EQ(Application::streamingAssetsPath(), "data/streaming");

    Application::SetDataPath("/opt/game/data/");
    EXPECT_EQ(Application::streamingAssetsPath(), "/opt/game/data/streaming");
    Application::SetPersistentDataPath("/tmp/p/");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/p");
    EXPECT_EQ(Application::platform(), "headless");

    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::ResetToDefaults();
    EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
}  // namespace engine
