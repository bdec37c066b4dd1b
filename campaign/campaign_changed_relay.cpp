/*
 * Subscribes on enable to the current manager and remembers it, so that disabling removes the
 * listener from that same manager even if the instance has changed.
 */
#include "campaign/campaign_changed_relay.h"

namespace game {

void CampaignChangedRelay::OnEnable() {
    CampaignManager* m = CampaignManager::instance.get();
    if (!m) return;
    manager_ = m;
    listener_ = m->onCampaignChanged.AddListener([this] { onChanged.Invoke(); });
}

void CampaignChangedRelay::OnDisable() {
    if (CampaignManager* m = manager_.get(); m && listener_) m->onCampaignChanged.RemoveListener(*listener_);
    listener_.reset();
    manager_ = nullptr;
}

}  // namespace game
