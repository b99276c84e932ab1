/*
 * Finds a team-mate's pictures in CharacterDB by `activeSkinType` on each call, so a changed skin
 * needs no refresh here, and instantiates the JSON code of the header's records.
 */
#include "model/records/TeamPlayer.h"

#include "engine/json/Record.h"
#include "data/tables/CharacterDB.h"

std::shared_ptr<engine::TextureAsset> TeamPlayer::fullTexture() const
{
    return CharacterDB::GetSkinTexture(activeSkinType, false);
}

std::shared_ptr<engine::TextureAsset> TeamPlayer::profileTexture() const
{
    return CharacterDB::GetProfileSprite(activeSkinType);
}

std::shared_ptr<engine::TextureAsset> TeamPlayer::eventTexture() const
{
    return CharacterDB::GetEventStatTexture(activeSkinType);
}

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(UpdateTeamSearchResultNoti)

} // namespace Varnholt::Model
// TeamPlayer is declared at global scope, so this line stands outside the namespace block.
VH_JSON_RECORD_INSTANTIATE(TeamPlayer)
