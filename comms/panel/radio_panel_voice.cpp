// The radio panel's voice hooks: the voice commands hand over the texts they heard, and the
// panel selects the rows whose texts are exactly those, silently, as a player's taps would.
#include <string>
#include <vector>

#include "comms/dialogue_choice.h"
#include "comms/messages/operator_lines.h"
#include "comms/operator/order.h"
#include "comms/panel/panel_list_item.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/panel/radio_list_entry.h"
#include "comms/panel/radio_panel_entry.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/unit_list_entry.h"
#include "foundation/text_object.h"
#include "platform/core/debug.h"
#include "platform/ui/text.h"

namespace game {
namespace {

std::string NameOf(const std::shared_ptr<TextObject>& name) { return name ? name->GetText() : std::string(); }

void LogHeard(const RadioPanel& panel, const char* hook, const std::string& what) {
    if (panel.voiceLog) engine::Debug::Log(std::string("Radio panel, voice ") + hook + ": " + what);
}

// Every slot row hears the word. Over a copy: a row's picker may rebuild the rows.
void ApplyWordToSlotRows(const RadioPanel& panel, const std::string& word) {
    const std::vector<engine::Ref<WordSlotRow>> rows = panel.slotRows;
    for (const auto& row : rows) {
        if (row) row->ApplyWord(word);
    }
}

// The first order row of the panel whose order has that name; null when there is none.
RadioPanelEntry* OrderRowNamed(const RadioPanel& panel, const std::string& name) {
    for (const auto& row : panel.orderRows) {
        if (row && row->GetOrder() && NameOf(row->GetOrder()->name) == name) return row.get();
    }
    return nullptr;
}

}  // namespace

void RadioPanel::VoiceSendPhrase(const std::string& phrase) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    LogHeard(panel, "send", phrase);
    if (panel.sendLine && phrase == panel.sendLine->GetFirstText()) panel.FinishComposer();
}

void RadioPanel::VoiceSelectOperator(const std::string& phrase) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    LogHeard(panel, "operator", phrase);
    if (!panel.composing) {
        panel.composing = true;
        panel.BeginComposing();
        if (IsOptionViewOpen()) return;
    }
    if (panel.step == 3) return;
    for (const auto& row : panel.operatorRows) {
        RadioOperator* radio = row ? row->GetRadio() : nullptr;
        // The lines' own flag: an operator addressable only by its override is not called by voice.
        if (!radio || !radio->lines || !radio->lines->addressable) continue;
        if (NameOf(radio->lines->voiceCallsign) == phrase) {
            row->Select(true);
            return;
        }
    }
}

void RadioPanel::VoiceSelectEntry(const std::string& phrase) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    LogHeard(panel, "entry", phrase);
    if (!panel.composing || panel.step == 3) return;
    for (const auto& row : panel.entryRows) {
        if (row && row->GetEntry() && NameOf(row->GetEntry()->name) == phrase) {
            row->Select(true);
            return;
        }
    }
}

void RadioPanel::VoiceSelectOrder(const std::string& phrase) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    LogHeard(panel, "order", phrase);
    if (!panel.composing) return;
    if (RadioPanelEntry* row = OrderRowNamed(panel, phrase)) {
        row->Click(true);
        return;
    }
    // The order belongs to another entry of the operator: that entry first, then its order.
    for (const auto& entryRow : panel.entryRows) {
        if (!entryRow || !entryRow->GetEntry()) continue;
        for (const auto& order : entryRow->GetEntry()->orders) {
            if (!order || NameOf(order->name) != phrase) continue;
            entryRow->Select(true);
            if (RadioPanelEntry* row = OrderRowNamed(panel, phrase)) row->Click(true);
            return;
        }
    }
}

void RadioPanel::VoiceApplyWord(const std::string& phrase) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    LogHeard(panel, "word", phrase);
    if (!panel.composing) return;
    ApplyWordToSlotRows(panel, phrase);
    if (panel.step == 3) return;
    // A keyword picks its order: every match selects the entry and clicks each order row of
    // the same order type. Selecting an entry rebuilds the order and slot rows, never the
    // entry rows, so the walk goes on over the same entries.
    const std::vector<engine::Ref<PanelListItem>> entries = panel.entryRows;
    for (const auto& entryRow : entries) {
        if (!entryRow || !entryRow->GetEntry()) continue;
        const std::shared_ptr<RadioGridData> entry = entryRow->GetEntry();
        for (const auto& order : entry->orders) {
            if (!order) continue;
            for (const auto& slot : order->wordSlots) {
                if (!slot || !slot->isKeywordSlot) continue;
                for (const std::string& word : slot->AllWords()) {
                    if (word != phrase || !entryRow) continue;
                    entryRow->Select(true);
                    const std::vector<engine::Ref<RadioPanelEntry>> orderRows = panel.orderRows;
                    for (const auto& row : orderRows) {
                        if (!row || !row->GetOrder() || row->GetOrder()->orderType != order->orderType) continue;
                        row->Click(true);
                        ApplyWordToSlotRows(panel, phrase);
                    }
                }
            }
        }
    }
}

void RadioPanel::VoiceMapPointNumber(int n) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    LogHeard(panel, "number", std::to_string(n));
    if (!panel.composing) return;
    const std::vector<engine::Ref<WordSlotRow>> rows = panel.slotRows;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it && (*it)->ApplyNumber(n)) return;
    }
}

void RadioPanel::VoiceSelectOption(const std::string& phrase) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    LogHeard(panel, "option", phrase);
    if (!panel.composing || !IsOptionViewOpen()) return;
    for (const auto& row : panel.optionRows) {
        if (row && row->GetDialog() && row->GetDialog()->GetShortName() == phrase) {
            row->Click(true);
            return;
        }
    }
}

void RadioPanel::ShowPhrase(const std::string& text, engine::Color colour) {
    if (!instance) {
        engine::Debug::LogError("RadioPanel::ShowPhrase: there is no radio panel");
        return;
    }
    if (engine::ui::Text* phrase = instance->phraseText.get()) {
        phrase->text = text;
        phrase->color = colour;
    }
}

}  // namespace game
