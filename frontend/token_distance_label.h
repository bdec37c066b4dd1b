// TokenDistanceLabel: writes the map distance between a token panel's two handles into the
// panel's text every frame, in map units (world distance over the map scale) rounded to the
// nearest integer (halves to even), followed by " m".
//
//     handles 0.35 world units apart at a scale of 1/10000: "3500 m"
#pragma once

#include <string>

#include "mission/map_token_panel.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class TokenDistanceLabel : public engine::Behaviour {
public:
    static constexpr const char* kSuffix = " m";
    engine::Ref<MapTokenPanel> tokenPanel;
    bool updateEveryFrame = true;

    template <class V>
    void Fields(V& v) {
        v("tokenPanel", tokenPanel);
        v("updateEveryFrame", updateEveryFrame);
    }

    // The label's text for a world distance at a map scale.
    static std::string Format(float worldDistance, float mapScale);
    // Writes the label once.
    void Refresh();

protected:
    void Update() override {
        if (updateEveryFrame) Refresh();
    }
};

}  // namespace game
