/*
 * Holds the process-wide folders, version text, quit flag and exit code behind static accessors.
 * All of them work on one State object, which is built on the first call and takes its defaults
 * from the environment at that moment. Getters return references into that object, so a reference
 * kept by a caller shows later changes. Quit only raises a flag, which stays up until it is
 * cleared or everything is reset.
 */
#include "platform/io/application.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// getenv gives null for an unset variable; here unset and empty look the same.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// XDG base folder: the variable when it holds an absolute path, else home + fallback.
std::optional<std::string> XdgBase(const char* variable, const char* homeFallback) {
    const std::string v = EnvOrEmpty(variable);
    // A relative value such as "share" is ignored and the home folder is used instead.
    if (!v.empty() && v.front() == '/') return v;
    const std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home + homeFallback;
    return std::nullopt;
}

struct State {
    std::string persistent;
    std::string data;
    std::string streaming;
    std::string cache;
    std::string version;
    std::string platform = "headless";
    bool quit = false;
    int exitCode = 0;

    State() { Reset(); }
    // Also run by the constructor, so first use and a later reset give the same defaults. The
    // platform name has no setter and is left as it is.
    void Reset() {
        const auto dataHome = XdgBase("XDG_DATA_HOME", "/.local/share");
        persistent = dataHome ? *dataHome + "/callsign" : std::string("callsign-data");
        data = "data";
        streaming = data + "/streaming";
        const auto cacheHome = XdgBase("XDG_CACHE_HOME", "/.cache");
        cache = cacheHome ? *cacheHome + "/callsign" : std::string("/tmp/callsign-cache");
        version = "0.1.0";
        quit = false;
        exitCode = 0;
    }
};

State& S() {
    // Built on first use, so static initialisers in other files can call these accessors too.
    static State state;
    return state;
}

// "/tmp/x//" becomes "/tmp/x". The length test keeps the root "/" from becoming empty.
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

const std::string& Application::persistentDataPath() { return S().persistent; }
void Application::SetPersistentDataPath(std::string path) {
    S().persistent = WithoutTrailingSeparator(std::move(path));
}

const std::string& Application::dataPath() { return S().data; }
void Application::SetDataPath(std::string dir) {
    S().data = WithoutTrailingSeparator(std::move(dir));
    // Overwrites a streaming path set earlier, so a custom one must be set after the data path.
    // For example, "/opt/game/" gives "/opt/game" and "/opt/game/streaming".
    S().streaming = S().data + "/streaming";
}

const std::string& Application::streamingAssetsPath() { return S().streaming; }
void Application::SetStreamingAssetsPath(std::string path) {
    S().streaming = WithoutTrailingSeparator(std::move(path));
}

const std::string& Application::temporaryCachePath() { return S().cache; }
void Application::SetTemporaryCachePath(std::string path) {
    S().cache = WithoutTrailingSeparator(std::move(path));
}

const std::string& Application::version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }

const std::string& Application::platform() { return S().platform; }

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ResetQuitRequest() { S().quit = false; }

void Application::SetExitCode(int code) { S().exitCode = code; }
int Application::exitCode() { return S().exitCode; }

// Clears a pending quit request and the exit code along with the paths.
void Application::ResetToDefaults() { S().Reset(); }

}  // namespace engine
