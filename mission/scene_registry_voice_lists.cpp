// The scene registry's vocabulary lists for the voice commands. The radio side (comms/) builds
// the callsigns, ignored words, menu entries, orders and slot words of the addressable units,
// and the dialogues' side (frontend/) the titles of the dialogue options; each list is empty
// without a registry or where its side is not registered.
#include "mission/mission_services.h"
#include "mission/scene_registry.h"

namespace game {
namespace {

template <class List>
List Build(const std::function<List()>& source) {
    if (!SceneRegistry::instance || !source) return {};
    return source();
}

}  // namespace

std::vector<std::vector<std::string>> SceneRegistry::BuildRadioListA() { return Build(MissionServices::Get().radioListA); }
std::vector<std::string> SceneRegistry::BuildRadioListB() { return Build(MissionServices::Get().radioListB); }
std::vector<std::string> SceneRegistry::BuildRadioListC() { return Build(MissionServices::Get().radioListC); }
std::vector<std::string> SceneRegistry::BuildRadioListD() { return Build(MissionServices::Get().radioListD); }
std::vector<std::string> SceneRegistry::BuildRadioListE() { return Build(MissionServices::Get().radioListE); }
std::vector<std::string> SceneRegistry::BuildRadioListF() { return Build(MissionServices::Get().radioListF); }

}  // namespace game
