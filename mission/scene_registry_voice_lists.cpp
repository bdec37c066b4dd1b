// The scene registry's vocabulary lists for the voice commands: who may be called, the words to
// leave out of a phrase's numbers, the menu entries, orders and slot words the addressable units
// accept, and the titles of the dialogue options.
#include <algorithm>

#include "comms/compose/radio_order.h"
#include "comms/operator/order.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/radio_operator.h"
#include "foundation/text_object.h"
#include "frontend/dialogue_option.h"
#include "frontend/radio_dialogue.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "units/unit_controller.h"

namespace game {
namespace {

// A missing text reads as an empty string, so the builders below can pass on optional names
// without testing them.
std::string TextOf(const std::shared_ptr<TextObject>& text) { return text ? text->GetText() : std::string(); }

// Calls f on the operator of every registered unit the player may address, in registry order.
template <class F>
void ForEachAddressable(F&& f) {
    SceneRegistry* registry = SceneRegistry::instance.get();
    // This return is what leaves lists A to E empty without a registry; their builders make no
    // test of their own.
    if (!registry) return;
    for (const auto& unit : registry->units) {
        RadioOperator* radio = RadioOperator::Of(unit.get());
        if (radio && radio->IsAddressable()) f(*radio);
    }
}

// Calls f on every order of every addressable operator's menu.
template <class F>
void ForEachOrder(F&& f) {
    // An order found in several menus or entries reaches f once for each place, so builders that
    // want it once go through AddOnce.
    ForEachAddressable([&](RadioOperator& radio) {
        for (const auto& entry : radio.GetOrderMenu()) {
            if (!entry) continue;
            for (const auto& order : entry->orders) {
                if (order) f(*order);
            }
        }
    });
}

// Compares whole strings exactly, so texts that differ only in case both stay. An empty text is
// not filtered out: however many names are missing, the list gets one empty entry.
void AddOnce(std::vector<std::string>& list, std::string text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

}  // namespace

std::vector<std::vector<std::string>> SceneRegistry::BuildRadioListA() {
    std::vector<std::vector<std::string>> groups;
    ForEachAddressable([&](RadioOperator& radio) {
        // The first place belongs to the callsign even when it is empty, so alternatives start at
        // index 1. Callsign X with alternatives Y and Z gives X, Y, Z; an operator without lines
        // gives a group of one empty string.
        std::vector<std::string> group{radio.lines ? TextOf(radio.lines->voiceCallsign) : std::string()};
        if (radio.lines && radio.lines->voiceAltCallsigns) {
            const auto& alternatives = *radio.lines->voiceAltCallsigns;
            group.insert(group.end(), alternatives.begin(), alternatives.end());
        }
        groups.push_back(std::move(group));
    });
    return groups;
}

std::vector<std::string> SceneRegistry::BuildRadioListB() {
    std::vector<std::string> words;
    ForEachAddressable([&](RadioOperator& radio) {
        // An operator without lines is passed over without a warning, although list A still holds
        // a group for it.
        if (!radio.lines) return;
        if (!radio.lines->voiceIgnoredWords) {
            const std::string callsign = radio.lines->callsignText ? radio.lines->callsignText->GetFirstText() : "";
            engine::Debug::LogWarning("Voice vocabulary: no ignored words in the radio lines of " + callsign);
            return;
        }
        const auto& ignored = *radio.lines->voiceIgnoredWords;
        words.insert(words.end(), ignored.begin(), ignored.end());
    });
    return words;
}

std::vector<std::string> SceneRegistry::BuildRadioListC() {
    std::vector<std::string> names;
    ForEachAddressable([&](RadioOperator& radio) {
        // Walks the menu directly, because ForEachOrder hands on the orders and not the entries
        // that hold them.
        for (const auto& entry : radio.GetOrderMenu()) {
            if (entry) AddOnce(names, TextOf(entry->name));
        }
    });
    return names;
}

std::vector<std::string> SceneRegistry::BuildRadioListD() {
    std::vector<std::string> names;
    // Orders are merged by name: Halt, Move, Halt gives Halt, Move.
    ForEachOrder([&](const Order& order) { AddOnce(names, TextOf(order.name)); });
    return names;
}

std::vector<std::string> SceneRegistry::BuildRadioListE() {
    std::vector<std::string> words;
    ForEachOrder([&](const Order& order) {
        for (const auto& slot : order.wordSlots) {
            if (!slot) continue;
            // The words are moved out, repeats included, so AllWords has to return a list of its
            // own on each call; a reference to a stored one would be emptied here.
            for (std::string& word : slot->AllWords()) AddOnce(words, std::move(word));
        }
    });
    return words;
}

std::vector<std::string> SceneRegistry::BuildRadioListF() {
    std::vector<std::string> titles;
    SceneRegistry* registry = instance.get();
    if (!registry) return titles;
    for (const auto& dialogue : registry->hubRegistrants) {
        if (!dialogue) continue;
        engine::Transform& root = dialogue->gameObject().transform();
        // The first level below the dialogue only groups the options and is not searched for any
        // itself. Nothing tests whether an object is switched on, so options that are currently
        // hidden count too.
        for (int g = 0; g < root.childCount(); ++g) {
            engine::Transform& group = root.GetChild(g);
            for (int o = 0; o < group.childCount(); ++o) {
                auto* option = group.GetChild(o).gameObject().GetComponent<DialogueOption>();
                if (option && option->HasTitle()) titles.push_back(option->BuildShortName());
            }
        }
    }
    return titles;
}

}  // namespace game
