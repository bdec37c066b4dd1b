#include "app/boot.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/world_file.h"
#include "comms/radio_panel.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/register_game_types.h"
#include "mission/mission_manager.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/servers/input.h"
#include "platform/servers/input_script.h"
#include "platform/servers/servers.h"

namespace app {
namespace {

// A scene without a mission runs this long unless told otherwise.
constexpr float kDefaultSceneSeconds = 1.0f;
// A mission that never ends stops after this much game time (six hours: far beyond any mission's
// own time limit).
constexpr float kMissionSafetySeconds = 6.0f * 3600.0f;
constexpr const char* kDemoMission = "demo_mission";

void Configure(engine::Engine& engine, const Options& options) {
    engine.SetDataPath(options.dataPath);
    engine::Application::SetDataPath(options.dataPath);
    if (!options.homePath.empty()) engine::Application::SetPersistentDataPath(options.homePath);
    // A run is repeatable with --seed; otherwise each start draws differently, as the engine does.
    engine::Random::InitState(
        options.seed
            ? *options.seed
            : static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count()));
    game::RegisterGameTypes();
}

// The frames of a run: the fixed frame time headless (runs repeat), real time in a window, at
// most 60 frames a second.
class Frames {
public:
    Frames(engine::Engine& engine, bool windowed) : engine_(engine), windowed_(windowed) {}

    bool windowed() const { return windowed_; }

    void Next() {
        if (!windowed_) {
            engine_.Step();
            return;
        }
        using Clock = std::chrono::steady_clock;
        const Clock::time_point now = Clock::now();
        // A frame never counts more than a tenth of a second (a stalled or dragged window).
        const float dt = started_ ? std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, 0.1f)
                                  : engine_.time().fixedFrameTime;
        started_ = true;
        last_ = now;
        engine_.Frame(dt);
        std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / kFrameRateCap));
    }

private:
    static constexpr int kFrameRateCap = 60;
    engine::Engine& engine_;
    bool windowed_;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

bool QuitAsked() { return engine::Input::quitRequested(); }

// Draws a last frame and writes it as a PNG; false (with the line printed) when it cannot.
bool WriteScreenshot(const std::string& path) {
    engine::Servers& servers = engine::Servers::Current();
    servers.Draw();
    const std::vector<std::uint8_t> png = servers.display().Screenshot().EncodeToPNG();
    const engine::Status written = png.empty() ? engine::Status{engine::Error{"the picture could not be encoded"}}
                                               : engine::FileSystem::WriteAllBytes(path, png);
    if (written) return true;
    std::fprintf(stderr, "callsign: cannot write the screenshot '%s': %s\n", path.c_str(),
                 written.error().c_str());
    return false;
}

// Steps the loaded scene. A mission scene runs until its mission is over (in a window that is
// played, until the player closes it) or the limit passes; any other scene runs for the limit.
// A quit (the window closed) ends it early. The summary lines follow, the outcome last.
int StepAndReport(engine::Engine& engine, const Options& options, Frames& frames, bool playUntilClosed) {
    const std::optional<float> seconds = options.seconds;
    const std::int64_t first = engine.time().frameCount;
    const float start = engine.time().unscaledTime;
    // The mission manager takes its place during the first frame, at the registry's start-up.
    frames.Next();
    if (options.restoreFile && !RestoreWorldFile(*options.restoreFile)) return 2;
    if (game::MissionManager::instance) {
        const float limit = seconds ? *seconds : kMissionSafetySeconds;
        while ((playUntilClosed || !game::MissionManager::IsMissionOver()) &&
               engine.time().unscaledTime - start < limit && !QuitAsked())
            frames.Next();
        if (!seconds && !game::MissionManager::IsMissionOver() && !QuitAsked())
            engine::Debug::LogWarning(
                fmt::format("callsign: the mission had not ended after {:.0f} s", limit));
    } else if (!frames.windowed() && !QuitAsked()) {
        engine.StepSeconds(seconds.value_or(kDefaultSceneSeconds) -
                           (engine.time().unscaledTime - start));
    } else {
        const float limit = seconds.value_or(kDefaultSceneSeconds);
        while (engine.time().unscaledTime - start < limit - 1e-6 && !QuitAsked()) frames.Next();
    }
    if (options.snapshotFile || options.restoreFile) {
        if (!CaptureWorldFile(options.snapshotFile ? &*options.snapshotFile : nullptr)) return 2;
    }
    const bool shot = options.screenshotPath.empty() || WriteScreenshot(options.screenshotPath);
    // A failed write at quit (the settings on a read-only or full disk) is logged and makes the
    // exit status 1; the old file stays.
    engine.SendApplicationQuit();
    std::printf("%s\n",
                fmt::format("ran scene '{}' for {:.2f} s ({} frames)",
                            engine::SceneManager::GetActiveScene().name(),
                            engine.time().unscaledTime - start, engine.time().frameCount - first)
                    .c_str());
    if (game::MissionClock::instance) {
        std::printf(
            "%s\n",
            fmt::format("mission clock: {} (run state {}, speed {})",
                        game::MissionClock::GetCurrentTime().ToString("yyyy-MM-dd HH:mm:ss"),
                        game::MissionClock::GetRunState(), game::MissionClock::GetSpeed())
                .c_str());
    }
    // The outcome, last: the result of a mission that ended, with its stars (a loss shows stars
    // only when the mission keeps its score on a loss).
    if (game::MissionManager::instance && game::MissionManager::IsMissionOver()) {
        const auto stats = game::MissionManager::GetMissionAsset();
        const bool won = game::MissionManager::IsMissionWon();
        const int score = game::MissionManager::GetScore();
        const int stars = stats && (won || stats->keepScoreOnLoss) ? stats->CountStars(score) : 0;
        std::printf("%s\n", fmt::format("result: {} score: {} stars: {}", won ? "won" : "lost",
                                        score, stars)
                                .c_str());
    }
    return engine::Application::exitCode() != 0 || !shot ? 1 : 0;
}

