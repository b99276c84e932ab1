#pragma once

#include "model/records/QuestEnums.h"

#include <string>

namespace Varnholt::Model
{

struct QuestWeaponTypeExtension
{
    // The localised family name; the empty text for NONE and for any value outside the list.
    static std::string GetName(QuestWeaponType type);
};

} // namespace Varnholt::Model
