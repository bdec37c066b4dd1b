// BriefingVideo: a video clip with its caption text, held by the mission settings for the
// opening and the closing video of a mission. An empty clip means the mission has no video.
//
// The caption text (one text per language) lists lines separated by '%'; each line holds a start
// time, the caption and an end time, separated by kFieldSeparator, times in seconds in the
// invariant number format:
//
//     0|Bridge at dawn.|3.5%3.5|Take it and hold it.|7
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_object.h"

namespace game {

struct BriefingVideo {
    static constexpr char kLineSeparator = '%';
    static constexpr char kFieldSeparator = '|';
    // Follows every caption in the transcript.
    static constexpr const char* kTranscriptSeparator = "\n";

    // The video clip's path; empty: no video.
    std::string clip;
    // The caption text; may be unset.
    std::shared_ptr<TextObject> captions;

    bool HasVideo() const { return !clip.empty(); }

    // The caption text cut into lines and each line into its fields, in order. The transcript
    // and the timed captions both read captions through it.
    static std::vector<std::vector<std::string>> SplitCaptions(std::string_view text);
    // A caption time in seconds, read in the invariant number format (white space, a sign, a
    // decimal point and an exponent allowed, no thousands separators). Not-a-number and the
    // infinities are refused: a row shown "until infinity" would never hide.
    static std::optional<float> ParseCaptionTime(std::string_view field);

    // Every line's caption (in the current language), each followed by kTranscriptSeparator;
    // lines with fewer than two fields are skipped; empty without captions.
    std::string GetTranscript() const;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("captions", captions);
    }
};

}  // namespace game
