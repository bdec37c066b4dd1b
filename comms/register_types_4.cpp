// One group of RegisterCommsTypes(); the groups are listed in register_types_groups.h.
#include "comms/register_types_groups.h"

#include <string>

#include "comms/compose/radio_order.h"
#include "comms/messages/line_container.h"
#include "comms/messages/lines_importer.h"
#include "comms/messages/operator_lines.h"
#include "comms/operator/order.h"
#include "comms/panel/panel_indicators.h"
#include "comms/panel/panel_list_item.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/panel/radio_list_entry.h"
#include "comms/panel/radio_panel_entry.h"
#include "comms/panel/word_picker.h"
#include "comms/panel/word_picker_h.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/unit_list_entry.h"
#include "platform/core/type_registry.h"
#include "units/unit_controller.h"

namespace game {

// Registers the composer, the panel and the clickable entries, components throughout. The hooks
// pair a text name with a member function, and the two need not match, as the two ClickByPlayer
// entries show.
void RegisterCommsTypes4() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<RadioMessageComposer>("RadioMessageComposer").Hook("Register", &RadioMessageComposer::Register);
    // Thirteen hooks are named here. Other members of RadioPanel that the C++ code uses directly,
    // such as SelectOperatorIndex and GetSelectedOperator, are not among them, so adding a method
    // to the class does not by itself make it reachable by name.
    r.RegisterComponent<RadioPanel>("RadioPanel")
        .Hook("OpenRadio", &RadioPanel::OpenRadio)
        .Hook("SetBusy", &RadioPanel::SetBusy)
        .Hook("ToggleComposer", &RadioPanel::ToggleComposer)
        .Hook("OpenComposer", &RadioPanel::OpenComposer)
        .Hook("FinishComposer", &RadioPanel::FinishComposer)
        .Hook("StepBack", &RadioPanel::StepBack)
        .Hook("ResetAll", &RadioPanel::ResetAll)
        .Hook("AbortDialog", &RadioPanel::AbortDialog)
        .Hook("SetStep", &RadioPanel::SetStep)
        .Hook("SelectByNumber", &RadioPanel::SelectByNumber)
        .Hook("EnablePresetMode", &RadioPanel::EnablePresetMode)
        .Hook("DisablePresetMode", &RadioPanel::DisablePresetMode)
        .Hook("PickRandomOption", &RadioPanel::PickRandomOption);
    r.RegisterComponent<PanelListItem>("PanelListItem").Hook("Click", &PanelListItem::Click);
    // The registered name is "Click" although the method is ClickByPlayer, and RadioListEntry does
    // the same. Changing the text to match the method would drop the name "Click" from both types.
    r.RegisterComponent<RadioPanelEntry>("RadioPanelEntry").Hook("Click", &RadioPanelEntry::ClickByPlayer);
    r.RegisterComponent<RadioListEntry>("RadioListEntry").Hook("Click", &RadioListEntry::ClickByPlayer);
    r.RegisterComponent<ShowWhileSendable>("ShowWhileSendable");
}

}  // namespace game
