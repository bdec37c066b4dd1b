// Registers the UI kit's control models (Toggle, Slider, Dropdown) with the type registry, so
// scene files can place them and bind their change events and value hooks.
#pragma once

namespace engine::ui {
void RegisterUiTypes();
}
