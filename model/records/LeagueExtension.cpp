/*
 * Answers questions about leagues, their groups and tournament borders, mostly by arithmetic on
 * the enum numbers. It rests on leagues 1 to 50 running in blocks of five, lowest tier first, and
 * on kGroupWords following the order of LeagueTypeDetail. Renumbering or reordering any of these
 * enums breaks the formulas, and renaming members changes the results built from their names.
 */
#include "model/records/LeagueExtension.h"

#include <array>
#include <cctype>

namespace Varnholt::Model
{

namespace
{

constexpr std::string_view kIconPrefix = "Common_Main_League_Loading_Result_Icon_";

// The icon word of each group, NONE first; "holse" and "elipent" are the atlas's own names.
constexpr std::array<std::string_view, 11> kGroupWords = {
    "Placement", "mouse", "rabbit", "holse", "cow", "elipent", "fox", "wolf", "lion", "bear", "dragon"};

int32_t Number(League league)
{
    return engine::Enum<League>::ToUnderlying(league);
}

// The member name, or the number for a value that is no member.
template <typename E> std::string NameOrNumber(E value)
{
    if (std::optional<std::string_view> name = engine::Enum<E>::NameOf(value))
        return std::string(*name);
    return std::to_string(engine::Enum<E>::ToUnderlying(value));
}

} // namespace

bool LeagueExtension::IsHerbivoreLeague(League league)
{
    // NONE is 0, so it counts as herbivore too.
    return Number(league) < 26;
}

int32_t LeagueExtension::RewardGoldPercent(League league)
{
    const int32_t value = Number(league);
    if (value > 25)
        return 100;
    // Four points per league: MOUSE5 (1) gives 0, MOUSE4 (2) gives 4 and ELEPHANT1 (25) gives 96.
    // NONE would give -4, hence the floor at 0.
    const int32_t percent = 4 * value - 4;
    return percent < 0 ? 0 : percent;
}

std::string LeagueExtension::ToLeagueGroup(League league)
{
    std::string name = NameOrNumber(league);
    if (name.size() < 2)
        return name;
    name.pop_back();
    return name;
}

League LeagueExtension::NextLeague(League league)
{
    const int32_t value = Number(league);
    return static_cast<League>(value >= 50 ? 50 : value + 1);
}

League LeagueExtension::NextPromotionLeague(League league)
{
    const int32_t value = Number(league);
    if (value >= 1 && value <= 45)
        return static_cast<League>((value - 1) / 5 * 5 + 6);
    return League::DRAGON5;
}

std::string LeagueExtension::GetIconName(League league)
{
    const int32_t value = Number(league);
    if (value < 0 || value > 50)
        return std::string();
    // NONE needs its own case: (0 - 1) / 5 truncates to 0, which would pick the mouse icon.
    const size_t group = value == 0 ? 0 : static_cast<size_t>((value - 1) / 5 + 1);
    return std::string(kIconPrefix) + std::string(kGroupWords[group]);
}

std::vector<NormalMatchingMode> LeagueExtension::GetDifficulty(League league)
{
    // The bounds follow the group blocks except the first, which splits inside the mouse group:
    // MOUSE5 and MOUSE4 get Normal1, MOUSE3 to MOUSE1 get Normal2.
    const int32_t value = Number(league);
    if (value < 3)
        return {NormalMatchingMode::Normal1};
    if (value < 6)
        return {NormalMatchingMode::Normal2};
    if (value < 11)
        return {NormalMatchingMode::Normal2, NormalMatchingMode::Normal3};
    if (value < 21)
        return {NormalMatchingMode::Normal3, NormalMatchingMode::Normal4};
    if (value < 26)
        return {NormalMatchingMode::Normal4, NormalMatchingMode::Normal5};
    return {NormalMatchingMode::Normal5};
}

std::string LeagueTypeDetailExtension::GetIconName(LeagueTypeDetail detail)
{
    const int32_t value = engine::Enum<LeagueTypeDetail>::ToUnderlying(detail);
    if (value < 0 || value > 10)
        return std::string();
    return std::string(kIconPrefix) + std::string(kGroupWords[static_cast<size_t>(value)]);
}

League LeagueTypeDetailExtension::GetLeague(LeagueTypeDetail detail)
{
    const int32_t value = engine::Enum<LeagueTypeDetail>::ToUnderlying(detail);
    if (value >= 1 && value <= 10)
        return static_cast<League>(5 * value - 4);
    return League::NONE;
}

std::vector<League> LeagueTypeDetailExtension::GetPromotionLeagues(LeagueTypeDetail detail)
{
    const std::string group = NameOrNumber(detail);
    std::vector<League> leagues;
    for (League league : engine::Enum<League>::Values())
    {
        // Matches by substring, so WOLF collects WOLF5 to WOLF1. This holds only while no group
        // name occurs inside another group's league names.
        if (engine::Enum<League>::Name(league).find(group) != std::string_view::npos)
            leagues.push_back(league);
    }
    return leagues;
}

std::string LeagueBorderExtension::GetSpriteName(LeagueBorder border)
{
    // The carnivore words in kGroupWords equal the lower-cased member names, so these icons match
    // those of GetIconName.
    std::string name = NameOrNumber(border);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::string(kIconPrefix) + name;
}

League LeagueBorderExtension::GetConvertLeague(LeagueBorder border)
{
    const int32_t value = engine::Enum<LeagueBorder>::ToUnderlying(border);
    if (value >= 1 && value <= 5)
        return static_cast<League>(5 * value + 25);
    return League::DRAGON1;
}

} // namespace Varnholt::Model
