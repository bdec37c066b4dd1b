/*
 * Turns each co_await of a wait into a WaitState on the promise, which Engine::ResumeEntry reads
 * to decide when to go on. A child that still waits after its first run hangs from its parent by
 * handle.
 */
#include "platform/core/coroutine.h"

#include "platform/core/engine.h"

namespace engine::detail {

Coroutine CoroutinePromise::get_return_object() {
    return Coroutine(std::coroutine_handle<CoroutinePromise>::from_promise(*this));
}

namespace {
WaitState Begin(WaitKind kind) {
    WaitState w;
    w.kind = kind;
    // Lets WaitOver keep a wait from ending in the frame it began in.
    w.frame = Engine::Current().time().frameCount;
    return w;
}
}  // namespace

CoroutinePromise::Suspend CoroutinePromise::await_transform(WaitForSeconds w) {
    wait = Begin(WaitKind::Seconds);
    wait.target = Engine::Current().time().time + w.seconds;
    return {this};
}

CoroutinePromise::Suspend CoroutinePromise::await_transform(WaitForSecondsRealtime w) {
    wait = Begin(WaitKind::Realtime);
    wait.target = Engine::Current().time().unscaledTime + w.seconds;
    return {this};
}

CoroutinePromise::Suspend CoroutinePromise::await_transform(NextFrame) {
    wait = Begin(WaitKind::NextFrame);
    return {this};
}

CoroutinePromise::Suspend CoroutinePromise::await_transform(WaitUntil w) {
    wait = Begin(WaitKind::Until);
    wait.predicate = std::move(w.predicate);
    return {this};
}

CoroutinePromise::Suspend CoroutinePromise::await_transform(WaitWhile w) {
    wait = Begin(WaitKind::While);
    wait.predicate = std::move(w.predicate);
    return {this};
}

CoroutinePromise::Suspend CoroutinePromise::await_transform(Coroutine&& child) {
    auto h = child.release();
    if (!h) return {this, true};
    // The child runs at once, up to its first wait.
    h.resume();
    if (h.done()) {
        // Saved before the child's frame is destroyed; await_resume throws it in the parent.
        childError = h.promise().error;
        h.destroy();
        return {this, true};
    }
    wait = Begin(WaitKind::Child);
    wait.child = h;
    return {this};
}

}  // namespace engine::detail
