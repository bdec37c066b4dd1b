/*
 * Registers the video player and the raw image under their scene names, with the player's controls
 * as hooks, and ties .webm files to clips.
 */
#include "platform/core/type_registry.h"
#include "platform/ui/raw_image.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"

namespace engine {

void RegisterVideoTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<VideoPlayer>("VideoPlayer")
        .Hook("Play", &VideoPlayer::Play)
        .Hook("Pause", &VideoPlayer::Pause)
        .Hook("Stop", &VideoPlayer::Stop);
    r.RegisterComponent<ui::RawImage>("RawImage");
    r.RegisterAssetLoader(".webm", [](const std::string& file, std::string*) -> std::shared_ptr<Asset> {
        // Opens nothing; VideoPlayer::Prepare does that later.
        return VideoClip::FromFile(file);
    });
}

}  // namespace engine
