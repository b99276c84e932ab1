#include "data/tables/ProductDB.h"

#include "data/tables/GameTable.h"

namespace
{
template <typename Row>
const Row* ByType(const std::vector<Row>& rows, std::string_view subType, std::string_view lookup)
{
    if (const Row* row = GameTable::FindFirst(rows, [subType](const Row& r) { return r.p_type == subType; }))
        return row;
    return GameTable::Missing<Row>("[ProductDB.{0} data is null] subType = {1}", lookup, subType);
}
} // namespace

const Product* ProductDB::Find(std::string_view productId) const
{
    return GameTable::Missing<Product>("[ProductDB.Find data is null] productId = {0}", productId);
}

const Product* ProductDB::GetChangeTicket(std::string_view subType) const
{
    return GameTable::Missing<Product>("[ProductDB.GetChangeTicket data is null] subType = {0}", subType);
}

const PotentialSkillData* ProductDB::FindPotentialSkillData(std::string_view subType) const
{
    if (const PotentialSkillData* row = GameTable::FindFirst(
            potentialSkills, [subType](const PotentialSkillData& r) { return r.type == subType; }))
        return row;
    return GameTable::Missing<PotentialSkillData>("[ProductDB.FindPotentialSkillData data is null] subType = {0}",
                                                  subType);
}

const FurnitureType* ProductDB::FindFurniture(std::string_view subType) const
{
    return ByType(furniture, subType, "FindFurniture");
}

const AvatarType* ProductDB::FindAvatar(std::string_view subType) const
{
    return ByType(avatars, subType, "FindAvatar");
}

const CharacterVoiceType* ProductDB::FindCharacterVoice(std::string_view subType) const
{
    return ByType(characterVoices, subType, "FindCharacterVoice");
}

const CharacterVoiceType* ProductDB::FindCharacterVoiceBySkinCode(int32_t skinCode) const
{
    if (const CharacterVoiceType* row = GameTable::FindFirst(
            characterVoices, [skinCode](const CharacterVoiceType& r) { return r.p_skinCode == skinCode; }))
        return row;
    return GameTable::Missing<CharacterVoiceType>("[ProductDB.FindCharacterVoiceBySkinCode data is null] skinCode = {0}",
                                                  skinCode);
}

const BgmType* ProductDB::FindBGM(std::string_view subType) const
{
    return ByType(bgms, subType, "FindBGM");
}

const ResearcherTitleType* ProductDB::FindResearcherTitle(int32_t id) const
{
    if (id == 0)
        return nullptr;
    return GameTable::FindFirst(researcherTitles, [id](const ResearcherTitleType& r) { return r.p_code == id; });
}

const ResearcherTitleType* ProductDB::FindResearcherTitle(std::string_view subType) const
{
    return ByType(researcherTitles, subType, "FindResearcherTitle");
}

const MatchingCardType* ProductDB::FindMatchingCard(int32_t code) const
{
    if (code < 0)
        return nullptr;
    return GameTable::FindFirst(matchingCards, [code](const MatchingCardType& r) { return r.p_code == code; });
}

const MatchingCardType* ProductDB::FindMatchingCard(std::string_view subType) const
{
    return GameTable::FindFirst(matchingCards, [subType](const MatchingCardType& r) { return r.p_type == subType; });
}
