/*
 * Carries the outcome of one match from the reply to the code that shows it: placement, kills,
 * currency, experience, league and tournament results. The JSON list at the end ties the fields to
 * their short keys, and a field starts at zero, false, NONE or empty until it is filled. The
 * reward functions work out base amounts from the stored totals on each call, so they follow any
 * later change to a field.
 */
#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/League.h"
#include "model/records/UpgradeLeagueInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Varnholt::Model
{

// The player's result and reward of a match: the `battleResult` of the battle-reward reply. Totals
// include their bonuses; the Get… functions take the bonuses back out.
struct BattleResult
{
    // IsTournamentFinalWinner tests this rank and not showRank. The default 0 is no placement, so
    // an unfilled result is never a winner.
    int32_t rank = 0;
    int32_t showRank = 0;
    int32_t playerCount = 0;
    int32_t playerKillCount = 0;
    int32_t monsterKillCount = 0;
    int32_t gainedRankPoint = 0;
    // Rank points have no function that takes this bonus out, unlike gold and the point currency.
    int32_t boostBonusRankPoint = 0;
    // The total from which GetNomalReward_Gold subtracts the five gold bonuses below.
    int32_t gainedGold = 0;
    int32_t boostBonusGold = 0;
    int32_t leagueBonusGold = 0;
    // A bonus in spite of "normal" in its name: it is subtracted along with the others and is not
    // the base amount.
    int32_t normalBattleBonusGold = 0;
    int32_t bonusEventGold = 0;
    int32_t avatarBonusGold = 0;
    // The point currency's total, bonuses included, although its name lacks the "gained" of the
    // gold field.
    int32_t gorrinpoint = 0;
    int32_t diaryBonusGorrinpoint = 0;
    int32_t boostBonusGorrinpoint = 0;
    int32_t bonusEventGorrinpoint = 0;
    int32_t avatarBonusGorrinpoint = 0;
    League beforeLeague = League::NONE;
    League afterLeague = League::NONE;
    // When present, the result screen's server-closing flag.
    std::optional<bool> serverCheckTime;
    int32_t carnivBattleTenCount = 0;
    // The optional keeps an absent list apart from an empty one, so test for presence before
    // reading it.
    std::optional<std::vector<int32_t>> cleardDiaries;
    int32_t beforeExp = 0;
    int32_t gainedExp = 0;
    int32_t maxExp = 0;
    int32_t boostExp = 0;
    int32_t bonusEventCharacterExp = 0;
    int32_t beforeResearcherExp = 0;
    int32_t researcherExp = 0;
    int32_t miniLeaguePoint = 0;
    bool isInMiniLeague = false;
    int32_t expertResearchSupport = 0;
    int32_t avatarBonusGem = 0;
    bool enableExpertResearchSupport = false;
    int32_t assistKillCount = 0;
    // The client fills it itself after a scenario match.
    int32_t gainedGem = 0;
    bool hackingWin = false;
    // Empty by default; test it before use, as startUpgradeLeague is a separate flag and does not
    // show that this is present.
    std::optional<UpgradeLeagueInfo> upgradeLeagueInfo;
    bool startUpgradeLeague = false;
    LeagueBorder tournamentleagueBorder = LeagueBorder::NONE;
    int32_t tournamentStage = 0;
    bool tournamentFinalStage = false;
    int32_t tournamentBonusTP = 0;
    int32_t tournamentKillBonusGem = 0;

    // The gold without any bonus.
    int32_t GetNomalReward_Gold() const
    {
        // A total of 500 with bonuses of 100, 50, 30, 20 and 0 gives 300. A new gold bonus that is
        // part of the total must be subtracted here too, or it would show as base reward.
        return gainedGold - boostBonusGold - leagueBonusGold - normalBattleBonusGold - bonusEventGold -
               avatarBonusGold;
    }
    // The point currency without any bonus.
    int32_t GetNormalReward_GorrinPoint() const
    {
        // A total of 120 with a boost of 20 and a diary bonus of 10 gives 90.
        return gorrinpoint - boostBonusGorrinpoint - diaryBonusGorrinpoint - bonusEventGorrinpoint -
               avatarBonusGorrinpoint;
    }
    int32_t GetScenarioGem() const { return gainedGem; }
    // Both tests are needed, since rank 1 in an earlier stage wins that match but not the final.
    bool IsTournamentFinalWinner() const { return tournamentFinalStage && rank == 1; }
};
// Keys such as "bbrp", "bbbp" and "bebp" differ by one letter or two. Most fields share the type
// int32_t, so swapped keys would still compile and would move amounts between a total and its
// bonuses.
VH_JSON_RECORD(BattleResult, (rank, "rnk"), (showRank, "srk"), (playerCount, "pct"), (playerKillCount, "pkc"),
               (monsterKillCount, "mkc"), (gainedRankPoint, "grp"), (boostBonusRankPoint, "bbrp"),
               (gainedGold, "ggd"), (boostBonusGold, "bbg"), (leagueBonusGold, "lbg"),
               (normalBattleBonusGold, "nbbg"), (bonusEventGold, "beg"), (avatarBonusGold, "abg"),
               (gorrinpoint, "bp"), (diaryBonusGorrinpoint, "dbb"), (boostBonusGorrinpoint, "bbbp"),
               (bonusEventGorrinpoint, "bebp"), (avatarBonusGorrinpoint, "abb"), (beforeLeague, "blg"),
               (afterLeague, "alg"), (serverCheckTime, "sct"), (carnivBattleTenCount, "cnt"),
               (cleardDiaries, "cdr"), (beforeExp, "bfe"), (gainedExp, "gxp"), (maxExp, "mxp"),
               (boostExp, "bxp"), (bonusEventCharacterExp, "becp"), (beforeResearcherExp, "bre"),
               (researcherExp, "re"), (miniLeaguePoint, "mlp"), (isInMiniLeague, "mli"),
               (expertResearchSupport, "ers"), (avatarBonusGem, "abgm"),
               (enableExpertResearchSupport, "eers"), (assistKillCount, "asc"), (gainedGem, "gainedGem"),
               (hackingWin, "hks"), (upgradeLeagueInfo, "uli"), (startUpgradeLeague, "sul"),
               (tournamentleagueBorder, "tlb"), (tournamentStage, "ts"), (tournamentFinalStage, "tmfs"),
               (tournamentBonusTP, "tbtp"), (tournamentKillBonusGem, "tkbg"))
VH_JSON_RECORD_EXTERN(BattleResult)

} // namespace Varnholt::Model
