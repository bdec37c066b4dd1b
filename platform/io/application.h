// The application's folders and run state, as the game reads them through static calls:
// where persistent files live, where the streaming assets (CSV tables) are, the temporary cache,
// the version text, the platform name, and the quit request that the frame driver polls.
// Every path is settable; tests point them at a fresh temporary folder. Paths carry no trailing
// separator.
#pragma once

#include <string>

namespace engine {

class Application {
public:
    // Default: $XDG_DATA_HOME/callsign, else ~/.local/share/callsign (else ./callsign-data when
    // no home is known).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The installed content folder (default "data", relative to the working folder); setting it
    // also sets streamingAssetsPath to <dir>/streaming. The app's --data option calls this.
    static const std::string& dataPath();
    static void SetDataPath(std::string dir);

    // Default: <dataPath>/streaming.
    static const std::string& streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    // Default: $XDG_CACHE_HOME/callsign, else ~/.cache/callsign, else /tmp/callsign-cache.
    static const std::string& temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    // The build's version text (default: the project version).
    static const std::string& version();
    static void SetVersion(std::string version);

    // The backend's name: "headless" until a window backend exists.
    static const std::string& platform();

    // Asks the frame driver to stop after the current frame; it reads quitRequested().
    static void Quit();
    static bool quitRequested();
    // Clears the request (a new run in the same process, tests).
    static void ResetQuitRequest();

    // The status the program exits with (0 by default): a component whose work at quit failed
    // (a file that could not be written) sets it, and the executable returns it.
    static void SetExitCode(int code);
    static int exitCode();

    // Restores every default above (the environment is read again).
    static void ResetToDefaults();
};

}  // namespace engine
