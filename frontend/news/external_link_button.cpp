/*
 * Gives a news row its link, icon and hover animation. Setup stores the link, hooks up the click
 * and loads the picture. Pointer events start a scaling coroutine in one direction and stop the
 * one running in the other; growRoutine and shrinkRoutine hold the ids that tell which is under
 * way, and ScaleTo clears its own id on arrival.
 */
#include "frontend/news/external_link_button.h"

#include <memory>

#include "frontend/news/news_list.h"
#include "frontend/news/news_panel.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/io/file_system.h"
#include "platform/io/texture2d.h"
#include "platform/net/http_request.h"
#include "platform/servers/browser.h"

namespace game {

// References set beforehand win; only missing ones are looked up on this object.
void ExternalLinkButton::Awake() {
    if (!button) button = gameObject().GetComponent<engine::ui::Button>();
    if (!icon) icon = gameObject().GetComponent<engine::ui::RawImage>();
}

std::string ExternalLinkButton::FallbackLink(const std::string& name) {
    return std::string(kFallbackLinkBase) + "/" + engine::HttpRequest::Escape(name);
}

// Call once per row: each call adds another click listener, so a second call would make one click
// open the link twice.
void ExternalLinkButton::Setup(const std::string& name, const std::string& link, const std::string& folder) {
    url = link.empty() ? FallbackLink(name) : link;
    if (engine::ui::Button* b = button.get()) b->onClick.AddListener([this] { OnClick(); });
    LoadIcon(name, folder);
}

void ExternalLinkButton::OnClick() {
    engine::Browser::OpenURL(url);
    SendNewsEvent("link button", url);
}

void ExternalLinkButton::LoadIcon(const std::string& name, const std::string& folder) {
    const std::string file = NewsIconFileName(name);
    // A failed read here is not reported, since the built-in folder is tried next. If that fails
    // too, the icon keeps its present texture.
    engine::Result<engine::Texture2D> picture = engine::Texture2D::LoadFromFile(engine::FileSystem::Combine(folder, file));
    if (!picture) picture = engine::Texture2D::LoadFromFile(engine::FileSystem::Combine(NewsPanel::BuiltInFolder(), file));
    if (!picture) {
        engine::Debug::LogWarning("ExternalLinkButton: no icon for '" + name + "'");
        return;
    }
    if (engine::ui::RawImage* i = icon.get()) i->texture = std::make_shared<engine::Texture2D>(std::move(*picture));
}

void ExternalLinkButton::OnPointerEnter(const engine::ui::PointerEventData&) {
    if (growRoutine) return;
    // The id is cleared here because a stopped coroutine never reaches the line in ScaleTo that
    // clears it.
    if (shrinkRoutine) StopCoroutine(std::exchange(shrinkRoutine, {}));
    const engine::Vector3 target{hoverScaleX, hoverScaleY, 1.0f};
    const engine::CoroutineId id = StartCoroutine(ScaleTo(target, true));
    if (transform().localScale() != target) growRoutine = id;  // it ran to its end at once otherwise
}

void ExternalLinkButton::OnPointerExit(const engine::ui::PointerEventData&) {
    if (shrinkRoutine) return;
    if (growRoutine) StopCoroutine(std::exchange(growRoutine, {}));
    const engine::Vector3 target{1.0f, 1.0f, 1.0f};
    const engine::CoroutineId id = StartCoroutine(ScaleTo(target, false));
    // As in OnPointerEnter, the id is kept only while the scaling is unfinished; a finished
    // coroutine's id would look like one still running.
    if (transform().localScale() != target) shrinkRoutine = id;
}

engine::Coroutine ExternalLinkButton::ScaleTo(engine::Vector3 target, bool grow) {
    engine::Transform& t = transform();
    const float distance = engine::Vector3::Distance(t.localScale(), target);
    const float start = engine::Time::time();
    while (t.localScale() != target) {
        // Elapsed time times speed over the whole distance. With the default hover scale the
        // distance is about 0.21, so at speed 1 the factor reaches 1 after about 0.21 s. A speed
        // of zero or less gives 1 at once, a jump to the target instead of an endless loop.
        const float factor = distance > 0.0f && scaleSpeed > 0.0f ? (engine::Time::time() - start) * scaleSpeed / distance : 1.0f;
        // From factor 1 on the exact target is set, so the equality tests can end the loop. Each
        // step starts from the current scale, not the first one, so the steps compound.
        t.SetLocalScale(factor >= 1.0f ? target : engine::Vector3::LerpUnclamped(t.localScale(), target, factor));
        if (t.localScale() == target) break;
        co_await engine::NextFrame{};
    }
    (grow ? growRoutine : shrinkRoutine) = {};
}

}  // namespace game
