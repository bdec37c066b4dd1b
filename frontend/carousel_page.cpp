/*
 * Start asks the linked carousel to select this page, so the link must be set before then; Update
 * builds up the time that ReportMinutes sends out.
 */
#include "frontend/carousel_page.h"

#include "frontend/panel_carousel.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace game {

void CarouselPage::SetCarousel(PanelCarousel& owner) { carousel = &owner; }

void CarouselPage::SetActive(bool on) { gameObject().SetActive(on); }

// The clamp in Update caps the count at 500 seconds, reported as about 8.33.
void CarouselPage::ReportMinutes() { onMinutes.Invoke(shownTime / 60.0f); }

void CarouselPage::Start() {
    if (carousel) carousel->SelectPage(*this);
}

void CarouselPage::Update() {
    shownTime = engine::Mathf::Clamp(shownTime + engine::Time::deltaTime(), 0.0f, kMaxShownTime);
}

}  // namespace game
