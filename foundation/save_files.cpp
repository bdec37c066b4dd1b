#include "foundation/save_files.h"

#include <string>

#include "foundation/game_state_flags.h"
#include "foundation/mission_save_record.h"
#include "mission/mission_manager.h"
#include "platform/core/debug.h"

namespace game {

void SaveFiles::SaveProfile(bool /*notify*/) {
    engine::Debug::LogError("SaveFiles.SaveProfile: no current profile; nothing written");
}

void SaveFiles::LoadSlot(int slot, bool /*applyRecord*/) {
    engine::Debug::LogWarning("SaveFiles.LoadSlot: save slots are not stored yet; slot " + std::to_string(slot) +
                              " not loaded");
}

void SaveFiles::LoadSlotImage(int slot) {
    engine::Debug::LogWarning("SaveFiles.LoadSlotImage: save slots are not stored yet; no picture for slot " +
                              std::to_string(slot));
}

void SaveFiles::RestoreSlotState(const MissionSaveRecord& record) {
    MissionManager::ApplySaveRecord(record, RestoreMode::Full);
    MissionManager::RaiseLoadedEvent();
    GameStateFlags::SetFlag3(false);
    GameStateFlags::SetFlag0(true);
    GameStateFlags::SetFlag1(false);
    GameStateFlags::SetPaused(false);
    engine::Debug::Log("SaveFiles: saved game restored");
}

std::vector<SerializableVector3> SaveFiles::ToSerializableVectors(const std::vector<engine::Vector3>& vectors) {
    std::vector<SerializableVector3> result;
    result.reserve(vectors.size());
    for (const engine::Vector3& v : vectors) result.emplace_back(v);
    return result;
}

std::vector<engine::Vector3> SaveFiles::FromSerializableVectors(const std::vector<SerializableVector3>& vectors) {
    std::vector<engine::Vector3> result;
    result.reserve(vectors.size());
    for (const SerializableVector3& v : vectors) result.push_back(v.ToVector3());
    return result;
}

}  // namespace game
