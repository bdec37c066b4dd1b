/*
 * Translates key codes to names and back. Letters and digits are derived from their codes, which
 * are ASCII values; the other keys come from one table that both directions search, so a name
 * given by KeyCodeName leads back to the same key. A new key outside the letters and digits needs
 * an entry there to have a name.
 */
#include "platform/servers/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct Named {
    KeyCode key;
    std::string_view name;
};

// Names must be in lower case, because KeyCodeFromName lowers its input before comparing; an entry
// with a capital would not be found.
constexpr std::array kNamed{
    Named{KeyCode::Backspace, "backspace"},   Named{KeyCode::Tab, "tab"},
    Named{KeyCode::Return, "return"},         Named{KeyCode::Escape, "escape"},
    Named{KeyCode::Space, "space"},           Named{KeyCode::Quote, "'"},
    Named{KeyCode::Comma, ","},               Named{KeyCode::Minus, "-"},
    Named{KeyCode::Period, "."},              Named{KeyCode::Slash, "/"},
    Named{KeyCode::Semicolon, ";"},           Named{KeyCode::Equals, "="},
    Named{KeyCode::LeftBracket, "["},         Named{KeyCode::Backslash, "\\"},
    Named{KeyCode::RightBracket, "]"},        Named{KeyCode::Delete, "delete"},
    Named{KeyCode::UpArrow, "up"},            Named{KeyCode::DownArrow, "down"},
    Named{KeyCode::RightArrow, "right"},      Named{KeyCode::LeftArrow, "left"},
    Named{KeyCode::Insert, "insert"},         Named{KeyCode::Home, "home"},
    Named{KeyCode::End, "end"},               Named{KeyCode::PageUp, "page up"},
    Named{KeyCode::PageDown, "page down"},    Named{KeyCode::F1, "f1"},
    Named{KeyCode::F2, "f2"},                 Named{KeyCode::F3, "f3"},
    Named{KeyCode::F4, "f4"},                 Named{KeyCode::F5, "f5"},
    Named{KeyCode::F6, "f6"},                 Named{KeyCode::F7, "f7"},
    Named{KeyCode::F8, "f8"},                 Named{KeyCode::F9, "f9"},
    Named{KeyCode::F10, "f10"},               Named{KeyCode::F11, "f11"},
    Named{KeyCode::F12, "f12"},               Named{KeyCode::RightShift, "right shift"},
    Named{KeyCode::LeftShift, "left shift"},  Named{KeyCode::RightControl, "right ctrl"},
    Named{KeyCode::LeftControl, "left ctrl"}, Named{KeyCode::RightAlt, "right alt"},
    Named{KeyCode::LeftAlt, "left alt"},
};

// Names of the letters and digits: their own character.
constexpr std::string_view kChars = "0123456789abcdefghijklmnopqrstuvwxyz";

// Relies on the digits and the letters each being consecutive in KeyCode: 48 to 57 and 97 to 122.
bool IsCharKey(int code) {
    return (code >= static_cast<int>(KeyCode::Alpha0) && code <= static_cast<int>(KeyCode::Alpha9)) ||
           (code >= static_cast<int>(KeyCode::A) && code <= static_cast<int>(KeyCode::Z));
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    // The view points into kChars, so it stays valid after the return. For code 98, find gives
    // index 11 and the name is "b".
    if (IsCharKey(code)) return kChars.substr(kChars.find(static_cast<char>(code)), 1);
    for (const Named& n : kNamed) {
        if (n.key == key) return n.name;
    }
    return {};
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char matters for bytes above 127, as in UTF-8 text: tolower is
    // undefined for negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "A" is lowered to 'a', 97, which is KeyCode::A. Other single characters, such as ";", go on
    // to the table.
    if (lower.size() == 1 && IsCharKey(lower[0])) return static_cast<KeyCode>(lower[0]);
    for (const Named& n : kNamed) {
        if (n.name == lower) return n.key;
    }
    return std::nullopt;
}

}  // namespace engine
