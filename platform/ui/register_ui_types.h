// Registers the UI kit's models (Toggle, Slider, Dropdown, RectTransform, GridLayoutGroup, Text,
// Image) with the type registry, so scene files can place them and bind their change events and
// value hooks.
#pragma once

namespace engine::ui {
void RegisterUiTypes();
}
