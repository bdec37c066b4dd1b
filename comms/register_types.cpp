#include "comms/register_types.h"

#include "comms/airwaves_hub.h"
#include "comms/operator_lines.h"
#include "comms/radio_operator.h"
#include "comms/token_container.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterCommsTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<OperatorLines>("OperatorLines");
    r.RegisterAsset<TokenContainer>("TokenContainer");
    r.RegisterComponent<RadioOperator>("RadioOperator");
    r.RegisterComponent<AirwavesHub>("AirwavesHub");
}

}  // namespace game
