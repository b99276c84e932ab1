#include "model/records/TeamPlayer.h"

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
