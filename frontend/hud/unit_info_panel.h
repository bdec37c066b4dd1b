// UnitInfoPanel: a unit's detail panel, on the unit's object or one of its children. The player
// opens and closes it with buttons; while it is open it rewrites every line from the unit every
// refreshInterval seconds of engine time (the first frame after opening refreshes at once,
// because the timer starts full). It only reads the unit. Unset text elements and icons are
// skipped; a panel with no unit above it never refreshes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "units/unit_controller.h"

namespace game {

class UnitInfoPanel : public engine::Behaviour {
public:
    // Shown where a value has no name or a target line has nothing to name.
    static constexpr const char* kPlaceholder = "-";
    // Between the moving, combat-state and end-state names of the state line.
    static constexpr const char* kStateSeparator = " / ";
    // Around the number after the terrain or flank name: "Forest (0.8)".
    static constexpr const char* kValueOpen = " (";
    static constexpr const char* kValueClose = ")";
    // After the first observed unit when there are several.
    static constexpr const char* kSeveralSuffix = " +";
    // Between the range texts.
    static constexpr const char* kRangesSeparator = ", ";
    // After the name of a unit without a radio operator, in place of a callsign.
    static constexpr const char* kNoRadioSuffix = " (no radio: takes no orders)";

    engine::Ref<UnitController> unit;
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::ui::Text> callsignText;
    engine::Ref<engine::ui::Text> stateText;
    engine::Ref<engine::ui::Text> membersText;
    engine::Ref<engine::ui::Text> woundedText;
    engine::Ref<engine::ui::Text> killedText;
    engine::Ref<engine::ui::Text> moraleText;
    engine::Ref<engine::ui::Text> attackText;
    engine::Ref<engine::ui::Text> defenceText;
    engine::Ref<engine::ui::Text> supplyText;
    engine::Ref<engine::GameObject> staminaIcon;
    engine::Ref<engine::GameObject> fuelIcon;
    engine::Ref<engine::ui::Text> ammunitionText;
    engine::Ref<engine::ui::Text> fireModeText;
    engine::Ref<engine::ui::Text> aiModeText;
    engine::Ref<engine::ui::Text> terrainText;
    engine::Ref<engine::ui::Text> flankText;
    engine::Ref<engine::ui::Text> engagementTargetText;
    engine::Ref<engine::ui::Text> observedUnitsText;
    engine::Ref<engine::ui::Text> fireTargetText;
    engine::Ref<engine::ui::Text> effectiveValueText;
    engine::Ref<engine::ui::Text> positionText;
    engine::Ref<engine::ui::Text> signalText;
    engine::Ref<engine::ui::Text> combatValueText;
    engine::Ref<engine::ui::Text> comparisonFactorText;
    engine::Ref<engine::ui::Text> terrainFactorText;
    engine::Ref<engine::ui::Text> rangesText;
    engine::Ref<engine::ui::Text> quietText;
    float refreshInterval = 0.5f;
    float refreshTimer = 0.0f;
    std::shared_ptr<TextObject> haltedName;
    std::shared_ptr<TextObject> movingName;
    std::vector<std::shared_ptr<TextObject>> combatStateNames;  // states 0..3
    std::vector<std::shared_ptr<TextObject>> endStateNames;     // in play, broken, destroyed
    std::vector<std::shared_ptr<TextObject>> fireModeNames;     // modes 0 and 1
    std::shared_ptr<TextObject> flankedName;
    std::shared_ptr<TextObject> notFlankedName;
    engine::Event<> onHidden;

    template <class V>
    void Fields(V& v) {
        v("unit", unit);
        v("panelRoot", panelRoot);
        v("callsignText", callsignText);
        v("stateText", stateText);
        v("membersText", membersText);
        v("woundedText", woundedText);
        v("killedText", killedText);
        v("moraleText", moraleText);
        v("attackText", attackText);
        v("defenceText", defenceText);
        v("supplyText", supplyText);
        v("staminaIcon", staminaIcon);
        v("fuelIcon", fuelIcon);
        v("ammunitionText", ammunitionText);
        v("fireModeText", fireModeText);
        v("aiModeText", aiModeText);
        v("terrainText", terrainText);
        v("flankText", flankText);
        v("engagementTargetText", engagementTargetText);
        v("observedUnitsText", observedUnitsText);
        v("fireTargetText", fireTargetText);
        v("effectiveValueText", effectiveValueText);
        v("positionText", positionText);
        v("signalText", signalText);
        v("combatValueText", combatValueText);
        v("comparisonFactorText", comparisonFactorText);
        v("terrainFactorText", terrainFactorText);
        v("rangesText", rangesText);
        v("quietText", quietText);
        v("refreshInterval", refreshInterval);
        v("refreshTimer", refreshTimer);
        v("haltedName", haltedName);
        v("movingName", movingName);
        v("combatStateNames", combatStateNames);
        v("endStateNames", endStateNames);
        v("fireModeNames", fireModeNames);
        v("flankedName", flankedName);
        v("notFlankedName", notFlankedName);
        v("onHidden", onHidden);
    }

    // panelRoot on / off (Hide raises onHidden first when it was on) / flipped; nothing without
    // panelRoot. Opening fills the refresh timer, so the lines are fresh on the next frame
    // however long the panel was closed.
    void Show();
    void Hide();
    void Toggle();
    // Refresh while panelRoot is active and there is a unit.
    void RefreshIfShown();
    // Rewrites every line from the unit.
    void Refresh();

    // The names of a unit's values in the current language; kPlaceholder for any other value.
    std::string GetMovingText(int moving) const;
    std::string GetCombatStateText(int state) const;
    std::string GetEndStateText(int state) const;
    std::string GetModeText(int mode) const;

protected:
    // unit = the one on this object or the nearest parent; the timer starts full.
    void Awake() override;
    void Start() override { RefreshIfShown(); }
    void Update() override;

private:
    void RefreshSupply(const UnitController& u);
};

}  // namespace game
