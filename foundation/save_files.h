// SaveFiles: the static routines that read and write the game's own files in the persistent data
// folder (profiles, save slots with pictures, the campaign file).
//
// So far it offers the profile save that the configuration manager calls, the slot loads that the
// game flow makes when play begins and the restore of a saved record into the running mission.
// The profile and slot files come with their own work: until then a profile save writes nothing
// and logs an error, and a slot load loads nothing and logs a warning.
#pragma once

#include <vector>

#include "platform/core/vector.h"
#include "platform/io/record.h"

namespace game {

struct MissionSaveRecord;

// Three floats that stand for an engine vector inside saved records (unit snapshots).
struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    SerializableVector3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    explicit SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    engine::Vector3 ToVector3() const { return {x, y, z}; }

    ENGINE_RECORD(SerializableVector3, x, y, z)
    friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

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

    // The vectors in their saved form and back, in the same order.
    static std::vector<SerializableVector3> ToSerializableVectors(const std::vector<engine::Vector3>& vectors);
    static std::vector<engine::Vector3> FromSerializableVectors(const std::vector<SerializableVector3>& vectors);
};

}  // namespace game
