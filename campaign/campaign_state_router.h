// CampaignStateRouter: raises one of its event lists by the campaign's state, so that the scene's
// wiring shows the home screen, the after-mission screen or the panels of an active or inactive
// campaign. The campaign manager calls the static Open once its after-mission processing is done;
// the scene calls the others (ShowHomeIfIdle, ShowAfterMissionIfPending, ShowByActiveState).
//
//     CampaignStateRouter::Open();   // the after-mission screen of the registered router
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class CampaignStateRouter : public engine::Behaviour {
public:
    // The last router to wake with registerAsInstance.
    static inline engine::EngineStatic<engine::Ref<CampaignStateRouter>> instance;

    engine::Event<> onHomeScreen;
    engine::Event<> onAfterMission;
    bool registerAsInstance = false;
    bool checkOnEnable = false;
    engine::Event<> onCampaignActive;
    engine::Event<> onCampaignInactive;

    template <class V>
    void Fields(V& v) {
        v("onHomeScreen", onHomeScreen);
        v("onAfterMission", onAfterMission);
        v("registerAsInstance", registerAsInstance);
        v("checkOnEnable", checkOnEnable);
        v("onCampaignActive", onCampaignActive);
        v("onCampaignInactive", onCampaignInactive);
    }

    // onHomeScreen, unless the campaign screen is not marked open while the map input is held
    // (flag 5), the campaign is off, the next day is awaited, or the manager holds after the
    // mission.
    void ShowHomeIfIdle();
    // The registered router's onAfterMission; an error without one.
    static void Open();
    // onAfterMission while the campaign is active and its screens were not opened yet.
    void ShowAfterMissionIfPending();
    // onCampaignActive or onCampaignInactive.
    void ShowByActiveState();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
