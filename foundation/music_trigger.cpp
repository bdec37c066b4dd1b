/*
 * Starts a soundtrack clip on one channel of a pair, at once or after a real-time wait, then
 * switches on an object. Start chooses between a direct Play and a coroutine that ends in the same
 * Play, so both routes have the same effects. The two classes differ in their pair, the
 * playOnStart gate and the stopping of pair B.
 */
#include "foundation/music_trigger.h"

#include "foundation/audio_manager.h"

namespace game {
namespace {

void Activate(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

void MusicTrigger::Play() {
    // A Clip source with no clip fails both branches, so nothing plays, yet the object below is
    // still switched on.
    if (source == MusicSource::Clip && clip) {
        if (channel == PairBChannel::B2) AudioManager::PlaySoundtrackClipB2(clip);
        if (channel == PairBChannel::B1) AudioManager::PlaySoundtrackClipB1(clip);
    } else if (source == MusicSource::ListIndex) {
        if (channel == PairBChannel::B2) AudioManager::PlaySoundtrackIndexB2(clipIndex);
        if (channel == PairBChannel::B1) AudioManager::PlaySoundtrackIndexB1(clipIndex);
    }
    Activate(activateObject);
}

void MusicTrigger::Start() {
    if (!playOnStart) return;
    if (delay > 0.0f) {
        StartCoroutine(PlayAfterDelay());
    } else {
        Play();
    }
}

engine::Coroutine MusicTrigger::PlayAfterDelay() {
    co_await engine::WaitForSecondsRealtime{delay};
    Play();
}

void AltMusicTrigger::Play() {
    if (source == MusicSource::Clip && clip) {
        if (channel == PairAChannel::A1) AudioManager::PlaySoundtrackClipA1(clip);
        if (channel == PairAChannel::A2) AudioManager::PlaySoundtrackClipA2(clip);
    } else if (source == MusicSource::ListIndex) {
        if (channel == PairAChannel::A1) AudioManager::PlaySoundtrackIndexA1(clipIndex);
        if (channel == PairAChannel::A2) AudioManager::PlaySoundtrackIndexA2(clipIndex);
    }
    Activate(activateObject);
    // Does not depend on a clip having been started above.
    if (stopPairB) AudioManager::StopSoundtrackPairB();
}

void AltMusicTrigger::Start() {
    if (delay > 0.0f) {
        StartCoroutine(PlayAfterDelay());
    } else {
        Play();
    }
}

engine::Coroutine AltMusicTrigger::PlayAfterDelay() {
    co_await engine::WaitForSecondsRealtime{delay};
    Play();
}

}  // namespace game
