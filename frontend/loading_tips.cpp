#include "frontend/loading_tips.h"

#include <fmt/format.h>

#include "foundation/missing_instance.h"
#include "platform/core/random.h"

namespace game {

void LoadingTips::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

const std::vector<std::shared_ptr<TextObject>>* LoadingTips::GetTips() {
    if (!instance) {
        LogMissingInstance("LoadingTips", "GetTips");
        return nullptr;
    }
    return &instance->tips;
}

std::string LoadingTips::GetNextTip() {
    const LoadingTips* t = instance.get();
    if (!t || t->tips.empty()) return {};
    const int count = static_cast<int>(t->tips.size());
    const int stored = t->nextTipEntry ? t->nextTipEntry->GetInt() : count;
    // A stored index below 0 is no tip of the list: it counts as past the end.
    const bool inOrder = stored >= 0 && stored < count;
    const int n = inOrder ? stored : engine::Random::Range(0, count);
    const auto text = [](const std::shared_ptr<TextObject>& o) { return o ? o->GetText() : std::string(); };
    // The player reads the tips counted from 1 ("Tip 1: ..."); the stored index stays 0-based.
    const std::string tip =
        fmt::format("{}{}{}{}{}", text(t->header), kNumberPrefix, n + 1, kNumberSuffix, text(t->tips[n]));
    if (inOrder) t->nextTipEntry->SetInt(n + 1);
    return tip;
}

}  // namespace game
