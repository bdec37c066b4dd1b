// Coroutines of behaviours, as C++20 coroutines. A member function returning Coroutine can wait:
//
//     engine::Coroutine Radio::PlayLater() {
//         co_await engine::WaitForSeconds{2.0f};      // game time: stands still at time scale 0
//         co_await engine::WaitForSecondsRealtime{1}; // real time
//         co_await engine::NextFrame{};
//         co_await engine::WaitUntil{[this] { return ready; }};
//         co_await OtherCoroutine();                  // runs it and waits for its end
//     }
//
// Behaviour::StartCoroutine runs the body at once up to its first wait; the frame driver resumes
// waiting coroutines after Update. A coroutine stops when StopCoroutine or StopAllCoroutines is
// called, and when its behaviour is disabled or destroyed. An exception escaping a coroutine is
// logged and ends that coroutine only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class Coroutine;

namespace detail {

enum class WaitKind { None, Seconds, Realtime, NextFrame, Until, While, Child };

struct CoroutinePromise;

struct WaitState {
    WaitKind kind = WaitKind::None;
    double target = 0.0;       // time to reach for Seconds / Realtime
    std::int64_t frame = 0;    // frame in which the wait began
    std::function<bool()> predicate;
    std::coroutine_handle<CoroutinePromise> child;  // owned by the waiting coroutine
};

struct CoroutinePromise {
    WaitState wait;
    std::exception_ptr error;
    std::exception_ptr childError;

    Coroutine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // Suspends unless the wait is already over (a child coroutine that finished at once).
    struct Suspend {
        CoroutinePromise* promise = nullptr;
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const {
            // An exception that escaped an awaited child coroutine surfaces in its parent.
            if (promise && promise->childError) std::rethrow_exception(std::exchange(promise->childError, {}));
        }
    };

    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(WaitWhile w);
    Suspend await_transform(Coroutine&& child);
    // Any other awaitable (e.g. std::suspend_always) passes through untouched.
    template <class A>
    A&& await_transform(A&& a) {
        return std::forward<A>(a);
    }

    ~CoroutinePromise() {
        if (wait.child) wait.child.destroy();
    }
};

}  // namespace detail

// Owns a coroutine frame until it is handed to StartCoroutine (or awaited by another coroutine).
class Coroutine {
public:
    using promise_type = detail::CoroutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started coroutine for StopCoroutine; 0 is none.
struct CoroutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(CoroutineId, CoroutineId) = default;
};

}  // namespace engine
