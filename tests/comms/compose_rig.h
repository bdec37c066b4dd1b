// The radio panel on the shipped row prefabs, for the tests of its composing half and its voice
// hooks: a real panel whose four columns hold the rows the selections build, operators with a
// given order menu, and small builders of names, slots, orders and menu entries.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "comms/compose/radio_order.h"
#include "comms/compose/vocabulary_entry.h"
#include "comms/operator/order.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/radio_panel.h"
#include "foundation/text_object.h"
#include "platform/core/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/comms/radio_rig.h"

namespace game::testing {

using engine::GameObject;

// Fixed at compile time by CALLSIGN_SOURCE_DIR, so these tests need the source tree in place when
// they run.
inline const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

inline std::shared_ptr<TextObject> Named(const std::string& text) {
    auto t = std::make_shared<TextObject>();
    t->texts = {text};
    return t;
}

// Ids are positions counted from 0: Words({"normal", "fast", "slow"}) numbers fast as 1. A word
// put in the middle shifts the id of each word after it.
inline std::vector<VocabularyEntry> Words(std::initializer_list<const char*> words) {
    std::vector<VocabularyEntry> list;
    int id = 0;
    for (const char* w : words) list.push_back({id++, Named(w)});
    return list;
}

// The three slot builders default to hotkeys 1, 2 and 3, so one of each fits in an order without
// two sharing a key. This one also weighs 1 where the speed slot weighs 0.
inline std::shared_ptr<RadioOrder> GridSlot(int hotkey = 1, int weight = 1) {
    auto s = std::make_shared<RadioOrder>();
    s->label = "grid";
    s->slotType = SlotType::GridSquare;
    s->hotkeyNumber = hotkey;
    s->selectionWeight = weight;
    return s;
}

// The vocabulary goes into wordsType2, with normal 0, fast 1 and slow 2.
inline std::shared_ptr<RadioOrder> SpeedSlot(int hotkey = 2, int weight = 0) {
    auto s = std::make_shared<RadioOrder>();
    s->label = "speed";
    s->slotType = SlotType::Speed;
    s->hotkeyNumber = hotkey;
    s->selectionWeight = weight;
    s->wordsType2 = Words({"normal", "fast", "slow"});
    return s;
}

// The vocabulary goes into wordsType6, point 0 to farm 3. The selection weight stays at
// RadioOrder's own default.
inline std::shared_ptr<RadioOrder> PointSlot(int hotkey = 3) {
    auto s = std::make_shared<RadioOrder>();
    s->label = "point";
    s->slotType = SlotType::MapPoint;
    s->hotkeyNumber = hotkey;
    s->wordsType6 = Words({"point", "road", "bridge", "farm"});
    return s;
}

// The order type is Move whatever the name. Slots are shared pointers, so a slot handed to two
// orders is the same object in both.
inline std::shared_ptr<Order> MakeOrder(const std::string& name, std::vector<std::shared_ptr<RadioOrder>> slots = {},
                                 bool autoSelect = false) {
    auto o = std::make_shared<Order>();
    o->Init(Named(name), OrderType::Move, std::move(slots), autoSelect);
    return o;
}

inline std::shared_ptr<RadioGridData> Entry(const std::string& name, std::vector<std::shared_ptr<Order>> orders) {
    auto e = std::make_shared<RadioGridData>();
    e->Init(Named(name), std::move(orders), false);
    return e;
}

// A radio world with a real panel whose four columns use the shipped row prefabs, and helpers
// for operators with a given order menu.
struct ComposeRig {
    // Declared first, so the engine and the radio world exist before the constructor's body uses
    // them.
    RadioRig radio;
    RadioPanel* panel = nullptr;
    // Indexed by RadioPanel::Column. Both layouts point at these same four objects.
    std::array<GameObject*, 4> columns{};

    explicit ComposeRig(bool layoutB = false) {
        radio.units.engine.SetDataPath(kData);
        RegisterGameTypes();
        // The radio rig comes with a panel of its own. It is destroyed at once, not at the end of
        // a frame, so that only the new one remains; from here on use the member panel, not
        // radio.panel.
        engine::DestroyImmediate(radio.panel->gameObject());
        GameObject& object = GameObject::Create("Panel");
        // Inactive until the layout, columns and row templates are set, so that whatever the panel
        // does on activation finds them filled in.
        object.SetActive(false);
        panel = &object.AddComponent<RadioPanel>();
        panel->layoutB = layoutB;
        const char* prefabs[] = {"radio/operator_row", "radio/entry_row", "radio/order_row", "radio/slot_row"};
        for (int c = 0; c < 4; ++c) {
            GameObject& column = GameObject::Create("Column " + std::to_string(c));
            column.AddComponent<engine::ui::RectTransform>();
            auto& grid = column.AddComponent<engine::ui::GridLayoutGroup>();
            grid.cellSize = {300.0f, 26.0f};
            grid.spacing = {0.0f, 4.0f};
            columns[static_cast<std::size_t>(c)] = &column;
            panel->containersA[static_cast<std::size_t>(c)] = &column;
            // The same column serves layout B, so Rows, NameOf and NumberOf work whichever layout
            // the test asked for.
            panel->containersB[static_cast<std::size_t>(c)] = &column;
            panel->rowTemplatesA[static_cast<std::size_t>(c)] = prefabs[c];
            panel->rowTemplatesB[static_cast<std::size_t>(c)] = prefabs[c];
        }
        object.SetActive(true);
        panel->radioOpen = true;
    }

    // Unit leaves the new operator in radio.op, and the next call replaces it there, so a test
    // with two operators must keep the returned pointers. The menu is set together with its
    // override flag.
    RadioOperator* Operator(const std::string& callsign, std::vector<std::shared_ptr<RadioGridData>> menu) {
        radio.Unit(callsign, {1.0f, 0.0f, 1.0f});
        radio.op->callsignOverride = callsign;
        radio.op->overrideOrderMenu = true;
        radio.op->orderMenu = std::move(menu);
        return radio.op;
    }

    int Rows(RadioPanel::Column c) const { return columns[static_cast<std::size_t>(c)]->transform().childCount(); }
    // Reads the Text on the row's child called Name, which the row prefab must have. The index i
    // must be below Rows(c), as nothing is checked on the way.
    std::string NameOf(RadioPanel::Column c, int i) const {
        GameObject& row = columns[static_cast<std::size_t>(c)]->transform().GetChild(i).gameObject();
        return row.transform().Find("Name")->gameObject().GetComponent<engine::ui::Text>()->text;
    }
    std::string NumberOf(RadioPanel::Column c, int i) const {
        GameObject& row = columns[static_cast<std::size_t>(c)]->transform().GetChild(i).gameObject();
        return row.transform().Find("Number")->gameObject().GetComponent<engine::ui::Text>()->text;
    }
    // The labels of the filled slots, in order.
    std::vector<std::string> Filled() const {
        std::vector<std::string> out;
        for (const auto& s : panel->filledSlots) out.push_back(s->label);
        return out;
    }
};

}  // namespace game::testing
