#include "platform/servers/video_server.h"

#include <algorithm>

#include "platform/video/video_player.h"

namespace engine {

void VideoServer::Track(VideoPlayer& player) {
    const Ref<VideoPlayer> ref(player);
    if (std::find(players_.begin(), players_.end(), ref) == players_.end()) players_.push_back(ref);
}

void VideoServer::Advance(float seconds) {
    std::erase_if(players_, [](const Ref<VideoPlayer>& p) { return !p; });
    // A player's end event may start or destroy players: walk a copy of the list.
    const std::vector<Ref<VideoPlayer>> players = players_;
    for (const Ref<VideoPlayer>& p : players) {
        if (VideoPlayer* player = p.get()) player->Advance(seconds);
    }
}

}  // namespace engine
