#include "frontend/unit_label.h"

#include "comms/radio_operator.h"
#include "platform/core/game_object.h"
#include "platform/render/text_renderer.h"
#include "units/unit_controller.h"

namespace game {

void UnitLabel::LateUpdate() {
    if (!unit) unit = gameObject().GetComponentInParent<UnitController>();
    auto* label = GetComponent<engine::TextRenderer>();
    if (!unit || !label) return;
    const auto* radio = unit->GetComponent<RadioOperator>();
    label->text = radio ? radio->GetCallsign() : unit->gameObject().name();
}

}  // namespace game
