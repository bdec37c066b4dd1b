// AnimatorLevelDriver: drives an animated prop (the command post's handset) by triggers and by
// the level of the command voice, which the audio manager meters every frame (0 to 1, shared by
// every instance). Open and Close move it between closed and open; Finish opens and engages it
// (the radio snapshot comes on); CloseAndRelease closes and releases it (the snapshot goes).
// While engaged, Open and a plain Close do nothing. Each frame a level above 0 is written to
// the animator's "Level" parameter; a level of 0 leaves the last one.
#pragma once

#include <string>

#include "foundation/audio_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class AnimatorLevelDriver : public engine::Behaviour {
public:
    static constexpr const char* kLevelParameter = "Level";

    engine::Ref<engine::Animator> animator;
    std::string openTrigger = "Open";
    std::string closeTrigger = "Close";
    std::string spareTrigger = "Idle";
    std::string engageTrigger = "Engage";
    bool open = false;
    bool engaged = false;
    engine::Event<> onEngaged;
    engine::Event<> onReleased;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("openTrigger", openTrigger);
        v("closeTrigger", closeTrigger);
        v("spareTrigger", spareTrigger);
        v("engageTrigger", engageTrigger);
        v("onEngaged", onEngaged);
        v("onReleased", onReleased);
    }

    // Stores the level (0 to 1) that the level-driven presentation reads; the audio manager
    // stores its meter's level there every frame.
    static void SetLevel(float value) { AudioManager::commandVoiceLevel = value; }
    static float level() { return AudioManager::commandVoiceLevel; }

    void ResetTriggers();
    void Open();
    void Close();
    void CloseAndRelease();
    void Finish();

protected:
    void Update() override;
};

}  // namespace game
