// PlaybackListener: the radio's side of the audio manager's clip sequences. The radio is written
// above the audio side and sets its listener in code, in AudioManager::playbackListener; the audio
// manager tells it when a sequence ended and when a dialogue line has been heard.
#pragma once

namespace game {

class PlaybackListener {
public:
    virtual ~PlaybackListener() = default;

    // A clip sequence ended: called with the sequence-ended event, after its persistent listeners.
    virtual void OnPlaybackEnded() = 0;
    // The line of a sequence with a dialogue target has been heard (its sequence ended, or was
    // replaced by another, which the line will not outlast).
    virtual void OnDialogueLineHeard() = 0;
};

}  // namespace game
