/*
 * Keeps one shared list of the names holding the mission back, which is held while the list is not
 * empty. With two holders, releasing one still leaves IsHeld true.
 */
#include "foundation/mission_start_hold.h"

#include <algorithm>

#include "platform/core/debug.h"

namespace game {

void MissionStartHold::Take(const std::string& holder) {
    std::vector<std::string>& h = holders.value();
    if (std::find(h.begin(), h.end(), holder) != h.end()) return;
    h.push_back(holder);
    engine::Debug::Log("MissionStartHold: the mission waits for the " + holder);
}

void MissionStartHold::Release(const std::string& holder) {
    std::vector<std::string>& h = holders.value();
    const auto it = std::find(h.begin(), h.end(), holder);
    if (it == h.end()) return;
    // One erase is enough because Take never stores a name twice.
    h.erase(it);
    engine::Debug::Log("MissionStartHold: the " + holder + " lets the mission begin");
}

bool MissionStartHold::IsHeld() { return !holders.value().empty(); }

}  // namespace game
