#pragma once

#include "model/records/EnemyInfomation.h"

#include <string>

// The action-log texts of animals.
class MonsterExtension
{
public:
    // The line telling that the animal appeared: one of the two variants of the bird text for
    // crows, ospreys and bats, of the mammal text for hunting dogs, blood hounds, gorillas and
    // bears, the variant drawn from the game's random source; the empty text for any other animal
    // or a text the table lacks.
    [[nodiscard]] static std::string GetMonsterGenActionLog(Varnholt::Model::Monster monster);
};
