// The orders a unit's module takes with the ordered square (the square (0, 0) when no slot gives
// one) and answers with its own reports: fire artillery (8), air strike (13 and its variant 17)
// and arc travel (16). A unit without the module refuses.
#include "comms/orders/order_handlers.h"
#include "comms/orders/slot_values.h"
#include "comms/radio_operator.h"
#include "units/air_strike_unit.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/unit_controller.h"

namespace game {
namespace {

struct TargetSquareOrder {
    GridSquare square;
};

// The module of the unit that takes the order, null without one.
template <class Module, Module* (UnitController::*GetModule)() const>
class ModuleTargetHandler final : public OrderHandlerOf<TargetSquareOrder> {
    TargetSquareOrder DecodeOrder(const OrderEntry& entry) const override { return {SlotValues(entry).square}; }

    void AnswerOrder(RadioOperator& op, const TargetSquareOrder& order) const override {
        UnitController* u = op.unit.get();
        Module* module = u ? (u->*GetModule)() : nullptr;
        if (!module) return Negative(op);
        module->SetTarget(order.square);
    }
};

using FireArtilleryHandler = ModuleTargetHandler<ArtyUnit, &UnitController::GetArtyUnit>;
using AirStrikeHandler = ModuleTargetHandler<AirStrikeUnit, &UnitController::GetAirStrikeUnit>;
using ArcTravelHandler = ModuleTargetHandler<ArcTravel, &UnitController::GetArcTravel>;

}  // namespace

void RegisterModuleTargetOrders() {
    OrderHandlers::Register(OrderType::FireArtillery, std::make_shared<FireArtilleryHandler>());
    const auto strike = std::make_shared<AirStrikeHandler>();
    OrderHandlers::Register(OrderType::AirStrike, strike);
    OrderHandlers::Register(OrderType::AirStrikeVariant, strike);
    OrderHandlers::Register(OrderType::ArcTravel, std::make_shared<ArcTravelHandler>());
}

}  // namespace game
