#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/servers/servers.h"
#include "platform/ui/screen_point.h"

namespace engine::ui {
namespace {

struct Frame {
    Servers& servers;
    std::vector<UiGraphic> graphics;
    float height;
};

// The nearest object from the hit one up through its parents with an enabled handler.
GameObject* HandlerObject(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (Component* c : o->GetComponents<Component>()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (dynamic_cast<PointerHandler*>(c) && (!b || b->isActiveAndEnabled())) return o;
        }
    }
    return nullptr;
}

GameObject* ObjectUnder(const Frame& f, Vector2 pointer) {
    const Vector2 topLeft{pointer.x, f.height - pointer.y};
    for (auto it = f.graphics.rbegin(); it != f.graphics.rend(); ++it) {
        if (it->raycastTarget && it->rect.Contains(topLeft)) return HandlerObject(it->object);
    }
    return nullptr;
}

PointerEventData DataFor(const Frame& f, GameObject* target, Vector2 position, Vector2 delta) {
    PointerEventData data;
    data.position = position;
    data.delta = delta;
    for (const UiGraphic& g : f.graphics) {
        if (g.object == target) {
            data.targetRect = {g.rect.x, f.height - g.rect.y - g.rect.height, g.rect.width, g.rect.height};
            break;
        }
    }
    return data;
}

template <class F>
void Send(GameObject* target, F&& f) {
    if (!target) return;
    const Ref<GameObject> alive(target);
    for (Component* c : target->GetComponents<Component>()) {
        if (!alive) return;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) f(*h);
    }
}

void Select(EventSystemState& state, GameObject* object) {
    if (state.selected.get() == object) return;
    GameObject* before = state.selected.get();
    state.selected = object ? Ref<GameObject>(object) : Ref<GameObject>();
    Send(before, [](PointerHandler& h) { h.OnDeselect(); });
    Send(object, [](PointerHandler& h) { h.OnSelect(); });
}

void Hover(Frame& f, EventSystemState& state, Vector2 position) {
    GameObject* under = ObjectUnder(f, position);
    if (under == state.hovered.get()) return;
    GameObject* before = state.hovered.get();
    state.hovered = under ? Ref<GameObject>(under) : Ref<GameObject>();
    const PointerEventData exitData = DataFor(f, before, position, {});
    Send(before, [&](PointerHandler& h) { h.OnPointerExit(exitData); });
    const PointerEventData enterData = DataFor(f, under, position, {});
    Send(under, [&](PointerHandler& h) { h.OnPointerEnter(enterData); });
}

}  // namespace

Vector2 PointerEventData::NormalizedInTarget() const {
    if (targetRect.width <= 0.0f || targetRect.height <= 0.0f) return {};
    return {std::clamp((position.x - targetRect.x) / targetRect.width, 0.0f, 1.0f),
            std::clamp((position.y - targetRect.y) / targetRect.height, 0.0f, 1.0f)};
}

void EventSystem::Process(Servers& servers) {
    const InputState& input = servers.inputState();
    const bool pointerEvents = std::any_of(input.events.begin(), input.events.end(), [](const InputEvent& e) {
        return e.kind == InputEventKind::PointerMove || e.kind == InputEventKind::PointerDown ||
               e.kind == InputEventKind::PointerUp;
    });
    if (!pointerEvents) return;
    EventSystemState& state = servers.eventSystem();
    Frame f{servers, servers.LayoutUi(), static_cast<float>(servers.display().size().y)};
    for (const InputEvent& e : input.events) {
        if (e.kind != InputEventKind::PointerMove && e.kind != InputEventKind::PointerDown &&
            e.kind != InputEventKind::PointerUp)
            continue;
        const Vector2 delta = e.position - state.lastPosition;
        state.lastPosition = e.position;
        Hover(f, state, e.position);
        if (e.button != 0) continue;
        if (e.kind == InputEventKind::PointerDown) {
            GameObject* target = state.hovered.get();
            state.pressed = target ? Ref<GameObject>(target) : Ref<GameObject>();
            state.pressPosition = e.position;
            state.dragging = false;
            const PointerEventData data = DataFor(f, target, e.position, delta);
            Send(target, [&](PointerHandler& h) { h.OnPointerDown(data); });
            Select(state, target);
        } else if (e.kind == InputEventKind::PointerMove) {
            GameObject* pressed = state.pressed.get();
            if (!pressed) continue;
            const PointerEventData data = DataFor(f, pressed, e.position, delta);
            if (!state.dragging && (e.position - state.pressPosition).magnitude() > kDragThreshold) {
                state.dragging = true;
                Send(pressed, [&](PointerHandler& h) { h.OnBeginDrag(data); });
            }
            if (state.dragging) Send(state.pressed.get(), [&](PointerHandler& h) { h.OnDrag(data); });
        } else {
            GameObject* pressed = state.pressed.get();
            state.pressed = Ref<GameObject>();
            if (!pressed) continue;
            const PointerEventData data = DataFor(f, pressed, e.position, delta);
            Send(pressed, [&](PointerHandler& h) { h.OnPointerUp(data); });
            if (state.hovered.get() == pressed)
                Send(pressed, [&](PointerHandler& h) { h.OnPointerClick(data); });
            if (state.dragging) Send(pressed, [&](PointerHandler& h) { h.OnEndDrag(data); });
            state.dragging = false;
        }
    }
}

GameObject* EventSystem::currentSelectedGameObject() {
    return Servers::Current().eventSystem().selected.get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) { Select(Servers::Current().eventSystem(), object); }

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    const std::optional<Touch> touch = Input::FindTouch(fingerId);
    return touch && IsScreenPointOverUi(touch->position);
}

}  // namespace engine::ui
