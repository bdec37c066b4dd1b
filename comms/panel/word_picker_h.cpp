/*
 * Drives the map-point picker from the registry's shared cursor: the steps move the cursor, then
 * Moved redraws the three names and passes the point to the row, while Refresh itself just reads.
 */
#include "comms/panel/word_picker_h.h"

#include "comms/panel/word_slot_row.h"
#include "mission/map_point_registry.h"
#include "platform/io/text.h"

namespace game {
namespace {

std::string Name(MapPointKey key) { return engine::Text::ToUpper(RadioOrder::WordForIdTable6(key)); }

}  // namespace

void WordPickerH::Init() {
    Refresh();
    if (numberText && row && row->GetSlot()) numberText->text = std::to_string(row->GetSlot()->hotkeyNumber);
    // Choosing the point also selects the row, so a slot without this flag starts with its name
    // shown but unselected.
    if (row && row->GetSlot() && row->GetSlot()->startsAtCurrentPoint)
        row->ChooseMapPoint(MapPointRegistry::GetCursorKey());
}

void WordPickerH::Refresh() {
    if (wordText) wordText->text = Name(MapPointRegistry::GetCursorKey());
    const MapPointLookup previous = MapPointRegistry::PeekPreviousPoint();
    const MapPointLookup next = MapPointRegistry::PeekNextPoint();
    if (previousWordText) previousWordText->text = previous.found ? Name(previous.key) : std::string();
    if (nextWordText) nextWordText->text = next.found ? Name(next.key) : std::string();
}

// The cursor must have moved before this runs, as both the texts and the row's point are read from
// it.
void WordPickerH::Moved() {
    Refresh();
    if (row) row->ChooseMapPoint(MapPointRegistry::GetCursorKey());
}

void WordPickerH::NextWord() {
    MapPointRegistry::SelectNextPoint();
    Moved();
}

// With no point that way, cursor, texts and row all stay as they were.
void WordPickerH::NextWordClamped() {
    if (MapPointRegistry::PeekNextPoint().found) NextWord();
}

void WordPickerH::PreviousWord() {
    MapPointRegistry::SelectPreviousPoint();
    Moved();
}

void WordPickerH::PreviousWordClamped() {
    if (MapPointRegistry::PeekPreviousPoint().found) PreviousWord();
}

void WordPickerH::Apply() {
    if (isSelected) NextWord();
    else if (row) row->ChooseMapPoint(MapPointRegistry::GetCursorKey());
}

void WordPickerH::SetWord(MapPointKey key) {
    if (wordText) wordText->text = Name(key);
}

}  // namespace game
