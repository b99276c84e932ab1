/*
 * Exercises the enemy records of a match: their JSON form, the list that files them by nickname,
 * the queries on a single record and the lookups that read them. Most tests fill the
 * AllEnemyInfomation inside EnemyContexts, which SetUp installs in MatchSeams, so a FieldCharacter
 * asking about an enemy reaches the very records the test filed. GameDB and MatchSeams are static
 * state that outlives a test, which is why the fixture clears both before and after. The picture
 * test at the end stands on the resource fixture instead.
 */
#include "model/records/EnemyInfomation.h"

#include "data/GameDB.h"
#include "data/lookups/EnemyInfomationLookups.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/FightInfoLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/json/RecordRead.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/FightInfo.h"
#include "model/records/MatchSeams.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Varnholt::Model;

namespace
{

// Only the test of the character's enemy queries gives this code a row in ItemDB.
// ARecordsOwnQueries wears it with the item tables cleared, so GetWeaponItem has to answer from
// the record alone.
constexpr int32_t kGun = 15001;

// The match contexts as the game context gives them: the player's nickname and the match's one
// enemy list.
class EnemyContexts final : public IMatchContexts
{
public:
    std::string GetMyNickname() const override { return "Mira"; }
    int32_t currentFieldType() const override { return 0; }
    PlayMode GetPlayMode() const override { return PlayMode::NORMAL; }
    // The returned pointer is the list's own record, not a copy. A miss comes back as null, and
    // the list writes its own log line for it.
    const EnemyInfomation* GetEnemyInfomation(std::string_view nickname) const override
    {
        return enemies.GetEnemyInfomation(nickname);
    }
    AllEnemyInfomation enemies;
};

// Sets the four fields that the list files, searches and filters by. The others keep their
// defaults, so a test that reads back a level or a skin knows it came from its own assignment.
EnemyInfomation Enemy(std::string nickname, int64_t userNumber, int32_t field, bool dead = false)
{
    EnemyInfomation record;
    record.userNickname = std::move(nickname);
    record.userNumber = userNumber;
    record.lastEncounteredFieldType = field;
    record.Dead = dead;
    return record;
}

// Reduces records to nicknames so that membership and order are checked in one comparison. Every
// pointer is dereferenced, so none may be null.
std::vector<std::string> Names(const std::vector<const EnemyInfomation*>& records)
{
    std::vector<std::string> names;
    for (const EnemyInfomation* record : records)
        names.push_back(record->userNickname);
    return names;
}

class EnemyRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An earlier test in the same process may have left tables or seams behind, so clearing
        // only in TearDown would not be enough.
        GameDB::Clear();
        MatchSeams::Reset();
        // Installed after the reset, so that the reset cannot take the fresh contexts away again.
        MatchSeams::InstallContexts(contexts);
    }
    void TearDown() override
    {
        MatchSeams::Reset();
        GameDB::Clear();
    }

    // The same object the installed contexts answer from: a record filed here is visible through
    // MatchSeams at once.
    AllEnemyInfomation& Enemies() { return contexts->enemies; }

    // GetLastTime measures against this fake wall clock, so a test moves time by hand instead of
    // waiting.
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    // Shared with MatchSeams. GoogleTest builds a new fixture object for each test, so each one
    // starts with an empty enemy list.
    std::shared_ptr<EnemyContexts> contexts = std::make_shared<EnemyContexts>();
};

