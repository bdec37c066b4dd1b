// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "frontend/dialogue_group.h"
#include "frontend/editor_object_link.h"
#include "frontend/briefing_video_panel.h"
#include "frontend/guide_panel.h"
#include "frontend/guide_root.h"
#include "frontend/guide_step.h"
#include "frontend/hud/unit_info_panel.h"
#include "frontend/radio_dialogue.h"
#include "frontend/scene_loader.h"
#include "frontend/timed_captions.h"
#include "platform/core/type_registry.h"
#include "units/unit_controller.h"

namespace game {

// The registry reference is fetched once and used for the whole group. Types without a Hook call
// are registered by name alone, such as EditorObjectLink and TimedCaptions.
void RegisterFrontendTypes4() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<EditorObjectLink>("EditorObjectLink");
    r.RegisterComponent<TimedCaptions>("TimedCaptions");
    // Show, Hide and Toggle are three separate hooks, so a caller that needs a definite state can
    // avoid Toggle, whose name promises none.
    r.RegisterComponent<UnitInfoPanel>("UnitInfoPanel")
        .Hook("Show", &UnitInfoPanel::Show)
        .Hook("Hide", &UnitInfoPanel::Hide)
        .Hook("Toggle", &UnitInfoPanel::Toggle);
    r.RegisterComponent<GuideRoot>("GuideRoot");
    // The videos: the briefing panel, the tutorial guide and the loading scene.
    r.RegisterComponent<BriefingVideoPanel>("BriefingVideoPanel").Hook("Stop", &BriefingVideoPanel::Stop);
    // Three hook names differ from their methods: Next binds NextButton, Previous binds
    // PreviousButton and CompleteStep binds CompleteStepHook. Look for the string as well as the
    // method name when tracing a caller.
    r.RegisterComponent<GuidePanel>("GuidePanel")
        .Hook("Refresh", &GuidePanel::Refresh)
        .Hook("Open", &GuidePanel::Open)
        .Hook("Close", &GuidePanel::Close)
        .Hook("Restart", &GuidePanel::Restart)
        .Hook("Next", &GuidePanel::NextButton)
        .Hook("Previous", &GuidePanel::PreviousButton)
        .Hook("CompleteStep", &GuidePanel::CompleteStepHook);
    // The step has a Complete hook of its own, bound to another class than the panel's
    // CompleteStep.
    r.RegisterComponent<GuideStep>("GuideStep")
        .Hook("Complete", &GuideStep::Complete)
        .Hook("RestartHere", &GuideStep::RestartHere);
    r.RegisterComponent<SceneLoader>("SceneLoader").Hook("RequestSkip", &SceneLoader::RequestSkip);
    r.RegisterComponent<RadioDialogue>("RadioDialogue").Hook("Close", &RadioDialogue::Close);
    r.RegisterComponent<DialogueGroup>("DialogueGroup");
}

}  // namespace game
