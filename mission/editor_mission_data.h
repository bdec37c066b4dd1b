// EditorMissionData: the record of a user-made mission, as the mission editor saves it. So far
// only what a running mission reads of it: the in-game start date and time as five ints, which
// the mission manager takes (clamped into range) in place of the settings asset's date. It lives
// in mission/ because the mission settings hold it.
#pragma once

#include "platform/io/record.h"

namespace game {

struct EditorMissionData {
    int startYear = 0;
    int startMonth = 0;
    int startDay = 0;
    int startHour = 0;
    int startMinute = 0;

    template <class V>
    void Fields(V& v) {
        v("startYear", startYear);
        v("startMonth", startMonth);
        v("startDay", startDay);
        v("startHour", startHour);
        v("startMinute", startMinute);
    }
    ENGINE_RECORD(EditorMissionData, startYear, startMonth, startDay, startHour, startMinute)
};

}  // namespace game
