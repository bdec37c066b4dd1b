#include "app/boot.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include <unistd.h>

#include "app/radio_console.h"
#include "app/register_game_types.h"
#include "app/world_file.h"
#include "campaign/campaign_commands.h"
#include "comms/radio_panel.h"
#include "editor/register_types.h"
#include "editor/user_mission_examples.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/loading_screen.h"
#include "foundation/mission_clock.h"
#include "foundation/save_files.h"
#include "frontend/menus/menu_services.h"
#include "frontend/mission_selection_menu.h"
#include "mission/map_camera_controller.h"
#include "mission/map_grid.h"
#include "mission/mission_manager.h"
#include "mission/replay_bundle.h"
#include "mission/replay_controller.h"
#include "platform/core/content_errors.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/drivers/sphinx/sphinx_speech_server.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/io/text.h"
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
// Frames a replay may take to reach its next frame (ten minutes of headless frames).
constexpr int kReplayStepLimit = 60 * 600;

// Content errors found while the game runs (a prefab that cannot be read when reinforcements
// come): reported as load errors are. A run ends with status 2 for them (WithContentErrors);
// a played game says so once and goes on.
void ReportContentErrors(bool played) {
    engine::ContentErrors::SetReporter([played, said = false](const std::string& text) mutable {
        if (!played) {
            std::fprintf(stderr, "callsign: %s\n", text.c_str());
        } else if (!std::exchange(said, true)) {
            std::fprintf(stderr, "callsign: %s; the game goes on\n", text.c_str());
        } else {
            engine::Debug::LogError(text);
        }
    });
}

// A run's exit status: 2 when content errors were found during it.
int WithContentErrors(int status) { return engine::ContentErrors::Count() > 0 ? 2 : status; }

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
    game::UseEditorMissionFiles();
}

// The frames of a run: the fixed frame time headless (runs repeat), real time in a window, at
// most 60 frames a second. A window played from an input script also takes the fixed frame time,
// paced to real time where the machine keeps up: the scripted session then repeats on a slow or
// busy machine too, where real frames would stretch the simulation's steps and change the battle.
class Frames {
public:
    Frames(engine::Engine& engine, bool windowed, bool scripted = false)
        : engine_(engine), windowed_(windowed), fixed_(!windowed || scripted) {}

    bool windowed() const { return windowed_; }

    // Headless frames keep their fixed frame time but wait for the real time it stands for:
    // a player typing orders at a terminal plays the mission as it happens.
    void PaceToRealTime() { paced_ = true; }

