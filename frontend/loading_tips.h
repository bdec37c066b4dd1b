// LoadingTips: the loading screen's tips -- a header text, the tips, and the profile setting that
// holds the index of the next tip. Each profile sees the tips once in order, numbered from 0, and
// then at random. The boot scene holds the one instance, registered when it wakes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class LoadingTips : public engine::Behaviour {
public:
    // Around the tip number, counted from 1 for the player: "<header> <n + 1>: <tip>".
    static constexpr const char* kNumberPrefix = " ";
    static constexpr const char* kNumberSuffix = ": ";

    static inline engine::EngineStatic<engine::Ref<LoadingTips>> instance;

    std::shared_ptr<TextObject> header;
    std::vector<std::shared_ptr<TextObject>> tips;
    // An int setting kept in the profile: the index of the next tip.
    std::shared_ptr<ConfigEntity> nextTipEntry;

    template <class V>
    void Fields(V& v) {
        v("header", header);
        v("tips", tips);
        v("nextTipEntry", nextTipEntry);
    }

    // The tips; none (with an error) without an instance.
    static const std::vector<std::shared_ptr<TextObject>>* GetTips();
    // The next tip's text: tip n of the setting while n is below the number of tips (the setting
    // then moves on, announced and saved with the profile), else a random tip (the setting
    // stays). The empty text without an instance or without tips.
    static std::string GetNextTip();

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override;
};

}  // namespace game
