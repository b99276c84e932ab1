/*
 * Resolves a character's stored ids to table rows and its skin picture, and words the progress
 * label of a record chapter. The row getters return whatever the table's Find gives, so callers
 * must handle null.
 */
#include "data/lookups/CharacterLookups.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "model/records/TextFormat.h"

namespace Varnholt::Model
{

const CharacterClassData* CharacterLookups::CharData(const Character& character)
{
    return GameDB::TableOf(GameDB::character).Find(character.characterClass);
}

std::shared_ptr<engine::TextureAsset> CharacterLookups::FullTexture(const Character& character)
{
    return CharacterDB::GetSkinTexture(character.activeCharacterSkinType, false);
}

const SkillData* CharacterLookups::p_potentialData(const Character& character)
{
    return GameDB::TableOf(GameDB::skill).Find(character.potentialSkillId);
}

std::string CharacterRecordLookups::GetString(const CharacterRecord& record, int32_t findNum, int32_t factor,
                                              const std::string& recordString)
{
    const std::optional<std::vector<int32_t>>& countList = record.countList;
    const std::optional<std::vector<bool>>& boolList = record.boolList;
    // The chapter number indexes the lists directly. The sign test must come before the cast,
    // which would turn a negative number into a huge index.
    if (findNum <= 0 || !countList || static_cast<size_t>(findNum) >= countList->size())
        return recordString;
    const int32_t count = (*countList)[findNum];
    // The completion list is built with the counts; one built alone (or not at all) counts as not
    // complete rather than being read past its end.
    const bool complete = boolList && static_cast<size_t>(findNum) < boolList->size() && (*boolList)[findNum];
    // Both conditions are needed: a full count without the completion flag still shows progress,
    // such as "(5/5)". With factor 5 and count 4, the label is followed by "(4/5)" on the next
    // line.
    if (count >= factor && complete)
        return LocalizationDB::Dynamic("lobby_scenario/record/select_" + std::to_string(findNum));
    return FormatDataText("CharacterRecord.GetString", "{2}\n({0}/{1})", count, factor, recordString);
}

} // namespace Varnholt::Model
