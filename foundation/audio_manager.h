// AudioManager: the scene's single instance through which the game plays everything it hears --
// two pairs of self-restarting soundtrack channels, a music channel, two effect channels, the
// radio voices of the units and of the command post with the radio background loop and a noise
// bed that follows the speaker's signal, four mixer volumes set in decibels from configuration
// entries, and four mixer snapshots (radio, normal, fast, pause). Each frame it also meters the
// two voice sources for the presentation (animator level, light).
//
// The interface is static and acts on the instance. Without an instance a static call does
// nothing; the snapshot calls and IsCommandSequencePlaying log the shared missing-instance
// error first. The radio panel plays each message with PlayClipSequence:
//
//     std::vector<ClipAndSignal> playlist{{clip1, 1.0f}, {clip2, 0.6f}};
//     AudioManager::PlayClipSequence(playlist, sender, dialogueTarget, readabilityThreshold);
//
// Every clip list here is a ClipSet; an empty list plays nothing and logs one warning.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/clip_and_signal.h"
#include "foundation/clip_set.h"
#include "foundation/config_entity.h"
#include "foundation/playback_listener.h"
#include "foundation/radio_signal_settings.h"
#include "foundation/radio_voice.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class AudioManager : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;
    using Source = engine::Ref<engine::audio::AudioSource>;
    using Snapshot = std::shared_ptr<engine::audio::AudioMixerSnapshot>;

    // The mixer parameters of the four volume channels, in channel order.
    static constexpr std::string_view kVolumeParameters[4] = {"MasterVolume", "MusicVolume", "EffectsVolume",
                                                              "RadioVolume"};
    // Seconds a command-post sequence with no clip stands for.
    static constexpr float kEmptyCommandSequenceSeconds = 0.5f;

    static inline engine::EngineStatic<engine::Ref<AudioManager>> instance;
    // The radio's listener to the clip sequences, set in code by the radio; none: nobody listens.
    static inline engine::EngineStatic<PlaybackListener*> playbackListener = nullptr;
    // The command voice's metered level (0 to 1) of the last frame, for level-driven presentation.
    static inline engine::EngineStatic<float> commandVoiceLevel = 0.0f;
    // Handed the unit voice's metered level (0 to 1) every frame; set by the presentation that
    // follows it (a scene light), none: nobody follows.
    static inline engine::EngineStatic<std::function<void(float)>> voiceLevelListener;

    // Mixer
    std::shared_ptr<engine::audio::AudioMixer> mixer;
    // Sources
    Source voiceSource;         // unit voices of clip sequences; pitch follows the speaker
    Source auxVoiceSource;      // only paused, resumed and stopped here
    Source commandVoiceSource;  // the command post's own voice
    Source soundtrackA1;
    Source soundtrackA2;
    Source backgroundSource;  // radio background loop of the speaking operator
    Source musicSource;
    Source soundtrackB1;
    Source effectSourceB;  // effects and radio sounds
    Source soundtrackB2;
    Source effectSourceA;  // effects of the triggers and the clock
    Source noiseSource;    // radio noise bed; volume driven every frame
    // Soundtracks
    std::shared_ptr<ClipSet> soundtrackA1Clips;
    std::shared_ptr<ClipSet> soundtrackA2Clips;
    std::shared_ptr<ClipSet> soundtrackB2Clips;
    std::shared_ptr<ClipSet> soundtrackB1Clips;
    std::shared_ptr<ClipSet> firstClipSet;
    std::shared_ptr<ClipSet> radioClips;
    // Events
    bool sequenceActive = false;
    bool sequenceWithoutSender = false;
    engine::Event<> sequenceStarted;
    engine::Event<> senderSequenceStarted;
    engine::Event<> commandSequenceStarted;
    engine::Event<> sequenceEnded;
    engine::Event<> commandSequenceEnded;
    bool voicesPaused = false;
    // Mixer Snapshots
    Snapshot radioSnapshot;
    Snapshot normalSnapshot;
    Snapshot fastSnapshot;
    Snapshot pauseSnapshot;
    bool radioMode = false;
    bool fastMode = false;
    // Volume meter
    float commandLevel = 0.0f;
    float commandMean = 0.0f;
    float commandLevelVelocity = 0.0f;
    int sampleCount = 128;
    std::vector<float> samples;  // sampleCount floats, made at awake and reused every frame
    float meterGain = 10.0f;
    float meterSmoothTime = 1.0f;
    float voiceMean = 0.0f;
    float noiseTarget = 0.0f;
    std::shared_ptr<ConfigEntity> noiseSmoothing;  // default float: smoothing time of the noise bed
    float noiseVelocity = 0.0f;
    engine::Ref<RadioVoice> speaker;
    // Config
    std::shared_ptr<ConfigEntity> volumeEntry1;
    std::shared_ptr<ConfigEntity> volumeEntry2;
    std::shared_ptr<ConfigEntity> volumeEntry3;
    std::shared_ptr<ConfigEntity> volumeEntry4;
    std::shared_ptr<RadioSignalSettings> airwaves;

    template <class V>
    void Fields(V& v) {
        v("mixer", mixer);
        v("voiceSource", voiceSource);
        v("auxVoiceSource", auxVoiceSource);
        v("commandVoiceSource", commandVoiceSource);
        v("soundtrackA1", soundtrackA1);
        v("soundtrackA2", soundtrackA2);
        v("backgroundSource", backgroundSource);
        v("musicSource", musicSource);
        v("soundtrackB1", soundtrackB1);
        v("effectSourceB", effectSourceB);
        v("soundtrackB2", soundtrackB2);
        v("effectSourceA", effectSourceA);
        v("noiseSource", noiseSource);
        v("soundtrackA1Clips", soundtrackA1Clips);
        v("soundtrackA2Clips", soundtrackA2Clips);
        v("soundtrackB2Clips", soundtrackB2Clips);
        v("soundtrackB1Clips", soundtrackB1Clips);
        v("firstClipSet", firstClipSet);
        v("radioClips", radioClips);
        v("sequenceStarted", sequenceStarted);
        v("senderSequenceStarted", senderSequenceStarted);
        v("commandSequenceStarted", commandSequenceStarted);
        v("sequenceEnded", sequenceEnded);
        v("commandSequenceEnded", commandSequenceEnded);
        v("radioSnapshot", radioSnapshot);
        v("normalSnapshot", normalSnapshot);
        v("fastSnapshot", fastSnapshot);
        v("pauseSnapshot", pauseSnapshot);
        v("sampleCount", sampleCount);
        v("meterGain", meterGain);
        v("meterSmoothTime", meterSmoothTime);
        v("noiseSmoothing", noiseSmoothing);
        v("volumeEntry1", volumeEntry1);
        v("volumeEntry2", volumeEntry2);
        v("volumeEntry3", volumeEntry3);
        v("volumeEntry4", volumeEntry4);
        v("airwaves", airwaves);
    }

    // ---- Volumes: linear 0..1 in, 20 * log10(volume) dB out, unclamped (0 gives -infinity).
    static void SetVolume1(float volume);
    static void SetVolume2(float volume);
    static void SetVolume3(float volume);
    static void SetVolume4(float volume);
    static float GetVolume1() { return lastVolumes_[0]; }
    static float GetVolume2() { return lastVolumes_[1]; }
    static float GetVolume3() { return lastVolumes_[2]; }
    static float GetVolume4() { return lastVolumes_[3]; }
    // Sets a mixer parameter when there is an instance with a mixer.
    static void SetMixerDecibels(std::string_view parameter, float decibels);
    // SetVolume1..4 with the current floats of volumeEntry1..4 (also run at start). A designer
    // hook of the settings screen.
    void ApplyVolumes();

    // ---- Music and effects: each Play* stops the source, sets loop and clip, and plays.
    static void PlayMusicClip(Clip clip, bool loop);
    static void PlayMusicClipIfIdle(Clip clip);
    static void PlayEffectA(Clip clip, bool loop);
    static bool IsEffectAPlaying();
    static void PlayEffectB(Clip clip, bool loop);
    static void PlayEffectBIfIdle(Clip clip);
    // PlayEffectBIfIdle with the first clip of firstClipSet.
    static void PlayFirstClip();
    // PlayEffectBIfIdle with a random clip of radioClips.
    static void PlayRandomRadioClip();
    // Stop the source and clear its clip.
    static void StopEffectA();
    static void StopEffectB();
    static void PauseMusicAndEffectB();
    static void ResumeMusicAndEffectB();

    // ---- Radio background, voices and clip sequences.
    // With a clip: the background source plays it, then the noise bed starts. Without: nothing.
    void PlayBackground(Clip clip);
    void StopBackground();
    void StopMusicAndBackground();
    // The unit voice: muted when threshold > level, else at volume level; noise target 1 - level.
    static void PlayVoiceClip(Clip clip, float level, float threshold);
    static void PlayCommandClip(Clip clip);
    void PlayOnVoiceSource(Clip clip);
    static void StopVoices();
    void PauseVoices();
    void ResumeVoices();
    // Plays a playlist back to back: on the voice source for a sender (an operator), else on the
    // command post's source; see the events above. With a target the speaker drives the noise
    // bed, and the end arms the airwaves hub's delayed playback. Replaces a running sequence
    // without running its end step; a replaced sequence with a target arms the delayed playback
    // as it stops, since its dialogue line will not be heard to its end.
    static void PlayClipSequence(const std::vector<ClipAndSignal>& playlist, engine::Ref<RadioVoice> sender,
                                 engine::Ref<engine::Object> target, float threshold);
    // Ends the running sequence at once, without its end step, and resumes the voices.
    void StopSequence();
    // The running sequence is the command post's; without an instance an error and false.
    static bool IsCommandSequencePlaying();
    // Stops music, background and voices; a running sequence ends at its next frame.
    void StopMusicAndVoices();
    // Both soundtrack pairs, music, effect B, background and voices (effect A keeps playing).
    static void StopAll();
    void StopAllInstance();

    // ---- Soundtracks. Channels A1 and A2 form pair A, B1 and B2 pair B; starting one channel
    // stops its pair. A started channel restarts itself with a random clip of its list.
    static void PlayRandomSoundtrackA1();
    static void PlayRandomSoundtrackA2();
    static void PlayRandomSoundtrackB1();
    static void PlayRandomSoundtrackB2();
    static void PlaySoundtrackIndexA1(int index);
    static void PlaySoundtrackIndexA2(int index);
    static void PlaySoundtrackIndexB1(int index);
    static void PlaySoundtrackIndexB2(int index);
    static void PlaySoundtrackClipA1(Clip clip);
    static void PlaySoundtrackClipA2(Clip clip);
    static void PlaySoundtrackClipB1(Clip clip);
    static void PlaySoundtrackClipB2(Clip clip);
    // Stop both channels of the pair, clear their clips and auto-restart flags (the flags are
    // cleared even without an instance).
    static void StopSoundtrackPairA();
    static void StopSoundtrackPairB();
    static void SetSoundtrackA2Clips(std::shared_ptr<ClipSet> clips);
    static int lastIndexA() { return lastIndexA_; }
    static int lastIndexB() { return lastIndexB_; }
    // The auto-restart flags of A1, A2, B1, B2.
    static bool autoRestart(int channel) { return autoRestart_[channel]; }

    // ---- Snapshots (radioMode and fastMode decide where leaving and resuming go).
    static void EnterRadioSnapshot();
    static void LeaveRadioSnapshot();
    static void EnterFastSnapshot();
    static void LeaveFastSnapshot();
    static void PauseSnapshot();
    static void ResumeSnapshot(bool immediate);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum Channel { A1 = 0, A2 = 1, B1 = 2, B2 = 3 };
    Source& ChannelSource(Channel c);
    std::shared_ptr<ClipSet>& ChannelClips(Channel c);
    void StopPair(bool pairA);
    static void StopPairStatic(bool pairA);
    static void PlayRandomSoundtrack(Channel c);
    static void PlaySoundtrackIndex(Channel c, int index);
    static void PlaySoundtrackClip(Channel c, Clip clip);
    // Puts the clip on the channel's source and plays it; the channel restarts by itself only
    // when it plays (else one warning).
    static void StartChannel(Channel c, Clip clip);
    static void SetVolume(int channel, float volume);
    static void PlayOn(Source& source, Clip clip, bool loop);
    static void Transition(const Snapshot& snapshot, float seconds);
    void PlayElement(const ClipAndSignal& element, bool withSender, float threshold);
    engine::Coroutine RunSequence(std::vector<ClipAndSignal> playlist, engine::Ref<RadioVoice> sender,
                                  bool hasTarget, float threshold);
    float MeterMean(const Source& source);

    engine::CoroutineId sequenceRoutine_;
    // The running sequence has a dialogue target.
    bool sequenceHasTarget_ = false;

    static inline engine::EngineStatic<int> lastIndexA_ = 0;
    static inline engine::EngineStatic<int> lastIndexB_ = 0;
    static inline engine::EngineStatic<std::array<bool, 4>> autoRestart_;
    static inline engine::EngineStatic<std::array<float, 4>> lastVolumes_;
};

}  // namespace game
