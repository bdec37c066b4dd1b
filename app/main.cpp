// callsign: the game's executable. Boots the engine, registers the game's types and runs a scene,
// either as the game (`callsign`, `callsign play`: boot, menu and the demo mission, in a window
// when a display is present, else headless to its end and back to the menu) or one scene
// (`callsign run`: headless with a fixed frame time, or --window; a mission until it ends, or for
// --seconds; with --save-at through the game flow, saving the game). `callsign profiles` lists the
// profiles, `callsign continue` continues the latest saved game and `callsign replay SLOT` watches
// a saved game as a replay; `callsign campaign new|show|play` starts, lists or plays the soldier campaign.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/boot.h"

namespace {

// The longest run --seconds asks for: a day of game time, far beyond any mission, and short
// enough that the frame clock still advances by every fixed step.
constexpr double kMaxRunSeconds = 86400.0;

// Whether text is a decimal number: digits with an optional sign, fraction and exponent
// ("12", "-3", "0.5", "1e3"), and nothing else (no blanks, no hexadecimal "0x10", "nan" or "inf",
// which the C readers would take too).
bool IsDecimal(const std::string& text, bool whole) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t mantissa = digits();
    if (!whole && i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (!whole && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// --seed, SLOT: a whole decimal number.
const CLI::Validator kDecimalInteger(
    [](std::string& text) -> std::string {
        return IsDecimal(text, true) ? std::string() : fmt::format("expected a whole decimal number, not '{}'", text);
    },
    "INTEGER");

// --seconds: a finite decimal number from 0 (the start-up frame only), up to kMaxRunSeconds
// ("nan", "inf", "0x10" and 1e30 are refused).
const CLI::Validator kRunSeconds(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (!IsDecimal(text, false) || end != text.c_str() + text.size() || !(v >= 0.0 && v <= kMaxRunSeconds))
            return fmt::format("expected a number of seconds from 0 to at most {:.0f}, not '{}'", kMaxRunSeconds,
                               text);
        return {};
    },
    "SECONDS");

// --home: a folder; an empty text would silently mean the default one.
const CLI::Validator kFolderName(
    [](std::string& text) -> std::string { return text.empty() ? "expected a folder, not an empty text" : ""; },
    "FOLDER");

}  // namespace

int main(int argc, char** argv) {
    // A write beyond the file size limit fails with an error the file layer reports (exit 1),
    // as on a full disk, instead of the limit's signal killing the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App cli{"Callsign: command your units by radio from a field post."};
    cli.set_version_flag("--version", std::string("callsign ") + CALLSIGN_VERSION);
    cli.require_subcommand(0, 1);

    app::Options options;
    options.dataPath = CALLSIGN_DEFAULT_DATA;
    cli.add_option("--data", options.dataPath, "content folder (scenes, assets, maps)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--home", options.homePath, "folder for profiles, saves and settings")->check(kFolderName);
    // Both ways to run take these; they may also follow the subcommand.
    float seconds = 0.0f;
    CLI::Option* secondsOption =
        cli.add_option("--seconds", seconds, "game seconds to run (default: a mission until it ends, else 1)")
            ->check(kRunSeconds);
    cli.add_option("--seed", options.seed, "seed of the random generator")->check(kDecimalInteger);
    CLI::Option* window =
        cli.add_flag("--window", options.window, "play in a window (an error without a display)");
    cli.add_flag("--headless", options.headless, "play without a window")->excludes(window);
    cli.add_flag("--verbose", options.verbose, "play: also print the engine's info lines (debug output)");
    cli.add_option("--screenshot", options.screenshotPath, "write the last frame as a PNG file at the end");
    cli.add_option("--input", options.inputPath,
                   "JSON list of timed pointer, key and text events, fed as a player's");

    cli.add_option("--commands", options.commandsPath,
                   "radio console commands, one a line, applied one a frame once the mission runs ('-': "
                   "standard input)");

    cli.add_option("--voice-file", options.voiceFilePath,
                   "a WAV file the speech recogniser hears as its microphone; recording starts once the "
                   "mission runs")
        ->check(CLI::ExistingFile);

    CLI::App* play = cli.add_subcommand("play", "start the game with the default front end");
    // The options above may also follow the subcommand.
    play->fallthrough();

    CLI::App* run =
        cli.add_subcommand("run", "load a scene (headless unless --window), step it and print the outcome");
    run->fallthrough();
    std::string scene;
    CLI::Option* sceneOption = run->add_option("SCENE", scene, "scene name or scene file");
    std::string userMission;
    run->add_option("--user-mission", userMission, "play the user mission of folder DIR instead of a scene")
        ->check(CLI::ExistingDirectory)
        ->excludes(sceneOption);
    run->add_option("--snapshot", options.snapshotFile, "write the world snapshot to FILE when the run ends");
    run->add_option("--restore", options.restoreFile, "restore the world snapshot of FILE after the start-up");
    float saveAt = 0.0f;
    CLI::Option* saveAtOption =
        run->add_option("--save-at", saveAt,
                        "start the mission through the game flow and save the game after SECONDS of the run")
            ->check(kRunSeconds);

    CLI::App* profiles = cli.add_subcommand("profiles", "list the profiles of the home folder with their missions");
    profiles->fallthrough();
    CLI::App* resume =
        cli.add_subcommand("continue", "continue the latest saved game (or the next mission) headless");
    resume->fallthrough();

    CLI::App* replay = cli.add_subcommand("replay", "watch a save slot as a replay, headless at the fast rate");
    replay->fallthrough();
    int slot = 0;
    replay->add_option("SLOT", slot, "the slot: the saved mission's number")->required()->check(kDecimalInteger);
    bool verify = false;
    replay->add_flag("--verify", verify, "also step back and seek to every frame, checking each unit");

    CLI::App* campaign = cli.add_subcommand("campaign", "the soldier campaign of the current profile");
    campaign->fallthrough();
    campaign->require_subcommand(1);
    CLI::App* campaignNew = campaign->add_subcommand("new", "start a new campaign, save it and list its units");
    campaignNew->fallthrough();
    campaign->add_subcommand("show", "list the units and soldiers of the saved campaign")->fallthrough();
    CLI::App* campaignPlay =
        campaign->add_subcommand("play", "play the campaign's next mission headless, then its next day");
    campaignPlay->fallthrough();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return e.get_exit_code() == 0 ? 0 : (code == 0 ? 0 : 2);
    }

    if (secondsOption->count() > 0) options.seconds = seconds;
    if (saveAtOption->count() > 0) options.saveAt = saveAt;
    if (run->parsed() && !userMission.empty()) return app::RunUserMission(options, userMission);
    if (run->parsed() && scene.empty()) {
        std::fprintf(stderr, "callsign run: a SCENE or --user-mission DIR is required\n");
        return 2;
    }
    if (run->parsed()) return app::RunScene(options, scene);
    if (profiles->parsed()) return app::ListProfiles(options);
    if (resume->parsed()) return app::ContinueGame(options);
    if (replay->parsed()) return app::WatchReplay(options, slot, verify);
    if (campaignPlay->parsed()) return app::CampaignPlay(options);
    if (campaign->parsed()) return app::CampaignCommand(options, campaignNew->parsed());
    return app::Play(options);
}
