/*
 * Turns a member's rank into a standing through the mini-league table, and turns standings and
 * tiers into texts, colours and sprite names. Text keys and sprite names are built from the
 * underlying numbers of the enumerations, so renumbering a member changes the text or picture it
 * gets.
 */
#include "data/lookups/MiniLeagueLookups.h"

#include "core/SupportLanguage.h"
#include "data/GameDB.h"
#include "data/tables/MiniLeagueDB.h"
#include "data/text/LocalizationDB.h"

namespace M = Varnholt::Model;

namespace
{
int32_t Number(M::MiniLeagueTier tier)
{
    return engine::Enum<M::MiniLeagueTier>::ToUnderlying(tier);
}
} // namespace

M::MiniLeagueStatus M::MiniLeagueLookups::GetMiniLeagueStatus(const MiniLeagueEntry& entry,
                                                              MiniLeagueTier tier)
{
    // Supplies the loaded table and forwards to the overload below, so both ways of calling share
    // one rule.
    return GetMiniLeagueStatus(GameDB::TableOf(GameDB::miniLeague), entry, tier);
}

M::MiniLeagueStatus M::MiniLeagueLookups::GetMiniLeagueStatus(const MiniLeagueDB& table,
                                                              const MiniLeagueEntry& entry,
                                                              MiniLeagueTier tier)
{
    // Of the entry only the rank counts; the borders are applied by the table.
    return table.GetMiniLeagueStatus(tier, entry.rank);
}

std::string MiniLeagueStatusExtension::GetName(M::MiniLeagueStatus status)
{
    return LocalizationDB::Dynamic("MiniLeagueStatus_" +
                                   std::to_string(engine::Enum<M::MiniLeagueStatus>::ToUnderlying(status)));
}

engine::Color MiniLeagueStatusExtension::GetColor(M::MiniLeagueStatus status)
{
    switch (status)
    {
    case M::MiniLeagueStatus::PROMOTION:
        return {1.0f, 0.72156864f, 0.36078432f, 1.0f};
    case M::MiniLeagueStatus::KEEP:
        return {0.58431375f, 0.82745105f, 0.9058824f, 1.0f};
    case M::MiniLeagueStatus::RELEGATION:
        return {0.89019614f, 0.42352945f, 0.42352945f, 1.0f};
    default:
        return engine::Color::White();
    }
}

std::string MiniLeagueTierExtension::GetName(M::MiniLeagueTier tier)
{
    return LocalizationDB::Dynamic("MiniLeagueTier_" + std::to_string(Number(tier)));
}

std::string MiniLeagueTierExtension::GetSpriteName(M::MiniLeagueTier tier)
{
    return "Common_MiniLeague_Icon_" + std::to_string(Number(tier));
}

std::string MiniLeagueTierExtension::GetStepDesc(M::MiniLeagueTier tier)
{
    // The step is one less than the tier's number, while the name and the sprite use the number
    // unchanged: tier 6 is step 5 but reads "MiniLeagueTier_6".
    const std::string step = std::to_string(Number(tier) - 1);
    const std::string word = LocalizationDB::Dynamic("단계");
    const std::string name = GetName(tier);
    // With step 5 the line starts with "5" and then the word, or in English with the word and then
    // "5". No space is added between them, so any gap has to come from the looked-up word.
    if (LocalizationDB::language == SupportLanguage::English)
        return word + step + " : " + name;
    return step + word + " : " + name;
}
