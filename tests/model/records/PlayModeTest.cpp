/*
 * Checks the rules that depend on the play mode: a table holds one row per mode with the expected
 * answers, and one loop asks every rule for every row. A second test covers the rules that take a
 * further argument and the names shown for a mode. The rules are plain functions of their
 * arguments here, so no services or fixtures are set up.
 */
#include "data/text/lookups/PlayModeLookups.h"
#include "model/records/PlayMode.h"

#include <gtest/gtest.h>

TEST(PlayModeExtension, RulesPerMode)
{
    // team, queue, room key, hide key, owner, ban, difficulty, map, hacking cast
    const struct
    {
        PlayMode mode;
        bool team, queue, key, hideKey, owner, ban, difficulty;
        MapType map;
        int hacking;
    } cases[] = {
        {PlayMode::HIDDEN, false, false, true, false, true, true, false, MapType::TARSK, 70},
        {PlayMode::AI, false, false, true, true, false, true, false, MapType::TARSK, 70},
        {PlayMode::NORMAL, false, true, false, false, false, false, true, MapType::TARSK, 70},
        {PlayMode::RANK, false, true, false, false, false, false, false, MapType::TARSK, 70},
        {PlayMode::TEAM, true, true, false, false, false, false, true, MapType::ROVEV, 10},
        {PlayMode::TEAM_PRIVATE, true, false, true, false, true, true, false, MapType::ROVEV, 10},
        {PlayMode::TOURNURMENT, false, true, false, false, false, false, false, MapType::TARSK, 70},
        {PlayMode::TUTORIAL, false, false, true, true, false, false, false, MapType::TARSK, 70},
        {PlayMode::NONE, false, false, false, false, false, false, false, MapType::NONE, 70},
        {static_cast<PlayMode>(99), false, false, false, false, false, false, false, MapType::TARSK, 70},
    };
    // The last two rows differ on purpose. NONE has no map, while a number without a mode, such as
    // 99, answers false to the yes-or-no rules yet still gets the TARSK map and a casting time of
    // 70.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(PlayModeExtension::IsTeamMode(c.mode), c.team);
        EXPECT_EQ(PlayModeExtension::IsQueueMatch(c.mode), c.queue);
        EXPECT_EQ(PlayModeExtension::IsNecessaryRoomKey(c.mode), c.key);
        EXPECT_EQ(PlayModeExtension::IsHideRoomKey(c.mode), c.hideKey);
        EXPECT_EQ(PlayModeExtension::IsNecessaryCheckingOwner(c.mode), c.owner);
        EXPECT_EQ(PlayModeExtension::IsAvailableBan(c.mode), c.ban);
        EXPECT_EQ(PlayModeExtension::IsExistDifficulty(c.mode), c.difficulty);
        // This rule and the two time scales give the same answer for every row, so they have no
        // column in the table.
        EXPECT_FALSE(PlayModeExtension::IsNecessaryEnterableStatus(c.mode));
        EXPECT_EQ(PlayModeExtension::GetMapType(c.mode), c.map);
        EXPECT_EQ(PlayModeExtension::GetHackingCastingTime(c.mode), c.hacking);
        EXPECT_FLOAT_EQ(PlayModeExtension::GetSearchTimeScale(c.mode), 0.9f);
        EXPECT_FLOAT_EQ(PlayModeExtension::GetAttackTimeScale(c.mode), 1.8f);
    }
}

TEST(PlayModeExtension, SecondArgumentRulesAndNames)
{
    // The flag decides whether there is a warning time at all: 35 with it, 0 without.
    EXPECT_EQ(PlayModeExtension::GetHackingWarningTime(PlayMode::TEAM, true), 35);
    EXPECT_EQ(PlayModeExtension::GetHackingWarningTime(PlayMode::TEAM, false), 0);
    EXPECT_EQ(PlayModeExtension::GetHackingWarningMessage(PlayMode::AI, true), "HackMsg1");
    EXPECT_EQ(PlayModeExtension::GetHackingWarningMessage(PlayMode::AI, false), "HackMsg2");
    // For RANK the lowest league allowed is 26, so 25 is the last one refused. NORMAL lets even
    // league 1 in.
    EXPECT_FALSE(PlayModeExtension::IsEnterableLeague(PlayMode::RANK, 25));
    EXPECT_TRUE(PlayModeExtension::IsEnterableLeague(PlayMode::RANK, 26));
    EXPECT_TRUE(PlayModeExtension::IsEnterableLeague(PlayMode::NORMAL, 1));

    // With no text table loaded a lookup answers its key.
    EXPECT_EQ(PlayModeLookups::GetName(PlayMode::TEAM_PRIVATE), "HV_FM_029");
    EXPECT_EQ(PlayModeLookups::GetName(PlayMode::TOURNURMENT), "TOURNAMENT_01");
    // A mode without a name gives an empty text and not a key, and so does the number 0.
    EXPECT_EQ(PlayModeLookups::GetName(PlayMode::NONE), "");
    EXPECT_EQ(PlayModeLookups::GetName(static_cast<PlayMode>(0)), "");
}
