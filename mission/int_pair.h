// IntPair: a plain pair of ints that designers fill in scene files. Goal zones list their
// campaign point awards as pairs of campaign unit id (`first`) and points (`second`), each handed
// to CampaignManager::AwardUnitPoints.
#pragma once

namespace game {

struct IntPair {
    int first = 0;
    int second = 0;

    template <class V>
    void Fields(V& v) {
        v("first", first);
        v("second", second);
    }
    friend bool operator==(const IntPair&, const IntPair&) = default;
};

}  // namespace game
