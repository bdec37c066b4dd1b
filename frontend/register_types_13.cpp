// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/axis_snap_follower.h"
#include "frontend/button_gates.h"
#include "frontend/device_startup.h"
#include "frontend/gauge_placer.h"
#include "frontend/grid_cell_fitter.h"
#include "frontend/key_combo_shortcut.h"
#include "frontend/material_pulse.h"
#include "frontend/scene_helpers.h"
#include "frontend/setting_switches.h"
#include "platform/core/type_registry.h"

namespace game {

// Many types here do not share their header's name, because headers such as the scene helpers and
// button gates are named for a group of parts. Removing an include can therefore break
// registrations that look unrelated to it.
void RegisterFrontendTypes13() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<AxisSnapFollower>("AxisSnapFollower");
    // The hook is called Fit but runs FitToRectangle, so a search for the hook's name will not
    // lead straight to the method.
    r.RegisterComponent<GridCellFitter>("GridCellFitter").Hook("Fit", &GridCellFitter::FitToRectangle);
    // The Destroy hook runs DestroySelf. Group 15 registers a different component under the name
    // DestroySelf, also with a Destroy hook, so the two type names must be kept apart.
    r.RegisterComponent<SelfDestroy>("SelfDestroy").Hook("Destroy", &SelfDestroy::DestroySelf);
    r.RegisterComponent<ConfigGatedEvents>("ConfigGatedEvents")
        .Hook("RaiseA", &ConfigGatedEvents::RaiseA)
        .Hook("RaiseB", &ConfigGatedEvents::RaiseB);
    r.RegisterComponent<FlagSpriteSwap>("FlagSpriteSwap").Hook("Refresh", &FlagSpriteSwap::Refresh);
    r.RegisterComponent<GaugePlacer>("GaugePlacer");
    // Enable and Disable run EnableShortcut and DisableShortcut; the shorter strings are the names
    // to use in a lookup.
    r.RegisterComponent<KeyComboShortcut>("KeyComboShortcut")
        .Hook("Enable", &KeyComboShortcut::EnableShortcut)
        .Hook("Disable", &KeyComboShortcut::DisableShortcut)
        .Hook("Fire", &KeyComboShortcut::Fire);
    r.RegisterComponent<ChildClearer>("ChildClearer").Hook("Clear", &ChildClearer::Clear);
    r.RegisterComponent<DontDestroyHolder>("DontDestroyHolder").Hook("Keep", &DontDestroyHolder::Keep);
    r.RegisterComponent<UiUtility>("UiUtility");
    r.RegisterComponent<ConfigBoolReset>("ConfigBoolReset").Hook("Reset", &ConfigBoolReset::Reset);
    r.RegisterComponent<PointerButtonEvents>("PointerButtonEvents");
    r.RegisterComponent<OpenUrlButton>("OpenUrlButton").Hook("Open", &OpenUrlButton::Open);
    r.RegisterComponent<MaterialPulse>("MaterialPulse")
        .Hook("StopPulse", &MaterialPulse::StopPulse)
        .Hook("StopAtMinimum", &MaterialPulse::StopAtMinimum)
        .Hook("Pulse", &MaterialPulse::Pulse)
        .Hook("SetValue", &MaterialPulse::SetValue);
    // Hold and Release are exposed as two hooks, so whatever calls the first by name has to call
    // the second itself.
    r.RegisterComponent<GameHoldPanel>("GameHoldPanel")
        .Hook("Hold", &GameHoldPanel::Hold)
        .Hook("Release", &GameHoldPanel::Release);
    // Nothing is a real method with its own hook, so a reference to that name resolves like any
    // other.
    r.RegisterComponent<InteractableEventGate>("InteractableEventGate")
        .Hook("Fire", &InteractableEventGate::Fire)
        .Hook("Nothing", &InteractableEventGate::Nothing);
    r.RegisterComponent<ContinueButtonGate>("ContinueButtonGate").Hook("Mark", &ContinueButtonGate::Mark);
    r.RegisterComponent<ScrollbarStepper>("ScrollbarStepper")
        .Hook("Up", &ScrollbarStepper::Up)
        .Hook("Down", &ScrollbarStepper::Down);
    // The pointer's type carries the method's signature into Hook, so changing the parameters of
    // SetMarked also changes what this hook accepts.
    r.RegisterComponent<SelectableTint>("SelectableTint").Hook("SetMarked", &SelectableTint::SetMarked);

    r.RegisterComponent<DeviceStartupTweaks>("DeviceStartupTweaks");
    r.RegisterComponent<SafeAreaFitter>("SafeAreaFitter").Hook("Fit", &SafeAreaFitter::Fit);
    r.RegisterComponent<DeviceCanvasScaler>("DeviceCanvasScaler");
    r.RegisterComponent<FrameRateSetter>("FrameRateSetter").Hook("Apply", &FrameRateSetter::Apply);
    r.RegisterComponent<FpsLabel>("FpsLabel");
    // Apply is also the hook name of FrameRateSetter above; there is no clash, as each hook is
    // added to its own component's registration.
    r.RegisterComponent<QualityObjectSwitch>("QualityObjectSwitch").Hook("Apply", &QualityObjectSwitch::Apply);
}

}  // namespace game
