// SaveFiles: the static routines that read and write the game's own files in the persistent data
// folder (profiles, save slots with pictures, the campaign file).
//
// So far it offers only the profile save that the configuration manager calls; without a current
// profile it writes nothing and logs an error.
#pragma once

namespace game {

class SaveFiles {
public:
    // Writes the game flow's current profile to the current profile path; with notify the soldier
    // campaign's mode entry is switched off and the game flow announces the save.
    static void SaveProfile(bool notify);
};

}  // namespace game
