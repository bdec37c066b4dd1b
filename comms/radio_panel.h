// RadioPanel: the player's radio, one per mission scene, reached through static calls. Here is
// its receiving half: it is switched on once for the mission (OpenRadio), plays every
// transmission the airwaves hub lets through -- a line in the radio log (a RadioLogLine made from
// the log-line prefab under the log container) and the message's clips through the audio
// manager -- and is busy while a playback runs, which holds the operators' transmissions back.
// The audio manager's sequence-started and sequence-ended events reach SetBusy and
// OnPlaybackEnded as persistent listeners in the scene. The composing half (columns, selection,
// order queue) comes with the panel's own work; its operations are declared here.
//
//     RadioPanel::Play(message);   // from the airwaves hub
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comms/messages/radio_message.h"
#include "comms/messages/sent_message_record.h"
#include "comms/radio_status.h"
#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

struct GridSquare;

class RadioPanel : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<RadioPanel>> instance;

    // The side whose transmissions are played.
    int side = 0;
    // Prefab path of one radio-log line.
    std::string logLinePrefab;
    engine::Ref<engine::GameObject> logContainer;
    // The log container's rectangle, looked up on first use.
    engine::Ref<engine::ui::RectTransform> logRect;
    // A playback runs.
    bool busy = false;
    // The radio is on: set when the player opens it and kept until the mission scene ends.
    bool radioOpen = false;
    engine::Event<> radioOpened;
    // Bool: the command post's own messages are played without voice.
    std::shared_ptr<ConfigEntity> muteCommandPost;
    // Its default float is the readability threshold: tokens below it are unreadable.
    std::shared_ptr<ConfigEntity> readabilitySetting;
    // Every radio-log line as it is written: "HH:mm:ss text" (the front ends print it).
    engine::Event<std::string> lineWritten;

    template <class V>
    void Fields(V& v) {
        v("side", side);
        v("logLinePrefab", logLinePrefab);
        v("logContainer", logContainer);
        v("radioOpened", radioOpened);
        v("muteCommandPost", muteCommandPost);
        v("readabilitySetting", readabilitySetting);
    }

    // radioOpen of the scene's panel; false when there is no panel.
    static bool IsRadioOpen();
    // Switches the radio on for the rest of the mission (nothing while the game state blocks
    // input); the first time, OnRadioOpened.
    void OpenRadio();
    // Raises radioOpened and makes the slot rows forget their remembered grid cell.
    void OnRadioOpened();
    // PlayMessage on the scene's panel; nothing without one.
    static void Play(std::shared_ptr<RadioMessage> message);
    // While the radio is on, a message of the panel's side (or of the command post): a log line,
    // normal clock speed, the voice, the scripted kind for a dialogue line, and the campaign
    // journal's record of the line (virtual so tests can record what the hub passes).
    virtual void PlayMessage(std::shared_ptr<RadioMessage> message);
    // The message's playlist (each token's clips at the token's level) through the audio
    // manager; a muted command-post message plays an empty one; nothing for an empty playlist
    // or once the mission is over.
    void PlayVoice(const RadioMessage& message);
    // The audio manager's sequence-started and sequence-ended listeners.
    void SetBusy() { busy = true; }
    void OnPlaybackEnded();
    // busy of the scene's panel; false without one.
    static bool IsBusy();
    // The readability threshold (the default float of readabilitySetting; 0 without it).
    float ReadabilityThreshold() const;

    // ---- The composing half (the panel's own work fills these in) ----
    // Queues the current selection as an order.
    void Send();
    // Hands the oldest played order to the airwaves hub.
    void BroadcastFirstSpoken();
    // Plays the next queued order.
    void ProcessQueue();

    // Writes the square into the first grid-square word slot of the order being composed (the
    // row takes the square's row, the column its column) and plays a radio click; later slots
    // are untouched. Nothing without a panel.
    static void SetGridSquare(const GridSquare& square);
    // Fits a list's height to its children: when the object has a RectTransform and a
    // GridLayoutGroup, its height becomes (cell height + vertical spacing) x the number of
    // children, its width unchanged; then a SlidingPanel on the object is refreshed. Nothing for
    // a missing object.
    static void FitHeightToChildren(engine::GameObject* object);
    // The panel's saved status: (radioOpen, the log lines top to bottom); (false, none) without
    // a panel.
    static RadioStatus SaveStatus();
    // radioOpen from the saved flag; the log is rebuilt from the saved lines when they are
    // given. Nothing without a panel.
    static void RestoreStatus(bool open, const std::optional<std::vector<RadioLogText>>& logTexts);

protected:
    void Awake() override;
    // The scene panel's part of SetGridSquare. The order composer's word slots come with the
    // radio; until then nothing is written.
    virtual void WriteGridSquare(const GridSquare& square);

private:
    // A new log line under the container; null when the prefab cannot be made.
    engine::GameObject* NewLogLine();
};

}  // namespace game
