/*
 * Reads and changes the skin's numbered colours and keeps its version in step, so that views can
 * compare stamps instead of colours.
 */
#include "editor/editor_skin.h"

#include <limits>

#include "platform/core/random.h"

namespace game {

engine::Color EditorSkin::Colour(int n) const {
    // Numbers start at 1: colour 12 is at index 11, and 0 or 14 gives black.
    if (n < 1 || n > kColourCount) return engine::Color::black();
    return colours[static_cast<std::size_t>(n - 1)];
}

void EditorSkin::SetColour(int n, engine::Color value) {
    if (n < 1 || n > kColourCount) return;
    engine::Color& c = colours[static_cast<std::size_t>(n - 1)];
    if (SameColour(c, value)) return;
    c = value;
    ++version;
}

void EditorSkin::NewVersion() {
    // The engine's integer range over the whole int32 span (its maximum left out, as always).
    version = engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

bool EditorSkin::SameColour(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares squared distance without a root: a single channel off by 0.00003 gives 9e-10 and
    // counts as equal, one off by 0.00004 gives 1.6e-9 and does not.
    return dr * dr + dg * dg + db * db + da * da < 1e-9f;
}

}  // namespace game
