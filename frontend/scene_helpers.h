// Small scene helpers that designer events call, one job each:
//   SelfDestroy        destroys its own object;
//   ChildClearer       destroys every child of its container;
//   DontDestroyHolder  keeps its object across scene loads;
//   UiUtility          destroys the children of a given object (the UI's layout is computed as
//                      each frame is drawn, so no canvas refresh is needed);
//   PointerButtonEvents raises the event of the pointer button that clicked it;
//   OpenUrlButton      opens its address in the system's browser (web addresses only);
//   GameHoldPanel      holds the game under an overlay (state flag 1) and lets it go again.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/event_system.h"

namespace game {

void DestroyChildrenOf(engine::GameObject& parent);

class SelfDestroy : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}
    void DestroySelf() { engine::Destroy(gameObject()); }
};

class ChildClearer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> container;
    template <class V>
    void Fields(V& v) {
        v("container", container);
    }
    void Clear() {
        if (engine::GameObject* c = container.get()) DestroyChildrenOf(*c);
    }
};

class DontDestroyHolder : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}
    void Keep() { engine::DontDestroyOnLoad(gameObject()); }
};

class UiUtility : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}
    void DestroyChildren(engine::GameObject& parent) { DestroyChildrenOf(parent); }
};

class PointerButtonEvents : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    engine::Event<> onLeft;
    engine::Event<> onRight;
    engine::Event<> onMiddle;
    template <class V>
    void Fields(V& v) {
        v("onLeft", onLeft);
        v("onRight", onRight);
        v("onMiddle", onMiddle);
    }
    void OnPointerClick(const engine::ui::PointerEventData& data) override {
        if (data.button == 0) onLeft.Invoke();
        if (data.button == 1) onRight.Invoke();
        if (data.button == 2) onMiddle.Invoke();
    }
};

class OpenUrlButton : public engine::Behaviour {
public:
    std::string address;
    template <class V>
    void Fields(V& v) {
        v("address", address);
    }
    void Open();
};

class GameHoldPanel : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}
    void Hold();
    // Lets the game go and forgets the map object under the pointer.
    void Release();
};

}  // namespace game
