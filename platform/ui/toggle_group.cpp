/*
 * Holds the joined toggles and, when one turns on, turns the others off through their own SetIsOn,
 * so their listeners fire too.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Refs whose toggle is gone are dropped along the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Loops over a copy, because SetIsOn fires listeners and one that joins or leaves the group
    // changes toggles_.
    for (Toggle* other : Members())
        if (other != &toggle && other->isOn()) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn(const Toggle* except) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Ref<Toggle>& t) { return t && t.get() != except && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t) out.push_back(t.get());
    return out;
}

}  // namespace engine::ui
