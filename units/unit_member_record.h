// UnitMemberRecord: one wounded member of a unit and its condition (0 to 1; it dies at 0).
#pragma once

namespace game {

struct UnitMemberRecord {
    float condition = 0.0f;

    UnitMemberRecord() = default;
    explicit UnitMemberRecord(float c) : condition(c) {}
};

}  // namespace game
