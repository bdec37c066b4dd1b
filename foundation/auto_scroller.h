// AutoScroller: scrolls a scroll view slowly from top to bottom, again and again, holding at the
// top before each pass (credits, long briefing texts). It starts at Start when a view is set;
// every step lowers the view's position by scrollSpeed x 0.01 and waits 0.01 s of game time, so
// the pace follows the frame rate, and the loop stands still while the game is paused. The loop
// ends when it finds its object switched off.
#pragma once

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/ui/scroll_rect.h"

namespace game {

class AutoScroller : public engine::Behaviour {
public:
    engine::Ref<engine::ui::ScrollRect> scrollView;
    float scrollSpeed = 0.0f;  // normalised position per step of 0.01 s
    float holdSeconds = 0.0f;  // pause at the top

    template <class V>
    void Fields(V& v) {
        v("scrollView", scrollView);
        v("scrollSpeed", scrollSpeed);
        v("holdSeconds", holdSeconds);
    }

protected:
    void Start() override;

private:
    engine::Coroutine ScrollLoop();
};

}  // namespace game
