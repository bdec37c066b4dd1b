// TimedCaptions: the subtitles of a briefing video. Load builds one CaptionRow per caption line
// (start, text, end; see BriefingVideo for the format) from the row template under the row
// container; the video panel then calls ShowAtTime every frame with the video's time, and each
// row shows only inside its own time window. With the captions setting off nothing is loaded
// and ShowAtTime leaves the rows as they are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace game {

class CaptionRow : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> textElement;
    float start = 0.0f;
    float end = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("textElement", textElement);
        v("start", start);
        v("end", end);
    }

    // Stores the window, writes the text and hides the row.
    void Setup(const std::string& text, float startTime, float endTime);
    // The row is shown exactly while start <= time <= end (switched only when that changes).
    void ShowAtTime(float time);
};

class TimedCaptions : public engine::Behaviour {
public:
    // Starts the info line written for a caption time that is not a number.
    static constexpr const char* kBadTimeLog = "Caption time is not a number: ";

    std::shared_ptr<ConfigEntity> captionsSetting;
    engine::Ref<engine::Transform> rowContainer;
    engine::Ref<engine::GameObject> rowTemplate;
    std::vector<engine::Ref<CaptionRow>> rows;

    template <class V>
    void Fields(V& v) {
        v("captionsSetting", captionsSetting);
        v("rowContainer", rowContainer);
        v("rowTemplate", rowTemplate);
        v("rows", rows);
    }

    // Destroys the previous rows; then, with captions on and a text given, a row per line of
    // the current language's text. A line of fewer than three fields ends the loading; a line
    // whose start or end is not a number is logged and skipped.
    void Load(const std::shared_ptr<TextObject>& captions);
    // With captions on: every row's ShowAtTime.
    void ShowAtTime(float time);

private:
    bool CaptionsOn() const { return captionsSetting && captionsSetting->GetBool(); }
};

}  // namespace game
