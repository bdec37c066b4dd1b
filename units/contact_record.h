// ContactRecord: one contact of a unit -- the unit seen and whether it is confirmed.
#pragma once

#include "platform/core/object.h"

namespace game {

class UnitController;

// A contact is first seen moving beyond weapon range (unconfirmed) or identified within it
// (confirmed); an unconfirmed contact is confirmed once it comes within weapon range.
enum class Confirmation : int { Unconfirmed = 0, Confirmed = 1 };

struct ContactRecord {
    engine::Ref<UnitController> unit;
    Confirmation confirmed = Confirmation::Unconfirmed;
};

}  // namespace game
