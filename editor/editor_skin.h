// EditorSkin: the mission editor's colours and text sizes, one data asset the editor's rows and
// panels read (the canvas draws every text in its one font, so the skin names none). Its version is a stamp of its content: every setter that changes a value adds 1
// to it, so a view that keeps the last version it drew knows when to draw again.
//
//     skin.SetTextSizeB(31);          // version + 1
//     skin.SetColour(12, {0, 0, 1, 1}); // unchanged colour: version stays
#pragma once

#include <array>
#include <memory>

#include "platform/core/asset.h"
#include "platform/core/vector.h"

namespace game {

class EditorSkin : public engine::Asset {
public:
    static constexpr int kColourCount = 13;

    int version = 0;
    int textSizeA = 12;
    int textSizeB = 30;
    int textSizeC = 12;
    // colour1 to colour13 at index 0 to 12. 3: a row's name text, not highlighted; 12: the
    // background of a highlighted row; 13: its name text.
    std::array<engine::Color, kColourCount> colours{{{0.5f, 0.5f, 0.5f, 1},
                                                     {0.5f, 0.5f, 0.5f, 1},
                                                     {0, 0, 0, 1},
                                                     {0, 0, 0, 1},
                                                     {0, 0, 0, 1},
                                                     {1, 1, 1, 1},
                                                     {1, 0, 0, 1},
                                                     {0, 0, 0, 1},
                                                     {0, 0, 0, 1},
                                                     {1, 1, 1, 1},
                                                     {0, 0, 0, 1},
                                                     {0, 0, 1, 1},
                                                     {0, 0, 0, 1}}};

    template <class V>
    void Fields(V& v) {
        v("version", version);
        v("textSizeA", textSizeA);
        v("textSizeB", textSizeB);
        v("textSizeC", textSizeC);
        static const char* const names[kColourCount] = {"colour1", "colour2",  "colour3",  "colour4", "colour5",
                                                        "colour6", "colour7",  "colour8",  "colour9", "colour10",
                                                        "colour11", "colour12", "colour13"};
        for (int i = 0; i < kColourCount; ++i) v(names[i], colours[static_cast<std::size_t>(i)]);
    }

    // colourN for N in 1..13; black for any other N.
    engine::Color Colour(int n) const;

    // Each stores the value and adds 1 to version only when it differs (colours compared as the
    // engine does: a negligible difference is equal). A colour number
    // outside 1..13 changes nothing.
    void SetTextSizeA(int value) { Store(textSizeA, value); }
    void SetTextSizeB(int value) { Store(textSizeB, value); }
    void SetTextSizeC(int value) { Store(textSizeC, value); }
    void SetColour(int n, engine::Color value);
    // version becomes a random integer of the whole int32 range.
    void NewVersion();

    // The engine's colour equality: the squared difference below 1e-9.
    static bool SameColour(engine::Color a, engine::Color b);

private:
    void Store(int& field, int value) {
        if (field == value) return;
        field = value;
        ++version;
    }
};

}  // namespace game
