/*
 * Plays one randomly chosen clip through the audio manager and then switches on an optional
 * object. Start does this at once or hands it to a coroutine that waits first; both ways end in
 * the same play method.
 */
#include "foundation/sfx_trigger.h"

#include "foundation/audio_manager.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"

namespace game {

void SfxTrigger::PlayConfigured() {
    if (clips.empty()) {
        // Said once: a trigger played again and again (the fast-mode loop) would repeat it.
        if (!warnedNoClip) {
            warnedNoClip = true;
            engine::Debug::LogWarning("SfxTrigger on '" + gameObject().path() + "' has no clip; nothing is played");
        }
    } else {
        // Relies on Range excluding its upper bound: three clips give index 0, 1 or 2.
        auto clip = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
        if (mode == SfxMode::EffectB) {
            AudioManager::PlayEffectB(clip, loop);
        } else if (mode == SfxMode::ByChannel && channel == SfxChannel::EffectA) {
            AudioManager::PlayEffectA(clip, loop);
        } else if (mode == SfxMode::ByChannel && channel == SfxChannel::Music) {
            AudioManager::PlayMusicClip(clip, loop);
        }
    }
    if (activateObject) activateObject->SetActive(true);
}

void SfxTrigger::Start() {
    if (!playOnStart) return;
    // A zero or negative delay plays within Start itself.
    if (delay > 0.0f) {
        StartCoroutine(PlayAfterDelay());
    } else {
        PlayConfigured();
    }
}

engine::Coroutine SfxTrigger::PlayAfterDelay() {
    co_await engine::WaitForSecondsRealtime{delay};
    PlayConfigured();
}

}  // namespace game
