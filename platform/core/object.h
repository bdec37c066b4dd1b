// Object is the base of everything the engine owns and can destroy (game objects, components);
// Ref<T> is the weak handle that everything else holds. A Ref reads as null once its target is
// destroyed, as destroyed objects compare equal to null in the engine the game was written for.
// A raw pointer to an Object is never stored beyond one call; store a Ref instead.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run; never reused.
    std::int64_t GetInstanceID() const { return instanceId_; }
    // True once Destroy was requested; the object lives on until the end of the frame.
    bool destroyPending() const { return destroyPending_; }

protected:
    Object();

private:
    template <class T>
    friend class Ref;
    friend class Engine;
    friend class GameObject;
    friend class SceneLoader;

    std::shared_ptr<ObjectHandle> handle_;
    std::int64_t instanceId_;
    bool destroyPending_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    // The target, or null once it has been destroyed.
    T* get() const { return handle_ && handle_->object ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Raw access to the handle: true when this Ref was ever set, even if the target died.
    bool wasSet() const { return handle_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;

    void Reset(T* target) {
        target_ = target;
        if (!target) {
            handle_.reset();
            return;
        }
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        handle_ = object ? object->handle_ : nullptr;
        if (!handle_) target_ = nullptr;
    }

    std::shared_ptr<ObjectHandle> handle_;
    T* target_ = nullptr;
};

}  // namespace engine
