/*
 * Strips rich-text markup in one pass from left to right: PlainText takes each bracketed stretch
 * to IsTag and copies whatever is not a known tag.
 */
#include "platform/ui/text.h"

#include <array>
#include <string_view>

namespace engine::ui {
namespace {

// The markup tags the rich-text reader knows; anything else in angle brackets is text.
constexpr std::array<std::string_view, 6> kTags{"b", "i", "color", "size", "material", "quad"};

bool IsTag(std::string_view inside) {
    if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
    for (std::string_view tag : kTags) {
        if (inside.substr(0, tag.size()) != tag) continue;
        const std::string_view rest = inside.substr(tag.size());
        // The name has to end here: "b" and "color=red" are tags, but "bold" stays text because
        // "o" follows the "b".
        if (rest.empty() || rest.front() == '=' || rest.front() == ' ') return true;
    }
    return false;
}

}  // namespace

std::string Text::PlainText() const {
    if (!richText) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos && IsTag(std::string_view(text).substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        // A '<' that opens no tag is copied alone, so a real tag right after it is still found.
        out += text[i];
    }
    return out;
}

}  // namespace engine::ui
