// Designer events: lists of calls invoked from code, e.g. a trigger's onFired or a button's
// onClick. Persistent calls are bound in scene files (object path, hook name, argument) by the
// scene loader; run-time listeners are added from code. Invoke calls the persistent ones first,
// then the run-time ones, each in the order added. A listener removed during an Invoke is not
// called afterwards; one added during an Invoke waits for the next.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Identifies a run-time listener for RemoveListener.
struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ListenerId, ListenerId) = default;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy (an instantiated object's event) keeps the persistent calls, not the run-time
    // listeners, as the engine does.
    Event(const Event& other) : persistent_(other.persistent_) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            persistent_ = other.persistent_;
            RemoveAllListeners();
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ListenerId AddListener(Listener listener) {
        const ListenerId id{++nextId_};
        listeners_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                listeners_.erase(it);
                return;
            }
        }
    }
    // Removes the run-time listeners; persistent calls stay, as in the engine.
    void RemoveAllListeners() {
        for (auto& e : listeners_) e->live = false;
        listeners_.clear();
    }
    void AddPersistentCall(Listener call) { persistent_.push_back(std::move(call)); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const auto persistent = persistent_;
        for (const auto& call : persistent) {
            if (call) call(args...);
        }
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) {
            if (e->live && e->fn) e->fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool live;
    };
    std::vector<Listener> persistent_;
    std::vector<std::shared_ptr<Entry>> listeners_;
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
