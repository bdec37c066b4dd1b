/*
 * Passes the menus' questions and commands on to the hooks and supplies the answer when a hook is
 * empty, so callers need no check of their own.
 */
#include "frontend/menus/menu_services.h"

#include "platform/io/application.h"
#include "platform/io/file_system.h"

namespace game {

std::string MenuServices::DefaultMissionsFolder() {
    return engine::FileSystem::Combine(engine::Application::persistentDataPath(), "missions");
}

void MenuServices::SetCampaignActive(bool on) {
    if (hooks->setCampaignActive) hooks->setCampaignActive(on);
}

bool MenuServices::IsCampaignScreenOpen() { return hooks->isCampaignScreenOpen && hooks->isCampaignScreenOpen(); }

std::string MenuServices::MissionsFolder() {
    return hooks->missionsFolder ? hooks->missionsFolder() : DefaultMissionsFolder();
}

// An empty hook counts as opted out, the reverse of IsCampaignScreenOpen, where an empty hook
// gives false.
bool MenuServices::IsNewsOptedOut() { return !hooks->isNewsOptedOut || hooks->isNewsOptedOut(); }

}  // namespace game
