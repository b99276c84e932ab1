#pragma once

#include "model/records/MatchEnums.h"

// A snapshot of the player's mastery of one weapon type, taken when asked: the mastery warning
// before equipping reads it. Main thread only.
class MasteryInformation
{
public:
    explicit MasteryInformation(QeE_WEAPON_TYPE weaponType) : weaponType(weaponType) {}

    // Takes the player's familiarity for the weapon type from the current match; outside a
    // match the snapshot keeps what it had (logged).
    void RefreshMasteryInformation();

    // The familiarity value, not a grade number.
    float veteranGrade = 0.0f;
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
};
