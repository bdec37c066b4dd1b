/*
 * Ties the quick battle menu's controls to the static settings block and starts the chosen
 * mission. Each control writes into QuickBattleSettings::current through its own listener, so
 * nothing has to be gathered when the battle starts and StartBattle reads only the mode. The
 * unit-type toggles also call back into the screen, which recounts them to keep the limit.
 */
#include "frontend/quick_battle_setup_screen.h"

#include <fmt/format.h>

#include "foundation/game_flow.h"
#include "foundation/missing_instance.h"
#include "frontend/menus/menu_services.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"

namespace game {

void QuickBattleSetupScreen::FillModeList() {
    engine::ui::Dropdown* d = modeDropdown.get();
    if (!d) return;
    // The list is refilled on every enable, so the old options must go first or AddOptions would
    // append a second set.
    d->ClearOptions();
    std::vector<std::string> texts;
    // Stops at the shorter list: four names and three missions give three options. A null name
    // becomes an empty text instead of being skipped, so an option's index stays equal to its
    // mission's index.
    for (std::size_t i = 0; i < modeNames.size() && i < missions.size(); ++i)
        texts.push_back(modeNames[i] ? modeNames[i]->GetText() : std::string());
    d->AddOptions(texts);
    // Set without notifying, so a refill does not write a mode back through Bind's listener.
    d->SetValueWithoutNotify(QuickBattleSettings::current->mode);
    d->RefreshShownValue();
}

void QuickBattleSetupScreen::Bind() {
    QuickBattleSettings::Block& s = QuickBattleSettings::current;
    // Stored before the slider is looked up, so the default applies even on a screen without one.
    s.enemyUnits = defaultEnemyUnits;
    if (engine::ui::Dropdown* d = modeDropdown.get()) {
        d->onValueChanged.AddListener([](int index) { QuickBattleSettings::current->mode = index; });
        d->SetValue(s.mode);
    }
    if (engine::ui::Toggle* t = unlimitedToggle.get()) {
        t->onValueChanged.AddListener([](bool on) { QuickBattleSettings::current->unlimited = on; });
        t->SetIsOn(s.unlimited);
    }
    if (engine::ui::Slider* sl = enemyUnitsSlider.get()) {
        sl->onValueChanged.AddListener([](float value) {
            // Truncated towards zero, never undefined for a value out of int's range.
            QuickBattleSettings::current->enemyUnits = engine::Mathf::ToInt(value);
        });
        sl->SetValue(static_cast<float>(s.enemyUnits));
    }
    toggleList.clear();
    for (std::size_t k = 0; k < unitTypeToggles.size() && k < s.unitTypes.size(); ++k) {
        engine::ui::Toggle* t = unitTypeToggles[k].get();
        if (!t) continue;
        // The index k is captured by value and names the unit type; a position in toggleList would
        // not do, because missing toggles are left out of that list.
        t->onValueChanged.AddListener([this, k](bool on) {
            QuickBattleSettings::current->unitTypes[k] = on;
            UpdateUnitToggles();
        });
        t->SetIsOn(s.unitTypes[k]);
        toggleList.emplace_back(t);
    }
    // SetIsOn may raise a listener while toggleList is still partly filled, so the limit is worked
    // out once more over the full list.
    UpdateUnitToggles();
}

void QuickBattleSetupScreen::UpdateUnitToggles() {
    int on = 0;
    for (const auto& t : toggleList)
        if (t && t->isOn()) ++on;
    for (const auto& t : toggleList) {
        if (!t) continue;
        // At the limit a toggle that is on is left alone; if it were disabled too, the count could
        // not fall again. With a limit of 5, the fifth choice disables those that are off, and
        // dropping to 4 enables all.
        if (on < maxUnitTypes) t->interactable = true;
        else if (!t->isOn()) t->interactable = false;
    }
}

void QuickBattleSetupScreen::StartBattle() {
    MenuServices::SetCampaignActive(false);
    const int mode = QuickBattleSettings::current->mode;
    // The sign is tested before the cast, which would turn a negative mode into a huge index, and
    // the element is read only once the index is known to be in range.
    if (mode < 0 || static_cast<std::size_t>(mode) >= missions.size() || !missions[static_cast<std::size_t>(mode)]) {
        engine::Debug::LogWarning(fmt::format("QuickBattleSetupScreen: mode {} has no mission; nothing starts", mode));
        return;
    }
    GameFlow::StartMission(missions[static_cast<std::size_t>(mode)], std::nullopt);
}

std::shared_ptr<MissionStats> QuickBattleSetupScreen::FindMission(int id) {
    const QuickBattleSetupScreen* s = QuickBattleSettings::screen.get();
    if (!s) {
        LogMissingInstance("QuickBattleSetupScreen", "FindMission");
        return nullptr;
    }
    for (const auto& m : s->missions) {
        if (m && m->missionId == id) return m;
    }
    return nullptr;
}

}  // namespace game
