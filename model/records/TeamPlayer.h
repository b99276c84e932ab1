#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{

// What a team member's search found ("updateTeamSearchResult"). The member's user number is
// 64-bit like every other user number (the same wire for values that fit 32 bits).
struct UpdateTeamSearchResultNoti
{
    BattleSearchResultType searchResultType = BattleSearchResultType::NONE;
    int64_t userNumber = 0;
    std::optional<std::vector<FieldItem>> findItems;
    // A name, when the result has one.
    std::string optionString;
    // An item code, an animal class or a team number, by result.
    int32_t optionInteger = 0;
};
VH_JSON_RECORD(UpdateTeamSearchResultNoti, (searchResultType), (userNumber), (findItems), (optionString),
               (optionInteger))
VH_JSON_RECORD_EXTERN(UpdateTeamSearchResultNoti)

} // namespace Varnholt::Model

// A team-mate as the team panels of team matches show it; the team game context keeps one per
// team-mate by nickname, and the team-status notifications carry lists of them under the field
// names. The user number is 64-bit like every other one. `skillNum` and `lastSearchResult` travel
// but are not read.
struct TeamPlayer
{
    std::string nickName;
    int64_t userNumber = 0;
    int32_t activeSkinType = 0;
    int32_t skillNum = 0;
    float hp = 0.0f;
    float totalHp = 0.0f;
    float exp = 0.0f;
    int32_t level = 0;
    // The area the member is in.
    int32_t fieldType = 0;
    int32_t weaponType = 0;
    bool isSlayer = false;
    VeteranGrade veteranGrade = VeteranGrade::NONE;
    std::optional<Varnholt::Model::Equipments> equipments;
    std::optional<Varnholt::Model::UpdateTeamSearchResultNoti> lastSearchResult;
};
VH_JSON_RECORD(TeamPlayer, (nickName), (userNumber), (activeSkinType), (skillNum), (hp), (totalHp), (exp),
               (level), (fieldType), (weaponType), (isSlayer), (veteranGrade), (equipments),
               (lastSearchResult))
VH_JSON_RECORD_EXTERN(TeamPlayer)
