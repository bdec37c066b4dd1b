// Quick battles. QuickBattleSettings is the player's choice that survives the scene change into
// the battle: a mode (the battle scene, one mission per mode), the unlimited option, the number
// of enemy units and which of the eleven player unit types take part. The set-up screen
// (QuickBattleSetupScreen) writes it and starts the mode's mission; the battle scene's
// QuickBattleSceneSetup turns it into designer events.
//
// The screen binds its controls when it starts: the enemy number goes back to its default on
// every visit, while mode, unlimited and unit types keep the values of the last visit. At most
// maxUnitTypes unit types can be on: at the limit the toggles that are off are withdrawn, and
// switching one off offers them all again. The registered screen is a weak reference: once its
// menu scene is gone it reads as none, and a mission lookup by id then finds nothing.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace game {

class MissionStats;
class QuickBattleSetupScreen;

class QuickBattleSettings {
public:
    static constexpr int kUnitTypeCount = 11;

    // The block the battle scene copies whole.
    struct Block {
        int mode = 0;
        bool unlimited = false;
        int enemyUnits = 0;
        std::array<bool, kUnitTypeCount> unitTypes{};
    };

    static inline engine::EngineStatic<Block> current;
    static inline engine::EngineStatic<engine::Ref<QuickBattleSetupScreen>> screen;
};

class QuickBattleSetupScreen : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Dropdown> modeDropdown;
    std::vector<std::shared_ptr<TextObject>> modeNames;
    std::vector<std::shared_ptr<MissionStats>> missions;
    engine::Ref<engine::ui::Toggle> unlimitedToggle;
    engine::Ref<engine::ui::Slider> enemyUnitsSlider;
    int defaultEnemyUnits = 5;
    int maxUnitTypes = 5;
    // One per unit type, in the order of QuickBattleSettings' unitTypes (extra entries unused).
    std::vector<engine::Ref<engine::ui::Toggle>> unitTypeToggles;
    // The unit-type toggles, filled by Bind.
    std::vector<engine::Ref<engine::ui::Toggle>> toggleList;

    template <class V>
    void Fields(V& v) {
        v("modeDropdown", modeDropdown);
        v("modeNames", modeNames);
        v("missions", missions);
        v("unlimitedToggle", unlimitedToggle);
        v("enemyUnitsSlider", enemyUnitsSlider);
        v("defaultEnemyUnits", defaultEnemyUnits);
        v("maxUnitTypes", maxUnitTypes);
        v("unitTypeToggles", unitTypeToggles);
    }

    // Registers the screen in QuickBattleSettings (when it wakes).
    void Register() { QuickBattleSettings::screen = this; }
    // The mode list anew from modeNames in the current language (a mode only where missions has
    // its mission), the stored mode selected.
    void FillModeList();
    // The controls wired to the settings and showing them (see above); when the screen starts.
    void Bind();
    // Below maxUnitTypes chosen every unit-type toggle is offered; at or above it only those on.
    void UpdateUnitToggles();
    // The campaign switched off, then the stored mode's mission started afresh; a mode beyond
    // the missions array (or without its mission) starts nothing.
    void StartBattle();

    // The first of the registered screen's missions with that id, or none; without a screen an
    // error and none.
    static std::shared_ptr<MissionStats> FindMission(int id);

protected:
    void Awake() override { Register(); }
    void OnEnable() override { FillModeList(); }
    void Start() override { Bind(); }
};

}  // namespace game