// The full enemy text is spliced into the messages that wrap it, so the nested record is held to
// the same keys as the record on its own.
TEST_F(EnemyRecordsTest, NotificationsKeepEveryKey)
{
    const std::string enemy =
        R"({"lea":1704067200000,"lef":3,"ast":1203,"unn":"Ola","unb":77,"wtp":[2],"lwd":"bye","wwd":"hi",)"
        R"("eqp":null,"ckc":2,"ded":false,"lvl":9,"sil":false,"ptc":14050,"hea":80.5,"sht":80,"mha":120,"wpt":5,)"
        R"("vgr":6,"ai":false,"ddc":0,"tnb":1,"ctf":3,"exp":45,"sly":true,"asc":1,"tbl":[15001],"l2d":false,)"
        R"("tfm":false,"pkl":[10000],"rtc":2})";
    ExpectRoundTrip<EnemyInfomation>(enemy);
    ExpectRoundTrip<EnemyInformationNoti>(R"({"enemyInformation":)" + enemy +
                                          R"(,"enemyInformations":null})");
    ExpectRoundTrip<InformationAllNoti>(R"({"enemyInfomationList":[)" + enemy + "]}");
    ExpectRoundTrip<EnemyInfoResult>(R"({"enemyInformations":[]})");
    ExpectRoundTrip<EnemyMovedNoti>(R"({"enemyNickname":"Ola","targetDisappearType":2})");
    ExpectRoundTrip<EncounterEnemy>(R"({"encounterType":1})");
    ExpectRoundTrip<ReconResult>(
        R"({"enemyInformations":[],"reconCount":2,"silenceSet":[{"nnm":"Ola","ban":true}]})");
    ExpectRoundTrip<MonsterDebuffResult>(R"({"index":3,"damage":25,"userList":["Mira","Ola"]})");
    ExpectRoundTrip<MonsterInfomation>(
        R"({"monsterClass":7,"health":40,"sigendHealth":38,"maxHealth":400,)"
        R"("dropItemInfo":{"monsterDropItems":[],"monsterRandomDropCount":2}})");
    ExpectRoundTrip<monsterGenNotice>(R"({"genMonsterList":[{"hel":60,"mon":6,"dis":null,"stt":1}]})");

    EXPECT_FALSE(EnemyInfomation{}.mute);
    // A value of the wrong kind fails the read instead of falling back to a default: "lea" takes a
    // number of epoch milliseconds, and an object where the list belongs is an error, not an empty
    // list.
    EXPECT_TRUE(engine::json::ReadText<EnemyInfomation>(R"({"lea":"yesterday"})").IsError());
    EXPECT_TRUE(
        engine::json::ReadText<InformationAllNoti>(R"({"enemyInfomationList":{"Ola":{}}})").IsError());

    // Two items but a count of 3: the random drop count is stored as given and is not derived from
    // the length of the list.
    const DropItemInfo drop(std::vector<FieldItem>(2), 3);
    EXPECT_EQ(drop.monsterDropItems->size(), 2u);
    EXPECT_EQ(drop.monsterRandomDropCount, 3);
}

