/*
 * Passes the requests of components and behaviours to the current engine and keeps the flags the
 * engine reads back. SetEnabled sends messages only once the behaviour is awake on an active
 * object; before that just the flag changes, and a later activation looks at it.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

std::string Component::TypeName() const {
    if (const ComponentType* t = TypeRegistry::Get().FindComponent(std::type_index(typeid(*this)))) return t->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    // __cxa_demangle allocates with malloc, so the text is copied into name first; free also
    // accepts the null of a failed call.
    std::free(demangled);
    return name;
}

Behaviour::~Behaviour() {
    // Normally forgotten when destroyed; this covers a behaviour freed some other way, so no
    // update slot or coroutine is left pointing at freed memory.
    if (!inUpdateList_ && !hasCoroutines_) return;
    if (Engine* e = Engine::CurrentIfAny()) e->ForgetBehaviour(*this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!awoken_ || !gameObject().activeInHierarchy()) return;
    Engine& e = Engine::Current();
    if (value) {
        e.EnableBehaviour(*this);
    } else {
        e.DisableBehaviour(*this);
    }
}

// The flag makes RunUpdates drop the behaviour from its list, so an override must not call this
// one.
void Behaviour::Update() { noUpdate_ = true; }

void Behaviour::LateUpdate() { noLateUpdate_ = true; }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) {
    return Engine::Current().StartCoroutineFor(*this, std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineId id) { Engine::Current().StopCoroutineFor(*this, id); }

void Behaviour::StopAllCoroutines() { Engine::Current().StopAllCoroutinesFor(*this); }

}  // namespace engine
