#include "mission/replay_controller.h"

#include "mission/scene_registry.h"
#include "platform/core/debug.h"

namespace game {

void ReplayController::AttachRegistry(SceneRegistry* registry) {
    if (!instance) {
        engine::Debug::LogWarning("ReplayController.AttachRegistry: no replay controller in the scene");
        return;
    }
    instance->registry = registry;
    instance->ResetRecording();
}

void ReplayController::StartReplay() {
    if (!instance) {
        engine::Debug::LogWarning("ReplayController.StartReplay: no replay controller in the scene");
        return;
    }
    engine::Debug::Log("ReplayController: replay started");
    engine::Debug::LogWarning("ReplayController.StartReplay: replay playback is not available yet; nothing plays");
}

void ReplayController::Tick() {
    if (!instance) {
        engine::Debug::LogWarning("ReplayController.Tick: no replay controller in the scene");
        return;
    }
    instance->Step();
}

std::optional<ReplayFrameList> ReplayController::GetFrames() {
    if (!instance) return std::nullopt;
    return instance->frames;
}

void ReplayController::SetFrames(const ReplayFrameList& list) {
    if (instance) instance->frames = list;
}

void ReplayController::Step() {}

void ReplayController::ResetRecording() { frames = ReplayFrameList{}; }

}  // namespace game
