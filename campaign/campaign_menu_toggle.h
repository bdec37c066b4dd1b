// CampaignMenuToggle: the main menu's campaign switch. While no campaign mission has been
// played the player may turn the campaign on or off (it starts on); once one has progress the
// switch is locked and shows whether a campaign file exists. Every change of the switch goes to
// the campaign manager, and so does every Refresh, even one that leaves the switch as it was:
// the switch and the manager's active flag never disagree.
//
// Its static query tells the game flow, when the player continues the latest saved game,
// whether that game runs with the campaign on.
//
//     toggle.Refresh();                       // on enable, when refreshOnEnable
//     toggle.OnValueChanged(false);           // the switch's change event -> SetActive(false)
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/toggle.h"

namespace game {

class CampaignMenuToggle : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Toggle> toggle;
    bool refreshOnEnable = true;

    template <class V>
    void Fields(V& v) {
        v("toggle", toggle);
        v("refreshOnEnable", refreshOnEnable);
    }

    // Free and on while nothing was played; else locked at whether a campaign file exists.
    // The manager's active flag is set to the shown value in both cases.
    void Refresh();
    // Wired to the switch's change event in the scene: CampaignManager::SetActive with the value.
    void OnValueChanged(bool isOn);

    // True when the current profile's campaign file can be read.
    static bool HasContinuableSave();

protected:
    void OnEnable() override {
        if (refreshOnEnable) Refresh();
    }
};

}  // namespace game
