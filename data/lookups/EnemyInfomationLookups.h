#pragma once

#include "model/records/EnemyInfomation.h"

#include <memory>
#include <string>

class PerkData;

namespace engine
{
class TextureAsset;
}

namespace Varnholt::Model
{

// Rows of the tables (skill, perk, character pictures) an enemy record names, looked up on every
// call. Main thread only.
struct EnemyInfomationLookups
{
    // The potential skill's icon; empty without a row.
    static std::string GetPotentialSprite(const EnemyInfomation& enemy);
    // The perk rows of entries 0, 1 and 2 of the perk list; null without them.
    static const PerkData* GetPerkData(const EnemyInfomation& enemy);
    static const PerkData* GetFirstAchievementPerkData(const EnemyInfomation& enemy);
    static const PerkData* GetSecondAchievementPerkData(const EnemyInfomation& enemy);
    // The skin's full picture.
    static std::shared_ptr<engine::TextureAsset> GetTexture(const EnemyInfomation& enemy);
};

} // namespace Varnholt::Model
