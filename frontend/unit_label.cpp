/*
 * Fills each label from its unit and moves overlapping labels down the map. OnEnable and OnDisable
 * maintain the shared list shown_, whose order decides which label keeps its place. In LateUpdate
 * each label refreshes itself, and the first one in a frame also runs LayOutAll over the whole
 * list.
 */
#include "frontend/unit_label.h"

#include <algorithm>
#include <string>
#include <utility>

#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/text_renderer.h"
#include "units/unit_controller.h"

namespace game {

namespace {

// A label's footprint on the map's x-z plane, from its anchor on the left of its line.
struct Footprint {
    float minX, maxX, minZ, maxZ;
    bool Overlaps(const Footprint& o) const {
        // Strict comparisons: labels whose edges merely touch do not overlap.
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
};

Footprint At(const engine::Vector3& p, const engine::TextRenderer& text) {
    const float h = text.characterSize;
    // Five characters at size 0.07 give 5 x 0.07 x 0.62 = 0.217 units.
    const float w = static_cast<float>(text.text.size()) * h * UnitLabel::kCharacterWidth;
    return {p.x, p.x + w, p.z - h * 0.5f, p.z + h * 0.5f};
}

}  // namespace

void UnitLabel::OnEnable() { shown_.value().emplace_back(this); }

void UnitLabel::OnDisable() {
    std::vector<engine::Ref<UnitLabel>>& shown = shown_.value();
    std::erase_if(shown, [this](const engine::Ref<UnitLabel>& l) { return !l || l.get() == this; });
    // Undoes any step down the layout made.
    if (home_) transform().SetLocalPosition(*home_);
}

void UnitLabel::LateUpdate() {
    Refresh();
    if (laidOutFrame_.value() != engine::Time::frameCount()) {
        laidOutFrame_ = engine::Time::frameCount();
        LayOutAll();
    }
}

void UnitLabel::LayOutAll() {
    std::vector<Footprint> placed;
    for (const engine::Ref<UnitLabel>& ref : shown_.value()) {
        UnitLabel* l = ref.get();
        if (!l || !l->gameObject().activeInHierarchy()) continue;
        // Measured with this frame's text, whichever label draws first.
        l->Refresh();
        if (!l->label_) continue;
        const engine::TextRenderer& text = *l->label_;
        engine::Transform& t = l->transform();
        // Starting from home each frame keeps steps from adding up and lets a label move back once
        // there is room.
        t.SetLocalPosition(*l->home_);
        engine::Vector3 p = t.position();
        // If no step is clear, the label ends kMaxSteps lines down, 0.56 units at size 0.07, and
        // is accepted there even if it overlaps.
        for (int step = 0; step < kMaxSteps; ++step) {
            const Footprint f = At(p, text);
            if (std::none_of(placed.begin(), placed.end(), [&](const Footprint& o) { return f.Overlaps(o); })) break;
            p.z -= text.characterSize;
        }
        t.SetPosition(p);
        placed.push_back(At(p, text));
    }
}

void UnitLabel::Refresh() {
    // Taken before the early returns and before any layout moves the label, so LayOutAll can rely
    // on home_ being set.
    if (!home_) home_ = transform().localPosition();
    if (!unit) unit = gameObject().GetComponentInParent<UnitController>();
    if (!label_) label_ = GetComponent<engine::TextRenderer>();
    if (!unit || !label_) return;
    // The radio is looked up again only when the unit changes.
    if (radioOf_.get() != unit.get()) {
        radio_ = unit->GetComponent<RadioOperator>();
        radioOf_ = unit;
    }
    // Must be read before the first highlight, or the highlight would be remembered as the label's
    // own colour.
    if (!ownColour_) ownColour_ = label_->color;
    std::string callsign = radio_ ? radio_->GetCallsign() : unit->gameObject().name();
    if (label_->text != callsign) label_->text = std::move(callsign);
    const RadioPanel* panel = RadioPanel::instance.get();
    // Testing radio_ first keeps a unit without a radio from matching a panel with nothing
    // selected.
    const bool addressed = radio_ && panel && panel->selectedOperator.get() == radio_.get();
    label_->color = addressed ? highlightColour : *ownColour_;
}

}  // namespace game