    void Next() {
        if (!windowed_) {
            const auto now = std::chrono::steady_clock::now();
            engine_.Step();
            if (paced_) {
                const auto frame = std::chrono::duration<float>(engine_.time().fixedFrameTime);
                std::this_thread::sleep_until(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
            }
            return;
        }
        using Clock = std::chrono::steady_clock;
        const Clock::time_point now = Clock::now();
        // A frame never counts more than a tenth of a second (a stalled or dragged window).
        const float dt = started_ && !fixed_
                             ? std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, 0.1f)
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
    bool fixed_;
    bool paced_ = false;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

// The window closed, a quit event, or the game's own quit (the menu's Quit button).
bool QuitAsked() { return engine::Input::quitRequested() || engine::Application::quitRequested(); }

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
// The in-mission save of the game flow (as its key would make it), with one line saying what
// was saved.
void SaveInMission() {
    if (!game::GameFlow::instance) return;
    game::GameFlow::instance->SaveGameHook();
    const game::ProfileData* profile = game::GameFlow::GetProfileData();
    const int id = game::GameFlow::GetMissionStats() ? game::GameFlow::GetMissionStats()->MissionId() : 0;
    std::printf("%s\n", fmt::format("saved mission {} at mission time {} in profile '{}'", id,
                                    game::MissionClock::GetCurrentTime().ToString("yyyy-MM-dd HH:mm:ss"),
                                    profile ? profile->name : std::string())
                            .c_str());
}

// Steps until no scene change of the game flow is under way (at most ten minutes of frames).
void SettleSceneChange(Frames& frames) {
    for (int i = 0; i < 36000 && game::GameStateFlags::GetFlag9() && !QuitAsked(); ++i) frames.Next();
}

int StepAndReport(engine::Engine& engine, const Options& options, Frames& frames, bool playUntilClosed,
                  bool leaveAfter = false, RadioConsole* console = nullptr,
                  const std::function<void()>& leave = nullptr) {
    const std::optional<float> seconds = options.seconds;
    const std::int64_t first = engine.time().frameCount;
    const float start = engine.time().unscaledTime;
    bool saved = false;
    const auto saveWhenDue = [&] {
        if (options.saveAt && !saved && engine.time().unscaledTime - start >= *options.saveAt - 1e-4f) {
            saved = true;
            SaveInMission();
        }
    };
    // The mission manager takes its place during the first frame, at the registry's start-up.
    frames.Next();
    if (options.restoreFile && !RestoreWorldFile(*options.restoreFile)) return 2;
    if (game::MissionManager::instance) {
        const float limit = seconds ? *seconds : kMissionSafetySeconds;
        while ((playUntilClosed || !game::MissionManager::IsMissionOver()) &&
               engine.time().unscaledTime - start < limit && !QuitAsked() && !(console && console->quitAsked())) {
            saveWhenDue();
            frames.Next();
            if (console) console->Tick();
        }
        saveWhenDue();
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
    std::vector<std::string> lines;
    lines.push_back(fmt::format("ran scene '{}' for {:.2f} s ({} frames)", engine::SceneManager::GetActiveScene().name(),
                                engine.time().unscaledTime - start, engine.time().frameCount - first));
    if (game::MissionClock::instance) {
        lines.push_back(fmt::format("mission clock: {} (run state {}, speed {})",
                                    game::MissionClock::GetCurrentTime().ToString("yyyy-MM-dd HH:mm:ss"),
                                    game::MissionClock::GetRunState(), game::MissionClock::GetSpeed()));
    }
    // The map as the player left it: the camera over it and the pen's drawing.
    if (game::MapCameraController::instance && game::MapCameraController::instance->mapCamera) {
        const engine::Vector3 at = game::MapCameraController::instance->mapCamera->transform().position();
        std::printf("%s\n", fmt::format("map camera: x {:.2f} z {:.2f} height {:.2f}", at.x, at.z,
                                         game::MapCameraController::instance->HeightAboveMap())
                                .c_str());
    }
    if (game::MapGrid::instance && game::MapGrid::instance->penDrawing)
        std::printf("%s\n", fmt::format("pen: {} pixels", game::MapGrid::instance->penDrawing->DrawnPixelCount()).c_str());
    // The outcome, last: the result of a mission that ended, with its stars (a loss shows stars
    // only when the mission keeps its score on a loss).
    const bool over = game::MissionManager::instance && game::MissionManager::IsMissionOver();
    std::optional<std::string> result;
    if (over) {
        const auto stats = game::MissionManager::GetMissionAsset();
        const bool won = game::MissionManager::IsMissionWon();
        const int score = game::MissionManager::GetScore();
        const int stars = stats && (won || stats->keepScoreOnLoss) ? stats->CountStars(score) : 0;
        result = fmt::format("result: {} score: {} stars: {}", won ? "won" : "lost", score, stars);
    }
    // The player leaves the ended mission as its summary would: a win is recorded, then the menu.
    if (over && leaveAfter && !QuitAsked()) {
        const bool won = game::MissionManager::IsMissionWon();
        if (leave)
            leave();
        else
            game::MissionManager::ContinueAfterMission();
        SettleSceneChange(frames);
        frames.Next();
        lines.push_back(fmt::format("back in scene '{}'; the mission was {}", engine::SceneManager::GetActiveScene().name(),
                                    won ? "won and is recorded in the profile" : "lost and is not recorded"));
    }
    // A failed write at quit (the settings on a read-only or full disk) is logged and makes the
    // exit status 1; the old file stays.
    engine.SendApplicationQuit();
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    if (result) std::printf("%s\n", result->c_str());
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
    // The offline recogniser hears the --voice-file, or the microphone of a game shown in a
    // window; otherwise typed phrases (the console's `say`) stand in for speech, so headless runs
    // repeat. A microphone that is not there leaves the typed phrases too, in one line.
    if (!options.voiceFilePath.empty()) {
        std::string error;
        if (engine::speech::SphinxSpeechServer::ReadWav(options.voiceFilePath, error).empty()) {
            std::fprintf(stderr, "callsign: --voice-file: %s\n", error.c_str());
            failure = 2;
            return std::nullopt;
        }
        engine::speech::SphinxConfig config;
        config.wavFile = options.voiceFilePath;
        engine.servers().SetSpeech(std::make_unique<engine::speech::SphinxSpeechServer>(config));
    } else if (windowed) {
        if (engine::speech::SphinxSpeechServer::MicrophoneExists())
            engine.servers().SetSpeech(std::make_unique<engine::speech::SphinxSpeechServer>(engine::speech::SphinxConfig{}));
        else
            std::fprintf(stderr, "callsign: no microphone; voice commands take typed phrases (say)\n");
    }
    return windowed;
}

}  // namespace

namespace {

// The radio console of a run: over the --commands file (or standard input for "-"), else, when
// followTerminal, over the terminal as it is typed; none otherwise. False (the line printed)
// when the file cannot be read.
bool MakeConsole(const Options& options, bool followTerminal, std::unique_ptr<RadioConsole>& console) {
    std::unique_ptr<engine::LineSource> commands;
    if (!options.commandsPath.empty()) {
        std::string error;
        commands = engine::LineSource::Open(options.commandsPath, error);
        if (!commands) {
            std::fprintf(stderr, "callsign: --commands: %s\n", error.c_str());
            return false;
        }
    } else if (followTerminal) {
        commands = engine::LineSource::Follow();
    }
    // A voice file is heard once recording runs: the record control comes first.
    if (!options.voiceFilePath.empty()) {
        if (!commands) commands = std::make_unique<engine::LineSource>();
        commands->PushFront("voice");
    }
    if (commands) console = std::make_unique<RadioConsole>(std::move(commands), stdout);
    return true;
}

}  // namespace

int RunScene(const Options& options, const std::string& scene) {
    if (options.saveAt) return RunMission(options, scene);
    engine::Engine engine;
    Configure(engine, options);
    ReportContentErrors(false);
    int failure = 0;
    const std::optional<bool> windowed = SetUpDriver(engine, options, options.window, failure);
    if (!windowed) return failure;
    std::unique_ptr<RadioConsole> console;
    if (!MakeConsole(options, false, console)) return 2;
    if (!Load(scene)) return 2;
    Frames frames(engine, *windowed, !options.inputPath.empty());
    return WithContentErrors(StepAndReport(engine, options, frames, false, false, console.get()));
}

namespace {

// The boot scene's first frame reads the settings, the language and the profile; then the game
// flow loads the menu. False (the line printed) when either cannot be loaded.
bool BootToMenu(Frames& frames) {
    if (!Load("boot")) return false;
    frames.Next();
    if (!game::GameFlow::instance) {
        std::fprintf(stderr, "callsign: the boot scene has no game flow\n");
        return false;
    }
    // The first scene after the boot comes without the scene change (the boot scene has no
    // sound to bring back), as the boot scene's own load of the menu.
    bool loaded = false;
    const engine::ListenerId listener = game::GameFlow::instance->onSceneLoaded.AddListener([&] { loaded = true; });
    game::GameFlow::LoadScene(game::GameFlow::instance->menuSceneName, engine::LoadSceneMode::Single, false, true);
    for (int i = 0; i < 600 && !loaded && !QuitAsked(); ++i) frames.Next();
    game::GameFlow::instance->onSceneLoaded.RemoveListener(listener);
    if (!game::MissionSelectionMenu::instance) {
        std::fprintf(stderr, "callsign: the menu scene '%s' could not be loaded\n",
                     game::GameFlow::instance->menuSceneName.c_str());
        return false;
    }
    return true;
}

// The menu's catalogue mission whose first scene is that scene (a name or a scene file), or the
// first mission for an empty name.
std::shared_ptr<game::MissionStats> CatalogueMission(const std::string& scene) {
    const game::MissionSelectionMenu* menu = game::MissionSelectionMenu::instance.get();
    if (!menu || !menu->catalogue) return nullptr;
    std::string name(engine::FileSystem::FileName(scene));
    if (engine::Text::EndsWith(name, ".json")) name.resize(name.size() - 5);
    for (const auto& m : menu->catalogue->missions) {
        if (!m) continue;
        if (name.empty() || (!m->sceneEntries.empty() && m->sceneEntries.front().sceneName == name)) return m;
    }
    return nullptr;
}

// Waits for the mission's scenes; headless, a key press takes the player past the loading
// screen's tip. False (the line printed) when no mission came in.
bool EnterMission(engine::Engine& engine, Frames& frames) {
    SettleSceneChange(frames);
    frames.Next();  // the mission scene's start-up
    if (!game::MissionManager::instance) {
        std::fprintf(stderr, "callsign: the mission could not be loaded\n");
        return false;
    }
    PrintRadioLog();
    const game::LoadingScreen* screen = game::LoadingScreen::instance.get();
    if (!frames.windowed() && screen && screen->waitingForContinue) {
        engine::InputEvent press;
        press.kind = engine::InputEventKind::KeyDown;
        press.key = engine::KeyCode::Return;  // bound to nothing
        engine.servers().input().Push(press);
        frames.Next();
        press.kind = engine::InputEventKind::KeyUp;
        engine.servers().input().Push(press);
    }
    return true;
}

}  // namespace

namespace {

// The engine with its driver, booted to the menu; then body(engine, frames) gives the exit status.
template <class Body>
int FromTheMenu(const Options& options, bool wantWindow, bool played, Body&& body) {
    engine::Engine engine;
    Configure(engine, options);
    ReportContentErrors(played);
    int failure = 0;
    const std::optional<bool> windowed = SetUpDriver(engine, options, wantWindow, failure);
    if (!windowed) return failure;
    Frames frames(engine, *windowed, !options.inputPath.empty());
    game::UserMissionExamples::InstallOnFirstStart();
    if (!BootToMenu(frames)) return 2;
    const int status = body(engine, frames);
    return played ? status : WithContentErrors(status);
}

// The mission started as its menu button does, played as StepAndReport plays it.
int StartAndPlay(engine::Engine& engine, Frames& frames, const Options& options,
                 const std::shared_ptr<game::MissionStats>& mission, bool leaveAfter, bool followTerminal) {
    std::unique_ptr<RadioConsole> console;
    if (!MakeConsole(options, followTerminal, console)) return 2;
    game::GameFlow::StartMission(mission, std::nullopt);
    if (!EnterMission(engine, frames)) return 2;
    return StepAndReport(engine, options, frames, frames.windowed() && leaveAfter, leaveAfter, console.get());
}

}  // namespace

namespace {

// The game in a window as the player drives it from the menu: frames run until the player quits
// (the menu's Quit, or the window closed) or the seconds have passed. The radio log is printed
// and the radio console follows the terminal (or the --commands file) while a mission runs.
int PlayFromMenu(engine::Engine& engine, Frames& frames, const Options& options) {
    std::unique_ptr<RadioConsole> console;
    if (!MakeConsole(options, true, console)) return 2;
    const float start = engine.time().unscaledTime;
    const std::int64_t first = engine.time().frameCount;
    const float limit = options.seconds.value_or(std::numeric_limits<float>::infinity());
    const game::RadioPanel* printed = nullptr;
    while (engine.time().unscaledTime - start < limit && !QuitAsked() && !(console && console->quitAsked())) {
        frames.Next();
        // A mission scene came in: its radio log goes to the terminal.
        if (game::RadioPanel::instance.get() != printed) {
            printed = game::RadioPanel::instance.get();
            PrintRadioLog();
        }
        if (console && game::MissionManager::instance) console->Tick();
    }
    const bool shot = options.screenshotPath.empty() || WriteScreenshot(options.screenshotPath);
    const std::string line = fmt::format("ran scene '{}' for {:.2f} s ({} frames)", engine::SceneManager::GetActiveScene().name(),
                                         engine.time().unscaledTime - start, engine.time().frameCount - first);
    engine.SendApplicationQuit();
    std::printf("%s\n", line.c_str());
    return engine::Application::exitCode() != 0 || !shot ? 1 : 0;
}

}  // namespace

namespace {

// A played game's terminal shows the radio log, the results and what went wrong; the engine's
// info lines (the start-up's steps, scores as they change) only with --verbose.
void KeepInfoLinesOff() {
    engine::Debug::SetSink([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Info) return;
        const char* prefix = level == engine::LogLevel::Error ? "error: " : "warning: ";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    });
}

}  // namespace

int Play(const Options& options) {
    if (!options.verbose) KeepInfoLinesOff();
    return FromTheMenu(options, options.window || !options.headless, true, [&](engine::Engine& engine, Frames& frames) {
        // In a window the player starts from the menu; headless, where nobody can use it, the
        // menu's first mission is played as its Missions screen would start it.
        if (frames.windowed()) {
            // The loading scene's clips and the missions' videos are for a player watching.
            game::GameFlow::videosShown = true;
            return PlayFromMenu(engine, frames, options);
        }
        const std::shared_ptr<game::MissionStats> mission = CatalogueMission("");
        if (!mission) {
            std::fprintf(stderr, "callsign: the menu lists no mission\n");
            return 2;
        }
        // Orders typed live at a terminal need the mission to run in real time; a file or a pipe
        // of commands keeps the fixed step, so such a run repeats and ends quickly.
        if (options.commandsPath.empty() && isatty(STDIN_FILENO)) frames.PaceToRealTime();
        return StartAndPlay(engine, frames, options, mission, true, true);
    });
}

int RunMission(const Options& options, const std::string& scene) {
    return FromTheMenu(options, options.window, false, [&](engine::Engine& engine, Frames& frames) {
        const std::shared_ptr<game::MissionStats> mission = CatalogueMission(scene);
        if (!mission) {
            std::fprintf(stderr, "callsign: '%s' is not a mission of the menu's catalogue\n", scene.c_str());
            return 2;
        }
        return StartAndPlay(engine, frames, options, mission, false, false);
    });
}

int RunUserMission(const Options& options, const std::string& folder) {
    return FromTheMenu(options, options.window, false, [&](engine::Engine& engine, Frames& frames) {
        const game::MissionSelectionMenu* menu = game::MissionSelectionMenu::instance.get();
        std::vector<int> taken;
        std::shared_ptr<game::ConfigEntity> language;
        if (menu && menu->catalogue)
            for (const auto& m : menu->catalogue->missions)
                if (m) {
                    taken.push_back(m->missionId);
                    if (!language && m->name) language = m->name->languageEntry;
                }
        std::string name(engine::FileSystem::FileName(folder));
        if (name.empty()) name = engine::FileSystem::FileName(engine::FileSystem::DirectoryName(folder));
        const std::string path = folder + "/" + game::MenuServices::hooks->missionFileName;
        const std::shared_ptr<game::MissionStats> mission =
            menu ? menu->ReadUserMission(path, game::MissionSelectionMenu::UserMissionId(name, taken), language) : nullptr;
        if (!mission) {
            std::fprintf(stderr, "callsign: '%s' holds no readable user mission\n", path.c_str());
            engine.SendApplicationQuit();
            return 2;
        }
        return StartAndPlay(engine, frames, options, mission, false, false);
    });
}

int ContinueGame(const Options& options) {
    return FromTheMenu(options, options.window, false, [&](engine::Engine& engine, Frames& frames) {
        if (!game::GameFlow::HasLatestResult()) {
            std::fprintf(stderr, "callsign: nothing to continue\n");
            engine.SendApplicationQuit();
            return 2;
        }
        game::GameFlow::ContinueLatest();
        if (!EnterMission(engine, frames)) return 2;
        std::printf("%s\n", fmt::format("continued mission {} at mission time {}",
                                        game::GameFlow::GetMissionStats()->MissionId(),
                                        game::MissionClock::GetCurrentTime().ToString("yyyy-MM-dd HH:mm:ss"))
                                .c_str());
        return StepAndReport(engine, options, frames, false, true);
    });
}

namespace {

// The frame line of the replay command: "frame k/N yyyy-MM-dd HH:mm:ss".
void PrintFrame() {
    std::printf("%s\n", fmt::format("frame {}/{} {}", game::ReplayController::CurrentFrameNumber(),
                                    game::ReplayController::FrameCount(),
                                    game::MissionClock::GetCurrentTime().ToString("yyyy-MM-dd HH:mm:ss"))
                            .c_str());
    std::fflush(stdout);
}

// Steps until the replay shows another frame (or the limit passes); true when it did.
bool StepToNextFrame(Frames& frames, int limit) {
    const int from = game::ReplayController::CurrentFrameNumber();
    for (int i = 0; i < limit && !QuitAsked(); ++i) {
        frames.Next();
        if (game::ReplayController::CurrentFrameNumber() != from) return true;
    }
    return false;
}

}  // namespace

int WatchReplay(const Options& options, int slot, bool verify) {
    return FromTheMenu(options, false, false, [&](engine::Engine& engine, Frames& frames) {
        const std::shared_ptr<game::MissionDescriptor> mission = game::GameFlow::FindMission(slot);
        const game::ProfileData* profile = game::GameFlow::GetProfileData();
        const std::optional<std::string> path = profile ? game::SaveFiles::SlotPath(profile->name, slot) : std::nullopt;
        if (!mission || !path || !engine::FileSystem::FileExists(*path)) {
            std::fprintf(stderr, "callsign: there is no save slot %d to replay\n", slot);
            engine.SendApplicationQuit();
            return 2;
        }
        // A slot that is not whole or not the one the game wrote is refused before it plays.
        if (const engine::Result<game::ReplayBundle> read = game::ReadSlotFile(*path, slot); !read) {
            std::fprintf(stderr, "callsign: %s\n", read.error().c_str());
            engine.SendApplicationQuit();
            return 2;
        }
        game::GameFlow::StartReplayViewing(mission);
        if (!EnterMission(engine, frames)) return 2;
        game::ReplayController* replay = game::ReplayController::instance.get();
        if (!replay || !game::GameStateFlags::GetFlag6() || game::ReplayController::FrameCount() == 0) {
            std::fprintf(stderr, "callsign: the replay of slot %d did not start\n", slot);
            engine.SendApplicationQuit();
            return 2;
        }
        const int count = game::ReplayController::FrameCount();
        // Frame 1 was applied as the replay started; the others as playback reaches them.
        PrintFrame();
        bool finished = false;
        const engine::ListenerId printing = replay->onFrameApplied.AddListener(PrintFrame);
        replay->onPlaybackFinished.AddListener([&](const std::string&) { finished = true; });
        replay->PlayFastForward();
        // A frame a step at most, and frame times out of order never hold playback up; the limit
        // only guards against a clock that cannot reach the next frame.
        for (int i = 0; i < kReplayStepLimit && !finished && !QuitAsked(); ++i) frames.Next();
        replay->onFrameApplied.RemoveListener(printing);
        if (!finished) {
            std::fprintf(stderr, "callsign: the replay did not reach its end\n");
            engine.SendApplicationQuit();
            return 1;
        }
        std::printf("%s\n", fmt::format("replay finished: {} frames", count).c_str());
        int status = 0;
        if (verify) {
            // The frames' own values first (a slot's frames are outside input), then every frame
            // as playback steps back onto it from the last, then as a seek reaches it.
            const std::vector<std::string> faults = replay->CheckFrameValues();
            for (const std::string& fault : faults) std::printf("replay verify: %s\n", fault.c_str());
            int mismatches = static_cast<int>(faults.size()) + replay->CountMismatches();
            replay->PlayFastBackward();
            while (game::ReplayController::CurrentFrameNumber() > 1 && StepToNextFrame(frames, kReplayStepLimit))
                mismatches += replay->CountMismatches();
            if (game::ReplayController::CurrentFrameNumber() != 1) ++mismatches;  // stuck on the way back
            for (int k = 1; k <= count; ++k) {
                game::ReplayController::Seek(k);
                mismatches += replay->CountMismatches();
            }
            std::printf("%s\n", fmt::format("replay verify: {} frames, {} mismatches", count, mismatches).c_str());
            if (mismatches != 0) status = 1;
        }
        engine.SendApplicationQuit();
        return status;
    });
}

int ListProfiles(const Options& options) {
    engine::Engine engine;
    Configure(engine, options);
    const std::vector<game::ProfileData> profiles = game::SaveFiles::LoadAllProfiles();
    if (profiles.empty()) std::printf("no profiles\n");
    for (const game::ProfileData& p : profiles) {
        std::printf("%s\n", fmt::format("profile '{}' (version {}): {} missions", p.name, p.versionText,
                                        p.progress.size())
                                .c_str());
        for (const game::MissionSaveRecord& r : p.progress) {
            const std::optional<std::string> slot = game::SaveFiles::SlotPath(p.name, r.missionId);
            const bool hasSlot = slot && engine::FileSystem::FileExists(*slot);
            std::printf("%s\n", fmt::format("  mission {}: {}, score {}, saved {} at mission time {}, {}", r.missionId,
                                            r.inProgress ? "in progress" : (r.won ? "won" : "lost"), r.score,
                                            r.savedAt.ToString("yyyy-MM-dd HH:mm:ss"),
                                            r.missionTime.ToString("yyyy-MM-dd HH:mm:ss"),
                                            hasSlot ? fmt::format("slot {}", r.missionId) : std::string("no slot"))
                                    .c_str());
        }
    }
    return 0;
}

int CampaignCommand(const Options& options, bool startNew) {
    return FromTheMenu(options, false, false, [&](engine::Engine&, Frames&) {
        std::string text;
        const int status = startNew ? game::CampaignCommands::New(text) : game::CampaignCommands::Show(text);
        std::fputs(text.c_str(), status == 0 ? stdout : stderr);
        return status == 0 ? 0 : 2;
    });
}

int CampaignPlay(const Options& options) {
    return FromTheMenu(options, false, false, [&](engine::Engine& engine, Frames& frames) {
        std::string text;
        const auto seed = static_cast<std::uint32_t>(options.seed.value_or(0));
        const std::shared_ptr<game::MissionStats> mission = game::CampaignCommands::PrepareMission(seed, text);
        if (!mission) {
            std::fputs(text.c_str(), stderr);
            engine.SendApplicationQuit();
            return 2;
        }
        // Each listing goes out in one piece, whatever the log writes to standard error meanwhile.
        std::fflush(stdout);
        std::printf("before mission %d: %s", mission->MissionId(), text.c_str());
        std::fflush(stdout);
        std::unique_ptr<RadioConsole> console;
        if (!MakeConsole(options, false, console)) return 2;
        game::GameFlow::StartMission(mission, std::nullopt);
        if (!EnterMission(engine, frames)) return 2;
        const int status = StepAndReport(engine, options, frames, false, true, console.get(),
                                         [] { game::CampaignCommands::FinishMission(); });
        std::string after;
        std::fflush(stdout);
        if (game::CampaignCommands::Show(after) == 0) std::printf("after mission %d: %s", mission->MissionId(), after.c_str());
        std::fflush(stdout);
        return status;
    });
}

}  // namespace app
