#include "model/records/VoteRanks.h"

#include "engine/json/Record.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"

namespace Varnholt::Model
{

namespace
{

const CharacterClassData* Row(int32_t characterClass)
{
    const std::shared_ptr<const CharacterDB> table = GameDB::character;
    return table ? table->Find(characterClass) : nullptr;
}

} // namespace

std::string VoteCharacterRank::CharacterName() const
{
    const CharacterClassData* row = Row(characterClass);
    return row != nullptr ? row->Name() : std::string();
}

std::shared_ptr<engine::TextureAsset> VoteCharacterRank::GetFullTexture() const
{
    const CharacterClassData* row = Row(characterClass);
    return row != nullptr ? row->DefaultSkin() : nullptr;
}

std::shared_ptr<engine::TextureAsset> VoteCharacterRank::GetProfileTexture() const
{
    const CharacterClassData* row = Row(characterClass);
    return row != nullptr ? row->ProfileTexture() : nullptr;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(VoteCharacterRank)
VH_JSON_RECORD_INSTANTIATE(VoteCountRank)
VH_JSON_RECORD_INSTANTIATE(VoteStatistics)
VH_JSON_RECORD_INSTANTIATE(VoteUserRank)
VH_JSON_RECORD_INSTANTIATE(VoteResult)

} // namespace Varnholt::Model
