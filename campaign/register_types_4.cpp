// One group of RegisterCampaignTypes(): the campaign screens' components and the small scene
// components of the menu and campaign scenes; the groups are listed in register_types_groups.h.
#include "campaign/register_types_groups.h"

#include "campaign/campaign_notification.h"
#include "campaign/campaign_screen_parts.h"
#include "campaign/campaign_state_router.h"
#include "campaign/code_word_toggles.h"
#include "campaign/tooltip_popup.h"
#include "platform/core/type_registry.h"

namespace game {

// Each Hook pairs a text name with a member function. The compiler checks the function but not the
// text, so renaming a method leaves the old name in the string until it is changed by hand.
void RegisterCampaignTypes4() {
    // Held by reference, so the entries go into the shared registry and outlast this function.
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<CampaignStateRouter>("CampaignStateRouter")
        .Hook("ShowHomeIfIdle", &CampaignStateRouter::ShowHomeIfIdle)
        .Hook("ShowAfterMissionIfPending", &CampaignStateRouter::ShowAfterMissionIfPending)
        .Hook("ShowByActiveState", &CampaignStateRouter::ShowByActiveState);
    r.RegisterComponent<CampaignNotificationQueue>("CampaignNotificationQueue")
        .Hook("OnMessageDone", &CampaignNotificationQueue::OnMessageDone);
    r.RegisterComponent<NextDayButton>("NextDayButton")
        .Hook("Refresh", &NextDayButton::Refresh)
        .Hook("OnClick", &NextDayButton::OnClick);
    // Registered without hooks: the type is known by name, but none of its methods is offered by
    // name. The probe, the tooltip popup, the code word toggles and the setting switch below are
    // registered the same way.
    r.RegisterComponent<StartEventRelay>("StartEventRelay");
    r.RegisterComponent<CampaignSaveRelay>("CampaignSaveRelay").Hook("SaveResumeSlot", &CampaignSaveRelay::SaveResumeSlot);
    r.RegisterComponent<ComponentPresenceProbe>("ComponentPresenceProbe");
    r.RegisterComponent<TooltipTrigger>("TooltipTrigger")
        .Hook("ClearText", &TooltipTrigger::ClearText);
    r.RegisterComponent<TooltipPopup>("TooltipPopup");
    r.RegisterComponent<FadeOnStart>("FadeOnStart").Hook("Run", &FadeOnStart::Run);
    r.RegisterComponent<CodeWordToggles>("CodeWordToggles");
    r.RegisterComponent<SettingEventSwitch>("SettingEventSwitch");
}

}  // namespace game
