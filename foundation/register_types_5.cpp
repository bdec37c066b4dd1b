// One group of RegisterFoundationTypes(); the groups are listed in register_types_groups.h.
#include "foundation/register_types_groups.h"

#include "foundation/control_value_relay.h"
#include "foundation/event_pair_relay.h"
#include "foundation/graphic_dimmer.h"
#include "foundation/quiet_slider.h"
#include "foundation/value_tween_helper.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterFoundationTypes5() {
    auto& r = engine::TypeRegistry::Get();
    // The cast fixes the signature to one float and no result, which picks a single function if
    // SetValue is overloaded. The pointer is to a member of Slider, which QuietSlider uses through
    // inheritance.
    r.RegisterComponent<QuietSlider>("QuietSlider")
        .Hook("SetValue", static_cast<void (engine::ui::Slider::*)(float)>(&engine::ui::Slider::SetValue));
    r.RegisterComponent<ValueTweenHelper>("ValueTweenHelper")
        .Hook("SetDuration", &ValueTweenHelper::SetDuration)
        .Hook("BeginFadeOut", &ValueTweenHelper::BeginFadeOut)
        .Hook("BeginFadeIn", &ValueTweenHelper::BeginFadeIn);
    // Both hooks sit on one line but form the same kind of chain as the longer entries.
    r.RegisterComponent<GraphicDimmer>("GraphicDimmer").Hook("Dim", &GraphicDimmer::Dim).Hook("Restore", &GraphicDimmer::Restore);
    r.RegisterComponent<EventPairRelay>("EventPairRelay")
        .Hook("RaiseFirst", &EventPairRelay::RaiseFirst)
        .Hook("RaiseSecond", &EventPairRelay::RaiseSecond);
    // SendValue is also a hook name of AnalyticsEventSender in the fourth group; the two belong to
    // different types.
    r.RegisterComponent<ControlValueRelay>("ControlValueRelay")
        .Hook("Confirm", &ControlValueRelay::Confirm)
        .Hook("Cancel", &ControlValueRelay::Cancel)
        .Hook("SendValue", &ControlValueRelay::SendValue);
}

}  // namespace game
