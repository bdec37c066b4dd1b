// QualitySettings: the running game's quality level, 0 (lowest) to kHighest, and the levels'
// names. The settings screen sets it; presentation code that has a cheaper form reads it, and the
// display's canvas draws with it: at the highest level pictures (the map, the tokens) are scaled
// smoothly, below it they take the nearest pixel. The default is the middle level, so that a run
// draws as it always has unless the player asks for more.
//
//     engine::QualitySettings::SetQualityLevel(2, true);   // smooth pictures from the next frame
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine_static.h"

namespace engine {

class QualitySettings {
public:
    static constexpr int kHighest = 2;
    static constexpr int kDefault = 1;
    static int GetQualityLevel() { return level_; }
    // Clamped to 0..kHighest, and handed to the current display when applyExpensiveChanges is set
    // (a display attached later takes the level then).
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    // The levels' names in level order: "Low", "Medium", "High".
    static std::vector<std::string> names();

private:
    static inline EngineStatic<int> level_ = kDefault;
};

}  // namespace engine
