/*
 * Works out when a dead character's revival ends, whether a skin belongs to a class, and the two
 * parallel diary lists of a character record. The list builders add an entry for the same chapters
 * in the same order, so one index means the same chapter in both.
 */
#include "model/records/Character.h"

#include "engine/json/Record.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "model/records/Instants.h"

#include <chrono>

namespace Varnholt::Model
{

// Only the death time is consulted, not characterStatus.
std::optional<engine::json::Instant> Character::GetFinishRevivalUTCTime() const
{
    if (!deadTime)
        return std::nullopt;
    return SaturatingAdd(*deadTime, std::chrono::minutes(60));
}

bool CharacterSkin::IsSameChracter(int32_t characterClass_) const
{
    // The padding keeps the class in the first two digits: 101 becomes "0101", whose head "01" is
    // class 1.
    const std::string code = engine::Format("{0:D4}", characterSkinType);
    const std::optional<int32_t> head =
        engine::ParseDecimalInteger<int32_t>(std::string_view(code).substr(0, 2));
    return head && *head == characterClass_;
}

void CharacterRecord::createRecord()
{
    createCollectCounts();
    createRecordCompetions();
}

void CharacterRecord::createCollectCounts()
{
    if (!character)
        return;
    // Replaces any earlier list, so a repeated call does not append twice.
    std::vector<int32_t>& counts = countList.emplace();
    counts.push_back(0);
    // Tests that the flag is present, not that it is true. With pattern false and 3 collected,
    // likes true and 5 collected, and no other chapter, the counts are {0, 3, 5} and the flags
    // {true, false, true}.
    if (character->patternCompletion)
        counts.push_back(character->pattern);
    if (character->weeknessCompletion)
        counts.push_back(character->weakness);
    if (character->likeCompletion)
        counts.push_back(character->characterLike);
    if (character->interviewCompletion)
        counts.push_back(character->interview);
}

void CharacterRecord::createRecordCompetions()
{
    if (!boolList)
        boolList.emplace();
    if (!character)
        return;
    std::vector<bool>& flags = *boolList;
    flags.clear();
    flags.push_back(true);
    for (const std::optional<bool>& completion : {character->patternCompletion, character->weeknessCompletion,
                                                  character->likeCompletion, character->interviewCompletion})
    {
        if (completion)
            flags.push_back(*completion);
    }
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(Character)
VH_JSON_RECORD_INSTANTIATE(CharacterSkin)
VH_JSON_RECORD_INSTANTIATE(CharacterBan)
VH_JSON_RECORD_INSTANTIATE(CharacterRecord)

} // namespace Varnholt::Model
