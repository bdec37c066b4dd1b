/*
 * Writes both sides of the carrying link directly: the transporter's cargo list and the
 * passenger's carry state.
 */
#include "units/embark_at_start.h"

#include "units/unit_controller.h"

namespace game {

void EmbarkAtStart::Start() {
    // Embarking runs first, so with both flags set the passenger ends off board.
    if (embark) Embark();
    if (disembark) Disembark();
}

void EmbarkAtStart::Embark() {
    if (!transporter || !passenger || !passenger->GetUnit()) return;
    transporter->cargo.emplace_back(passenger->GetUnit());
    passenger->SetCarried(true);
    passenger->SetTransporter(transporter.get());
}

void EmbarkAtStart::Disembark() {
    if (!transporter || !passenger) return;
    if (passenger->GetUnit()) transporter->RemoveFromCargo(*passenger->GetUnit());
    passenger->ClearCarry();
}

}  // namespace game
