#include "frontend/unit_label.h"

#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "platform/core/game_object.h"
#include "platform/render/text_renderer.h"
#include "units/unit_controller.h"

namespace game {

void UnitLabel::LateUpdate() {
    if (!unit) unit = gameObject().GetComponentInParent<UnitController>();
    auto* label = GetComponent<engine::TextRenderer>();
    if (!unit || !label) return;
    if (!ownColour_) ownColour_ = label->color;
    const auto* radio = unit->GetComponent<RadioOperator>();
    label->text = radio ? radio->GetCallsign() : unit->gameObject().name();
    const RadioPanel* panel = RadioPanel::instance.get();
    const bool addressed = radio && panel && panel->selectedOperator.get() == radio;
    label->color = addressed ? highlightColour : *ownColour_;
}

}  // namespace game
