// UnitLinkButton: a button that opens one campaign unit in the soldier roster. The roster's own
// unit buttons, the glossary rows and the unit list rows carry one; Set binds it to a roster and
// (unless given the no-unit id 13) a unit id, finds the live unit and makes the button usable for
// a deployed unit (any unit while the screens' show-all setting is on by default).
//
//     link.Set(roster, unit->id);   // then a click: onClick, and the roster shows the unit
#pragma once

#include <memory>

#include "campaign/qx_unit_so.h"
#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

class SoldierRosterPanel;

class UnitLinkButton : public engine::Behaviour {
public:
    // The id a unit-id argument passes for "no unit".
    static constexpr int kNoUnit = 13;

    int unitId = 0;
    std::shared_ptr<QX_UnitSO> unit;
    engine::Ref<SoldierRosterPanel> roster;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> label;
    engine::Event<> onClick;
    std::shared_ptr<ConfigEntity> showAllEntry;

    template <class V>
    void Fields(V& v) {
        v("unitId", unitId);
        v("roster", roster);
        v("button", button);
        v("label", label);
        v("onClick", onClick);
        v("showAllEntry", showAllEntry);
    }

    // Stores the roster; an id other than kNoUnit replaces unitId. unit = the live unit of
    // unitId; without one an error, and the button and label keep what they showed. Otherwise
    // the button is interactable when the roster's show-all default is on or the unit is
    // deployed, and the label shows the unit's title.
    void Set(SoldierRosterPanel* roster, int id);
    // With a unit that is deployed (or any unit while the own show-all default is on) and a live
    // roster: onClick, then the roster shows the unit. Otherwise nothing.
    void OnClick();
};

}  // namespace game
