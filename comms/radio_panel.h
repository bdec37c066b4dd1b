// RadioPanel: the mission scene's radio panel (operator selection, order queue, playback and
// radio log), reached through static calls. Only what the clock and the audio manager read of it
// (whether the player's radio is on) and the entry of grid squares from the map and the mission
// scripts are here so far. The panel itself comes with the radio.
#pragma once

#include <optional>
#include <vector>

#include "comms/radio_status.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

struct GridSquare;

class RadioPanel : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<RadioPanel>> instance;

    // The radio is on: set when the player opens it and kept until the mission scene ends.
    bool radioOpen = false;

    // radioOpen of the scene's panel; false when there is no panel.
    static bool IsRadioOpen();
    // Writes the square into the first grid-square word slot of the order being composed (the
    // row takes the square's row, the column its column) and plays a radio click; later slots
    // are untouched. Nothing without a panel.
    static void SetGridSquare(const GridSquare& square);
    // Fits a list's height to its children: when the object has a RectTransform and a
    // GridLayoutGroup, its height becomes (cell height + vertical spacing) x the number of
    // children, its width unchanged; then a SlidingPanel on the object is refreshed. Nothing for
    // a missing object.
    static void FitHeightToChildren(engine::GameObject* object);
    // The panel's saved status: (radioOpen, the log lines); (false, none) without a panel. The
    // log lines come with the radio log; until then the list is none.
    static RadioStatus SaveStatus();
    // radioOpen from the saved flag; the log lines are rebuilt once the radio log is in. Nothing
    // without a panel.
    static void RestoreStatus(bool open, const std::optional<std::vector<RadioLogText>>& logTexts);

protected:
    void Awake() override { instance = this; }
    // The scene panel's part of SetGridSquare. The order composer's word slots come with the
    // radio; until then nothing is written.
    virtual void WriteGridSquare(const GridSquare& square);
};

}  // namespace game
