// The campaign fixture with a live campaign (a new one from the template) and a notification
// queue that holds every notification pushed (nothing is taken off for display), so a test reads
// the lines a rule produced.
#pragma once

#include <string>
#include <vector>

#include "campaign/campaign_notification.h"
#include "tests/campaign/campaign_fixture.h"

namespace game::testing {

class CampaignPlayFixture : public CampaignFixture {
protected:
    CampaignPlayFixture() {
        engine::GameObject::Create("Notifications").AddComponent<CampaignNotificationQueue>();
        CampaignNotificationQueue::showing = true;
        CampaignManager::NewCampaign();
        Manager().pointsAwardedText = Text("points", {"Points"});
        Manager().unitDeployedText = Text("deployed", {"Deployed"});
        Manager().glossaryUnlockedText = Text("unlocked", {"Unlocked"});
        Manager().unitLevelUpText = Text("level", {"Level"});
        log.Clear();
    }

    std::vector<std::string> Notifications() const {
        std::vector<std::string> texts;
        for (const CampaignNotification& n : *CampaignNotificationQueue::queue) texts.push_back(n.ToString());
        return texts;
    }

    std::vector<int> JournalKinds() {
        std::vector<int> kinds;
        for (const CampaignLogEntry& line : State().journal) kinds.push_back(line.event ? line.event->kind : -1);
        return kinds;
    }
};

}  // namespace game::testing
