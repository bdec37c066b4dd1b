// MapPointMarker: sits inside a map token's panel on the map. Hovering it shows the token's
// panel and tells the pointer manager which marker is hovered (the manager reads the token it
// stands for); pressing and holding it opens the panel, and again after every further hold
// time while the press lasts; a click writes the marker's grid square into the order being
// composed on the radio panel.
#pragma once

#include "mission/hud_parts.h"
#include "mission/map_token_panel.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/event_system.h"

namespace game {

class MapToken;
class MapTokenPanel;

class MapPointMarker : public TokenMarker, public engine::ui::PointerHandler {
public:
    // TokenMarker: GetLinkedObject of this marker.
    MapToken* LinkedToken() const override { return GetLinkedObject(this); }

    // Found at start in the marker's own object or its parents when not set.
    engine::Ref<MapTokenPanel> tokenPanel;
    float holdTime = 1.0f;  // seconds of frame time
    float holdTimer = 0.0f;
    bool pressed = false;

    template <class V>
    void Fields(V& v) {
        v("tokenPanel", tokenPanel);
        v("holdTime", holdTime);
    }

    // The token of the marker's panel; none for no marker or a marker without a panel.
    static MapToken* GetLinkedObject(const MapPointMarker* marker);

    // The hovered marker is this one; the panel shows when hidden.
    void PointerEnter();
    // No marker hovered; the panel hides.
    void PointerExit();
    // A log line; pressed, the hold timer from 0.
    void Press();
    // A log line; no longer pressed.
    void Release();
    void ResetHoldTimer() { holdTimer = 0.0f; }
    // A log line; the square under the marker (at height 0) goes to the radio panel.
    void Click();
    // While pressed: a timer that has reached holdTime opens the panel and starts again at 0;
    // otherwise it grows by the frame time, up to holdTime.
    void StepHold(float dt);

    void OnPointerEnter(const engine::ui::PointerEventData&) override { PointerEnter(); }
    void OnPointerExit(const engine::ui::PointerEventData&) override { PointerExit(); }
    void OnPointerDown(const engine::ui::PointerEventData&) override { Press(); }
    void OnPointerUp(const engine::ui::PointerEventData&) override { Release(); }
    void OnPointerClick(const engine::ui::PointerEventData&) override { Click(); }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