// Every radio-log line goes to standard output as it is written, "HH:mm:ss text".
void PrintRadioLog() {
    if (!game::RadioPanel::instance) return;
    game::RadioPanel::instance->lineWritten.AddListener([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
}

bool Load(const std::string& scene) {
    std::string error;
    if (engine::SceneManager::TryLoadScene(scene, engine::LoadSceneMode::Single, error)) {
        PrintRadioLog();
        return true;
    }
    std::fprintf(stderr, "callsign: %s\n", error.c_str());
    return false;
}

// Installs the driver: a window when asked for (wantWindow), else the headless one, and feeds
// it the --input script. Returns whether frames go to a window, or nothing with the exit status
// in failure (the line printed): 2 for an input file that cannot be read, 1 when --window cannot
// be honoured. Without --window a missing display is said in one line and the run goes on
// headless.
std::optional<bool> SetUpDriver(engine::Engine& engine, const Options& options, bool wantWindow,
                                int& failure) {
    std::optional<engine::InputScript> script;
    if (!options.inputPath.empty()) {
        // Read before any window opens, so a bad file costs nothing else.
        engine::Result<engine::InputScript> read = engine::InputScript::Load(options.inputPath);
        if (!read) {
            std::fprintf(stderr, "callsign: %s\n", read.error().c_str());
            failure = 2;
            return std::nullopt;
        }
        script = std::move(*read);
    }
    bool windowed = false;
    if (wantWindow) {
        std::string error;
        std::unique_ptr<engine::Servers> window = engine::sdl::OpenWindow({}, error);
        if (window) {
            engine.SetServers(std::move(window));
            windowed = true;
        } else if (options.window) {
            std::fprintf(stderr, "callsign: --window: %s\n", error.c_str());
            failure = 1;
            return std::nullopt;
        } else {
            std::fprintf(stderr, "callsign: %s; playing headless\n", error.c_str());
        }
    }
    if (script) engine.servers().PlayInput(std::move(*script));
    return windowed;
}

}  // namespace

int RunScene(const Options& options, const std::string& scene) {
    engine::Engine engine;
    Configure(engine, options);
    int failure = 0;
    const std::optional<bool> windowed = SetUpDriver(engine, options, options.window, failure);
    if (!windowed) return failure;
    if (!Load(scene)) return 2;
    Frames frames(engine, *windowed);
    return StepAndReport(engine, options, frames, false);
}

int Play(const Options& options) {
    engine::Engine engine;
    Configure(engine, options);
    int failure = 0;
    const std::optional<bool> windowed =
        SetUpDriver(engine, options, options.window || !options.headless, failure);
    if (!windowed) return failure;
    Frames frames(engine, *windowed);
    // The boot scene's frame reads the settings and the language; then the demo mission plays
    // in the same engine, as the front end will start it.
    if (!Load("boot")) return 2;
    frames.Next();
    if (!Load(kDemoMission)) return 2;
    return StepAndReport(engine, options, frames, *windowed);
}

}  // namespace app
