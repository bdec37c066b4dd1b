// RadioOrder: one word slot of a player's order -- a grid square, a named map point, or one word
// out of a small word list (a speed, a mode, a hold or move word, a direction ...) -- and the eight
// process-wide vocabulary tables through which the word pickers, the map's point naming and the
// HUD turn a word id into its localised word and back.
//
// The assets (data/assets/radio/slots/) are read-only templates; the game works on clones, whose
// chosen values (param1 to param9 and a grid square) the word-slot rows set, the composer speaks
// and the addressed operator reads. Every asset has room for the word lists of all slot types;
// the list of its own slot type is the one that matters, and the map point kinds (wordsType6)
// are taken from whichever asset is cloned first:
//
//     {"type": "RadioOrder", "label": "speed", "slotType": 2, "hotkeyNumber": 2,
//      "wordsType2": [{"id": 0, "text": "texts/word_normal"}, ...], "wordsType6": [...]}
//     auto slot = asset->Clone();            // registers asset's lists, first non-empty wins
//     slot->SetParam2(1);
//     RadioOrder::WordInTable0(1);           // "fast", localised
//
// The tables start empty, fill as slots are cloned and are never cleared while the game runs
// (they belong to the running engine, across scene loads).
// A table without the asked id gives the name of the id in its id enumeration (lower-case
// English words), or the id's digits.
#pragma once

#include <array>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "comms/compose/vocabulary_entry.h"
#include "mission/grid_square.h"
#include "mission/map_point_key.h"
#include "platform/core/asset.h"

namespace game {

// The content of a slot, and so which word list and parameter it uses.
enum class SlotType : int {
    GridSquare = 0,  // gridSquare
    Mode = 1,        // wordsType1 / table 1 / param1
    Speed = 2,       // wordsType2 / table 0 / param2
    FlightState = 3, // wordsType3 / table 2 / param3
    Pickup = 4,      // wordsType4 / table 3 / param4
    Carry = 5,       // wordsType5 / table 4 / param5
    MapPoint = 6,    // wordsType6 / table 6 / param6 kind, param7 number
    Hold = 7,        // wordsType7 / table 5 / param8
    Direction = 8,   // wordsType8 / table 7 / param9
};

// The id enumerations of the tables: their names are the words a missing id falls back to.
enum class SpeedWordId : int { normal = 0, fast = 1, slow = 2 };           // table 0
enum class ModeWordId : int { free = 0, hold = 1 };                         // table 1 (1 holds fire)
enum class FlightWordId : int { land = 0, takeoff = 1 };                    // table 2
enum class PickupWordId : int { pickup = 0, setdown = 1 };                  // table 3
enum class CarryWordId : int { load = 0, unload = 1 };                      // table 4
enum class HoldWordId : int { move = 0, halt = 1 };                         // tables 5 and 7

class RadioOrder : public engine::Asset, public std::enable_shared_from_this<RadioOrder> {
public:
    // The value of a parameter that no slot gave.
    static constexpr int kNotGiven = 666;
    static constexpr int kTableCount = 8;

    // Designer label; the composer joins the sent slots' labels into its event's text.
    std::string label;
    // The slot's words identify its order for the voice commands (not copied into clones).
    bool isKeywordSlot = false;
    SlotType slotType = SlotType::GridSquare;
    // Grid-square slot: the stored square is shown with its own numbers.
    bool hasPresetSquare = false;
    // Map-point slot: its picker starts at the registry's current point.
    bool startsAtCurrentPoint = true;
    // The panel's number key N steps the pickers of the slots whose hotkeyNumber is N.
    int hotkeyNumber = 1;
    // Decides where a selected slot goes in the panel's filled-slot list.
    int selectionWeight = 0;
    GridSquare gridSquare;
    std::vector<VocabularyEntry> wordsType2;
    std::vector<VocabularyEntry> wordsType1;
    std::vector<VocabularyEntry> wordsType3;
    std::vector<VocabularyEntry> wordsType4;
    std::vector<VocabularyEntry> wordsType5;
    std::vector<VocabularyEntry> wordsType7;
    std::vector<VocabularyEntry> wordsType6;
    std::vector<VocabularyEntry> wordsType8;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
    int param4 = 0;
    int param5 = 0;
    int param6 = 0;
    int param7 = 0;
    int param8 = 0;
    int param9 = 0;
    // On a clone: the object it was cloned from (kept alive by the clone).
    std::shared_ptr<RadioOrder> sourceAsset;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("isKeywordSlot", isKeywordSlot);
        v("slotType", slotType);
        v("hasPresetSquare", hasPresetSquare);
        v("startsAtCurrentPoint", startsAtCurrentPoint);
        v("hotkeyNumber", hotkeyNumber);
        v("selectionWeight", selectionWeight);
        v("gridColumn", gridSquare.column);
        v("gridRow", gridSquare.row);
        v("wordsType2", wordsType2);
        v("wordsType1", wordsType1);
        v("wordsType3", wordsType3);
        v("wordsType4", wordsType4);
        v("wordsType5", wordsType5);
        v("wordsType7", wordsType7);
        v("wordsType6", wordsType6);
        v("wordsType8", wordsType8);
        v("param1", param1);
        v("param2", param2);
        v("param3", param3);
        v("param4", param4);
        v("param5", param5);
        v("param6", param6);
        v("param7", param7);
        v("param8", param8);
        v("param9", param9);
    }

