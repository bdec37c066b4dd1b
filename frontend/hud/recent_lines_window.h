// RecentLinesWindow: shows a window of `visibleLines` children of its object out of a growing
// list (the HUD's radio log): the newest lines by default, so the list's layout ends with the
// newest line inside the panel, the older ones inactive. The wheel turned over the panel
// (`scrollArea`, or the window's parent without one) scrolls back through the older lines and
// forward again; while scrolled back, new lines arriving leave the window where the player put
// it. The lines themselves stay, with their state, for the saved game.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class RecentLinesWindow : public engine::Behaviour {
public:
    int visibleLines = 8;
    engine::Ref<engine::GameObject> scrollArea;

    template <class V>
    void Fields(V& v) {
        v("visibleLines", visibleLines);
        v("scrollArea", scrollArea);
    }

    // Lines scrolled back from the newest: 0 shows the newest lines. Scroll moves the window
    // by `lines` (positive: back to older lines), kept between the newest and the oldest.
    int ScrolledBack() const { return scrolledBack_; }
    void Scroll(int lines);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    int scrolledBack_ = 0;
    int lastCount_ = 0;
};

}  // namespace game
