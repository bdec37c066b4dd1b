#include "platform/tween/typed_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/io/text.h"

namespace engine::tween {
namespace {

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// The end (one past '>') of a rich-text tag starting at i, or i when none starts there.
std::size_t TagEnd(const std::u32string& chars, std::size_t i) {
    if (chars[i] != U'<') return i;
    std::size_t j = i + 1;
    if (j < chars.size() && chars[j] == U'/') ++j;
    if (j >= chars.size() || !IsAsciiLetter(chars[j])) return i;
    for (++j; j < chars.size(); ++j) {
        const char32_t c = chars[j];
        if (c == U'>') return j + 1;
        if (c == U'<' || c == U'\n' || c == U'\r') return i;
    }
    return i;
}

// A target text cut into the prefixes the tween writes: prefix k (k visible characters and the
// tags before the next one) is utf8.substr(0, cuts[k]). The last cut is the whole text.
struct Plan {
    std::string utf8;
    std::vector<std::size_t> cuts;

    std::size_t visible() const { return cuts.size() - 1; }
};

Plan MakePlan(std::string_view target, bool richText) {
    const std::u32string chars = engine::Text::DecodeUtf8(target);
    // Byte offset in the (valid) re-encoded text before each code point, and at its end.
    std::vector<std::size_t> offsets;
    offsets.reserve(chars.size() + 1);
    Plan plan;
    plan.utf8.reserve(target.size());
    for (char32_t c : chars) {
        offsets.push_back(plan.utf8.size());
        plan.utf8 += engine::Text::EncodeUtf8(std::u32string_view(&c, 1));
    }
    offsets.push_back(plan.utf8.size());

    std::size_t i = 0;
    auto skipTags = [&] {
        if (!richText) return;
        while (i < chars.size()) {
            const std::size_t end = TagEnd(chars, i);
            if (end == i) return;
            i = end;
        }
    };
    skipTags();
    plan.cuts.push_back(offsets[i]);
    while (i < chars.size()) {
        ++i;
        skipTags();
        plan.cuts.push_back(offsets[i]);
    }
    return plan;
}

struct Tween {
    Ref<ui::Text> target;
    std::string text;  // the target exactly as given: the last frame writes it
    Plan plan;
    double duration = 0.0;
    double elapsed = 0.0;
    std::int64_t startFrame = 0;
};

// The tweens of one engine, advanced by a post-late frame hook. The hook owns the driver, so it
// goes away with its engine and a new engine gets a new one.
struct TweenDriver {
    Engine* engine = nullptr;
    std::vector<Tween> tweens;

    void Run() {
        const double dt = engine->time().unscaledDeltaTime;
        const std::int64_t frame = engine->time().frameCount;
        std::erase_if(tweens, [](const Tween& t) { return !t.target; });
        for (Tween& t : tweens) {
            if (t.startFrame == frame) continue;
            t.elapsed += dt;
            if (t.elapsed >= t.duration) {
                t.target->text = t.text;
                t.target = nullptr;  // done: dropped below
                continue;
            }
            const double share = static_cast<double>(t.plan.visible()) * t.elapsed / t.duration;
            const std::size_t n = std::min(static_cast<std::size_t>(std::floor(share)), t.plan.visible());
            t.target->text = t.plan.utf8.substr(0, t.plan.cuts[n]);
        }
        std::erase_if(tweens, [](const Tween& t) { return !t.target; });
    }
};

std::weak_ptr<TweenDriver>& CurrentDriver() {
    static std::weak_ptr<TweenDriver> driver;
    return driver;
}

// The current engine's driver, or null when it has none yet.
std::shared_ptr<TweenDriver> FindDriver() {
    std::shared_ptr<TweenDriver> driver = CurrentDriver().lock();
    if (!driver || driver->engine != &Engine::Current()) return nullptr;
    return driver;
}

std::shared_ptr<TweenDriver> EnsureDriver() {
    if (auto driver = FindDriver()) return driver;
    Engine& engine = Engine::Current();
    auto driver = std::make_shared<TweenDriver>();
    driver->engine = &engine;
    engine.AddFrameHook(FramePhase::PostLateUpdate, [driver] { driver->Run(); });
    CurrentDriver() = driver;
    return driver;
}

}  // namespace

void TypeText(ui::Text& text, std::string target, float duration, bool richText) {
    std::shared_ptr<TweenDriver> driver = FindDriver();
    if (driver) std::erase_if(driver->tweens, [&](const Tween& t) { return t.target.get() == &text; });
    if (!(duration > 0.0f)) {
        text.text = std::move(target);
        return;
    }
    if (!driver) driver = EnsureDriver();
    Tween t;
    t.target = &text;
    t.plan = MakePlan(target, richText);
    t.text = std::move(target);
    t.duration = duration;
    t.startFrame = Time::frameCount();
    text.text = t.plan.utf8.substr(0, t.plan.cuts.front());
    driver->tweens.push_back(std::move(t));
}

bool IsTweening(const ui::Text& text) {
    const std::shared_ptr<TweenDriver> driver = FindDriver();
    if (!driver) return false;
    return std::any_of(driver->tweens.begin(), driver->tweens.end(),
                       [&](const Tween& t) { return t.target.get() == &text; });
}

std::size_t VisibleLength(std::string_view target, bool richText) {
    return MakePlan(target, richText).visible();
}

std::string TypedPrefix(std::string_view target, std::size_t visible, bool richText) {
    const Plan plan = MakePlan(target, richText);
    if (visible >= plan.visible()) return std::string(target);
    return plan.utf8.substr(0, plan.cuts[visible]);
}

}  // namespace engine::tween
