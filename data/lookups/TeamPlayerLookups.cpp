/*
 * Fetches the pictures of a team-mate's skin from the character tables. All of them are chosen by
 * activeSkinType alone, so a changed skin shows at the next call.
 */
#include "data/lookups/TeamPlayerLookups.h"

#include "data/tables/CharacterDB.h"

std::shared_ptr<engine::TextureAsset> TeamPlayerLookups::fullTexture(const TeamPlayer& player)
{
    return CharacterDB::GetSkinTexture(player.activeSkinType, false);
}

std::shared_ptr<engine::TextureAsset> TeamPlayerLookups::profileTexture(const TeamPlayer& player)
{
    return CharacterDB::GetProfileSprite(player.activeSkinType);
}

std::shared_ptr<engine::TextureAsset> TeamPlayerLookups::eventTexture(const TeamPlayer& player)
{
    return CharacterDB::GetEventStatTexture(player.activeSkinType);
}
