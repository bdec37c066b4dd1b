// Button-driven gates:
//   InteractableEventGate  raises its event only while its object's button is interactable;
//   ContinueButtonGate     after each Mark, makes its button interactable exactly when there is
//                          a latest mission result to continue from (checked once per mark);
//   ScrollbarStepper       steps a scroll view's vertical position (the UI kit's scrollbar
//                          value, 0 bottom to 1 top) up or down within 0..1;
//   SelectableTint         tints a graphic by its button's state: marked, normal or disabled.
#pragma once

#include <algorithm>

#include "foundation/game_flow.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"

namespace game {

class InteractableEventGate : public engine::Behaviour {
public:
    engine::Event<> onFire;
    engine::Ref<engine::ui::Button> button;
    template <class V>
    void Fields(V& v) {
        v("onFire", onFire);
    }
    void Fire() {
        if (const engine::ui::Button* b = button.get(); b && b->interactable) onFire.Invoke();
    }
    void Nothing() {}

protected:
    void Start() override { button = GetComponent<engine::ui::Button>(); }
};

class ContinueButtonGate : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> button;
    bool dirty = false;
    template <class V>
    void Fields(V&) {}
    void Mark() { dirty = true; }

protected:
    void Start() override { button = GetComponent<engine::ui::Button>(); }
    void Update() override {
        if (!dirty) return;
        if (engine::ui::Button* b = button.get()) b->interactable = GameFlow::HasLatestResult();
        dirty = false;
    }
};

class ScrollbarStepper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::ScrollRect> scrollbar;
    float step = 0.1f;
    template <class V>
    void Fields(V& v) {
        v("scrollbar", scrollbar);
        v("step", step);
    }
    void Up() { Move(step); }
    void Down() { Move(-step); }

private:
    void Move(float by) {
        if (engine::ui::ScrollRect* s = scrollbar.get())
            s->SetVerticalNormalizedPosition(std::clamp(s->verticalNormalizedPosition() + by, 0.0f, 1.0f));
    }
};

class SelectableTint : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> selectable;
    engine::Ref<engine::ui::Graphic> graphic;
    engine::Color normalColour = engine::Color::white();
    engine::Color markedColour = engine::Color::white();
    engine::Color disabledColour = engine::Color::white();
    bool marked = false;
    template <class V>
    void Fields(V& v) {
        v("selectable", selectable);
        v("graphic", graphic);
        v("normalColour", normalColour);
        v("markedColour", markedColour);
        v("disabledColour", disabledColour);
    }
    void SetMarked(bool on) { marked = on; }
    void Apply() {
        const engine::ui::Button* s = selectable.get();
        engine::ui::Graphic* g = graphic.get();
        if (!s || !g) return;
        g->color = !s->interactable ? disabledColour : marked ? markedColour : normalColour;
    }

protected:
    void Update() override { Apply(); }
};

}  // namespace game
