// ContextPopup: the mission editor's tool panel, which slides up from the bottom of the screen
// with its pages and tabs. It shows (Show) when the player asks for a tool and hides on Escape or
// when the pointer moves up in the upper 60 % of the view, leaving the map free; game-state flag
// 5 is set while it shows, so the map takes no input through it. At start the first tab is the
// open page and the pages marked with kPageMarker stay hidden until the first map is shown
// (ShowContent).
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class ContextPopup : public engine::Behaviour {
public:
    // The name of the pages hidden until a map is shown.
    static constexpr const char* kPageMarker = "Page";
    static constexpr float kShownY = 0.0f;
    static constexpr float kHiddenY = -284.0f;
    static constexpr float kSlideSeconds = 0.2f;
    // Above this share of the view's height an upward pointer move hides the panel.
    static constexpr float kHideLine = 0.4f;

    engine::Ref<engine::ui::RectTransform> panel;
    engine::Ref<engine::GameObject> content;
    // The panel's visibility, 0 to 1; fadeGraphic's alpha follows it (optional).
    float fade = 1.0f;
    engine::Ref<engine::ui::Graphic> fadeGraphic;
    engine::Ref<engine::Camera> viewCamera;
    engine::Vector2 lastPointer{};
    bool hidden = false;

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
        v("content", content);
        v("fadeGraphic", fadeGraphic);
        v("hidden", hidden);
    }

    // Deactivates every child of content named kPageMarker.
    void HideMarkedChildren();
    // Activates every child of content.
    void ShowContent();
    // Slides the panel to y 0 and fades it in over 0.2 s; flag 5 set.
    void Show();
    // Slides the panel to y -284 and fades it out over 0.2 s; flag 5 cleared.
    void Hide();
    void SetFade(float value);

protected:
    // The main camera; every toggle beneath content off, then the first one on; HideMarkedChildren.
    void Start() override;
    // Escape hides; while shown, an upward pointer move above the hide line hides.
    void Update() override;
    void OnDestroy() override { StopTweens(); }

private:
    void Slide(float y, float alpha);
    void StopTweens();
    engine::tween::TweenPtr slide_;
    engine::tween::TweenPtr fadeTween_;
};

}  // namespace game
