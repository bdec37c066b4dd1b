/*
 * Static calls reach the one instance and drive its sources, mixer and snapshots, while Update
 * does the work of each frame: restarting soundtracks that ran out, metering the voices and moving
 * the noise volume toward noiseTarget. A clip sequence is the coroutine RunSequence, which starts
 * a clip and polls its source until it falls silent; other methods steer it through
 * sequenceActive, sequenceRoutine_ and voicesPaused. Auto-restart flags and last volumes are
 * static and can be written without an instance.
 */
#include "foundation/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "foundation/missing_instance.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {
namespace {

constexpr const char* kManager = "AudioManager";
constexpr const char* kChannelNames[4] = {"A1", "A2", "B1", "B2"};

void StopAndClear(AudioManager::Source& source) {
    if (!source) return;
    source->Stop();
    source->clip = nullptr;
}

// A missing source counts as not playing. The sequence loop and the soundtrack restart both rely
// on this.
bool IsPlaying(const AudioManager::Source& source) { return source && source->isPlaying(); }

void DialogueLineHeard() {
    if (PlaybackListener* listener = AudioManager::playbackListener) listener->OnDialogueLineHeard();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void AudioManager::Awake() {
    instance = this;
    // The radio hears of each sequence's end with the event, after the scene's listeners.
    sequenceEnded.AddListener([] {
        // The static is read when the event fires, not when this is added, so a listener set or
        // cleared after Awake is respected.
        if (PlaybackListener* listener = playbackListener) listener->OnPlaybackEnded();
    });
    // A negative sampleCount gives an empty buffer, for which MeterMean returns 0.
    samples.assign(static_cast<std::size_t>(std::max(sampleCount, 0)), 0.0f);
}

void AudioManager::Start() { ApplyVolumes(); }

void AudioManager::OnDestroy() {
    // If another manager has already become the instance, it must stay registered.
    if (instance == this) instance = nullptr;
}

void AudioManager::Update() {
    // Soundtrack auto-restart, in channel order A1, A2, B1, B2.
    for (Channel c : {A1, A2, B1, B2}) {
        // At most one channel of a pair has its flag set, because a start clears both flags first.
        // The restart picks from the channel's own list, even if the clip that ended was given
        // directly.
        if (!IsPlaying(ChannelSource(c)) && autoRestart_[c]) PlayRandomSoundtrack(c);
    }
    const float dt = engine::Time::deltaTime();
    // Command-voice meter: smoothed, with gain.
    commandMean = MeterMean(commandVoiceSource);
    // commandLevelVelocity carries the state of the smoothing from frame to frame and must not be
    // written elsewhere.
    commandLevel = engine::Mathf::SmoothDamp(commandLevel, commandMean, commandLevelVelocity, meterSmoothTime, dt);
    // With the default gain of 10, a smoothed mean of 0.05 gives 0.5, and anything from 0.1 up
    // gives 1.
    commandVoiceLevel = engine::Mathf::Clamp01(commandLevel * meterGain);
    // Unit-voice meter: raw mean.
    voiceMean = MeterMean(voiceSource);
    if (const std::function<void(float)>& follow = voiceLevelListener) follow(engine::Mathf::Clamp01(voiceMean));
    // Noise modulation: a weak signal makes the noise bed loud, with a slow wobble.
    if (speaker && airwaves && airwaves->IsSignalVarying()) {
        // Without a signal value noiseTarget keeps what it had, for instance the 1 - level set by
        // PlayVoiceClip.
        if (const std::optional<float> signal = speaker->GetRadioSignal()) {
            const float level = *signal;
            // The fixed second coordinate makes this a smooth curve over time, roughly between 0
            // and 1; subtracting 0.5 below centres it.
            const float n = engine::Mathf::PerlinNoise(engine::Time::timeSinceLevelLoad(), 1.0f);
            const float amplitude = airwaves->GetSignalSpread();
            // The signal can swing by about half the spread either way. Level 0.8, n 0.75 and
            // spread 0.4 give 0.8 + 0.1 = 0.9, so the target is 0.1; with n 0.25 it is 0.3.
            noiseTarget = 1.0f - engine::Mathf::Clamp01(level + (n - 0.5f) * amplitude);
        }
    }
    if (noiseSource) {
        const float smooth = noiseSmoothing ? noiseSmoothing->defaultFloat : 0.0f;
        // The source's own volume is the current value of the smoothing, so a volume set elsewhere
        // would become the new starting point.
        noiseSource->volume = engine::Mathf::SmoothDamp(noiseSource->volume, noiseTarget, noiseVelocity, smooth, dt);
    }
}

// Returns the mean absolute sample of the source's current output. Both meters share the samples
// buffer, so its contents last only until the next call.
float AudioManager::MeterMean(const Source& source) {
    if (samples.empty()) return 0.0f;
    if (source) {
        source->GetOutputData(samples, 0);
    } else {
        // Silence for a missing source; otherwise the samples of the previously metered source
        // would be counted again.
        std::fill(samples.begin(), samples.end(), 0.0f);
    }
    float sum = 0.0f;
    for (float s : samples) sum += std::fabs(s);
    return sum / static_cast<float>(samples.size());
}

// ---------------------------------------------------------------- volumes

void AudioManager::SetVolume(int channel, float volume) {
    // Remembered before the mixer is tried, so GetVolume1 to GetVolume4 report the requested value
    // even without an instance or mixer.
    lastVolumes_[channel] = volume;
    // Volume 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    SetMixerDecibels(kVolumeParameters[channel], 20.0f * std::log10(volume));
}
void AudioManager::SetVolume1(float volume) { SetVolume(0, volume); }
void AudioManager::SetVolume2(float volume) { SetVolume(1, volume); }
void AudioManager::SetVolume3(float volume) { SetVolume(2, volume); }
void AudioManager::SetVolume4(float volume) { SetVolume(3, volume); }

void AudioManager::SetMixerDecibels(std::string_view parameter, float decibels) {
    if (!instance || !instance->mixer) return;
    instance->mixer->SetFloat(parameter, decibels);
}

void AudioManager::ApplyVolumes() {
    const std::shared_ptr<ConfigEntity>* entries[4] = {&volumeEntry1, &volumeEntry2, &volumeEntry3, &volumeEntry4};
    for (int k = 0; k < 4; ++k) {
        // A channel without an entry keeps its present mixer value.
        if (*entries[k]) SetVolume(k, (*entries[k])->GetFloat());
    }
}

// ---------------------------------------------------------------- music and effects

void AudioManager::PlayOn(Source& source, Clip clip, bool loop) {
    // Shared by music and both effect channels. Without a source the clip is dropped silently.
    if (!source) return;
    source->Stop();
    source->loop = loop;
    source->clip = std::move(clip);
    source->Play();
}

void AudioManager::PlayMusicClip(Clip clip, bool loop) {
    if (instance) PlayOn(instance->musicSource, std::move(clip), loop);
}
void AudioManager::PlayMusicClipIfIdle(Clip clip) {
    if (instance && !IsPlaying(instance->musicSource)) PlayMusicClip(std::move(clip), false);
}
void AudioManager::PlayEffectA(Clip clip, bool loop) {
    if (instance) PlayOn(instance->effectSourceA, std::move(clip), loop);
}
bool AudioManager::IsEffectAPlaying() { return instance && IsPlaying(instance->effectSourceA); }
void AudioManager::PlayEffectB(Clip clip, bool loop) {
    if (instance) PlayOn(instance->effectSourceB, std::move(clip), loop);
}
void AudioManager::PlayEffectBIfIdle(Clip clip) {
    if (instance && !IsPlaying(instance->effectSourceB)) PlayEffectB(std::move(clip), false);
}

void AudioManager::PlayFirstClip() {
    if (!instance || !instance->firstClipSet) return;
    const ClipSet& set = *instance->firstClipSet;
    if (set.clips.empty()) {
        engine::Debug::LogWarning("ClipSet '" + set.name + "' holds no clip; nothing is played");
        return;
    }
    // Goes through the idle check, so an effect already playing on channel B is not cut off.
    PlayEffectBIfIdle(set.clips.front());
}

void AudioManager::PlayRandomRadioClip() {
    if (!instance || !instance->radioClips) return;
    if (Clip clip = instance->radioClips->GetRandomClip()) PlayEffectBIfIdle(std::move(clip));
}

void AudioManager::StopEffectA() {
    if (instance) StopAndClear(instance->effectSourceA);
}

void AudioManager::StopEffectB() {
    if (instance) StopAndClear(instance->effectSourceB);
}

void AudioManager::PauseMusicAndEffectB() {
    if (!instance) return;
    if (instance->musicSource) instance->musicSource->Pause();
    if (instance->effectSourceB) instance->effectSourceB->Pause();
}

void AudioManager::ResumeMusicAndEffectB() {
    if (!instance) return;
    if (instance->musicSource) instance->musicSource->UnPause();
    if (instance->effectSourceB) instance->effectSourceB->UnPause();
}

// ---------------------------------------------------------------- background and voices

void AudioManager::PlayBackground(Clip clip) {
    // Returning here also leaves the noise bed unstarted, so a sender without a background clip
    // adds neither. A loop that is already running is not stopped.
    if (!clip) return;
    if (backgroundSource) {
        backgroundSource->Stop();
        backgroundSource->clip = std::move(clip);
        backgroundSource->Play();
    }
    // The noise starts even when there is no background source.
    if (noiseSource) noiseSource->Play();
}

void AudioManager::StopBackground() {
    StopAndClear(backgroundSource);
    if (noiseSource) noiseSource->Stop();
}

void AudioManager::StopMusicAndBackground() {
    StopAndClear(musicSource);
    StopAndClear(backgroundSource);
    if (noiseSource) noiseSource->Stop();
}

void AudioManager::PlayVoiceClip(Clip clip, float level, float threshold) {
    if (!instance) return;
    AudioManager& m = *instance;
    if (m.voiceSource) {
        m.voiceSource->Stop();
        m.voiceSource->clip = std::move(clip);
        // An unreadable clip is played muted rather than skipped, so RunSequence still waits for
        // it to finish. Equal values are heard: level 0.6 with threshold 0.6 plays at volume 0.6.
        if (threshold > level) {
            m.voiceSource->mute = true;
        } else {
            m.voiceSource->mute = false;
            m.voiceSource->volume = level;
        }
        m.voiceSource->Play();
    }
    // The weaker the signal, the louder the noise: level 0.6 gives 0.4. Update replaces this value
    // while a speaker with a varying signal is set.
    m.noiseTarget = 1.0f - level;
}

void AudioManager::PlayCommandClip(Clip clip) {
    if (!instance || !instance->commandVoiceSource) return;
    auto& source = instance->commandVoiceSource;
    source->Stop();
    source->clip = std::move(clip);
    source->Play();
}

void AudioManager::PlayOnVoiceSource(Clip clip) {
    if (!voiceSource) return;
    voiceSource->Stop();
    voiceSource->clip = std::move(clip);
    voiceSource->Play();
}

void AudioManager::StopVoices() {
    if (!instance) return;
    StopAndClear(instance->voiceSource);
    StopAndClear(instance->auxVoiceSource);
    StopAndClear(instance->commandVoiceSource);
}

void AudioManager::PauseVoices() {
    // Tells RunSequence that a silent source is paused, not finished; without it the sequence
    // would skip to the next clip during a pause.
    voicesPaused = true;
    for (Source* s : {&voiceSource, &auxVoiceSource, &commandVoiceSource}) {
        if (*s) (*s)->Pause();
    }
}

void AudioManager::ResumeVoices() {
    voicesPaused = false;
    for (Source* s : {&voiceSource, &auxVoiceSource, &commandVoiceSource}) {
        if (*s) (*s)->UnPause();
    }
}

// ---------------------------------------------------------------- clip sequences

void AudioManager::PlayClipSequence(const std::vector<ClipAndSignal>& playlist, engine::Ref<RadioVoice> sender,
                                    engine::Ref<engine::Object> target, float threshold) {
    if (!instance) return;
    AudioManager& m = *instance;
    // The old coroutine is stopped from outside, so its end step does not run and sequenceEnded
    // does not fire for it. What a dialogue target needs from that step is done here instead: the
    // speaker is released and the listener is told that the line is over.
    m.sequenceActive = false;
    if (m.sequenceRoutine_) {
        m.StopCoroutine(std::exchange(m.sequenceRoutine_, {}));
        if (std::exchange(m.sequenceHasTarget_, false)) {
            m.speaker = nullptr;
            DialogueLineHeard();
        }
    }
    // Just the presence of a target is passed on; the object itself is not kept.
    m.sequenceRoutine_ = m.StartCoroutine(m.RunSequence(playlist, sender, static_cast<bool>(target), threshold));
}

void AudioManager::PlayElement(const ClipAndSignal& element, bool withSender, float threshold) {
    if (withSender) {
        PlayVoiceClip(element.clip, element.signal, threshold);
    } else {
        PlayCommandClip(element.clip);
    }
}

// The playlist is taken by value because the coroutine outlives the call: a reference to the
// caller's vector could dangle after the first co_await.
engine::Coroutine AudioManager::RunSequence(std::vector<ClipAndSignal> playlist, engine::Ref<RadioVoice> sender,
                                            bool hasTarget, float threshold) {
    sequenceWithoutSender = false;
    sequenceHasTarget_ = hasTarget;
    std::size_t index = 0;
    sequenceActive = true;
    sequenceStarted.Invoke();
    // Decided once, so the whole sequence stays on one source even if the sender's reference later
    // becomes empty.
    const bool withSender = static_cast<bool>(sender);
    bool waitEmpty = false;
    if (withSender) {
        senderSequenceStarted.Invoke();
        // Set before the first clip starts; the end step puts the pitch back to 1.
        if (const std::optional<float> pitch = sender->GetVoicePitch(); pitch && voiceSource) voiceSource->pitch = *pitch;
        PlayBackground(sender->GetBackgroundClip());
        // From here Update drives the noise from this sender's signal. Without a target the noise
        // keeps to the per-clip level of PlayVoiceClip.
        if (hasTarget) speaker = sender;
        // A sender's playlist is never empty in play; an empty one simply ends.
        if (!playlist.empty()) PlayElement(playlist[0], true, threshold);
    } else {
        sequenceWithoutSender = true;
        commandSequenceStarted.Invoke();
        if (playlist.empty()) {
            // An empty command sequence still lasts half a second, so its start and end events do
            // not fall together.
            waitEmpty = true;
        } else {
            PlayElement(playlist[0], false, threshold);
        }
    }
    if (waitEmpty) {
        co_await engine::WaitForSeconds{kEmptyCommandSequenceSeconds};
    } else {
        while (sequenceActive && index < playlist.size()) {
            co_await engine::NextFrame{};
            // Checked again because StopMusicAndVoices may have cleared the flag during the wait;
            // the next clip must not start then.
            if (!sequenceActive) break;
            const Source& source = withSender ? voiceSource : commandVoiceSource;
            if (IsPlaying(source) || voicesPaused) continue;
            // With two clips, the end of the first makes index 1 and plays the second; the end of
            // that makes index 2 and the loop finishes. If the source is missing, one element
            // passes each frame, so the sequence still ends.
            ++index;
            if (index < playlist.size()) PlayElement(playlist[index], withSender, threshold);
        }
    }
    // End step.
    sequenceRoutine_ = {};
    // Cleared along with the routine id before the events fire, so a listener that calls
    // PlayClipSequence does not find this sequence still registered.
    sequenceHasTarget_ = false;
    StopBackground();
    if (voiceSource) voiceSource->pitch = 1.0f;
    if (sequenceWithoutSender) {
        // Reset before the event, so IsCommandSequencePlaying already answers false inside the
        // listeners.
        sequenceWithoutSender = false;
        commandSequenceEnded.Invoke();
    }
    sequenceEnded.Invoke();
    if (hasTarget) {
        speaker = nullptr;
        // Comes after sequenceEnded, so the playback listener gets OnPlaybackEnded first and
        // OnDialogueLineHeard second.
        DialogueLineHeard();
    }
}

void AudioManager::StopSequence() {
    sequenceActive = false;
    sequenceWithoutSender = false;
    sequenceHasTarget_ = false;
    if (sequenceRoutine_) StopCoroutine(std::exchange(sequenceRoutine_, {}));
    // Clears voicesPaused as well. If it stayed set after a stop during a pause, the next sequence
    // would wait on its first clip until someone resumed.
    ResumeVoices();
}

bool AudioManager::IsCommandSequencePlaying() {
    if (!instance) {
        LogMissingInstance(kManager, "IsCommandSequencePlaying");
        return false;
    }
    return instance->sequenceWithoutSender;
}

void AudioManager::StopMusicAndVoices() {
    StopMusicAndBackground();
    StopVoices();
    // Unlike in StopSequence, the coroutine itself is left alive, so it leaves its loop, runs the
    // end step and fires the end events.
    sequenceActive = false;
}

void AudioManager::StopAll() {
    if (instance) instance->StopAllInstance();
}

void AudioManager::StopAllInstance() {
    StopSoundtrackPairA();
    StopSoundtrackPairB();
    StopMusicAndBackground();
    StopEffectB();
    StopBackground();
    StopVoices();
}

// ---------------------------------------------------------------- soundtracks

AudioManager::Source& AudioManager::ChannelSource(Channel c) {
    switch (c) {
        case A1: return soundtrackA1;
        case A2: return soundtrackA2;
        case B1: return soundtrackB1;
        default: return soundtrackB2;
    }
}

std::shared_ptr<ClipSet>& AudioManager::ChannelClips(Channel c) {
    switch (c) {
        case A1: return soundtrackA1Clips;
        case A2: return soundtrackA2Clips;
        case B1: return soundtrackB1Clips;
        default: return soundtrackB2Clips;
    }
}

void AudioManager::StopPair(bool pairA) {
    StopAndClear(ChannelSource(pairA ? A1 : B1));
    StopAndClear(ChannelSource(pairA ? A2 : B2));
}

void AudioManager::StopPairStatic(bool pairA) {
    // The flags must go as well as the clips: with a flag still set, the next Update would see a
    // silent source and start the channel again.
    if (pairA) {
        autoRestart_[A1] = autoRestart_[A2] = false;
    } else {
        autoRestart_[B1] = autoRestart_[B2] = false;
    }
    if (instance) instance->StopPair(pairA);
}

void AudioManager::StopSoundtrackPairA() { StopPairStatic(true); }
void AudioManager::StopSoundtrackPairB() { StopPairStatic(false); }

void AudioManager::PlayRandomSoundtrack(Channel c) {
    if (!instance) return;
    const bool pairA = c == A1 || c == A2;
    StopPairStatic(pairA);
    const std::shared_ptr<ClipSet>& list = instance->ChannelClips(c);
    if (!list || list->clips.empty()) {
        // Nothing to play; the auto-restart flag stays clear, so this is not retried each frame.
        engine::Debug::LogWarning(std::string("AudioManager: soundtrack channel ") + kChannelNames[c] +
                                  " has no clip to play; it stays silent");
        return;
    }
    // One index serves both channels of a pair, so switching from A1 to A2 also avoids repeating
    // the same position, though the lists may differ.
    int& last = pairA ? lastIndexA_ : lastIndexB_;
    int index = engine::Random::Range(0, list->count());
    // Draws again until the position changes: with three clips and last 2 the result is 0 or 1. A
    // single clip skips this, since the loop could not end.
    if (list->count() > 1) {
        while (index == last) index = engine::Random::Range(0, list->count());
    }
    last = index;
    StartChannel(c, list->clips[static_cast<std::size_t>(index)]);
}

void AudioManager::PlaySoundtrackIndex(Channel c, int index) {
    if (!instance) return;
    const bool pairA = c == A1 || c == A2;
    // Stops the pair before the index is checked, so a bad index leaves both channels silent with
    // their flags clear.
    StopPairStatic(pairA);
    (pairA ? lastIndexA_ : lastIndexB_) = index;
    const std::shared_ptr<ClipSet>& list = instance->ChannelClips(c);
    // Index 3 in a list of three is refused, as is -1. The index recorded above makes the random
    // restart after a valid clip choose a different one.
    if (!list || index < 0 || index >= list->count()) {
        engine::Debug::LogWarning(std::string("AudioManager: soundtrack channel ") + kChannelNames[c] + " has no clip " +
                                  std::to_string(index) + "; it stays silent");
        return;
    }
    StartChannel(c, list->clips[static_cast<std::size_t>(index)]);
}

void AudioManager::PlaySoundtrackClip(Channel c, Clip clip) {
    if (!instance) return;
    StopPairStatic(c == A1 || c == A2);
    // The last index is not touched, as a clip given directly has no position in the list.
    StartChannel(c, std::move(clip));
}

void AudioManager::StartChannel(Channel c, Clip clip) {
    // Callers must already have checked the instance and stopped the pair; neither is done here.
    Source& source = instance->ChannelSource(c);
    if (source) {
        source->clip = std::move(clip);
        source->Play();
    }
    // Only a channel that plays restarts when its clip ends: one without a source or a clip would
    // otherwise be started again, and its pair stopped, every frame.
    autoRestart_[c] = IsPlaying(source);
    if (!autoRestart_[c]) {
        engine::Debug::LogWarning(std::string("AudioManager: soundtrack channel ") + kChannelNames[c] +
                                  " has no source or clip to play; it stays silent");
    }
}

void AudioManager::PlayRandomSoundtrackA1() { PlayRandomSoundtrack(A1); }
void AudioManager::PlayRandomSoundtrackA2() { PlayRandomSoundtrack(A2); }
void AudioManager::PlayRandomSoundtrackB1() { PlayRandomSoundtrack(B1); }
void AudioManager::PlayRandomSoundtrackB2() { PlayRandomSoundtrack(B2); }
void AudioManager::PlaySoundtrackIndexA1(int index) { PlaySoundtrackIndex(A1, index); }
void AudioManager::PlaySoundtrackIndexA2(int index) { PlaySoundtrackIndex(A2, index); }
void AudioManager::PlaySoundtrackIndexB1(int index) { PlaySoundtrackIndex(B1, index); }
void AudioManager::PlaySoundtrackIndexB2(int index) { PlaySoundtrackIndex(B2, index); }
void AudioManager::PlaySoundtrackClipA1(Clip clip) { PlaySoundtrackClip(A1, std::move(clip)); }
void AudioManager::PlaySoundtrackClipA2(Clip clip) { PlaySoundtrackClip(A2, std::move(clip)); }
void AudioManager::PlaySoundtrackClipB1(Clip clip) { PlaySoundtrackClip(B1, std::move(clip)); }
void AudioManager::PlaySoundtrackClipB2(Clip clip) { PlaySoundtrackClip(B2, std::move(clip)); }

void AudioManager::SetSoundtrackA2Clips(std::shared_ptr<ClipSet> clips) {
    if (instance) instance->soundtrackA2Clips = std::move(clips);
}

// ---------------------------------------------------------------- snapshots

void AudioManager::Transition(const Snapshot& snapshot, float seconds) {
    if (snapshot) snapshot->TransitionTo(seconds);
}

void AudioManager::EnterRadioSnapshot() {
    if (!instance) return LogMissingInstance(kManager, "EnterRadioSnapshot");
    instance->radioMode = true;
    // The fast snapshot has priority: during fast mode the radio mode is just recorded, and
    // LeaveFastSnapshot switches to the radio snapshot later.
    if (!instance->fastMode) Transition(instance->radioSnapshot, 0.0f);
}

void AudioManager::LeaveRadioSnapshot() {
    if (!instance) return LogMissingInstance(kManager, "LeaveRadioSnapshot");
    instance->radioMode = false;
    // Leaving the radio in fast mode selects the fast snapshot again, otherwise the normal one.
    Transition(instance->fastMode ? instance->fastSnapshot : instance->normalSnapshot, 0.0f);
}

void AudioManager::EnterFastSnapshot() {
    if (!instance) return LogMissingInstance(kManager, "EnterFastSnapshot");
    instance->fastMode = true;
    Transition(instance->fastSnapshot, 0.0f);
}

void AudioManager::LeaveFastSnapshot() {
    if (!instance) return LogMissingInstance(kManager, "LeaveFastSnapshot");
    instance->fastMode = false;
    // Clearing fastMode first leaves radioMode to decide the destination. This change fades over
    // half a second, while entering is immediate.
    Transition(instance->radioMode ? instance->radioSnapshot : instance->normalSnapshot, 0.5f);
}

void AudioManager::PauseSnapshot() {
    if (!instance) return LogMissingInstance(kManager, "PauseSnapshot");
    // Neither mode flag is changed, so ResumeSnapshot can still choose by them.
    Transition(instance->pauseSnapshot, 0.0f);
}

void AudioManager::ResumeSnapshot(bool immediate) {
    if (!instance) return LogMissingInstance(kManager, "ResumeSnapshot");
    // As the rule stands: the fast snapshot also when only the radio mode is on.
    if (instance->fastMode || instance->radioMode) {
        Transition(instance->fastSnapshot, 0.0f);
    } else {
        Transition(instance->normalSnapshot, immediate ? 0.0f : 0.5f);
    }
}

}  // namespace game