    // Sets those fields; no square becomes a new square (0, 0).
    void Init(std::string label, SlotType slotType, bool hasPresetSquare, std::optional<GridSquare> square,
              const std::array<int, 9>& params, int hotkeyNumber, int selectionWeight,
              std::shared_ptr<RadioOrder> sourceAsset, bool startsAtCurrentPoint);
    // Registers this object's word lists (see the top of this file), then a new slot with this
    // object's label, slot type, preset flag, a copy of its square, parameters, hotkey number,
    // selection weight and start flag, whose sourceAsset is this object. No word lists and no
    // keyword flag are copied. The object must be held by a shared pointer.
    std::shared_ptr<RadioOrder> Clone();
    // The slot's square.
    GridSquare& GetGridCell() { return gridSquare; }
    // Designer hooks: store a square shown with its own numbers (logged with the instance id),
    // and stop showing it.
    void SetPresetSquare(const GridSquare& square);
    void ClearPresetSquare() { hasPresetSquare = false; }

    int GetParam1() const { return param1; }
    int GetParam2() const { return param2; }
    int GetParam3() const { return param3; }
    int GetParam4() const { return param4; }
    int GetParam5() const { return param5; }
    int GetParam6() const { return param6; }
    int GetParam7() const { return param7; }
    int GetParam8() const { return param8; }
    int GetParam9() const { return param9; }
    void SetParam1(int value) { param1 = value; }
    void SetParam2(int value) { param2 = value; }
    void SetParam3(int value) { param3 = value; }
    void SetParam4(int value) { param4 = value; }
    void SetParam5(int value) { param5 = value; }
    void SetParam6(int value) { param6 = value; }
    void SetParam7(int value) { param7 = value; }
    void SetParam8(int value) { param8 = value; }
    void SetParam9(int value) { param9 = value; }
    std::shared_ptr<RadioOrder> GetSourceAsset() const { return sourceAsset; }
    // The current-language words of this object's own list for its slot type, in list order;
    // empty for a grid-square slot. Asked of assets (clones have no lists).
    std::vector<std::string> AllWords() const;

    // The word of the first entry with that id in tables 0 to 5 and 7, else the id's fallback.
    static std::string WordInTable0(int id);
    static std::string WordInTable1(int id);
    static std::string WordInTable2(int id);
    static std::string WordInTable3(int id);
    static std::string WordInTable4(int id);
    static std::string WordInTable5(int id);
    static std::string WordInTable7(int id);
    // Entries in those tables; 0 while a table is empty.
    static int CountInTable0();
    static int CountInTable1();
    static int CountInTable2();
    static int CountInTable3();
    static int CountInTable4();
    static int CountInTable5();
    static int CountInTable7();
    // A map point's name: the kind word of table 6, with " " and the number when the number is
    // 2 or more. A kind missing from the table gives the kind's enumeration name without the
    // number; an empty table also logs a warning.
    static std::string WordForIdTable6(MapPointKey key);
    // The map point kind whose table-6 word is contained in word (both lower-cased; the earlier
    // entry wins), kNoMapPointType when none; an empty table also logs a warning.
    static int IdForWord(const std::string& word);

    // This object's own word list for its slot type (ids and words); none for a grid square.
    const std::vector<VocabularyEntry>* OwnList() const;

private:
    void RegisterVocabulary();
};

}  // namespace game
