// EngineStatic<T>: a static field whose value belongs to the running Engine. The game's managers
// keep their static APIs (`MissionManager::instance`, `MissionManager::score`, the flags, the
// clock), but the state behind each of them lives in a slot table of the current engine: a new
// engine starts with every such field at its initial value, the values go with the engine, and
// an engine made while another runs has its own until it goes, when the outer engine's values
// are current again. Nothing is reset by hand. (The type registry is the engine's too.)
//
//     class MissionManager : public engine::Behaviour {
//     public:
//         static inline engine::EngineStatic<engine::Ref<MissionManager>> instance;
//         static inline engine::EngineStatic<int> score = 0;  // initial value of every engine
//     };
//
//     MissionManager::score += 10;                  // reads and writes the current engine's value
//     if (MissionManager::instance) MissionManager::instance->EndMission();
//     const int s = MissionManager::score;          // converts to T& where a T is expected
//     MissionManager* m = MissionManager::instance.get();  // a handle's target, as Ref::get
//     fmt::format("{}", MissionManager::score.value());  // the value, where a template deduces
//     MissionManager::difficultyLevels->push_back(2);  // members of a class-type value via ->
//     const std::vector<int>& levels = *MissionManager::difficultyLevels;  // * as -> reaches
//
// Each field takes a slot index once, when the program starts (static initialisation, one
// counter for the process); a read is a pointer and an index into a vector: no hashing, no
// allocation after the engine first touches the field. A slot's value is made from the field's
// initial value on first use in an engine and destroyed when the engine goes, after its scenes
// (so OnDestroy may still clear an instance). Scene loads keep the values, as static fields do.
// Fields are for the main thread, as the engine is.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

struct StaticSlotBase {
    virtual ~StaticSlotBase() = default;
};

template <class T>
struct StaticSlot final : StaticSlotBase {
    explicit StaticSlot(const T& initial) : value(initial) {}
    T value;
};

// One engine's values of every EngineStatic, by slot index.
class StaticSlots {
public:
    template <class T>
    T& Get(int index, const T& initial) {
        const auto i = static_cast<std::size_t>(index);
        if (i < slots_.size() && slots_[i]) return static_cast<StaticSlot<T>&>(*slots_[i]).value;
        return Make(i, initial);
    }
    // Destroys every value; a destructor that touches a field again gets a fresh value, which
    // is destroyed in turn.
    void Clear();

private:
    template <class T>
    T& Make(std::size_t i, const T& initial) {
        if (i >= slots_.size()) slots_.resize(i + 1);
        auto slot = std::make_unique<StaticSlot<T>>(initial);
        T& value = slot->value;
        slots_[i] = std::move(slot);
        return value;
    }

    std::vector<std::unique_ptr<StaticSlotBase>> slots_;
};

// The running engine's slots; null while no engine runs. Set by Engine.
inline StaticSlots* currentStaticSlots = nullptr;
// Makes the default engine (as Engine::Current does) and returns its slots.
StaticSlots& DefaultEngineStaticSlots();
// A new slot index, once per field.
int NextStaticSlotIndex();

inline StaticSlots& CurrentStaticSlots() {
    return currentStaticSlots ? *currentStaticSlots : DefaultEngineStaticSlots();
}

template <class T>
concept HasArrow = requires(T& t) { t.operator->(); };

}  // namespace detail

template <class T>
class EngineStatic {
public:
    EngineStatic() : EngineStatic(T{}) {}
    EngineStatic(T initial) : index_(detail::NextStaticSlotIndex()), initial_(std::move(initial)) {}
    EngineStatic(const EngineStatic&) = delete;

    // The current engine's value.
    T& value() const { return detail::CurrentStaticSlots().Get<T>(index_, initial_); }
    operator T&() const { return value(); }
    // A handle's raw target (Ref, shared_ptr), as the handle's own get().
    auto get() const
        requires requires(T& t) { t.get(); }
    {
        return value().get();
    }

    // A handle's target (Ref, shared_ptr, optional) or, for any other type, the value itself.
    decltype(auto) operator*() const {
        if constexpr (detail::HasArrow<T>) {
            return *value();
        } else {
            return value();
        }
    }
    decltype(auto) operator->() const {
        if constexpr (detail::HasArrow<T>) {
            return value().operator->();
        } else {
            return &value();
        }
    }

    T& operator=(T v) { return value() = std::move(v); }
    T& operator=(const EngineStatic& other) { return value() = other.value(); }

    template <class I>
    decltype(auto) operator[](I&& i) const {
        return value()[std::forward<I>(i)];
    }

    explicit operator bool() const
        requires(std::is_class_v<T> && std::is_constructible_v<bool, T&>)
    {
        return static_cast<bool>(value());
    }

    template <class U>
    T& operator+=(U&& v) {
        return value() += std::forward<U>(v);
    }
    template <class U>
    T& operator-=(U&& v) {
        return value() -= std::forward<U>(v);
    }
    T& operator++() { return ++value(); }
    T operator++(int) { return value()++; }
    T& operator--() { return --value(); }
    T operator--(int) { return value()--; }

private:
    int index_;
    T initial_;
};

}  // namespace engine
