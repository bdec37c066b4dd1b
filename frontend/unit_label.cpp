#include "frontend/unit_label.h"

#include <string>
#include <utility>

#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "platform/core/game_object.h"
#include "platform/render/text_renderer.h"
#include "units/unit_controller.h"

namespace game {

void UnitLabel::LateUpdate() {
    if (!unit) unit = gameObject().GetComponentInParent<UnitController>();
    if (!label_) label_ = GetComponent<engine::TextRenderer>();
    if (!unit || !label_) return;
    if (radioOf_.get() != unit.get()) {
        radio_ = unit->GetComponent<RadioOperator>();
        radioOf_ = unit;
    }
    if (!ownColour_) ownColour_ = label_->color;
    std::string callsign = radio_ ? radio_->GetCallsign() : unit->gameObject().name();
    if (label_->text != callsign) label_->text = std::move(callsign);
    const RadioPanel* panel = RadioPanel::instance.get();
    const bool addressed = radio_ && panel && panel->selectedOperator.get() == radio_.get();
    label_->color = addressed ? highlightColour : *ownColour_;
}

}  // namespace game
