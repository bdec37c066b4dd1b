// WordPickerH: the word picker of a map-point slot. Its current value is the map point
// registry's cursor (one cursor for the whole scene, shared with the voice commands); it shows
// the current point's name between the names of its neighbouring points and hands every new
// point to its row directly (WordSlotRow::ChooseMapPoint).
#pragma once

#include "comms/panel/word_picker.h"
#include "mission/map_point_key.h"

namespace game {

class WordPickerH : public WordPickerBase {
public:
    // The current point's name and its neighbours' (none past either end of the points).
    void Refresh();
    // Cursor to the next / previous active point (wrapping), Refresh, then the row takes the
    // point. The clamped steps only move when there is a point that way.
    void NextWord();
    void NextWordClamped();
    void PreviousWord();
    void PreviousWordClamped();
    void Apply() override;
    // Shows the key's name.
    void SetWord(MapPointKey key);
    bool IsSelected() const { return isSelected; }

protected:
    // Refresh; the number text shows the row slot's hotkey; a slot that starts at the current
    // point takes it.
    void Init() override;

private:
    void Moved();
};

}  // namespace game
