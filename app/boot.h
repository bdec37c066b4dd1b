// Start-up of the executable: engine, folders, type registration, and the two ways to run.
#pragma once

#include <optional>
#include <string>

namespace app {

struct Options {
    std::string dataPath;
    std::string homePath;  // empty: the default persistent folder
    // Game seconds to run; none: a mission scene runs until its mission ends, any other scene
    // for one second.
    std::optional<float> seconds;
    std::optional<int> seed;
};

// Loads a scene headless and steps it: a scene with a mission manager until the mission is over
// (or the seconds, when given, have passed), any other scene for the seconds (1 s by default).
// Prints what ran, the mission clock, and last the mission's result when it ended. Returns the
// exit status: 0 when it ran, 1 when it ran but a file could not be written at quit, 2 when the
// scene could not be read.
int RunScene(const Options& options, const std::string& scene);

// Starts the game. Until a front end takes over: one frame of the boot scene (settings,
// language, kept for the run), then the demo mission headless to its end (or for the seconds),
// reported as RunScene does, with the same exit status.
int Play(const Options& options);

}  // namespace app
