#include "comms/register_types.h"

#include "comms/airwaves_hub.h"
#include "comms/compose/radio_order.h"
#include "comms/messages/aether_stats.h"
#include "comms/messages/line_container.h"
#include "comms/messages/lines_importer.h"
#include "comms/messages/operator_lines.h"
#include "comms/operator/order.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/token_container.h"
#include "platform/core/type_registry.h"
#include "units/unit_controller.h"

namespace game {

void RegisterCommsTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<OperatorLines>("OperatorLines");
    r.RegisterAsset<LineContainer>("LineContainer");
    r.RegisterAsset<LinesImporter>("LinesImporter");
    r.RegisterAsset<TokenContainer>("TokenContainer");
    r.RegisterAsset<AetherStats>("AetherStats");
    r.RegisterAsset<RadioOrder>("RadioOrder").Hook("ClearPresetSquare", &RadioOrder::ClearPresetSquare);
    r.RegisterAsset<Order>("Order");
    r.RegisterAsset<RadioGridData>("RadioGridData");
    r.RegisterComponent<LinesImportRunner>("LinesImportRunner");
    r.RegisterComponent<RadioOperator>("RadioOperator")
        .Hook("Register", &RadioOperator::Register)
        .Hook("Unregister", &RadioOperator::Unregister)
        .Hook("ReportReady", &RadioOperator::ReportReady)
        .Hook("ReportNoPendingOrder", &RadioOperator::ReportNoPendingOrder)
        .Hook("ReportNegative", &RadioOperator::ReportNegative)
        .Hook("Mute", &RadioOperator::Mute)
        .Hook("Unmute", &RadioOperator::Unmute)
        .Hook("DisableAnswers", &RadioOperator::DisableAnswers);
    r.RegisterComponent<OperatorOptions>("OperatorOptions").Hook("Apply", &OperatorOptions::Apply);
    r.RegisterComponent<AirwavesHub>("AirwavesHub");
    r.RegisterComponent<RadioPanel>("RadioPanel")
        .Hook("OpenRadio", &RadioPanel::OpenRadio)
        .Hook("SetBusy", &RadioPanel::SetBusy)
        .Hook("OnPlaybackEnded", &RadioPanel::OnPlaybackEnded);
}

}  // namespace game
