// The built-in order handlers, one registration each; each is defined in its own file of this
// folder (the four reports, the module-target orders and the two transport orders share one).
// A new order type is a new handler file and its two lines here.
#include "comms/orders/order_handlers.h"

namespace game {

void RegisterReportOrders();
void RegisterMoveOrder();
void RegisterOpenFireOrder();
void RegisterEngageAttackersOrder();
void RegisterSetModeOrder();
void RegisterModuleTargetOrders();
void RegisterSetFlightStateOrder();
void RegisterGiveMedicalAidOrder();
void RegisterTransportOrders();
void RegisterHoldOrMoveOrder();
void RegisterSayAgainOrder();
void RegisterStopOrder();

void RegisterOrderHandlers() {
    RegisterReportOrders();
    RegisterMoveOrder();
    RegisterOpenFireOrder();
    RegisterEngageAttackersOrder();
    RegisterSetModeOrder();
    RegisterModuleTargetOrders();
    RegisterSetFlightStateOrder();
    RegisterGiveMedicalAidOrder();
    RegisterTransportOrders();
    RegisterHoldOrMoveOrder();
    RegisterSayAgainOrder();
    RegisterStopOrder();
}

}  // namespace game
