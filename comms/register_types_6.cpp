// One group of RegisterCommsTypes(); the groups are listed in register_types_groups.h.
#include "comms/register_types_groups.h"

#include <string>

#include "comms/compose/radio_order.h"
#include "comms/messages/line_container.h"
#include "comms/operator/order.h"
#include "comms/panel/panel_list_item.h"
#include "comms/panel/phrase_builder.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/panel/radio_list_entry.h"
#include "comms/panel/radio_panel_entry.h"
#include "comms/panel/radio_panel_keys.h"
#include "comms/panel/word_picker.h"
#include "comms/panel/word_picker_h.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/unit_list_entry.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterCommsTypes6() {
    auto& r = engine::TypeRegistry::Get();
    // RegisterPicker tests kHasClampedSteps with if constexpr, so the constant must be known at
    // compile time, and a picker that sets it to false need not declare the clamped methods at
    // all.
    RegisterPicker<WordPickerE>(r, "WordPickerE");
    RegisterPicker<WordPickerF>(r, "WordPickerF");
    RegisterPicker<WordPickerG>(r, "WordPickerG");
    // Written out instead of going through RegisterPicker, yet with the same five hook names that
    // a picker with clamped steps gets there. A hook added to the template therefore does not
    // reach WordPickerH and has to be added here as well.
    r.RegisterComponent<WordPickerH>("WordPickerH")
        .Hook("NextWord", &WordPickerH::NextWord)
        .Hook("PreviousWord", &WordPickerH::PreviousWord)
        .Hook("NextWordClamped", &WordPickerH::NextWordClamped)
        .Hook("PreviousWordClamped", &WordPickerH::PreviousWordClamped)
        .Hook("Apply", &WordPickerH::Apply);
    r.RegisterComponent<RadioPanelKeys>("RadioPanelKeys");
    r.RegisterComponent<PhraseBuilder>("PhraseBuilder");
}

}  // namespace game
