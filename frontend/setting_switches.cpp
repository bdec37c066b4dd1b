/*
 * Reads the setting once per Refresh and applies it to whichever targets exist; Start only fetches
 * the image, without refreshing.
 */
#include "frontend/setting_switches.h"

#include "foundation/config_manager.h"

namespace game {

void FlagSpriteSwap::Refresh() {
    const bool on = ConfigManager::GetBoolSetting(kSettingKey);
    if (engine::ui::Image* i = image.get()) i->sprite = on ? spriteOn : spriteOff;
    if (engine::GameObject* o = shownWhenOn.get()) o->SetActive(on);
    if (engine::GameObject* o = shownWhenOff.get()) o->SetActive(!on);
}

}  // namespace game
