/*
 * Keeps the clamped level and passes it to the display if servers exist.
 */
#include "platform/core/quality_settings.h"

#include "platform/servers/servers.h"

namespace engine {

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    // With kHighest at 2, a level of 5 becomes 2 and -1 becomes 0.
    level_ = level < 0 ? 0 : (level > kHighest ? kHighest : level);
    if (!applyExpensiveChanges) return;
    if (Servers* servers = Servers::CurrentIfAny()) servers->display().SetQualityLevel(level_);
}

std::vector<std::string> QualitySettings::names() { return {"Low", "Medium", "High"}; }

}  // namespace engine
