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
    // Presentation: force headless, or insist on a window (an error without a display).
    bool headless = false;
    bool window = false;
    // Writes the last frame as a PNG at the end of the run (any driver).
    std::string screenshotPath;
    // Timed input events fed to the driver as a player's (see platform/servers/input_script.h).
    std::string inputPath;
    // Radio console commands, one a line ("-": standard input); empty: none (a played game
    // reads them from the terminal).
    std::string commandsPath;
    // A WAV file the offline recogniser hears as its microphone (from the first recording on);
    // the record control is pressed once the mission runs, as the console's `voice` does.
    std::string voiceFilePath;
    // World snapshot files of a run: written when it ends / restored after the scene's start-up.
    std::optional<std::string> snapshotFile;
    std::optional<std::string> restoreFile;
    // run: the in-mission save after this many seconds of the run (the mission is then started
    // through the game flow, as the menu starts it).
    std::optional<float> saveAt;
    // play: the engine's info lines on the terminal too (otherwise only warnings and errors
    // beside the radio log and the results).
    bool verbose = false;
};

// Loads a scene and steps it: a scene with a mission manager until the mission is over (or the
// seconds, when given, have passed), any other scene for the seconds (1 s by default); closing
// the window (or a quit event) ends it early, as the application quits. Headless, frames have
// the fixed frame time so runs repeat; with --window they follow real time at the display's
// pace. Prints what ran, the mission clock, and last the mission's result when it ended. With a
// restore file the snapshot is restored after the first frame; with either file the world
// snapshot's summary is printed (and written to the snapshot file) when the run ends.
// Returns the exit status: 0 when it ran, 1 when it ran but a file could not be written at quit
// (the screenshot too) or no window could be opened for --window, 2 when the scene, the input
// file or the restore file could not be read, or when content errors were found during the run
// (each is reported as it is found, as load errors are).
int RunScene(const Options& options, const std::string& scene);

// Starts the game (see below). With a display (and without --headless) it opens on the menu in a
// 1280 x 720 resizable window, and the player goes from there (profiles, missions, quick battle,
// settings) until the menu's Quit or the window closes it (or the seconds have passed); without
// one it says so in one line and plays the menu's first mission headless to its end (or for the
// seconds), nobody being there to use the menu. The radio console reads the terminal while a
// mission plays (or the --commands file).
int Play(const Options& options);

// The game as a player starts it: the boot scene (settings, the
// profile), the menu, then the mission behind the loading screen (a key press past its tip);
// played until it ends or the seconds have passed, when it ends the player leaves it (a won
// mission is recorded in the profile) and the menu is loaded again. A content error found while
// Play runs is said once and the game goes on; the other commands end with status 2 for it.
//   Play: in a window, the menu; headless, the first mission of the menu's catalogue.
//   RunMission (run --save-at): the catalogue's mission of that scene, with the in-mission save
//     at the save time; stops at the seconds like run.
//   ContinueGame (continue): what the menu's Continue starts; exit status 2 when there is
//     nothing to continue.
// Each reports as RunScene does, with the same exit statuses.
int RunMission(const Options& options, const std::string& scene);
// run --user-mission DIR: the user mission of that folder, started as its button in the mission
// list starts it and played as RunScene plays; exit status 2 when its file cannot be read.
int RunUserMission(const Options& options, const std::string& folder);
int ContinueGame(const Options& options);

// Watches save slot `slot` (a mission's id) of the current profile as a replay, as the menu's
// replay button starts it: through the game flow, headless, at the fast rate. Prints
// "frame k/N <mission time>" for each frame shown, then "replay finished: N frames". With
// verify it checks the frames' values (finite, on the map: one "replay verify: ..." line per
// fault, each counted as a mismatch), then steps back to frame 1 and seeks to every frame,
// comparing each unit with the recording, and prints "replay verify: N frames, M mismatches".
// Exit status 0 when it played to the end (and, with verify, M is 0), 1 otherwise, 2 when there
// is no such slot or the slot is refused (unreadable, or not matching its checksum: one line).
int WatchReplay(const Options& options, int slot, bool verify);

// Lists every readable profile of the home folder with its missions: state, score and save
// slot. An unreadable profile is one error line and is skipped. Exit status 0.
int ListProfiles(const Options& options);

// campaign new / show: boots to the menu, then starts a campaign and saves it (startNew) or reads
// the saved one, and prints its units and soldiers; exit status 2 when there is none.
int CampaignCommand(const Options& options, bool startNew);

// campaign play: boots to the menu, then plays the campaign's next mission (the first without a
// campaign file) as RunMission plays one, with the --commands file; a won mission runs the
// after-mission phase and the next day, which saves slot 0. Prints the campaign before and
// after. Exit status as RunScene's; 2 when there is no mission left to play.
int CampaignPlay(const Options& options);

}  // namespace app
