/*
 * Checks how a goods code such as "1-GOLD" becomes a type and a subtype, and how amounts, sprites,
 * sort order and bag visibility follow from that pair. The accessors derive the pair from the code
 * when they are read, while the constructor and CopyOf go the other way and build a code from it.
 * Inventory goods add an owner, an expiry and an activation flag on top. Their tests share the
 * QePlayerInfo singleton and need a clock that stands still, so a fixture resets the one and fakes
 * the other.
 */
#include "model/records/Goods.h"

#include "data/lookups/GoodsLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/RecordWrite.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "model/state/ClientGoods.h"
#include "model/state/QePlayerInfo.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace Varnholt::Model;
using namespace std::chrono_literals;

namespace
{

Goods FromCode(const char* code)
{
    Goods goods;
    goods.goodsCode = code;
    return goods;
}

} // namespace

TEST(Goods, DerivesTypeAndSubtypeFromTheCode)
{
    // Each code splits at its first dash: "4-12-01" gives the number 4 and the rest, "12-01".
    const struct
    {
        const char* code;
        GoodsType type;
        const char* subType;
    } cases[] = {
        {"1-GOLD", GoodsType::ASSET, "GOLD"},
        {"7-A-B", GoodsType::POTENTIAL_SKILL, "A-B"}, // the subtype keeps its dash
        {"4-12-01", GoodsType::CHARACTER_SKIN, "12-01"},
        {"99-X", static_cast<GoodsType>(99), "X"},  // no check that the number is a member
        {"-7-X", static_cast<GoodsType>(0), "7-X"}, // empty type part: nothing is derived
    };
    for (const auto& c : cases)
    {
        Goods goods = FromCode(c.code);
        // Only "-7-X" lands here. Its first dash stands at the start, so there is no number to
        // read and HasSubType stays false; the "7-X" in its row is not compared.
        if (c.type == GoodsType::NONE)
        {
            EXPECT_EQ(goods.goodsType(), GoodsType::NONE) << c.code;
            EXPECT_FALSE(goods.HasSubType()) << c.code;
            continue;
        }
        EXPECT_EQ(goods.goodsType(), c.type) << c.code;
        EXPECT_EQ(goods.subType(), c.subType) << c.code;
    }
}

TEST(Goods, CodeWithoutDashOrNumberLeavesTypeNoneAndIsReportedOnce)
{
    engine::ScopedLogCapture logs;
    Goods plain = FromCode("GOLD");
    EXPECT_EQ(plain.goodsType(), GoodsType::NONE);
    EXPECT_EQ(plain.subType(), "");
    Goods empty;
    EXPECT_EQ(empty.goodsType(), GoodsType::NONE);
    EXPECT_FALSE(empty.HasSubType());

    Goods wrong = FromCode("x1-GOLD");
    EXPECT_EQ(wrong.goodsType(), GoodsType::NONE);
    EXPECT_EQ(wrong.goodsType(), GoodsType::NONE);
    EXPECT_EQ(wrong.subType(), "");
    // The broken code has been read three times by now, twice for the type and once for the
    // subtype, yet leaves one report. Matching on the code text keeps other log records out of the
    // count.
    size_t reports = 0;
    for (const auto& record : logs->Records())
        reports += record.text.find("x1-GOLD") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1u);

    // The derivation runs again at a later read, so a code set afterwards is seen.
    wrong.goodsCode = "2-5";
    // The failed attempt is not kept as a final answer: "2-5" now gives type 2 and subtype 5 from
    // the same object.
    EXPECT_EQ(wrong.goodsType(), GoodsType::CHARACTER);
    EXPECT_EQ(wrong.GetIntSubType(), 5);
}

TEST(Goods, TypeSetByHandKeepsTheCodeUntilACopyIsMade)
{
    Goods goods = FromCode("1-GOLD");
    // The setter replaces the type alone. The subtype is still the "GOLD" taken from the code, so
    // code and type disagree from here on.
    goods.SetGoodsType(GoodsType::SUPPLY_BOX);
    EXPECT_EQ(goods.goodsType(), GoodsType::SUPPLY_BOX);
    EXPECT_EQ(goods.subType(), "GOLD");
    EXPECT_EQ(goods.goodsCode, "1-GOLD");

    // CopyOf builds a new code from the current type and subtype, so SUPPLY_BOX, number 10, turns
    // "1-GOLD" into "10-GOLD". Anything that compares codes sees the copy as different goods.
    Goods copy = Goods::CopyOf(goods);
    EXPECT_EQ(copy.goodsCode, "10-GOLD");
    EXPECT_EQ(copy.goodsType(), GoodsType::SUPPLY_BOX);
    EXPECT_EQ(copy.subType(), "GOLD");
}

