/*
 * Slides and fades a panel between two positions and hides it in response to Escape or pointer
 * movement. Show and Hide both go through Slide, which replaces the running tweens, and both keep
 * the hidden flag and game-state flag 5 in step. Update compares the pointer with its position in
 * the previous frame.
 */
#include "editor/context_popup.h"

#include "foundation/game_state_flags.h"
#include "platform/core/transform.h"
#include "platform/servers/input.h"
#include "platform/servers/screen.h"
#include "platform/ui/toggle.h"

namespace game {

void ContextPopup::Start() {
    viewCamera = engine::Camera::main();
    if (engine::GameObject* c = content.get()) {
        const std::vector<engine::ui::Toggle*> toggles = c->GetComponentsInChildren<engine::ui::Toggle>(true);
        // All toggles go off before the first goes on, so exactly one is asked to be on, whatever
        // the scene had saved.
        for (engine::ui::Toggle* t : toggles) t->SetIsOn(false);
        if (!toggles.empty()) toggles.front()->SetIsOn(true);
    }
    HideMarkedChildren();
}

void ContextPopup::HideMarkedChildren() {
    engine::GameObject* c = content.get();
    if (!c) return;
    engine::Transform& t = c->transform();
    // Only direct children are checked; a marked object deeper down is left as it is.
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i).gameObject();
        if (child.name() == kPageMarker) child.SetActive(false);
    }
}

void ContextPopup::ShowContent() {
    engine::GameObject* c = content.get();
    if (!c) return;
    engine::Transform& t = c->transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i).gameObject().SetActive(true);
}

void ContextPopup::SetFade(float value) {
    fade = value;
    if (engine::ui::Graphic* g = fadeGraphic.get()) g->color.a = value;
}

void ContextPopup::StopTweens() {
    // A tween left running would go on writing the same position or alpha against the new one.
    if (slide_) slide_->Kill();
    if (fadeTween_) fadeTween_->Kill();
    slide_ = nullptr;
    fadeTween_ = nullptr;
}

void ContextPopup::Slide(float y, float alpha) {
    StopTweens();
    const engine::Ref<ContextPopup> self(this);
    if (panel) {
        // The getter reads the live position, so a Hide in the middle of a Show turns back from
        // where the panel is.
        slide_ = engine::tween::To(
            [self] { return self && self->panel ? self->panel->anchoredPosition.y : 0.0f; },
            [self](float v) {
                if (self && self->panel) self->panel->anchoredPosition.y = v;
            },
            y, kSlideSeconds);
        slide_->SetTarget(*this);
    }
    fadeTween_ = engine::tween::To([self] { return self ? self->fade : 0.0f; },
                                   [self](float v) {
                                       if (self) self->SetFade(v);
                                   },
                                   alpha, kSlideSeconds);
    fadeTween_->SetTarget(*this);
}

void ContextPopup::Show() {
    hidden = false;
    Slide(kShownY, 1.0f);
    GameStateFlags::SetFlag5(true);
}

void ContextPopup::Hide() {
    hidden = true;
    Slide(kHiddenY, 0.0f);
    GameStateFlags::SetFlag5(false);
}

void ContextPopup::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
    const engine::Vector2 pointer = engine::Input::mousePosition();
    if (!hidden) {
        const int height = engine::Screen::height();
        const float viewportY = height > 0 ? lastPointer.y / static_cast<float>(height) : 0.0f;
        // At a height of 1000, a move from 450 to 460 hides the panel (0.45 is above 0.4). A move
        // from 390 to 500 does not, because the previous position decides.
        if (viewportY > kHideLine && pointer.y > lastPointer.y) Hide();
    }
    // Stored while hidden too, so the first check after Show compares with the last frame and not
    // with an old position.
    lastPointer = pointer;
}

}  // namespace game
