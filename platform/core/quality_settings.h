// QualitySettings: the running game's quality level, 0 (lowest) to 2 (highest, the default).
// The options menu sets it; presentation code that has a cheaper form reads it.
#pragma once

#include "platform/core/engine_static.h"

namespace engine {

class QualitySettings {
public:
    static constexpr int kHighest = 2;
    static int GetQualityLevel() { return level_; }
    // Clamped to 0..kHighest.
    static void SetQualityLevel(int level) { level_ = level < 0 ? 0 : (level > kHighest ? kHighest : level); }

private:
    static inline EngineStatic<int> level_ = kHighest;
};

}  // namespace engine
