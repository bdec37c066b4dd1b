/*
 * Builds the caption rows ahead of time and afterwards only toggles them. Load drops the old rows,
 * splits the text and parses both times of a line before copying the template. Setup leaves the
 * new row hidden until ShowAtTime finds the time inside its window.
 */
#include "frontend/timed_captions.h"

#include <optional>

#include "mission/briefing_video.h"
#include "platform/core/debug.h"
#include "platform/core/instantiate.h"

namespace game {

void CaptionRow::Setup(const std::string& text, float startTime, float endTime) {
    start = startTime;
    end = endTime;
    if (engine::ui::Text* t = textElement.get()) t->text = text;
    gameObject().SetActive(false);
}

void CaptionRow::ShowAtTime(float time) {
    // Both ends count: rows for 1 to 3 and 3 to 5 are both shown at 3.
    const bool shown = start <= time && time <= end;
    if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
}

void TimedCaptions::Load(const std::shared_ptr<TextObject>& captions) {
    engine::Transform* container = rowContainer.get();
    if (container)
        for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i).gameObject());
    rows.clear();
    if (!CaptionsOn() || !captions) return;

    for (const std::vector<std::string>& fields : BriefingVideo::SplitCaptions(captions->GetText())) {
        if (fields.size() < 3) break;
        bool valid = true;
        auto time = [&valid](const std::string& field) {
            const std::optional<float> value = BriefingVideo::ParseCaptionTime(field);
            if (!value) {
                engine::Debug::Log(std::string(kBadTimeLog) + field);
                valid = false;
            }
            // The 0 is only a filler: `valid` is false by then, so no row is built from it.
            return value.value_or(0.0f);
        };
        const float start = time(fields[0]);
        // Parsed before `valid` is tested, so a line with two bad times logs both.
        const float end = time(fields[2]);
        if (!valid) continue;
        engine::GameObject* templateObject = rowTemplate.get();
        if (!templateObject) continue;
        engine::GameObject& copy = engine::Instantiate(*templateObject, container);
        CaptionRow* row = copy.GetComponent<CaptionRow>();
        if (!row) continue;
        row->Setup(fields[1], start, end);
        rows.push_back(row);
    }
}

void TimedCaptions::ShowAtTime(float time) {
    if (!CaptionsOn()) return;
    for (const engine::Ref<CaptionRow>& row : rows)
        if (CaptionRow* r = row.get()) r->ShowAtTime(time);
}

}  // namespace game
