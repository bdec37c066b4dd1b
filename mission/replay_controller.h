// ReplayController: records replay frames while a mission runs and plays them back. A scene
// instance reached through static calls (set when it wakes). So far what the scene registry calls
// (attaching the registry at start-up and the step of every frame) and the frame list that a save
// slot stores and hands back.
#pragma once

#include <optional>

#include "mission/replay_frame.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class SceneRegistry;

class ReplayController : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<ReplayController>> instance;

    // Keeps the registry and resets the recording; without a controller logs a warning.
    static void AttachRegistry(SceneRegistry* registry);
    // The per-frame entry: the instance's Step; without a controller logs a warning (every frame).
    static void Tick();

    // A saved game was opened as a replay: starts playing its frames back. Without a controller
    // logs the missing instance; the playback itself comes with the replay player, so for now
    // the controller logs that nothing plays.
    static void StartReplay();

    // The current frame list; none without a controller.
    static std::optional<ReplayFrameList> GetFrames();
    // Replaces the frame list with a loaded one; nothing without a controller.
    static void SetFrames(const ReplayFrameList& list);

    // One step of recording or playback (virtual so tests can record the call).
    virtual void Step();
    // Starts a new, empty recording.
    virtual void ResetRecording();

    engine::Ref<SceneRegistry> registry;
    ReplayFrameList frames;

protected:
    void Awake() override { instance = this; }
};

}  // namespace game
