// SaveFiles: the static routines that read and write the game's own files in the persistent data
// folder (profiles, save slots with pictures, the campaign file).
//
// So far it offers the profile save that the configuration manager calls, the slot loads that the
// game flow makes when play begins and the restore of a saved record into the running mission.
// The profile and slot files come with their own work: until then a profile save writes nothing
// and logs an error, and a slot load loads nothing and logs a warning.
#pragma once

namespace game {

struct MissionSaveRecord;

class SaveFiles {
public:
    // Writes the game flow's current profile to the current profile path; with notify the soldier
    // campaign's mode entry is switched off and the game flow announces the save.
    static void SaveProfile(bool notify);
    // Reads the slot file of that number: its replay frames go to the replay controller and,
    // with applyRecord, its record is applied to the running mission with restore mode 1.
    static void LoadSlot(int slot, bool applyRecord);
    // Makes the slot's picture the map picture.
    static void LoadSlotImage(int slot);
    // Applies a saved record to the running mission (full world restore), raises the mission's
    // loaded event, and lets the mission run: flag 3 off, flag 0 on, flag 1 off, not paused.
    static void RestoreSlotState(const MissionSaveRecord& record);
};

}  // namespace game
