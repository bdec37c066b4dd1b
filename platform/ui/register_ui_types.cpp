/*
 * Enters the UI component types in the type registry under string names, and gives some of them a
 * named hook bound to a member function.
 */
#include "platform/ui/register_ui_types.h"

#include "platform/core/type_registry.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_screen.h"

namespace engine::ui {

// The strings are the names scene data refers to, so renaming a class here must leave its string
// alone, or existing scenes no longer match.
void RegisterUiTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<Toggle>("Toggle").Hook("SetIsOn", &Toggle::SetIsOn);
    // The hook is the full setter: it constrains the value, updates the fill and raises
    // onValueChanged, as a call from code does. Dropdown can reuse the hook name because hooks
    // belong to their component's registration.
    r.RegisterComponent<Slider>("Slider").Hook("SetValue", &Slider::SetValue);
    r.RegisterComponent<Dropdown>("Dropdown").Hook("SetValue", &Dropdown::SetValue);
    r.RegisterComponent<RectTransform>("RectTransform");
    r.RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    r.RegisterComponent<Text>("Text");
    r.RegisterComponent<Image>("Image");
    r.RegisterComponent<Canvas>("Canvas");
    r.RegisterComponent<Button>("Button").Hook("Press", &Button::Press);
    r.RegisterComponent<InputField>("InputField");
    r.RegisterComponent<ScrollRect>("ScrollRect");
    r.RegisterComponent<ToggleGroup>("ToggleGroup");
    r.RegisterComponent<AspectRatioFitter>("AspectRatioFitter");
    r.RegisterComponent<UiScreen>("UiScreen").Hook("Back", &UiScreen::Back);
}

}  // namespace engine::ui
