/*
 * Looks up the audio source once at awake, and each play reuses it.
 */
#include "foundation/random_clip_player.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace game {

void RandomClipPlayer::Awake() { audioSource = GetComponent<engine::audio::AudioSource>(); }

void RandomClipPlayer::Start() {
    if (playOnStart) Play();
}

void RandomClipPlayer::Play() {
    // Without this return an empty list would be indexed out of range.
    if (!audioSource || clips.empty()) return;
    audioSource->clip = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    audioSource->Play();
}

}  // namespace game
