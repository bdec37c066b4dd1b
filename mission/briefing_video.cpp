/*
 * Splits caption text into lines of fields, parses a field as a time, and joins the second fields
 * into a transcript.
 */
#include "mission/briefing_video.h"

#include <cmath>

#include "platform/io/culture.h"
#include "platform/io/text.h"

namespace game {

std::vector<std::vector<std::string>> BriefingVideo::SplitCaptions(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    for (const std::string& line : engine::Text::Split(text, kLineSeparator))
        lines.push_back(engine::Text::Split(line, kFieldSeparator));
    return lines;
}

std::optional<float> BriefingVideo::ParseCaptionTime(std::string_view field) {
    const std::optional<float> value = engine::Culture::Invariant().ParseFloat(field, engine::NumberStyles::Float);
    // A number that parses but is infinite or NaN is refused too, so a returned time is finite.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string BriefingVideo::GetTranscript() const {
    if (!captions) return {};
    std::string transcript;
    for (const std::vector<std::string>& fields : SplitCaptions(captions->GetText())) {
        // The text is field 1, so a line without a field separator adds nothing, not even a
        // transcript separator.
        if (fields.size() < 2) continue;
        transcript += fields[1];
        transcript += kTranscriptSeparator;
    }
    return transcript;
}

}  // namespace game