TEST(Goods, ConstructorBuildsTheCode)
{
    // The code is the type's number, a dash and the subtype; TICKET is 12.
    Goods ticket(GoodsType::TICKET, "CHARACTER_EXP_25", 3);
    EXPECT_EQ(ticket.goodsCode, "12-CHARACTER_EXP_25");
    EXPECT_EQ(ticket.amount, 3);
    EXPECT_EQ(ticket.GetSpriteAtlasType(), QeE_ATLAS_TYPE::LobbyUI_4th);
    EXPECT_EQ(GoodsLookups::GetAmount(ticket), "3개");
}

TEST(Goods, IntSubtype)
{
    engine::ScopedLogCapture logs;
    EXPECT_EQ(FromCode("2-12").GetIntSubType(), 12);
    // Only the first dash separates, so the second one stays as the minus sign of -3.
    EXPECT_EQ(FromCode("2--3").GetIntSubType(), -3);
    EXPECT_EQ(Goods().GetIntSubType(), 0);
    // This has to come before the bad subtypes below: a missing subtype answers 0 silently, while
    // text that is not a number answers 0 and logs an error.
    EXPECT_EQ(logs->Count(), 0u);
    EXPECT_EQ(FromCode("2-Mira").GetIntSubType(), 0);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "|| Mira"));
    EXPECT_EQ(FromCode("2-99999999999").GetIntSubType(), 0); // outside 32 bits
}

TEST(Goods, JsonCarriesTheDerivedTypeAndSubtype)
{
    // No accessor is called before writing, so the writer itself has to bring about the derivation
    // of 8 and GOLD.
    Goods goods = FromCode("8-GOLD");
    goods.amount = 2;
    EXPECT_EQ(engine::json::WriteText(goods), R"({"c":"8-GOLD","a":2,"goodsType":8,"subType":"GOLD"})");
    // Unset goods write null for code and subtype but 0 for the type, since NONE travels as a
    // number.
    EXPECT_EQ(engine::json::WriteText(Goods()), R"({"c":null,"a":0,"goodsType":0,"subType":null})");

    // Written values come back, even when they differ from the code.
    auto read = engine::json::ReadText<Goods>(R"({"c":"1-GOLD","a":5,"goodsType":10,"subType":"ICE_BOX"})");
    ASSERT_TRUE(read) << read.ErrorMessage();
    EXPECT_EQ(read->goodsType(), GoodsType::SUPPLY_BOX);
    EXPECT_EQ(read->subType(), "ICE_BOX");
    EXPECT_EQ(read->GetSpriteAtlasType(), QeE_ATLAS_TYPE::Common);

    auto bad = engine::json::ReadText<Goods>(R"({"c":"1-GOLD","goodsType":"ASSET"})");
    EXPECT_FALSE(bad);
}

