/*
 * Gives the action log's records their logic: it reads an entry's text parameters as numbers,
 * answers restriction questions about one area and sorts action types into groups. The number
 * accessors hand subParam1 or subParam2 to the two parsers, which trim the text and accept it only
 * as a whole. SearchResult picks between that path and a lookup by name. An absent list or map
 * counts as no match, and no query changes the record it is asked about.
 */
#include "model/records/BattleActionSet.h"

#include "engine/json/Record.h"
#include "model/records/MatchEnumExtensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Varnholt::Model::Spectator
{

VH_JSON_RECORD_INSTANTIATE(UnitInfo)
VH_JSON_RECORD_INSTANTIATE(RestrictInfoSet)
VH_JSON_RECORD_INSTANTIATE(BattleActionSet)

namespace
{
bool Contains(const std::optional<std::vector<int32_t>>& list, int32_t value)
{
    return list.has_value() && std::find(list->begin(), list->end(), value) != list->end();
}

// The result is a view into the caller's text, so it must not outlive it. Spaces and tabs are the
// only characters cut; a trailing line break stays and makes the parsers return 0.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}
} // namespace

int32_t ParseParamInt(std::string_view text)
{
    text = Trimmed(text);
    // std::from_chars takes a minus but no plus, so a plus is dropped first: " +42 " gives 42.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int32_t sets the error, and leftover text such as the "x" of "12x"
    // stops the end short; both give 0.
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

float ParseParamFloat(std::string_view text)
{
    // std::strtof needs a terminating null, which a string_view does not promise, hence the copy.
    const std::string owned(Trimmed(text));
    if (owned.empty())
        return 0.0f;
    char* end = nullptr;
    const float value = std::strtof(owned.c_str(), &end);
    // The finite check turns "inf", "nan" and overflowing numbers into 0, since strtof accepts
    // them.
    if (end != owned.c_str() + owned.size() || !std::isfinite(value))
        return 0.0f;
    return value;
}

bool RestrictInfoSet::IsBanned(int32_t fieldType) const
{
    return Contains(banFieldList, fieldType);
}

bool RestrictInfoSet::IsWarned(int32_t fieldType) const
{
    return Contains(warnFieldList, fieldType);
}

bool RestrictInfoSet::CountIsZero(int32_t fieldType) const
{
    if (!remainRestrictionCounts.has_value())
        return false;
    // An area missing from the map is not a count of 0, so it answers false.
    const int32_t* count = remainRestrictionCounts->Find(fieldType);
    return count != nullptr && *count == 0;
}

bool RestrictInfoSet::IsForeverBan(int32_t fieldType) const
{
    // The warning list only has to be present, even if empty: ban list {3}, empty warning list and
    // count 3 to 0 give true for area 3.
    return banFieldList.has_value() && warnFieldList.has_value() && IsBanned(fieldType) &&
           CountIsZero(fieldType);
}

int32_t BattleActionSet::Param1() const
{
    return ParseParamInt(subParam1);
}

int32_t BattleActionSet::Param2() const
{
    return ParseParamInt(subParam2);
}

float BattleActionSet::Param1Float() const
{
    return ParseParamFloat(subParam1);
}

BattleSearchResultType BattleActionSet::SearchResult() const
{
    const std::string_view text = Trimmed(subParam1);
    // A leading digit or minus selects the number path, whose value is cast without a check that
    // it is a member. The unsigned char cast keeps std::isdigit defined for negative chars.
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) != 0 || text.front() == '-'))
        return static_cast<BattleSearchResultType>(ParseParamInt(text));
    return BattleSearchResultTypeExtension::FindType(text);
}

const std::vector<UnitInfo>& BattleActionSet::Targets() const
{
    // The static empty list lets a reference be returned when the entry has no targets.
    static const std::vector<UnitInfo> none;
    return enemyInfoList.has_value() ? *enemyInfoList : none;
}

bool BattleActionTypeExtension::IsRival(BattleActionType type)
{
    return type == BattleActionType::KILL_CHARACTER || type == BattleActionType::KILL_MONSTER ||
           type == BattleActionType::PLAYER_HIT || type == BattleActionType::MONSTER_HIT;
}

bool BattleActionTypeExtension::IsFieldType(BattleActionType type)
{
    return type == BattleActionType::EFFECT_SKILL_DAMAGE || type == BattleActionType::TRAP_BOMB;
}

bool BattleActionTypeExtension::ThroughContext(BattleActionType type)
{
    switch (type)
    {
    case BattleActionType::UNLOCK_MAP:
    case BattleActionType::KILL_CHARACTER:
    case BattleActionType::KILL_MONSTER:
    case BattleActionType::SEARCH:
    case BattleActionType::SHIFT_FIELD:
    case BattleActionType::CHANGE_STANCE:
    case BattleActionType::MONSTER_APPEAR:
    case BattleActionType::MONSTER_MOVE:
    case BattleActionType::ITEM_USE:
    case BattleActionType::ITEM_MAKE:
    case BattleActionType::ACTIVE_SKILL:
    case BattleActionType::FIRST_AID:
    case BattleActionType::RESTRICT_FIELD:
    case BattleActionType::UPDATE_STATUS:
    case BattleActionType::FIGHT_ADDITIONAL_EFFECT:
    case BattleActionType::SKILL_UPDATE:
    case BattleActionType::SKILL_DEACTIVE:
        return true;
    // A new action type answers false until it is listed above.
    default:
        return false;
    }
}

std::string FieldSoundTypeExtension::GetLocalizationKey(FieldSoundType type)
{
    if (type == FieldSoundType::NONE)
        return {};
    // The zero is fixed text before a two-digit sum: SCREAM is 2 + 9 = 11, so "observer_log_011".
    return "observer_log_0" + std::to_string(static_cast<int32_t>(type) + 9);
}

int32_t FieldSoundTypeExtension::GetSoundFXType(FieldSoundType type)
{
    switch (type)
    {
    case FieldSoundType::NOISY:
    case FieldSoundType::SCREAM:
        return 95;
    case FieldSoundType::GUN:
        return 96;
    default:
        return 0;
    }
}

} // namespace Varnholt::Model::Spectator
