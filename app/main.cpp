// callsign: the game's executable. Boots the engine, registers the game's types and runs a scene,
// either as the game (`callsign`, `callsign play`: for now the demo mission headless to its end) or
// one scene headless (`callsign run`: a mission until it ends, or for --seconds).
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/boot.h"

int main(int argc, char** argv) {
    CLI::App cli{"Callsign: command your units by radio from a field post."};
    cli.set_version_flag("--version", std::string("callsign ") + CALLSIGN_VERSION);
    cli.require_subcommand(0, 1);

    app::Options options;
    options.dataPath = CALLSIGN_DEFAULT_DATA;
    cli.add_option("--data", options.dataPath, "content folder (scenes, assets, maps)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--home", options.homePath, "folder for profiles, saves and settings");

    CLI::App* play = cli.add_subcommand("play", "start the game with the default front end");
    // --data and --home may also follow the subcommand.
    play->fallthrough();

    CLI::App* run =
        cli.add_subcommand("run", "load a scene headless, step it and print the outcome");
    run->fallthrough();
    std::string scene;
    run->add_option("SCENE", scene, "scene name or scene file")->required();
    float seconds = 0.0f;
    CLI::Option* secondsOption =
        run->add_option("--seconds", seconds,
                        "game seconds to run (default: a mission until it ends, else 1)")
            ->check(CLI::PositiveNumber);
    run->add_option("--seed", options.seed, "seed of the random generator");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return e.get_exit_code() == 0 ? 0 : (code == 0 ? 0 : 2);
    }

    if (secondsOption->count() > 0) options.seconds = seconds;
    if (run->parsed()) return app::RunScene(options, scene);
    return app::Play(options);
}
