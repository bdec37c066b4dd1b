// QuickBattleReserve: the optional parts of a quick-battle scene under one parent (units,
// zones). The battle's set-up events mark the children the player's choice keeps (Keep, by
// name); the set-up's last threshold event (minimum 0, so always raised) calls RemoveUnkept,
// which destroys every candidate child that was not kept -- before the scene registry collects
// the scene, so a part left out never takes part.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace game {

class QuickBattleReserve : public engine::Behaviour {
public:
    // The names of the children that are removed unless kept.
    std::vector<std::string> candidates;
    std::vector<std::string> kept;

    template <class V>
    void Fields(V& v) {
        v("candidates", candidates);
    }

    void Keep(const std::string& childName);
    // Destroys at once every candidate child not kept (an info line names each).
    void RemoveUnkept();
};

}  // namespace game
