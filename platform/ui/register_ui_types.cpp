#include "platform/ui/register_ui_types.h"

#include "platform/core/type_registry.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace engine::ui {

void RegisterUiTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<Toggle>("Toggle").Hook("SetIsOn", &Toggle::SetIsOn);
    r.RegisterComponent<Slider>("Slider").Hook("SetValue", &Slider::SetValue);
    r.RegisterComponent<Dropdown>("Dropdown").Hook("SetValue", &Dropdown::SetValue);
}

}  // namespace engine::ui
