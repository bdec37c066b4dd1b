// The frontend side of the mission services (mission/mission_services.h): the dialogues' voice
// vocabulary list, whether the HUD holds the map, the briefing and closing videos, and the
// tutorial guide's root.
#include "frontend/mission_links.h"

#include "frontend/briefing_video_panel.h"
#include "frontend/dialogue_option.h"
#include "frontend/guide_root.h"
#include "frontend/map_overlay_panel.h"
#include "frontend/pen_mode_switch.h"
#include "mission/mission_services.h"
#include "mission/scene_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {
namespace {

// The short names (DialogueOption::BuildShortName) of the titled options exactly two levels
// below each registered dialogue's object, in hierarchy order, repeats kept.
std::vector<std::string> DialogueTitles() {
    std::vector<std::string> titles;
    SceneRegistry* registry = SceneRegistry::instance.get();
    if (!registry) return titles;
    for (const auto& dialogue : registry->hubRegistrants) {
        if (!dialogue) continue;
        engine::Transform& root = dialogue->gameObject().transform();
        for (int g = 0; g < root.childCount(); ++g) {
            engine::Transform& group = root.GetChild(g);
            for (int o = 0; o < group.childCount(); ++o) {
                auto* option = group.GetChild(o).gameObject().GetComponent<DialogueOption>();
                if (option && option->HasTitle()) titles.push_back(option->BuildShortName());
            }
        }
    }
    return titles;
}

bool MapInputBlocked() {
    // The HUD's draw and erase views hold the map for the pen as the open overlay does.
    if (const PenModeSwitch* pen = PenModeSwitch::instance.get(); pen && (pen->drawOn || pen->eraseOn)) return true;
    const MapOverlayPanel* panel = MapOverlayPanel::instance.get();
    return panel && (panel->open || panel->blocking);
}

}  // namespace

void LinkFrontendToMission() {
    MissionServices& s = MissionServices::Get();
    s.radioListF = DialogueTitles;
    s.mapInputBlocked = MapInputBlocked;
    s.playVideo = [](const BriefingVideo& video, MissionManager* caller, bool closing) {
        return BriefingVideoPanel::Play(video, caller, closing ? VideoMode::Closing : VideoMode::Briefing);
    };
    s.guideRootOf = [](engine::GameObject& object) -> engine::Component* { return object.GetComponent<GuideRoot>(); };
}

}  // namespace game
