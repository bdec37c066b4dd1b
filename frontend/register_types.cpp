/*
 * Runs two set-up calls and then the nineteen group functions in number order. A new group must be
 * called here too, or its components stay out of the type registry. Groups may do more than
 * register types: group 12 also sets a menu hook.
 */
#include "frontend/register_types.h"

#include "frontend/foundation_services.h"
#include "frontend/mission_links.h"
#include "frontend/register_types_groups.h"

namespace game {

void RegisterFrontendTypes() {
    FillFoundationServicesOfFrontend();
    LinkFrontendToMission();
    RegisterFrontendTypes1();
    RegisterFrontendTypes2();
    RegisterFrontendTypes3();
    RegisterFrontendTypes4();
    RegisterFrontendTypes5();
    RegisterFrontendTypes6();
    RegisterFrontendTypes7();
    RegisterFrontendTypes8();
    RegisterFrontendTypes9();
    RegisterFrontendTypes10();
    RegisterFrontendTypes11();
    RegisterFrontendTypes12();
    RegisterFrontendTypes13();
    RegisterFrontendTypes14();
    RegisterFrontendTypes15();
    RegisterFrontendTypes16();
    RegisterFrontendTypes17();
    RegisterFrontendTypes18();
    RegisterFrontendTypes19();
}

}  // namespace game
