// One group of RegisterCommsTypes(); the groups are listed in register_types_groups.h.
#include "comms/register_types_groups.h"

#include <string>

#include "comms/compose/radio_order.h"
#include "comms/panel/panel_indicators.h"
#include "comms/panel/word_picker.h"
#include "comms/panel/word_picker_h.h"
#include "comms/panel/word_slot_row.h"
#include "platform/core/type_registry.h"

namespace game {

// Registers the word slot row and the first four lettered pickers; E to H follow in the next
// group.
void RegisterCommsTypes5() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<ShowWhileRadioOpen>("ShowWhileRadioOpen");
    // The word hooks cover types 1 to 5, 7 and 8, with no entry for 6, so the numbers cannot be
    // treated as an unbroken range.
    r.RegisterComponent<WordSlotRow>("WordSlotRow")
        .Hook("ChooseType1Word", &WordSlotRow::ChooseType1Word)
        .Hook("ChooseType2Word", &WordSlotRow::ChooseType2Word)
        .Hook("ChooseType3Word", &WordSlotRow::ChooseType3Word)
        .Hook("ChooseType4Word", &WordSlotRow::ChooseType4Word)
        .Hook("ChooseType5Word", &WordSlotRow::ChooseType5Word)
        .Hook("ChooseType7Word", &WordSlotRow::ChooseType7Word)
        .Hook("ChooseType8Word", &WordSlotRow::ChooseType8Word)
        .Hook("OnRowFieldEdited", &WordSlotRow::OnRowFieldEdited)
        .Hook("OnColumnFieldEdited", &WordSlotRow::OnColumnFieldEdited);
    // The class and its name are passed separately and must be kept in agreement by hand. A picker
    // whose kHasClampedSteps is true ends up with five hooks, any other with three.
    RegisterPicker<WordPickerA>(r, "WordPickerA");
    RegisterPicker<WordPickerB>(r, "WordPickerB");
    RegisterPicker<WordPickerC>(r, "WordPickerC");
    RegisterPicker<WordPickerD>(r, "WordPickerD");
}

}  // namespace game
