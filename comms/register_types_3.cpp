// One group of RegisterCommsTypes(); the groups are listed in register_types_groups.h.
#include "comms/register_types_groups.h"

#include <string>

#include "comms/airwaves_hub.h"
#include "comms/compose/radio_order.h"
#include "comms/messages/aether_stats.h"
#include "comms/messages/line_container.h"
#include "comms/messages/lines_importer.h"
#include "comms/messages/operator_lines.h"
#include "comms/operator/order.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "comms/unit_list_entry.h"
#include "platform/core/type_registry.h"
#include "units/unit_controller.h"

namespace game {

// Takes the registry by reference, so these entries join those the earlier groups made in the same
// instance.
void RegisterCommsTypes3() {
    auto& r = engine::TypeRegistry::Get();
    // The one asset in this group; the types below it are registered as components.
    r.RegisterAsset<RadioGridData>("RadioGridData");
    r.RegisterComponent<LinesImportRunner>("LinesImportRunner");
    // The ten hooks form a single chained statement, so all of them attach to RadioOperator and
    // the semicolon must stay after the last. Renaming a method breaks the build here, while
    // changing a quoted name compiles without complaint and changes the name the hook is
    // registered under.
    r.RegisterComponent<RadioOperator>("RadioOperator")
        .Hook("Register", &RadioOperator::Register)
        .Hook("Unregister", &RadioOperator::Unregister)
        .Hook("ReportReady", &RadioOperator::ReportReady)
        .Hook("ReportNoPendingOrder", &RadioOperator::ReportNoPendingOrder)
        .Hook("ReportNegative", &RadioOperator::ReportNegative)
        .Hook("ReportHelicopterState", &RadioOperator::ReportHelicopterState)
        .Hook("ReportHelicopterReply", &RadioOperator::ReportHelicopterReply)
        .Hook("Mute", &RadioOperator::Mute)
        .Hook("Unmute", &RadioOperator::Unmute)
        .Hook("DisableAnswers", &RadioOperator::DisableAnswers);
    r.RegisterComponent<OperatorOptions>("OperatorOptions").Hook("Apply", &OperatorOptions::Apply);
    r.RegisterComponent<AirwavesHub>("AirwavesHub");
    // Click takes no arguments and selects with silent set to false, so this hook stands for a
    // selection made by the player.
    r.RegisterComponent<UnitListEntry>("UnitListEntry").Hook("Click", &UnitListEntry::Click);
}

}  // namespace game
