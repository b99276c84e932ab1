/*
 * Gives the name and pictures of the character class in a vote ranking, each call finding the row
 * anew through Row.
 */
#include "data/lookups/VoteRanksLookups.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"

namespace Varnholt::Model
{

namespace
{

const CharacterClassData* Row(int32_t characterClass)
{
    // A table that is not loaded gives null, just like a missing class. The local share of the
    // table ends with this function, so the returned row relies on another owner, such as
    // GameDB::character, keeping the table alive.
    const std::shared_ptr<const CharacterDB> table = GameDB::character;
    return table ? table->Find(characterClass) : nullptr;
}

} // namespace

std::string VoteCharacterRankLookups::CharacterName(const VoteCharacterRank& rank)
{
    const CharacterClassData* row = Row(rank.characterClass);
    return row != nullptr ? row->Name() : std::string();
}

std::shared_ptr<engine::TextureAsset> VoteCharacterRankLookups::GetFullTexture(const VoteCharacterRank& rank)
{
    const CharacterClassData* row = Row(rank.characterClass);
    return row != nullptr ? row->DefaultSkin() : nullptr;
}

std::shared_ptr<engine::TextureAsset>
VoteCharacterRankLookups::GetProfileTexture(const VoteCharacterRank& rank)
{
    const CharacterClassData* row = Row(rank.characterClass);
    return row != nullptr ? row->ProfileTexture() : nullptr;
}

} // namespace Varnholt::Model
