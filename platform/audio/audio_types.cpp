/*
 * Binds name strings and one file extension to the audio types in the shared registry. Asset files
 * are matched to a type by these strings, so changing one breaks the files that carry the old
 * name.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"

namespace engine::audio {

void RegisterAudioTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<AudioSource>("AudioSource");
    r.RegisterAsset<AudioClip>("AudioClip");
    r.RegisterAsset<AudioMixer>("AudioMixer");
    r.RegisterAsset<AudioMixerSnapshot>("AudioMixerSnapshot");
    r.RegisterAssetLoader(".wav", [](const std::string& file, std::string* error) -> std::shared_ptr<Asset> {
        return AudioClip::LoadWav(file, error);
    });
}

}  // namespace engine::audio
