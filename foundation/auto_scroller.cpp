/*
 * Start launches the one coroutine that does all the scrolling; with no view set at that moment
 * nothing is launched, and a view assigned later stays still.
 */
#include "foundation/auto_scroller.h"

#include "platform/core/game_object.h"

namespace game {

void AutoScroller::Start() {
    if (scrollView) StartCoroutine(ScrollLoop());
}

engine::Coroutine AutoScroller::ScrollLoop() {
    scrollView->SetVerticalNormalizedPosition(1.0f);
    co_await engine::WaitForSeconds{holdSeconds};
    while (gameObject().activeInHierarchy() && scrollView) {
        scrollView->SetVerticalNormalizedPosition(scrollView->verticalNormalizedPosition() - scrollSpeed * 0.01f);
        co_await engine::WaitForSeconds{0.01f};
        // Tested again because the view may have gone during the wait.
        if (scrollView && scrollView->verticalNormalizedPosition() == 0.0f) {
            scrollView->SetVerticalNormalizedPosition(1.0f);
            co_await engine::WaitForSeconds{holdSeconds};
        }
    }
}

}  // namespace game
