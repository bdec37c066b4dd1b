// Start-up of the executable: engine, folders, type registration, and the two ways to run.
#pragma once

#include <optional>
#include <string>

namespace app {

struct Options {
    std::string dataPath;
    std::string homePath;  // empty: the default persistent folder
    float seconds = 1.0f;
    std::optional<int> seed;
};

// Loads a scene headless and steps it for the given game seconds. Returns the exit status:
// 0 when it ran, 2 when the scene could not be read.
int RunScene(const Options& options, const std::string& scene);

// Starts the game with the default front end (headless for now: it runs the boot scene).
int Play(const Options& options);

}  // namespace app