TEST_F(EnemyRecordsTest, TheListIsFiledByNicknameInFilingOrder)
{
    AllEnemyInfomation& enemies = Enemies();
    enemies.SetEnemyInfomation(Enemy("Ola", 77, 1));
    enemies.SetMyInfomation(Enemy("Mira", 42, 1));
    enemies.SetEnemyInfomation(Enemy("Ida", 88, 3));
    // A null pointer and an empty optional are both accepted and file nothing, as the size of 3
    // below confirms. The cast picks the pointer overload.
    enemies.SetEnemyInfomation(static_cast<const EnemyInfomation*>(nullptr));
    enemies.SetEnemyInfomation(std::optional<EnemyInfomation>());
    // Carries the nickname of the first record, so it takes that record's slot: the area goes from
    // 1 to 3 and the level to 9, while the list still holds three entries.
    EnemyInfomation newer = Enemy("Ola", 77, 3);
    newer.level = 9;
    enemies.SetEnemyInfomation(newer);
    EXPECT_EQ(Names(enemies.GetEnemies(false)), (std::vector<std::string>{"Ola", "Mira", "Ida"}))
        << "a replaced record keeps its place";
    // True leaves out the player's own record, Mira. With false it stands where it was filed,
    // between the two enemies.
    EXPECT_EQ(Names(enemies.GetEnemies(true)), (std::vector<std::string>{"Ola", "Ida"}));
    EXPECT_EQ(enemies.enemyInfos().Size(), 3u);
    EXPECT_EQ(enemies.GetEnemyInfomation("Ola")->level, 9);
    EXPECT_EQ(enemies.GetEnemyInfomation("Ola")->lastEncounteredFieldType, 3)
        << "a normal update replaces it";

    // The search is overloaded on nickname and user number; the braces make the argument exactly
    // int64_t.
    EXPECT_EQ(enemies.GetEnemyInfomation(int64_t{88})->userNickname, "Ida");
    // Has to run before the two real misses below. The capture keeps what was logged, so after
    // them the check for a silent log could no longer pass.
    EXPECT_EQ(enemies.GetEnemyInfomation(""), nullptr);
    EXPECT_FALSE(logs->Contains("enemyInfomation is null")) << "an empty name is no miss";
    EXPECT_EQ(enemies.GetEnemyInfomation("Nobody"), nullptr);
    EXPECT_EQ(enemies.GetEnemyInfomation(int64_t{5}), nullptr);
    EXPECT_TRUE(logs->Contains("[AllEnemyInfomation.GetEnemyInfomation] enemyInfomation is null"));

    // Two records of one user number: the first in filing order.
    enemies.SetEnemyInfomation(Enemy("Ida2", 88, 3));
    EXPECT_EQ(enemies.GetEnemyInfomation(int64_t{88})->userNickname, "Ida");

    EXPECT_TRUE(AllEnemyInfomation().GetEnemies(false).empty());
}

TEST_F(EnemyRecordsTest, ReconnaissanceKeepsTheMeetingAndFlagsChangeInPlace)
{
    AllEnemyInfomation& enemies = Enemies();
    EnemyInfomation met = Enemy("Ola", 77, 5);
    met.lastEncounteredAt = engine::json::FromEpochMilliseconds(1704067200000);
    enemies.SetEnemyInfomation(met);

    // The second sighting differs from the first in area (12 against 5), in time (one hour later)
    // and in level. Only the level may reach the filed record; area and time must still tell of
    // the first meeting.
    EnemyInfomation revealed = Enemy("Ola", 77, 12);
    revealed.lastEncounteredAt = engine::json::FromEpochMilliseconds(1704070800000);
    revealed.level = 4;
    enemies.SetEnemyInfoExceptLastEncount(revealed);
    const EnemyInfomation* ola = enemies.GetEnemyInfomation("Ola");
    EXPECT_EQ(ola->level, 4);
    EXPECT_EQ(ola->lastEncounteredFieldType, 5);
    EXPECT_EQ(ola->lastEncounteredAt, met.lastEncounteredAt);

    // Nobody met before: filed as it came.
    enemies.SetEnemyInfoExceptLastEncount(Enemy("Ida", 88, 12));
    EXPECT_EQ(enemies.GetEnemyInfomation("Ida")->lastEncounteredFieldType, 12);
    // An empty optional files nothing here either; the size of 2 at the end of the test counts Ola
    // and Ida alone.
    enemies.SetEnemyInfoExceptLastEncount(std::optional<EnemyInfomation>());

    // Changes the filed record itself. A name that is not in the list changes no record and is
    // only logged.
    enemies.SetEnemyDie("Ola");
    EXPECT_TRUE(enemies.GetEnemyInfomation("Ola")->Dead);
    enemies.SetEnemyDie("Nobody");
    EXPECT_TRUE(logs->Contains("SetEnemyDie :: Nobody is not Exist"));
    // The name is put into the message as it is, so an empty one leaves the two spaces expected
    // below.
    enemies.SetEnemyDie("");
    EXPECT_TRUE(logs->Contains("SetEnemyDie ::  is not Exist"));
    enemies.SetEnemyMute("Ida", true);
    EXPECT_TRUE(enemies.GetEnemyInfomation("Ida")->mute);
    enemies.SetEnemyMute("Nobody", true);
    EXPECT_EQ(enemies.enemyInfos().Size(), 2u) << "muting a stranger files nothing";
}

