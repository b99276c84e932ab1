/*
 * Resolves the ids in an enemy record into skill, perk and character table results, looked up
 * again on each call and kept nowhere here.
 */
#include "data/lookups/EnemyInfomationLookups.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"

namespace Varnholt::Model
{

namespace
{

const PerkData* PerkAt(const std::optional<std::vector<int32_t>>& perks, size_t index)
{
    // The list may be absent or short: with two ids, index 1 reaches the table and index 2 gives
    // null instead of reading past the end.
    if (!perks || index >= perks->size())
        return nullptr;
    // An id in the list may still lack a row, so callers have to test the result for null.
    return GameDB::TableOf(GameDB::perk).GetPerkData((*perks)[index]);
}

} // namespace

std::string EnemyInfomationLookups::GetPotentialSprite(const EnemyInfomation& enemy)
{
    const SkillData* row = GameDB::TableOf(GameDB::skill).Find(enemy.potentialCode);
    return row != nullptr ? row->GetIconSprite() : std::string();
}

const PerkData* EnemyInfomationLookups::GetPerkData(const EnemyInfomation& enemy)
{
    return PerkAt(enemy.perkIdList, 0);
}

const PerkData* EnemyInfomationLookups::GetFirstAchievementPerkData(const EnemyInfomation& enemy)
{
    return PerkAt(enemy.perkIdList, 1);
}

const PerkData* EnemyInfomationLookups::GetSecondAchievementPerkData(const EnemyInfomation& enemy)
{
    return PerkAt(enemy.perkIdList, 2);
}

std::shared_ptr<engine::TextureAsset> EnemyInfomationLookups::GetTexture(const EnemyInfomation& enemy)
{
    return CharacterDB::GetSkinTexture(enemy.activeCharacterSkinType, false);
}

} // namespace Varnholt::Model
