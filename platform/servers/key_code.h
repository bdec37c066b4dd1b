// KeyCode: the stable codes of the keys the game reads, with their names. The codes never change
// between versions (key bindings are saved by them), letters and digits are their lower-case
// ASCII values, the other keys have fixed numbers above 255. Drivers translate their own key
// symbols into these; a key without a code arrives as KeyCode::None and is dropped.
//
//     engine::KeyCodeName(engine::KeyCode::Return)   // "return"
//     engine::KeyCodeFromName("f1")                  // KeyCode::F1
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
};

// The key's name: "a", "0", "space", "return", "up", "f1", "left shift" ...; "" for None and
// for numbers that are no key.
std::string_view KeyCodeName(KeyCode key);
// The key of a name as KeyCodeName gives it (case does not matter); nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