// Area 3 holds Ola, Uli and the dead Eda, so two names come back, in filing order. Area 5 has only
// a dead enemy and area 7 nobody; both give no value at all, so a caller must test the result
// before using it, while the count is plainly 0.
TEST_F(EnemyRecordsTest, EnemiesOfAnArea)
{
    AllEnemyInfomation& enemies = Enemies();
    enemies.SetEnemyInfomation(Enemy("Ola", 77, 3));
    enemies.SetEnemyInfomation(Enemy("Ida", 88, 5, true));
    enemies.SetEnemyInfomation(Enemy("Uli", 99, 3));
    enemies.SetEnemyInfomation(Enemy("Eda", 11, 3, true));
    // ASSERT stops the test here if there is no value, because the next line dereferences the
    // result.
    ASSERT_TRUE(enemies.GetFieldEnemies(3));
    EXPECT_EQ(Names(*enemies.GetFieldEnemies(3)), (std::vector<std::string>{"Ola", "Uli"}));
    EXPECT_EQ(enemies.GetCurrentFieldEnemyCount(3), 2);
    EXPECT_FALSE(enemies.GetFieldEnemies(5)) << "every enemy there is dead: none, not an empty list";
    EXPECT_EQ(enemies.GetCurrentFieldEnemyCount(5), 0);
    EXPECT_FALSE(enemies.GetFieldEnemies(7));
}

TEST_F(EnemyRecordsTest, ARecordsOwnQueries)
{
    EnemyInfomation record = Enemy("Ola", 77, 3);
    record.activeCharacterSkinType = 1203;
    // The skin number is padded to five digits, 1203 becoming 01203, the same form the picture
    // files use.
    EXPECT_EQ(record.GetCircleSpriteName(), "Fx_Event_Attack_Char_01203");
    EXPECT_EQ(record.GetNameColor(), "FEE3AC");
    EXPECT_FALSE(record.IsHaveTeamBuff());
    // An absent list and an empty list mean the same: no buff.
    record.teamBuffList = std::vector<int32_t>{};
    EXPECT_FALSE(record.IsHaveTeamBuff());
    record.teamBuffList = std::vector<int32_t>{15001};
    EXPECT_TRUE(record.IsHaveTeamBuff());

    EXPECT_EQ(record.GetLastTime(), 0) << "never met";
    const auto now = services.WallClock().UtcNow();
    // The answer is in whole seconds with the rest dropped: 61999 ms gives 61, and ten seconds
    // later 71999 ms gives 71.
    record.lastEncounteredAt = now - std::chrono::milliseconds(61999);
    EXPECT_EQ(record.GetLastTime(), 61) << "cut toward zero";
    services.WallClock().Advance(std::chrono::seconds(10));
    EXPECT_EQ(record.GetLastTime(), 71);
    // The lowest 64-bit number. Now minus this does not fit in signed 64-bit milliseconds, so a
    // plain subtraction would overflow; the test asks only that the result stays positive.
    record.lastEncounteredAt = engine::json::FromEpochMilliseconds(std::numeric_limits<int64_t>::min());
    EXPECT_GT(record.GetLastTime(), 0) << "the far end of the range, without overflow";

    EXPECT_EQ(record.GetWeaponItem(), 0);
    // Equipment that is present but has nothing in the weapon slot answers 0, just like no
    // equipment at all.
    record.equipments.emplace();
    EXPECT_EQ(record.GetWeaponItem(), 0);
    EquipmentsLookups::AddEquipItem(*record.equipments, EnemyInfomation::kWeaponSlot, kGun);
    EXPECT_EQ(record.GetWeaponItem(), kGun);

    MonsterDebuffResult debuff;
    // Indexes 0 to 6 pass through unchanged. Anything outside falls back to 0 and not to the
    // nearest bound: 7 and 9 give 0, not 6.
    for (const auto& [index, shown] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {3, 3}, {6, 6}, {7, 0}, {9, 0}, {-1, 0}})
    {
        debuff.index = index;
        EXPECT_EQ(debuff.Index(), shown) << index;
    }
    // The effect shows once the list holds the player's own nickname, the Mira that EnemyContexts
    // reports. No list, or a list of other players, means no effect.
    EXPECT_FALSE(debuff.isShowEffect());
    debuff.userList = std::vector<std::string>{"Ola"};
    EXPECT_FALSE(debuff.isShowEffect());
    debuff.userList->push_back("Mira");
    EXPECT_TRUE(debuff.isShowEffect());
}

