// GraphicDimmer: lowers a UI graphic's alpha and gives back its colour (a button or picture
// greyed out while it cannot be used). The colour to give back is the one the graphic had when
// the dimmer woke, so dimming twice and restoring once still restores it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/graphic.h"

namespace game {

class GraphicDimmer : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Graphic> graphic;
    float dimAlpha = 0.5f;
    engine::Color savedColour;

    template <class V>
    void Fields(V& v) {
        v("graphic", graphic);
        v("dimAlpha", dimAlpha);
    }

    // The graphic takes the saved colour's red, green and blue with alpha dimAlpha.
    void Dim();
    // The graphic takes the saved colour.
    void Restore();

protected:
    void Awake() override;
};

}  // namespace game
