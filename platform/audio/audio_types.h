// Registers the audio kit's types with the type registry: the AudioSource component, the
// AudioClip, AudioMixer and AudioMixerSnapshot assets, and the ".wav" loader that makes a sound
// file usable wherever a clip's asset path is expected. Called once by the game's registration.
#pragma once

namespace engine::audio {
void RegisterAudioTypes();
}
