// The comms side of the mission services (mission/mission_services.h): the radio panel, the
// order vocabulary, the radio parts of the world snapshot, spawned units' callsigns, and the
// voice vocabulary lists A to E of the registered units whose radio operator is addressable
// (RadioOperator::IsAddressable), in registry order. Texts are read in the current language.
#include "comms/mission_links.h"

#include <algorithm>

#include "comms/airwaves_hub.h"
#include "comms/compose/radio_order.h"
#include "comms/operator/order.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "foundation/text_object.h"
#include "mission/mission_services.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "units/unit_controller.h"

namespace game {
namespace {

// A missing text object reads as an empty string, so the lists below can hold empty entries.
std::string TextOf(const std::shared_ptr<TextObject>& text) { return text ? text->GetText() : std::string(); }

// Calls f on the operator of every registered unit the player may address, in registry order.
template <class F>
void ForEachAddressable(F&& f) {
    // Without a scene registry f is never called, and the lists built on this come out empty. f
    // must not add or remove registered units, because the loop iterates the registry's own
    // container.
    SceneRegistry* registry = SceneRegistry::instance.get();
    if (!registry) return;
    for (const auto& unit : registry->units) {
        // A registered unit that is not a UnitController casts to null; the operator is therefore
        // tested before it is asked whether it is addressable.
        RadioOperator* radio = RadioOperator::Of(dynamic_cast<UnitController*>(unit.get()));
        if (radio && radio->IsAddressable()) f(*radio);
    }
}

// Calls f on every order of every addressable operator's menu.
template <class F>
void ForEachOrder(F&& f) {
    // Null menu entries and null orders are skipped, so f can take its order by reference. An
    // order that appears in two menus is visited twice; callers that want it once must filter.
    ForEachAddressable([&](RadioOperator& radio) {
        for (const auto& entry : radio.GetOrderMenu()) {
            if (!entry) continue;
            for (const auto& order : entry->orders) {
                if (order) f(*order);
            }
        }
    });
}

// Keeps first-seen order by searching the whole list before appending: adding "a", "b", "a" leaves
// "a", "b". The comparison is exact, so texts differing in case both stay.
void AddOnce(std::vector<std::string>& list, std::string text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

// One group per addressable operator, callsign first and alternatives after it: "alpha" with
// alternatives "a one" and "first" gives {"alpha", "a one", "first"}. An operator without lines
// still adds a group holding one empty string, so group positions keep matching the order of
// addressable operators.
std::vector<std::vector<std::string>> RadioListForA() {
    std::vector<std::vector<std::string>> groups;
    ForEachAddressable([&](RadioOperator& radio) {
        std::vector<std::string> group{radio.lines ? TextOf(radio.lines->voiceCallsign) : std::string()};
        if (radio.lines && radio.lines->voiceAltCallsigns) {
            const auto& alternatives = *radio.lines->voiceAltCallsigns;
            group.insert(group.end(), alternatives.begin(), alternatives.end());
        }
        groups.push_back(std::move(group));
    });
    return groups;
}

// Joins the operators' ignored words into one flat list. Unlike lists C to E, repeats are kept.
std::vector<std::string> RadioListForB() {
    std::vector<std::string> words;
    ForEachAddressable([&](RadioOperator& radio) {
        if (!radio.lines) return;
        // An absent list is logged and skipped, whereas a list that is present but empty adds
        // nothing and logs nothing.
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

std::vector<std::string> RadioListForC() {
    std::vector<std::string> names;
    ForEachAddressable([&](RadioOperator& radio) {
        for (const auto& entry : radio.GetOrderMenu()) {
            if (entry) AddOnce(names, TextOf(entry->name));
        }
    });
    return names;
}

std::vector<std::string> RadioListForD() {
    std::vector<std::string> names;
    ForEachOrder([&](const Order& order) { AddOnce(names, TextOf(order.name)); });
    return names;
}

// Gathers the words of every slot of every order, dropping repeats across all operators, not just
// within one slot.
std::vector<std::string> RadioListForE() {
    std::vector<std::string> words;
    ForEachOrder([&](const Order& order) {
        for (const auto& slot : order.wordSlots) {
            if (!slot) continue;
            for (std::string& word : slot->AllWords()) AddOnce(words, std::move(word));
        }
    });
    return words;
}

}  // namespace

// Fills the mission services' function slots, which lets mission code reach the comms side without
// including its headers. The lambdas capture nothing, so each looks up the current state when
// called rather than when linked.
void LinkCommsToMission() {
    MissionServices& s = MissionServices::Get();
    s.setGridSquare = [](const GridSquare& square) { RadioPanel::SetGridSquare(square); };
    s.fitHeightToChildren = [](engine::GameObject* object) { RadioPanel::FitHeightToChildren(object); };
    s.orderWordId = [](const std::string& word) { return RadioOrder::IdForWord(word); };
    s.mapPointWord = [](MapPointKey key) { return RadioOrder::WordForIdTable6(key); };
    // The suffix goes onto the callsign the operator has at that moment, so two calls with "-1"
    // and "-2" turn "alpha" into "alpha-1-2". Units without a radio operator are left alone.
    s.appendToCallsign = [](RegisteredUnit& unit, const std::string& suffix) {
        if (RadioOperator* radio = RadioOperator::Of(dynamic_cast<UnitController*>(&unit)))
            radio->SetCallsign(radio->GetCallsign() + suffix);
    };
    s.saveRoster = [] { return AirwavesHub::SaveRoster(); };
    s.restoreRoster = [](const RegisteredUnitIdList& list) { AirwavesHub::RestoreRoster(list); };
    s.saveRadioStatus = [] { return RadioPanel::SaveStatus(); };
    s.restoreRadioStatus = [](const RadioStatus& status) { RadioPanel::RestoreStatus(status.radioOpen, status.radio_LogTexts); };
    // The functions themselves are stored, not their results: each call walks the registry again
    // and reflects the units registered by then.
    s.radioListA = RadioListForA;
    s.radioListB = RadioListForB;
    s.radioListC = RadioListForC;
    s.radioListD = RadioListForD;
    s.radioListE = RadioListForE;
}

}  // namespace game
