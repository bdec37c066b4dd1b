#include "mission/briefing_video.h"

#include "platform/io/text.h"

namespace game {

std::string BriefingVideo::GetTranscript() const {
    if (!captions) return {};
    std::string transcript;
    for (const std::string& line : engine::Text::Split(captions->GetText(), kLineSeparator)) {
        const auto fields = engine::Text::Split(line, kFieldSeparator);
        if (fields.size() < 2) continue;
        transcript += fields[1];
        transcript += kTranscriptSeparator;
    }
    return transcript;
}

}  // namespace game
