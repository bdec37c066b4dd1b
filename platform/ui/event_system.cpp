/*
 * Turns a frame's input into pointer callbacks, selection changes and keyboard focus moves.
 * Process handles pointer events before keys, so keys act on the focus the pointer left behind.
 * Both paths use the graphics list from LayoutUi as draw order: hits are searched from its end,
 * the focus order is built from its start. Hover, press, drag, click and selection state lasts
 * between frames in EventSystemState, where objects are held as Refs because a callback may
 * destroy them.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/servers/input.h"
#include "platform/servers/servers.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen_point.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_screen.h"

namespace engine::ui {
namespace {

// The layout and display height for one pass over the pointer events. The list is taken once, so a
// layout change made by a handler does not affect hits until a later pass.
struct Frame {
    Servers& servers;
    std::vector<UiGraphic> graphics;
    float height;
};

// The nearest object from the hit one up through its parents with an enabled handler.
GameObject* HandlerObject(GameObject* hit) {
    // An object whose handlers are all disabled is passed over and the search goes on to its
    // parent. A handler that is not a Behaviour has no enabled state and counts as enabled.
    for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (Component* c : o->GetComponents<Component>()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (dynamic_cast<PointerHandler*>(c) && (!b || b->isActiveAndEnabled())) return o;
        }
    }
    return nullptr;
}

// True when a raycast filter on the graphic's object refuses the hit.
bool Filtered(const UiGraphic& g, Vector2 pointer, float height) {
    // Graphics measure y down from the top, the pointer up from the bottom. With height 720, a
    // graphic at y 100 and 50 high gets its lower edge at 720 - 100 - 50 = 570.
    const ScreenRect rect{g.rect.x, height - g.rect.y - g.rect.height, g.rect.width, g.rect.height};
    for (Component* c : g.object->GetComponents<Component>()) {
        const auto* filter = dynamic_cast<const RaycastFilter*>(c);
        const auto* b = dynamic_cast<const Behaviour*>(c);
        if (filter && (!b || b->isActiveAndEnabled()) && !filter->IsRaycastLocationValid(pointer, rect)) return true;
    }
    return false;
}

// Searches from the last drawn graphic back. The first one hit decides the result even if no
// handler is found for it, so it blocks what lies beneath; a graphic refused by its filter lets
// the pointer through.
GameObject* ObjectUnder(const Frame& f, Vector2 pointer) {
    const Vector2 topLeft{pointer.x, f.height - pointer.y};
    for (auto it = f.graphics.rbegin(); it != f.graphics.rend(); ++it) {
        if (!it->raycastTarget || !it->rect.Contains(topLeft) || Filtered(*it, pointer, f.height)) continue;
        return HandlerObject(it->object);
    }
    return nullptr;
}

// The target rectangle comes from the first graphic on the target itself. When the target only
// handles hits for its children and draws nothing, targetRect keeps its default.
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

// A null target is ignored, so callers can pass on an empty hover or selection. The Ref turns null
// when a handler destroys the object, which ends the loop before the next component is touched.
template <class F>
void Send(GameObject* target, F&& f) {
    if (!target) return;
    const Ref<GameObject> alive(target);
    for (Component* c : target->GetComponents<Component>()) {
        if (!alive) return;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) f(*h);
    }
}

// The new selection is stored before the callbacks run, so a handler that asks for the selected
// object gets the new one. Selecting the same object again sends nothing.
void Select(EventSystemState& state, GameObject* object) {
    if (state.selected.get() == object) return;
    GameObject* before = state.selected.get();
    state.selected = object ? Ref<GameObject>(object) : Ref<GameObject>();
    Send(before, [](PointerHandler& h) { h.OnDeselect(); });
    Send(object, [](PointerHandler& h) { h.OnSelect(); });
}

// Compares handler objects, not graphics: moving from a button's image to its label sends nothing
// when both resolve to the button. Otherwise the old object gets its exit before the new one gets
// its enter.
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

// The nearest selectable from the object up through its parents, when it can take the focus.
Selectable* FocusableOf(GameObject* o) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        // The nearest selectable settles the search: if it cannot take the focus, the result is
        // null and selectables further up are not tried.
        if (auto* s = o->GetComponent<Selectable>()) return s->CanFocus() ? s : nullptr;
    }
    return nullptr;
}

bool IsInside(const GameObject* o, const GameObject* root) {
    for (const Transform* t = &o->transform(); t; t = t->parent()) {
        if (&t->gameObject() == root) return true;
    }
    return false;
}

// Explicit navigation follows its own link for the direction and gives null if that is empty or
// cannot take the focus. Otherwise down and right step forward through the order, up and left
// backward.
Selectable* Neighbour(Selectable& from, MoveDirection direction, const std::vector<Selectable*>& order) {
    const Navigation& nav = from.navigation;
    if (nav.mode == Navigation::Mode::None) return nullptr;
    if (nav.mode == Navigation::Mode::Explicit) {
        const Ref<Selectable>& to = direction == MoveDirection::Up     ? nav.selectOnUp
                                    : direction == MoveDirection::Down ? nav.selectOnDown
                                    : direction == MoveDirection::Left ? nav.selectOnLeft
                                                                       : nav.selectOnRight;
        return to && to->CanFocus() ? to.get() : nullptr;
    }
    if (order.empty()) return nullptr;
    const auto at = std::find(order.begin(), order.end(), &from);
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    // -1 marks a control that is not in the order: forward then gives (-1 + 1) % n = 0, the first,
    // and backward gives n - 1, the last.
    const std::ptrdiff_t i = at == order.end() ? -1 : at - order.begin();
    const bool forward = direction == MoveDirection::Down || direction == MoveDirection::Right;
    // Past either end the order starts again at the other.
    const std::ptrdiff_t next = forward ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
    return order[static_cast<std::size_t>(next)];
}

// The flag is set even if the control was already selected, so one picked by the pointer can gain
// the keyboard focus. Null clears both.
void FocusOn(EventSystemState& state, Selectable* control) {
    Select(state, control ? &control->gameObject() : nullptr);
    state.keyboardFocus = control != nullptr;
}

void ProcessKeys(Servers& servers) {
    EventSystemState& state = servers.eventSystem();
    const bool escape = Input::GetKeyDown(KeyCode::Escape);
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    // If several arrows go down in the same frame, the first one tested here wins.
    std::optional<MoveDirection> arrow;
    if (Input::GetKeyDown(KeyCode::UpArrow)) arrow = MoveDirection::Up;
    else if (Input::GetKeyDown(KeyCode::DownArrow)) arrow = MoveDirection::Down;
    else if (Input::GetKeyDown(KeyCode::LeftArrow)) arrow = MoveDirection::Left;
    else if (Input::GetKeyDown(KeyCode::RightArrow)) arrow = MoveDirection::Right;
    const bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    // Leaves before the layout is computed when no key of interest went down.
    if (!escape && !tab && !arrow && !submit) return;

    const std::vector<UiGraphic> graphics = servers.LayoutUi();
    Selectable* focused = EventSystem::keyboardFocus();
    const auto* editing = focused ? dynamic_cast<InputField*>(focused) : nullptr;
    // While a field is being edited, arrows and submit do not move or trigger the focus; Tab still
    // leaves the field.
    const bool typing = editing && editing->isFocused();
    if (tab || (arrow && !typing)) {
        const std::vector<Selectable*> order = EventSystem::FocusOrder(graphics);
        UiScreen* screen = EventSystem::TopScreen(graphics);
        const bool inOrder = focused && std::find(order.begin(), order.end(), focused) != order.end();
        const bool inScope = focused && (!screen || IsInside(&focused->gameObject(), &screen->gameObject()));
        // Navigation starts afresh when nothing is focused, when the focus lies outside the top
        // screen, or when an automatic control has dropped out of the order. An explicit control
        // outside the order may still follow its links. Without a screen, only Tab starts it.
        if (!focused || !inScope || (!inOrder && focused->navigation.mode == Navigation::Mode::Automatic)) {
            // The first key gives the focus to the screen's first control.
            if (tab || screen) {
                Selectable* first = screen && screen->firstSelected && screen->firstSelected->CanFocus()
                                        ? screen->firstSelected.get()
                                        : (order.empty() ? nullptr : order.front());
                if (first) FocusOn(state, first);
            }
        } else {
            // Tab counts as down and Shift+Tab as up, so on explicit controls they follow
            // selectOnDown and selectOnUp.
            const MoveDirection direction = tab ? (shift ? MoveDirection::Up : MoveDirection::Down) : *arrow;
            // The focused control gets an arrow first and keeps the focus by returning true from
            // OnMove. Tab skips that question, so it can leave such a control.
            if (tab || !focused->OnMove(direction)) {
                if (Selectable* next = Neighbour(*focused, direction, order)) FocusOn(state, next);
            }
        }
    } else if (submit && focused && !typing) {
        focused->OnSubmit();
    }
    if (escape) {
        if (UiScreen* screen = EventSystem::TopScreen(graphics)) {
            screen->Back();
            // The screen took the key: the game's own bindings (the pause key) do not see it too.
            servers.inputState().down.erase(KeyCode::Escape);
        }
    }
}

}  // namespace

// The selection counts as keyboard focus only while the flag is set. A hidden or unfocusable
// control gives null without changing the state, so it has the focus again once it is usable, if
// nothing else was selected or pressed meanwhile.
Selectable* EventSystem::keyboardFocus() {
    EventSystemState& state = Servers::Current().eventSystem();
    GameObject* selected = state.selected.get();
    if (!state.keyboardFocus || !selected || !selected->activeInHierarchy()) return nullptr;
    Selectable* s = selected->GetComponent<Selectable>();
    return s && s->CanFocus() ? s : nullptr;
}

void EventSystem::SetKeyboardFocus(Selectable* control) { FocusOn(Servers::Current().eventSystem(), control); }

// Screens are found through their graphics, so an enabled screen that draws nothing cannot be the
// top one.
UiScreen* EventSystem::TopScreen(const std::vector<UiGraphic>& graphics) {
    UiScreen* top = nullptr;
    for (const UiGraphic& g : graphics) {
        for (GameObject* o = g.object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
            auto* screen = o->GetComponent<UiScreen>();
            if (screen && screen->isActiveAndEnabled()) {
                // The screen whose graphics are drawn last lies on top; an inner screen wins
                // over the one around it.
                top = screen;
                break;
            }
        }
    }
    return top;
}

// Controls stand in the order of their first graphic, and one with several graphics is listed
// once. With a screen up, controls outside it are left out, which keeps the keys within that
// screen.
std::vector<Selectable*> EventSystem::FocusOrder(const std::vector<UiGraphic>& graphics) {
    const UiScreen* screen = TopScreen(graphics);
    std::vector<Selectable*> order;
    for (const UiGraphic& g : graphics) {
        Selectable* s = FocusableOf(g.object);
        if (!s || std::find(order.begin(), order.end(), s) != order.end()) continue;
        if (s->navigation.mode == Navigation::Mode::None) continue;
        if (screen && !IsInside(&s->gameObject(), &screen->gameObject())) continue;
        order.push_back(s);
    }
    return order;
}

std::optional<ScreenRect> EventSystem::FocusFrame(const std::vector<UiGraphic>& graphics) {
    const Selectable* focused = keyboardFocus();
    if (!focused) return std::nullopt;
    const GameObject* target = &focused->gameObject();
    std::optional<ScreenRect> own;
    std::optional<ScreenRect> inner;
    // Grows r to the smallest rectangle around both. From x 10, width 20 and x 25, width 10, the
    // edges are 10 and 35, so the width becomes 25.
    auto grow = [](std::optional<ScreenRect>& r, const ScreenRect& add) {
        if (!r) {
            r = add;
            return;
        }
        const float x0 = std::min(r->x, add.x), y0 = std::min(r->y, add.y);
        const float x1 = std::max(r->x + r->width, add.x + add.width);
        const float y1 = std::max(r->y + r->height, add.y + add.height);
        r = ScreenRect{x0, y0, x1 - x0, y1 - y0};
    };
    for (const UiGraphic& g : graphics) {
        if (g.object == target) grow(own, g.rect);
        else if (IsInside(g.object, target)) grow(inner, g.rect);
    }
    // The children's bounds serve only when the control has no graphic of its own.
    return own ? own : inner;
}

// An empty rectangle returns early to avoid dividing by zero. With x 100 and width 200, position
// 150 gives 0.25, and a drag out to 400 is clamped to 1.
Vector2 PointerEventData::NormalizedInTarget() const {
    if (targetRect.width <= 0.0f || targetRect.height <= 0.0f) return {};
    return {std::clamp((position.x - targetRect.x) / targetRect.width, 0.0f, 1.0f),
            std::clamp((position.y - targetRect.y) / targetRect.height, 0.0f, 1.0f)};
}

void EventSystem::Process(Servers& servers) {
    const InputState& input = servers.inputState();
    // Without pointer events the pointer pass and its layout are skipped.
    const bool pointerEvents = std::any_of(input.events.begin(), input.events.end(), [](const InputEvent& e) {
        return e.kind == InputEventKind::PointerMove || e.kind == InputEventKind::PointerDown ||
               e.kind == InputEventKind::PointerUp;
    });
    if (pointerEvents) ProcessPointer(servers);
    ProcessKeys(servers);
}

void EventSystem::ProcessPointer(Servers& servers) {
    const InputState& input = servers.inputState();
    EventSystemState& state = servers.eventSystem();
    Frame f{servers, servers.LayoutUi(), static_cast<float>(servers.display().size().y)};
    for (const InputEvent& e : input.events) {
        if (e.kind != InputEventKind::PointerMove && e.kind != InputEventKind::PointerDown &&
            e.kind != InputEventKind::PointerUp)
            continue;
        // The delta runs from the previous pointer event, whatever its button, not from the
        // previous frame.
        const Vector2 delta = e.position - state.lastPosition;
        state.lastPosition = e.position;
        // Hover is updated before the event is handled, so a press finds its target even if no
        // move came first.
        Hover(f, state, e.position);
        // Events of other buttons update the position and the hover, but never press, drag or
        // click.
        if (e.button != 0) continue;
        if (e.kind == InputEventKind::PointerDown) {
            GameObject* target = state.hovered.get();
            // The pressed object is remembered until release: it receives the drag and the pointer
            // up even when the pointer has left it.
            state.pressed = target ? Ref<GameObject>(target) : Ref<GameObject>();
            state.pressPosition = e.position;
            state.dragging = false;
            // Cleared before the callbacks, so a handler that sets the keyboard focus flag during
            // this press is not overruled.
            state.keyboardFocus = false;
            const PointerEventData data = DataFor(f, target, e.position, delta);
            Send(target, [&](PointerHandler& h) { h.OnPointerDown(data); });
            // A press over no handler has a null target and so clears the selection.
            Select(state, target);
        } else if (e.kind == InputEventKind::PointerMove) {
            GameObject* pressed = state.pressed.get();
            if (!pressed) continue;
            const PointerEventData data = DataFor(f, pressed, e.position, delta);
            // Distance is measured from the press position, so slow movement adds up to a drag.
            // Once begun, the drag lasts until release even if the pointer returns.
            if (!state.dragging && (e.position - state.pressPosition).magnitude() > kDragThreshold) {
                state.dragging = true;
                Send(pressed, [&](PointerHandler& h) { h.OnBeginDrag(data); });
            }
            // The move that begins the drag also sends the first OnDrag. The Ref is read again
            // because OnBeginDrag may have destroyed the object.
            if (state.dragging) Send(state.pressed.get(), [&](PointerHandler& h) { h.OnDrag(data); });
        } else {
            GameObject* pressed = state.pressed.get();
            state.pressed = Ref<GameObject>();
            if (!pressed) continue;
            PointerEventData data = DataFor(f, pressed, e.position, delta);
            Send(pressed, [&](PointerHandler& h) { h.OnPointerUp(data); });
            // A click needs the release over the object that was pressed. A drag that ends there
            // still clicks, between OnPointerUp and OnEndDrag.
            if (state.hovered.get() == pressed) {
                const float now = Time::unscaledTime();
                // Clicks in a row count 1, 2, 3 and on while each follows the last on the same
                // object within the limit. Unscaled time keeps this working at time scale 0.
                const bool inRow = state.lastClicked.get() == pressed && now - state.lastClickTime <= EventSystem::kDoubleClickSeconds;
                state.clickCount = inRow ? state.clickCount + 1 : 1;
                state.lastClicked = Ref<GameObject>(pressed);
                state.lastClickTime = now;
                data.clickCount = state.clickCount;
                Send(pressed, [&](PointerHandler& h) { h.OnPointerClick(data); });
            }
            if (state.dragging) Send(pressed, [&](PointerHandler& h) { h.OnEndDrag(data); });
            state.dragging = false;
        }
    }
}

GameObject* EventSystem::currentSelectedGameObject() {
    return Servers::Current().eventSystem().selected.get();
}

// Changes the selection only; the keyboard focus flag stays as it was, unlike in SetKeyboardFocus.
void EventSystem::SetSelectedGameObject(GameObject* object) { Select(Servers::Current().eventSystem(), object); }

// False when no touch has this finger id.
bool EventSystem::IsPointerOverGameObject(int fingerId) {
    const std::optional<Touch> touch = Input::FindTouch(fingerId);
    return touch && IsScreenPointOverUi(touch->position);
}

}  // namespace engine::ui
