// Component is anything attached to a GameObject; Behaviour is a component the frame driver runs.
// A behaviour overrides the lifecycle messages it needs:
//   Awake     once, when its object is first active (at scene load, in hierarchy order)
//   OnEnable  each time it becomes enabled and active
//   Start     once, before its first Update (by ExecutionOrder, then creation order)
//   Update, LateUpdate every frame while enabled and active
//   OnDisable, OnDestroy
//   OnApplicationQuit when the application quits, before teardown
// Coroutines are started with StartCoroutine and stop with the behaviour (see coroutine.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    template <class T>
    T* GetComponent() const;

    // The registered type name, or the demangled C++ name for unregistered types.
    std::string TypeName() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool destroying_ = false;  // its destruction (alone or with its object) is under way
};

class Behaviour : public Component {
public:
    // Drops whatever the engine still holds for it (update slot, coroutines).
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // Enabling an awake behaviour on an active object sends OnEnable (and queues Start);
    // disabling sends OnDisable and stops its coroutines.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lower runs earlier in Start, Update and LateUpdate; 0 by default.
    virtual int ExecutionOrder() const { return 0; }

    CoroutineId StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that keeps these two as they are here is never sent them again after the
    // first time: the frame driver drops it from that message's list.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Sent to every awake behaviour when the application quits, before the scenes are torn down.
    virtual void OnApplicationQuit() {}
    // Raised by the spatial query world when a trigger collider starts or stops overlapping.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledSent_ = false;  // OnEnable was sent and OnDisable not yet
    bool inUpdateList_ = false;
    bool hasCoroutines_ = false;  // a coroutine was ever started for it
    bool noUpdate_ = false;       // its Update is this class's: it does nothing
    bool noLateUpdate_ = false;   // its LateUpdate is this class's
    std::uint64_t creationSeq_ = 0;
    std::size_t updateIndex_ = 0;  // its slot in the Update list and in the LateUpdate list
    std::size_t lateIndex_ = 0;
};

}  // namespace engine
