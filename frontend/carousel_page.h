// CarouselPage: one page of a PanelCarousel. The carousel links its pages at start and switches
// them; a page asks its carousel to show it when it starts. It counts the seconds it has been
// on (up to 500), which ReportMinutes hands on in minutes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class PanelCarousel;

class CarouselPage : public engine::Behaviour {
public:
    static constexpr float kMaxShownTime = 500.0f;

    engine::Ref<PanelCarousel> carousel;
    float shownTime = 0.0f;
    engine::Event<float> onMinutes;
    // The page may be shown at the lowest quality level.
    bool alwaysShow = false;

    template <class V>
    void Fields(V& v) {
        v("carousel", carousel);
        v("shownTime", shownTime);
        v("onMinutes", onMinutes);
        v("alwaysShow", alwaysShow);
    }

    void SetCarousel(PanelCarousel& owner);
    // Switches the page's object.
    void SetActive(bool on);
    void ResetTimer() { shownTime = 0.0f; }
    // onMinutes with shownTime / 60.
    void ReportMinutes();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
