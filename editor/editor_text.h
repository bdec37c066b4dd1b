// The editor's rule for the names and texts the player types into its objects (event, dialogue
// and option names, objective and option texts): control characters are dropped, invalid UTF-8
// is mended, and the text is cut at a number of characters, so a pasted page of text or a stray
// control byte never reaches the mission file, a map label or a radio line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// Characters kept of a name (row labels, object names) and of a longer text.
inline constexpr std::size_t kEditorNameLength = 64;
inline constexpr std::size_t kEditorTextLength = 500;

// The text without C0 and C1 control characters (tabs and line breaks included) and DEL, at most
// maxCharacters characters long.
std::string CleanEditorText(std::string_view text, std::size_t maxCharacters);

}  // namespace game
