// CampaignMenuToggle: the main menu's campaign switch. So far its static query, which the game
// flow asks when the player continues the latest saved game: whether a campaign save exists.
#pragma once

#include "platform/core/component.h"

namespace game {

class CampaignMenuToggle : public engine::Behaviour {
public:
    // True when the current profile's campaign file can be read.
    static bool HasContinuableSave();
};

}  // namespace game
