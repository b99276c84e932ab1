#include "match/items/Ingame_Corpse.h"

#include <algorithm>

void Ingame_Corpse::SetDeadEnemy(const std::string& deadNickname, int32_t skinType, const std::string& killerNickname,
                                 std::optional<int32_t> killerMonsterClass)
{
    _skinType = skinType;
    _monsterClass = 0;
    const bool killedByPlayer = !killerMonsterClass || *killerMonsterClass == 0;
    _title = deadNickname + " / " + (killedByPlayer ? killerNickname : std::to_string(*killerMonsterClass));
}

void Ingame_Corpse::SetDeadMonster(int32_t monsterClass, const std::string& killerNickname)
{
    _skinType = 0;
    _monsterClass = monsterClass;
    _title = std::to_string(monsterClass) + " / " + killerNickname;
}

void Ingame_Corpse::SetCorpseItem(const std::optional<std::vector<Varnholt::Model::FieldItem>>& items)
{
    ClearCorpseItem();
    if (!items)
        return;
    const size_t shown = std::min(kSlots, items->size());
    for (size_t slot = 0; slot < shown; ++slot)
        _slots[slot] = (*items)[slot];
}

void Ingame_Corpse::ClearCorpseItem()
{
    _slots.fill(std::nullopt);
}

size_t Ingame_Corpse::p_filledSlots() const
{
    return static_cast<size_t>(std::count_if(_slots.begin(), _slots.end(), [](const auto& slot) { return slot.has_value(); }));
}
