/*
 * Picks one clip by random index and shares its ownership with the caller.
 */
#include "foundation/clip_set.h"

#include "platform/core/debug.h"
#include "platform/core/random.h"

namespace game {

std::shared_ptr<engine::audio::AudioClip> ClipSet::GetRandomClip() const {
    if (clips.empty()) {
        engine::Debug::LogWarning("ClipSet '" + name + "' holds no clip; nothing is played");
        return nullptr;
    }
    // Three clips give index 0, 1 or 2.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, count()))];
}

}  // namespace game
