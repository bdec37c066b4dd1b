// The tween kit's typed-text tween: types a target text into a UI text element, a growing prefix
// per frame, so that the whole text stands there once the duration is over. The HUD types its
// messages with it.
//
//     engine::tween::TypeText(label, "Objective: <b>hold the bridge</b>", 2.0f);
//     ... engine.Step(60);  // one second: half the visible characters are written
//
// Rules:
// - Time is the engine's unscaled frame time: the HUD types in real time, so a time scale of 0
//   (the pause) does not hold the typing. A tween started during a frame advances from the next
//   frame on; it is driven by a frame hook of the current engine (installed on first use), so it
//   runs headless wherever frames are stepped.
// - The prefix grows linearly in characters (Unicode code points, never part of one): after t of
//   d seconds it holds floor(n * t / d) of the n characters; at d the text is the target exactly.
// - With richText a tag ("<b>", "</color>", "<size=12>": '<', an optional '/', a letter, then
//   anything up to the next '>' on the same line) is written whole and not counted: only visible
//   characters take time, and the tags just before the next unwritten character are written too
//   (so the prefix after 0 characters holds the leading tags, and the last one closes them all).
//   Without it every character counts, '<' included.
// - A duration of 0 or less (or not a number) writes the whole target at once.
// - One tween per element: a new TypeText on the same element replaces the running one.
// - A tween whose element is destroyed is dropped silently. Nothing else stops a tween; while it
//   runs it rewrites the element's text every frame, so direct writes to the text last until the
//   tween's next frame only.
// - No scrambling and no easing other than linear.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/text.h"

namespace engine::tween {

// Starts typing target into text over duration seconds (see the rules above). The prefix of no
// characters is written at once, so the element's previous text goes away at the start.
void TypeText(ui::Text& text, std::string target, float duration, bool richText = true);

// True while a typed-text tween runs on the element.
bool IsTweening(const ui::Text& text);

// The number of characters that take time to type: code points, without the tags when richText
// is set. Invalid UTF-8 counts one character per replaced sequence.
std::size_t VisibleLength(std::string_view target, bool richText);

// The prefix of target the tween writes after `visible` characters (clamped to the whole text),
// as the rules above give it. Invalid UTF-8 in a part of the text comes out as U+FFFD.
std::string TypedPrefix(std::string_view target, std::size_t visible, bool richText);

}  // namespace engine::tween
