/*
 * Checks the two texts that describe character bans: the list of modes closed right now, and the
 * lines naming the banned characters of each mode. The fixture puts three character classes into
 * the static GameDB::character holder and supplies fake services. Expected strings are built with
 * the same name lookups that the code uses, so the tests pin down order, separators and colour
 * marks rather than the names themselves.
 */
#include "data/lookups/CharacterBanText.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/records/PlayMode.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Varnholt::Model::CharacterBan;
using Varnholt::Model::GameModeStatus;
using Varnholt::Model::GameStatus;

class BanDescriptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameDB::Clear();
        auto characters = std::make_shared<CharacterDB>();
        for (int32_t cls : {3, 17, 21})
        {
            CharacterClassData row;
            row.characterNum = cls;
            characters->characterClasses.push_back(row);
        }
        GameDB::character = characters;
    }
    void TearDown() override { GameDB::Clear(); }

    static std::string Name(int32_t cls) { return GameDB::TableOf(GameDB::character).GetCharacterName(cls); }
    static std::string Mode(PlayMode mode) { return PlayModeLookups::GetName(mode); }

    // Builds a status whose window is given in hours relative to the service clock. With -1 and 1
    // the window is open now, with 1 and 2 it has yet to begin, and with -2 and -1 it has already
    // ended.
    static GameModeStatus Status(PlayMode mode, GameStatus status, int beginHours, int endHours)
    {
        const auto now = engine::Services::WallClock()->UtcNow();
        GameModeStatus entry;
        entry.mode = static_cast<int32_t>(mode);
        entry.status = status;
        entry.beginDtm = now + std::chrono::hours(beginHours);
        entry.endDtm = now + std::chrono::hours(endHours);
        return entry;
    }

    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
};

TEST_F(BanDescriptionTest, ModesBannedNowAreJoinedInListOrder)
{
    CharacterApi::CharacterBanListResult bans;
    // A list that was never set and a list that is empty both give an empty text.
    EXPECT_EQ(CharacterBanText::GetModeBanDesc(bans), "");
    bans.gameStatusBanList = std::vector<GameModeStatus>{};
    EXPECT_EQ(CharacterBanText::GetModeBanDesc(bans), "");

    // RANK stands before NORMAL to show that the order of the list is kept. TEAM has an open
    // window but is released, so a mode needs both the BAN status and a current window to be
    // named.
    bans.gameStatusBanList = std::vector<GameModeStatus>{
        Status(PlayMode::RANK, GameStatus::BAN, -1, 1),
        Status(PlayMode::NORMAL, GameStatus::BAN, -1, 1),
        Status(PlayMode::TEAM, GameStatus::RELEASE, -1, 1),
        Status(PlayMode::AI, GameStatus::BAN, 1, 2),       // not begun yet
        Status(PlayMode::HIDDEN, GameStatus::BAN, -2, -1), // over
    };
    EXPECT_EQ(CharacterBanText::GetModeBanDesc(bans), Mode(PlayMode::RANK) + ", " + Mode(PlayMode::NORMAL));
}

TEST_F(BanDescriptionTest, EachModeGetsOneLineNamingItsBannedCharactersTheEnteredOneInRed)
{
    CharacterApi::CharacterBanListResult bans;
    EXPECT_EQ(CharacterBanText::GetCharacterBanDesc(bans, 3), "");
    // Mode 20 is NORMAL and bans only class 3; mode 30 is RANK and bans 3 and 17, giving two
    // lines. Class 21 is banned only in mode 7, which has no name, so it appears nowhere.
    bans.characterBanList = std::vector<CharacterBan>{
        {{20, 30}, 3, std::nullopt, std::nullopt},
        {{30, 7}, 17, std::nullopt, std::nullopt}, // 7 is no play mode
        {{7}, 21, std::nullopt, std::nullopt},
    };
    EXPECT_EQ(CharacterBanText::GetCharacterBanDesc(bans, 3),
              Mode(PlayMode::NORMAL) + " : [FF0000FF]" + Name(3) + "[-]\n" + Mode(PlayMode::RANK) +
                  " : [FF0000FF]" + Name(3) + "[-], " + Name(17) + "\n");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[CharacyerApi.CharacterBanListResult.GetDesc] modeName is null"));
    // Two bans mention mode 7, yet one log line is expected: the complaint is made once per mode,
    // not once per ban.
    size_t nameless = 0;
    for (const auto& record : logs->Records())
        nameless += record.text.find("modeName is null") != std::string::npos;
    EXPECT_EQ(nameless, 1u);
}

} // namespace
