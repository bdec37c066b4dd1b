/*
 * Makes working copies of word slots and turns word ids into words through eight shared vocabulary
 * tables. Cloning a slot is what fills the tables: each one takes the first non-empty list offered
 * and keeps pointing into the asset that owns it. Lookups then read the shared tables rather than
 * the slot's own lists, so their answers depend on which assets have been cloned before. An id
 * that the tables cannot answer falls back to a built-in English name and, failing that, to its
 * digits.
 */
#include "comms/compose/radio_order.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/engine_static.h"
#include "platform/io/text.h"

namespace game {
namespace {

using List = std::vector<VocabularyEntry>;

using TableArray = std::array<std::shared_ptr<const List>, RadioOrder::kTableCount>;

// Table k refers to one asset's word list (and keeps the asset alive); null while empty. The
// running engine's, so they last the whole run across scenes and a new engine starts empty.
engine::EngineStatic<TableArray> g_tables;

TableArray& Tables() { return g_tables.value(); }

constexpr const char* kEmptyTable6 = "RadioOrder: the map point vocabulary is empty (no word slot cloned yet)";

// The id is used directly as an array index, so both ends are checked first. An id outside the
// array gives no name, which FallbackName turns into digits: 3 in the three-word speed array
// becomes "3". E plays no part in the lookup; it only shows at the call which enumeration the
// names belong to.
template <class E, std::size_t N>
std::optional<std::string> EnumName(int id, const std::array<const char*, N>& names) {
    if (id < 0 || id >= static_cast<int>(N)) return std::nullopt;
    return std::string(names[static_cast<std::size_t>(id)]);
}

// The fallback text of an id in each table's enumeration (table 6 has the map point kinds).
std::string FallbackName(int table, int id) {
    // The position in each array is the id, so the words must stay in the order of the
    // enumeration's values.
    static constexpr std::array<const char*, 3> kSpeed = {"normal", "fast", "slow"};
    static constexpr std::array<const char*, 2> kMode = {"free", "hold"};
    static constexpr std::array<const char*, 2> kFlight = {"land", "takeoff"};
    static constexpr std::array<const char*, 2> kPickup = {"pickup", "setdown"};
    static constexpr std::array<const char*, 2> kCarry = {"load", "unload"};
    static constexpr std::array<const char*, 2> kHold = {"move", "halt"};
    std::optional<std::string> name;
    switch (table) {
        case 0: name = EnumName<SpeedWordId>(id, kSpeed); break;
        case 1: name = EnumName<ModeWordId>(id, kMode); break;
        case 2: name = EnumName<FlightWordId>(id, kFlight); break;
        case 3: name = EnumName<PickupWordId>(id, kPickup); break;
        case 4: name = EnumName<CarryWordId>(id, kCarry); break;
        // Tables 5 and 7 share one enumeration, so id 1 falls back to "halt" in both.
        case 5:
        case 7: name = EnumName<HoldWordId>(id, kHold); break;
        default: {
            const auto kind = MapPointTypeName(id);
            if (kind) name = std::string(*kind);
        }
    }
    return name ? *name : std::to_string(id);
}

std::string TextOf(const VocabularyEntry& e) { return e.text ? e.text->GetText() : std::string(); }

// An entry with the right id but no text is passed over, and the search goes on to later entries
// and then to the fallback. The table number is not checked, so callers must pass 0 to 7.
std::string WordIn(int table, int id) {
    if (const auto& list = Tables()[static_cast<std::size_t>(table)]) {
        for (const auto& e : *list) {
            if (e.id == id && e.text) return e.text->GetText();
        }
    }
    return FallbackName(table, id);
}

int CountIn(int table) {
    const auto& list = Tables()[static_cast<std::size_t>(table)];
    return list ? static_cast<int>(list->size()) : 0;
}

}  // namespace

void RadioOrder::Init(std::string newLabel, SlotType type, bool presetSquare, std::optional<GridSquare> square,
                      const std::array<int, 9>& params, int hotkey, int weight, std::shared_ptr<RadioOrder> source,
                      bool startsAtPoint) {
    label = std::move(newLabel);
    slotType = type;
    hasPresetSquare = presetSquare;
    gridSquare = square.value_or(GridSquare());
    param1 = params[0];
    param2 = params[1];
    param3 = params[2];
    param4 = params[3];
    param5 = params[4];
    param6 = params[5];
    param7 = params[6];
    param8 = params[7];
    param9 = params[8];
    hotkeyNumber = hotkey;
    selectionWeight = weight;
    sourceAsset = std::move(source);
    startsAtCurrentPoint = startsAtPoint;
}

// Needs an owning shared pointer, since shared_from_this throws std::bad_weak_ptr without one.
// Cloning a clone also works: its word lists are empty, so it registers nothing, and its
// sourceAsset is the clone it was made from, not the first asset.
std::shared_ptr<RadioOrder> RadioOrder::Clone() {
    RegisterVocabulary();
    auto clone = std::make_shared<RadioOrder>();
    clone->name = name;
    clone->Init(label, slotType, hasPresetSquare, GridSquare(gridSquare.row, gridSquare.column),
                {param1, param2, param3, param4, param5, param6, param7, param8, param9}, hotkeyNumber, selectionWeight,
                shared_from_this(), startsAtCurrentPoint);
    return clone;
}

void RadioOrder::RegisterVocabulary() {
    auto put = [this](int table, const List& list) {
        auto& slot = Tables()[static_cast<std::size_t>(table)];
        // The first non-empty list wins for the rest of the process.
        if (slot || list.empty()) return;
        // This shared pointer points at the list but shares ownership of the whole asset. Nothing
        // is copied, and the list cannot disappear while the table refers to it.
        slot = std::shared_ptr<const List>(shared_from_this(), &list);
    };
    // List numbers and table numbers differ: Mode puts wordsType1 in table 1, while Speed puts
    // wordsType2 in table 0. The pairing of slot type and list must agree with OwnList.
    switch (slotType) {
        case SlotType::Mode: put(1, wordsType1); break;
        case SlotType::Speed: put(0, wordsType2); break;
        case SlotType::FlightState: put(2, wordsType3); break;
        case SlotType::Pickup: put(3, wordsType4); break;
        case SlotType::Carry: put(4, wordsType5); break;
        case SlotType::Hold: put(5, wordsType7); break;
        case SlotType::Direction: put(7, wordsType8); break;
        default: break;
    }
    // Stands outside the switch because a slot of any type may supply the map point kinds; a
    // MapPoint slot itself passes through the default case to get here.
    put(6, wordsType6);
}

// The address goes into the log because clones carry their asset's name and could not be told
// apart by it.
void RadioOrder::SetPresetSquare(const GridSquare& square) {
    engine::Debug::Log("RadioOrder '" + name + "' (asset " + std::to_string(reinterpret_cast<std::uintptr_t>(this)) +
                       "): preset square " + square.ToString());
    gridSquare = square;
    hasPresetSquare = true;
}

// The pointer refers to a member of this object, so it is valid only as long as the object lives.
const std::vector<VocabularyEntry>* RadioOrder::OwnList() const {
    switch (slotType) {
        case SlotType::Mode: return &wordsType1;
        case SlotType::Speed: return &wordsType2;
        case SlotType::FlightState: return &wordsType3;
        case SlotType::Pickup: return &wordsType4;
        case SlotType::Carry: return &wordsType5;
        case SlotType::MapPoint: return &wordsType6;
        case SlotType::Hold: return &wordsType7;
        case SlotType::Direction: return &wordsType8;
        default: return nullptr;
    }
}

std::vector<std::string> RadioOrder::AllWords() const {
    std::vector<std::string> words;
    if (const List* list = OwnList()) {
        // An entry without text still adds an empty string, which keeps each word at the index of
        // its entry in the list.
        for (const auto& e : *list) words.push_back(TextOf(e));
    }
    return words;
}

// The digit in these names is the table index, not the SlotType value.
std::string RadioOrder::WordInTable0(int id) { return WordIn(0, id); }
std::string RadioOrder::WordInTable1(int id) { return WordIn(1, id); }
std::string RadioOrder::WordInTable2(int id) { return WordIn(2, id); }
std::string RadioOrder::WordInTable3(int id) { return WordIn(3, id); }
std::string RadioOrder::WordInTable4(int id) { return WordIn(4, id); }
std::string RadioOrder::WordInTable5(int id) { return WordIn(5, id); }
std::string RadioOrder::WordInTable7(int id) { return WordIn(7, id); }
int RadioOrder::CountInTable0() { return CountIn(0); }
int RadioOrder::CountInTable1() { return CountIn(1); }
int RadioOrder::CountInTable2() { return CountIn(2); }
int RadioOrder::CountInTable3() { return CountIn(3); }
int RadioOrder::CountInTable4() { return CountIn(4); }
int RadioOrder::CountInTable5() { return CountIn(5); }
int RadioOrder::CountInTable7() { return CountIn(7); }

std::string RadioOrder::WordForIdTable6(MapPointKey key) {
    const auto& list = Tables()[6];
    if (!list) {
        engine::Debug::LogWarning(kEmptyTable6);
    } else {
        for (const auto& e : *list) {
            if (e.id != key.type) continue;
            const std::string word = TextOf(e);
            // With the kind word "bridge", number 3 gives "bridge 3", while 0 or 1 gives plain
            // "bridge".
            return key.number >= 2 ? word + " " + std::to_string(key.number) : word;
        }
    }
    return FallbackName(6, key.type);
}

int RadioOrder::IdForWord(const std::string& word) {
    const auto& list = Tables()[6];
    if (!list) {
        engine::Debug::LogWarning(kEmptyTable6);
        return kNoMapPointType;
    }
    const std::string lowered = engine::Text::ToLower(word);
    for (const auto& e : *list) {
        // The table's word is sought inside the given text, not the reverse, so "Bridge 3" still
        // finds the kind "bridge" and the number is ignored. When one kind's word contains
        // another's, the order of the list decides which id is returned.
        if (lowered.find(engine::Text::ToLower(TextOf(e))) != std::string::npos) return e.id;
    }
    return kNoMapPointType;
}

}  // namespace game
