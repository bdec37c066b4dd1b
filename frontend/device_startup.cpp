/*
 * Fits screen, quality and UI state to the device through small components that do not call one
 * another. Apart from the label, which works on every frame, they act once from Start, so a later
 * change of safe area or quality level shows only after another call of Fit or Apply.
 */
#include "frontend/device_startup.h"

#include <fmt/format.h>

#include "foundation/game_state_flags.h"
#include "frontend/graphics_quality_manager.h"
#include "frontend/resolution_settings.h"
#include "platform/core/quality_settings.h"
#include "platform/core/time.h"
#include "platform/servers/screen.h"

namespace game {

void DeviceStartupTweaks::Apply() {
    if (lowEndOption && lowEndOption->GetBool() &&
        engine::Screen::graphicsDeviceName().find(kWeakDeviceName) != std::string::npos) {
        GraphicsQualityManager::SetQuality(0);
        ResolutionSettings::SetDefaultResolution();
    }
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
}

void SetOffsetMinX(engine::ui::RectTransform& rect, float x) {
    // The right edge is worked out before the size changes, because position, size and pivot all
    // feed it. With position 0, width 100 and pivot 0.5 it is 50; x = -30 then gives width 80 and
    // position 10, which keeps the edge at 50.
    const float right = rect.anchoredPosition.x + rect.sizeDelta.x * (1.0f - rect.pivot.x);
    rect.sizeDelta.x = right - x;
    rect.anchoredPosition.x = x + rect.sizeDelta.x * rect.pivot.x;
}

void SafeAreaFitter::Fit() {
    const auto inset = static_cast<float>(engine::Screen::safeArea().x);
    if (engine::ui::Graphic* b = bar.get()) {
        b->gameObject().SetActive(true);
        if (auto* r = b->gameObject().GetComponent<engine::ui::RectTransform>())
            r->sizeDelta = {inset, static_cast<float>(engine::Screen::height())};
    }
    for (const auto& panel : panels) {
        if (engine::ui::RectTransform* r = panel.get()) SetOffsetMinX(*r, inset);
    }
}

void DeviceCanvasScaler::Apply() {
    if (engine::ui::Canvas* c = canvasScaler.get())
        c->matchWidthOrHeight = engine::Screen::deviceGeneration().find(kPhoneGeneration) != std::string::npos ? 0.0f : 0.5f;
}

void FrameRateSetter::Apply() { engine::Screen::SetTargetFrameRate(frameRate); }

engine::GuiLabel FpsLabel::LabelFor(engine::Vector2Int screen, float frameTime) {
    // Integer arithmetic: 4% of the height, rounded down, so 1080 gives 43.
    const int size = screen.y * 4 / 100;
    engine::GuiLabel label;
    label.text = fmt::format("{:.1f} ms ({:.0f} fps)", frameTime * 1000.0f, frameTime > 0.0f ? 1.0f / frameTime : 0.0f);
    label.box = {0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(size)};
    label.color = {1, 1, 1, 1};
    label.fontSize = size;
    label.anchor = engine::TextAnchor::UpperCenter;
    return label;
}

void FpsLabel::Update() {
    // Runs before the setting is tested, so the average is already current when the label is
    // switched on.
    Smooth(engine::Time::unscaledDeltaTime());
    if (setting && !setting->GetBool()) return;
    engine::Servers& servers = engine::Servers::Current();
    servers.AddGuiLabel(LabelFor(servers.display().size(), smoothedFrameTime));
}

void QualityObjectSwitch::Apply() {
    const int q = engine::QualitySettings::GetQualityLevel();
    const bool inRange = minQuality <= q && q <= maxQuality;
    if (objects.empty()) {
        // Without a list the component switches its own object by quality alone; the editor names
        // are not consulted.
        gameObject().SetActive(inRange);
        return;
    }
    bool on = inRange;
    if (GameStateFlags::GetFlag7()) {
        const std::string& name = gameObject().name();
        // A name without a match keeps the result so far, so other objects still follow the
        // quality range.
        for (const char* off : kEditorOffNames) on = name == off ? false : on;
        for (const char* shown : kEditorOnNames) on = name == shown ? true : on;
    }
    for (const auto& o : objects) {
        if (engine::GameObject* go = o.get()) go->SetActive(on);
    }
}

}  // namespace game
