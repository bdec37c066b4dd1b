// EditorNotice: the mission editor's short notice -- a line of text that fades in, stays two
// seconds and fades out: green for a confirmation (a save), red for a warning (a picker that
// refuses an object, a save that failed). One per editor scene; the editor reaches it through
// its static instance, and a notice without an instance is dropped silently.
//
//     EditorNotice::Confirm("Mission saved");
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace game {

class EditorNotice : public engine::Behaviour {
public:
    static constexpr engine::Color kConfirmationColour{0.0f, 0.7377358f, 0.1286211f, 1.0f};
    static constexpr engine::Color kWarningColour{1.0f, 0.0f, 0.1286211f, 1.0f};
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kHoldSeconds = 2.0f;

    static inline engine::EngineStatic<engine::Ref<EditorNotice>> instance;

    engine::Ref<engine::ui::Text> text;
    // Made transparent at every notice.
    engine::Ref<engine::ui::Graphic> backdrop;
    // The notice's visibility, 0 to 1 (the text's alpha follows it).
    float fade = 0.0f;
    std::shared_ptr<engine::tween::Sequence> sequence;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("backdrop", backdrop);
    }

    // The text shows the notice in the colour; the backdrop turns transparent; a running fade
    // stops, then the notice fades in over 0.3 s, holds 2 s and fades out over 0.3 s.
    void Show(const std::string& notice, engine::Color colour);
    void ShowConfirmation(const std::string& notice) { Show(notice, kConfirmationColour); }
    void ShowWarning(const std::string& notice) { Show(notice, kWarningColour); }
    // The same on the scene's notice; nothing without one.
    static void Confirm(const std::string& notice);
    static void Warn(const std::string& notice);

    void SetFade(float value);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