// The match character's enemy queries read the records the contexts file.
TEST_F(EnemyRecordsTest, TheCharactersEnemyQueriesReadTheFiledRecords)
{
    // Must be in place before the ItemDB below is made: item names are resolved while the table is
    // built, and a text that came later would leave the name as its key.
    ScopedTextRows texts({{"Item/Name/15001", "Carbine"}});
    ItemDB::Model items;
    ItemData gun;
    gun.code = kGun;
    gun.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
    items.items.push_back(gun);
    GameDB::item = std::make_shared<const ItemDB>(std::move(items));

    EnemyInfomation ola = Enemy("Ola", 77, 3);
    ola.activeCharacterSkinType = 1201;
    EquipmentsLookups::AddEquipItem(ola.equipments.emplace(), EnemyInfomation::kWeaponSlot, kGun);
    Enemies().SetEnemyInfomation(ola);
    Enemies().SetEnemyInfomation(Enemy("Ida", 88, 3));

    FieldCharacter mira;
    mira.userNickname = "Mira";
    EXPECT_EQ(mira.GetEnemySkinType("Ola"), 1201);
    EXPECT_EQ(mira.GetEnemyWeaponItem("Ola"), kGun);
    EXPECT_EQ(FieldCharacterLookups::GetEnemyWeaponItemName(mira, "Ola"), "Carbine");
    // Ida was filed without equipment, so the code is 0 and the name is a fixed fallback word.
    EXPECT_EQ(mira.GetEnemyWeaponItem("Ida"), 0);
    EXPECT_EQ(FieldCharacterLookups::GetEnemyWeaponItemName(mira, "Ida"), "주먹");
    EXPECT_EQ(mira.GetEnemySkinType("Nobody"), 0);
    // Compares addresses: both routes lead to one filed record, so a change made through the list
    // is seen by every reader.
    EXPECT_EQ(MatchSeams::Contexts().GetEnemyInfomation("Ola"), Enemies().GetEnemyInfomation("Ola"));
}

} // namespace

namespace
{

// Needs textures rather than match data, so it derives from ResourceFixture and installs no
// contexts.
class EnemyPicturesTest : public ResourceFixture
{
};

// Both records show the skin's full picture of the character tables.
TEST_F(EnemyPicturesTest, TheSkinsFullPicture)
{
    auto skin = AddTexture("Char/CharFull_01203.png");
    // The picture shown when a skin has no texture of its own. Skin 1204 is never added, so it
    // must end up here and not at null.
    auto placeholder = AddTexture("rainbow.png");
    Register();
    EnemyInfomation record;
    record.activeCharacterSkinType = 1203;
    EXPECT_EQ(EnemyInfomationLookups::GetTexture(record), skin);
    // A fight side stores the skin under another field name, yet the same number must lead to the
    // same texture as the enemy record.
    FightUnitInfo side;
    side.charSkinType = 1203;
    EXPECT_EQ(FightUnitInfoLookups::GetSkin(side), skin);
    side.charSkinType = 1204;
    EXPECT_EQ(FightUnitInfoLookups::GetSkin(side), placeholder) << "a missing picture";
}

} // namespace
