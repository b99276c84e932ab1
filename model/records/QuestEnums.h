#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/League.h"

#include <cstdint>

namespace Varnholt::Model
{

// How often a quest renews; also the family a quest is shown in.
VH_ENUM(QuestRenewalType, int32_t, NONE = 0, DAILY = 1, WEEKLY = 2, TUTORIAL = 3, DAILY_EVENT = 4,
        GEM_EVENT = 10, VOTE_SPEND_EVENT = 12, ILVENNE_PASS = 100, ILVENNE_PASS_DAILY = 101)

// Who may take a quest.
VH_ENUM(QuestTarget, int32_t, NONE = 0, DEPRECATED = 1, HERBIVOROUS = 2, CARNIVOROUS = 3, MOUSE = 4,
        RABBIT = 5, HORSE = 6, BUFFALO = 7, ELEPHANT = 8, FOX = 9, ILVENNE_PAID = 101)

// Where a quest is counted.
VH_ENUM(QuestSceneType, int32_t, NONE = 0, LOBBY = 1, INGAME_ALL = 2, INGAME_TARSK = 3, INGAME_ROVEV = 4)

VH_ENUM(QuestGroupName, int32_t, NONE = 0, S = 1, A = 2, B = 3, C = 4, D = 5, E = 6, F = 7)

VH_ENUM(QuestDifficulty, int32_t, NONE = 0, VERYEASY = 1, EASY = 2, NORMAL = 3, HARD = 4, VERYHARD = 5)

// What a quest counts. The number is what the server sends and what the text keys use; several
// names share a number (the first declared one is its name).
VH_ENUM(QuestType, int32_t, Login = 1, BeginAtField = 101, FinishGameCountRank = 201,
        FinishGameCountNormal = 202, FinishGameSingleMode = 203, FinishGameTeamMode = 204,
        FinishGameMultiMode = 207, FinishGameMultiModeWithPerk = 208, FinishGameCountUpperRank = 301,
        FinishGameUpperRankNormalMode = 302, FinishGameUpperRankSingleMode = 303,
        FinishGameUpperRankTeamMode = 304, FinishGameUpperRankRankMode = 305, WinGameCount = 501,
        MasteryRankReach = 601, DamageValue = 701, PlayerDamage = 702, KillCountCharacter = 801,
        KillCharacter = 801, KillCountMonster = 802, KillMonster = 802, KillTargetMonster = 804,
        KillCharacterBeforeRestrict = 805, KillSlayer = 806, KillCharacterTeamMode = 811,
        KillMonsterTeamMode = 812, KillTargetMonsterTeamMode = 813, AttackPlayer = 1101,
        UseCountSpecSkill = 1201, UseSpecSkill = 1201, UseStance = 1202, UseSpecSkillTeamMode = 1211,
        AchieveVeteranGrade = 1301, MakeItemCountUpperGrade = 1401, MakeItemUpperGrade = 1401,
        MakeTargetItem = 1402, MakeItemUpperGradeBeforeRestrict = 1403, MakeTargetItem2 = 1404,
        MakeItemUpperGradeBeforeRestrictTeamMode = 1405, TakeItem = 1501, TakeItemPlayerCorpse = 1502,
        MakeWeaponUpperGrade = 1601, EquipFullItemCountUpperGrade = 1701, EquipFullItemUpperGrade = 1701,
        AliveBeforeRestrict = 1801, UseBoosters = 2001, UseIceBox = 2101, UseOffensiveBox = 2102,
        UseDefensiveBox = 2103, VoteFinishGameUpperRankNormalMode = 8302,
        VoteFinishGameUpperRankTeamMode = 8304, VoteFinishGameUpperRankRankMode = 8305,
        UseGorrinsRoulette = 9007, UseSeasonRoulette = 9008, UseIlvenneRoulette = 9009,
        CurrencyUseAmountGold = 11001, CurrencyUseAmountGem = 11002, CurrencyUseAmountGrp = 11003,
        UseVoteEvent = 11005, CurrencyUseAmountExperimentMemory = 11006, CurrencyUseGold = 11011,
        CurrencyUseGem = 11012, CurrencyUseGrp = 11013, CurrencyUseVote = 11015,
        CurrencyUseExperimentMemory = 11016, ClearAllWeeklyQuest = 12000, ClearAllDailyQuest = 12002,
        ClearAllIlvenneQuest = 12003, PurchaseDailyShop = 13001)

// The weapon family of a weapon-mastery quest (its parameter with the last two digits cleared).
VH_ENUM(QuestWeaponType, int32_t, NONE = 0, PUNCH = 100, BLUNT = 200, BLADE = 300, STAB = 400, THROW = 500,
        BOW = 600, GUN = 700)

struct QuestTypeExtention
{
    // The two season-pass families.
    static bool IsIlvennePassQuest(QuestRenewalType renewalType)
    {
        return renewalType == QuestRenewalType::ILVENNE_PASS ||
               renewalType == QuestRenewalType::ILVENNE_PASS_DAILY;
    }
};

struct QuestTargetExt
{
    // The league of a growth quest: MOUSE to FOX onto LeagueTypeDetail 1 to 6, anything else NONE.
    static LeagueTypeDetail getLeagueType(QuestTarget target)
    {
        const int32_t value = static_cast<int32_t>(target);
        if (value < static_cast<int32_t>(QuestTarget::MOUSE) ||
            value > static_cast<int32_t>(QuestTarget::FOX))
            return LeagueTypeDetail::NONE;
        return static_cast<LeagueTypeDetail>(value - 3);
    }
};
} // namespace Varnholt::Model