TEST(Goods, AmountFormats)
{
    // The unit after the number depends on the type, and for ASSET on the subtype too: 500
    // GORRINPOINT reads 500점, while 500 GOLD reads 500개.
    const struct
    {
        Goods goods;
        const char* text;
    } cases[] = {
        {Goods(GoodsType::MEMBERSHIP, "REVIVE", 30), "30일"},
        {Goods(GoodsType::CHARACTER, "3", 2), "2종"},
        {Goods(GoodsType::ASSET, "GORRINPOINT", 500), "500점"},
        {Goods(GoodsType::ASSET, "GOLD", 500), "500개"},
        {Goods(GoodsType::OFFLINE, "X", 1), "1개"},
        // The pass answers its text already filled; formatting it again changes nothing here.
        {Goods(GoodsType::ILVENNE_PASS, "S1", 2), "HV_IP_48"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GoodsLookups::GetAmount(c.goods), c.text) << *c.goods.goodsCode;
}

TEST(Goods, SpriteAtlasesAndPassTexts)
{
    // TICKET, INSTANT and SUPPLY_BOX choose their atlas by subtype: INSTANT gives Common for
    // "OTHER" but LobbyUI_4th for "CHARACTER_EXP_25".
    const struct
    {
        Goods goods;
        QeE_ATLAS_TYPE atlas;
    } cases[] = {
        {Goods(GoodsType::TICKET, "OTHER", 1), QeE_ATLAS_TYPE::None},
        {Goods(GoodsType::INSTANT, "OTHER", 1), QeE_ATLAS_TYPE::Common},
        {Goods(GoodsType::INSTANT, "CHARACTER_EXP_25", 1), QeE_ATLAS_TYPE::LobbyUI_4th},
        {Goods(GoodsType::SUPPLY_BOX, "ICE_BOX", 1), QeE_ATLAS_TYPE::Common},
        {Goods(GoodsType::SUPPLY_BOX, "OFFENSIVE_BOX", 1), QeE_ATLAS_TYPE::LobbyUI_4th},
        {Goods(GoodsType::POTENTIAL_SKILL, "P1", 1), QeE_ATLAS_TYPE::PotentialIcons},
        {Goods(GoodsType::RESEARCHER_TITLE, "T", 1), QeE_ATLAS_TYPE::Common_2},
        {Goods(GoodsType::CHANGE_TICKET, "T", 1), QeE_ATLAS_TYPE::LobbyUI_4th},
        {Goods(GoodsType::BGM, "B", 1), QeE_ATLAS_TYPE::Common},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.goods.GetSpriteAtlasType(), c.atlas) << *c.goods.goodsCode;
    EXPECT_EQ(GoodsLookups::GetSpriteAtlas(Goods(GoodsType::TICKET, "OTHER", 1)), nullptr);

    // The pass shows a text key for a BGM but the bare number for an asset, without the unit that
    // GetAmount adds.
    EXPECT_EQ(GoodsLookups::GetIlvennePassDetail(Goods(GoodsType::BGM, "B", 1)), "HV_IP_47");
    EXPECT_EQ(GoodsLookups::GetIlvennePassDetail(Goods(GoodsType::ASSET, "GOLD", 250)), "250");
    EXPECT_TRUE(Goods(GoodsType::LIVE2D_SKIN, "1", 1).IsIlvennePassSpecialReward());
    EXPECT_FALSE(Goods(GoodsType::LIVE2D_SKIN_TICKET, "1", 1).IsIlvennePassSpecialReward());
    EXPECT_EQ(Goods(GoodsType::ASSET, "GEM", 1).GetLobby4thSprite(), "Lobby_Shop_Item_GMIP001");
    EXPECT_EQ(Goods(GoodsType::TICKET, "GEM", 1).GetLobby4thSprite(), "Lobby_Mail_Icon_Giftbox");
    // The match needs both parts: the type must be ASSET, and the subtype must stand for GEM,
    // which is number 2.
    EXPECT_TRUE(Goods(GoodsType::ASSET, "2", 1).IsTargetAssetType(AssetType::GEM)); // by number too
    EXPECT_FALSE(Goods(GoodsType::TICKET, "GEM", 1).IsTargetAssetType(AssetType::GEM));
}

TEST(GoodsTypeExtension, AmountKindsCoverEveryType)
{
    // The kind's number is the index, so the four kinds have to be numbered 0 to 3; a fifth kind
    // needs a larger array.
    int counted[4] = {};
    for (const auto& entry : engine::Enum<GoodsType>::Entries())
        ++counted[static_cast<int>(GoodsTypeExtension::GetAmountType(entry.value))];
    // The four counts add up to 35, one for each GoodsType entry, so adding a type breaks one of
    // them until its kind is settled here.
    EXPECT_EQ(counted[static_cast<int>(AmountType::COUNT)], 10);
    EXPECT_EQ(counted[static_cast<int>(AmountType::PERIOD_DAYS)], 5);
    EXPECT_EQ(counted[static_cast<int>(AmountType::PERSIST)], 17);
    EXPECT_EQ(counted[static_cast<int>(AmountType::NONE)], 3); // NONE, ILVENNE_PASS, OFFLINE
    EXPECT_EQ(GoodsTypeExtension::GetAmountType(static_cast<GoodsType>(35)), AmountType::NONE);
    EXPECT_EQ(GoodsTypeExtension::GetAmountType(static_cast<GoodsType>(-1)), AmountType::NONE);
}

TEST(GoodsTypeExtension, ComparersPutUnlistedTypesFirst)
{
    EXPECT_GT(GoodsTypeExtension::Compare(GoodsType::FURNITURE, GoodsType::CHARACTER_SKIN), 0);
    EXPECT_LT(GoodsTypeExtension::Compare(GoodsType::ASSET, GoodsType::LIVE2D_SKIN), 0);
    // Two unlisted types tie, so a sort that is not stable may leave them in either order.
    EXPECT_EQ(GoodsTypeExtension::Compare(GoodsType::ASSET, GoodsType::PACK), 0);
    EXPECT_EQ(GoodsTypeExtension::Compare(GoodsType::BGM, GoodsType::BGM), 0);
    EXPECT_EQ(GoodsTypeExtension::InvenCompareTo(GoodsType::MEMBERSHIP, GoodsType::EXPERIENCE_SKIN), -1);
    EXPECT_EQ(GoodsTypeExtension::IlvennePassCompareTo(GoodsType::BOOSTER, GoodsType::ASSET), 1);
    EXPECT_TRUE(GoodsTypeExtension::IsContainsGoodsTypeInSortOrder(GoodsType::FURNITURE));
    EXPECT_FALSE(GoodsTypeExtension::IsContainsGoodsTypeInSortOrder(GoodsType::ASSET));
    EXPECT_EQ(GoodsTypeLookups::GetName(GoodsType::BGM), "GoodsType/Name/BGM");
    EXPECT_EQ(GoodsTypeLookups::GetName(static_cast<GoodsType>(77)), "GoodsType/Name/77");
}

// Gives each test a clean player singleton and its own fake clock. GoogleTest builds a new fixture
// for each test, so a user set in one does not reach the next.
class InvenGoodsTest : public ::testing::Test
{
protected:
    // The singleton outlives the fixture, so it is reset on both sides: before, against leftovers
    // of other tests, and after, for whatever runs next.
    void SetUp() override { QePlayerInfo::ResetInstanceForTests(); }
    void TearDown() override { QePlayerInfo::ResetInstanceForTests(); }

    InvenGoods Period(std::chrono::system_clock::duration fromNow) const
    {
        InvenGoods goods = ClientGoods::MakeInvenGoods(GoodsType::MEMBERSHIP, "REVIVE", 1);
        goods.expireDtm = services.WallClock().UtcNow() + fromNow;
        return goods;
    }

    engine::ScopedFakeServices services;
};

TEST_F(InvenGoodsTest, ClientMadeGoodsCarryTheUserAndNow)
{
    auto user = std::make_shared<User>();
    user->userNum = 7001;
    // The user is put in place first, since the goods take their owner from the player singleton
    // when they are made.
    QePlayerInfo::Instance().UpdateUserData(user);
    InvenGoods goods = ClientGoods::MakeInvenGoods(GoodsType::BACKGROUND, "BASIC", 1);
    EXPECT_EQ(goods.goodsCode, "17-BASIC");
    EXPECT_EQ(goods.num, 0);
    EXPECT_EQ(goods.userNum, 7001);
    // This equality holds only because the fake clock stands still. An end equal to now counts as
    // unlimited, as the next test shows.
    EXPECT_EQ(goods.expireDtm, services.WallClock().UtcNow());
}

TEST_F(InvenGoodsTest, PeriodAmountTexts)
{
    ScopedTextRows texts(
        {{"{0}일 {1}시간 남음", "{0}d {1}h left"}, {"{0}시간 {1}분 남음", "{0}h {1}m left"}});
    // 27 hours split into 1 day and 3 hours. Below a full day the second pattern takes over, so 40
    // minutes read as 0 hours and 40 minutes.
    EXPECT_EQ(InvenGoodsLookups::GetAmountText(Period(27h)), "[FF5151]1d 3h left[-]");
    EXPECT_EQ(InvenGoodsLookups::GetAmountText(Period(40min)), "[FF5151]0h 40m left[-]");
    // Zero time left reads as no limit (무기한); goods expire (만료) only once their end lies before
    // now.
    EXPECT_EQ(InvenGoodsLookups::GetAmountText(Period(0s)), "무기한");
    EXPECT_FALSE(Period(0s).isExpired());
    EXPECT_EQ(InvenGoodsLookups::GetAmountText(Period(-1s)), "만료");
    EXPECT_TRUE(Period(-1s).isExpired());

    InvenGoods undated = Period(0s);
    undated.expireDtm.reset();
    EXPECT_FALSE(undated.isExpired());
    EXPECT_EQ(InvenGoodsLookups::GetAmountText(undated), "무기한");

    InvenGoods ticket = ClientGoods::MakeInvenGoods(GoodsType::TICKET, "T", 4);
    ticket.expireDtm = services.WallClock().UtcNow() - 1h;
    EXPECT_FALSE(ticket.isExpired()); // only period goods expire
    EXPECT_EQ(InvenGoodsLookups::GetAmountText(ticket), "4개");
}

TEST_F(InvenGoodsTest, PersistAmountTextShowsTheState)
{
    InvenGoods voice = ClientGoods::MakeInvenGoods(GoodsType::CHARACTER_VOICE, "V1", 1);
    EXPECT_EQ(InvenGoodsLookups::GetAmountText(voice), "[A5A5A5]MYBAG_ITEM_STATE_02[-]");
    voice.isActivated = true;
    EXPECT_EQ(InvenGoodsLookups::GetAmountText(voice), "[FFAE00]MYBAG_ITEM_STATE_01[-]");
}

TEST_F(InvenGoodsTest, BagVisibilityAndCategories)
{
    // A booster is judged by its subtype: GOLD is shown, GORRINPOINT_10 is hidden, and an unknown
    // one is logged but still shown.
    const struct
    {
        GoodsType type;
        const char* subType;
        bool shown;
    } cases[] = {
        {GoodsType::LIVE2D_SKIN_TICKET, "1", false},
        {GoodsType::POTENTIAL_SKILL, "1", true},
        {GoodsType::BOOSTER, "GOLD", true},
        {GoodsType::BOOSTER_DURATION, "GOLD_10", false},
        {GoodsType::BOOSTER, "GORRINPOINT_10", false},
        {GoodsType::BOOSTER, "UNKNOWN", true},
        {GoodsType::PACK, "P", false},
        {GoodsType::AVATAR, "A", false},
        {GoodsType::MATCHING_CARD, "M", true},
        {static_cast<GoodsType>(35), "X", false},
    };
    engine::ScopedLogCapture logs; // the unknown booster is logged
    for (const auto& c : cases)
        EXPECT_EQ(ClientGoods::MakeInvenGoods(c.type, c.subType, 1).IsShowedInInven(), c.shown) << c.subType;

    EXPECT_TRUE(ClientGoods::MakeInvenGoods(GoodsType::MATCHING_CARD, "M", 1).IsAvailableChange());
    EXPECT_FALSE(ClientGoods::MakeInvenGoods(GoodsType::CHANGE_TICKET, "M", 1).IsAvailableChange());
    EXPECT_TRUE(ClientGoods::MakeInvenGoods(GoodsType::CHANGE_TICKET, "M", 1).IsInteractionGoods());
    EXPECT_FALSE(ClientGoods::MakeInvenGoods(GoodsType::MEMBERSHIP, "M", 1).IsItemCategory());
    EXPECT_TRUE(ClientGoods::MakeInvenGoods(GoodsType::MEMBERSHIP, "M", 1).IsPeriodCategory());
    EXPECT_TRUE(ClientGoods::MakeInvenGoods(GoodsType::EXPERIENCE_TICKET, "M", 1).IsItemCategory());
    EXPECT_TRUE(ClientGoods::MakeInvenGoods(GoodsType::MONOLOGUE, "M", 1).IsSpecialEffectCategory());
    EXPECT_TRUE(ClientGoods::MakeInvenGoods(GoodsType::MATCHING_CARD, "M", 1).IsMatchingEffectCategory());

    InvenGoods held = ClientGoods::MakeInvenGoods(GoodsType::TICKET, "T1", 1);
    EXPECT_TRUE(held.IsHaveGoods("T1"));
    EXPECT_FALSE(held.IsHaveGoods("t1"));
    held.amount = 0;
    EXPECT_FALSE(held.IsHaveGoods("T1"));
}

TEST_F(InvenGoodsTest, RoundTripsEveryKey)
{
    // 9007199254740993 is 2^53 + 1, which a double rounds to 9007199254740992, so the number has
    // to be read as a 64-bit integer. The last check compares the full text, which also fixes the
    // key order: the Goods part first, then the inventory fields.
    const char* text = R"({"c":"20-V1","a":1,"goodsType":20,"subType":"V1","n":9007199254740993,"un":42,)"
                       R"("ia":true,"ed":1718000000123})";
    auto goods = engine::json::ReadText<InvenGoods>(text);
    ASSERT_TRUE(goods) << goods.ErrorMessage();
    EXPECT_EQ(goods->num, 9007199254740993LL);
    EXPECT_TRUE(goods->isActivated);
    EXPECT_EQ(engine::json::WriteText(*goods), text);
}
