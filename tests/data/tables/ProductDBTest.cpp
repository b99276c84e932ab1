/*
 * Checks the product table that Build assembles from a JSON payload and a set of XML assets. Build
 * fills the bundle, registers it, parses the payload into a model and moves that model into a
 * shared ProductDB, on which the tests then call lookups. Much of what is checked is the log,
 * because a lookup that misses or a row that lacks an attribute reports itself there and the code
 * goes on. The schedule tests steer the fake wall clock, and the pass ticket test goes through the
 * global GameDB::product.
 */
#include "data/tables/ProductDB.h"

#include "core/QeXml.h"
#include "data/GameDB.h"
#include "data/XmlTable.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Dates.h"
#include "engine/json/RecordRead.h"
#include "engine/platform/FakeServices.h"
#include "support/ResourceFixture.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

using namespace std::chrono_literals;
using Varnholt::Model::GoodsType;
using Varnholt::Model::Product;
using Varnholt::Model::PurchaseMethod;
using Varnholt::Model::QeE_CharacterClass;

namespace
{

// Binary mode keeps the bytes as they stand on disk. A file that cannot be opened marks the test
// as failed but does not stop it, and the caller then gets an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string FixturePayload()
{
    // The path starts from the source directory that the build passes in as a macro, so the result
    // does not depend on the directory the tests are started from.
    return ReadFile(std::string(VH_SOURCE_DIR) + "/content/server/metaData/product.json");
}

// The product table over the fixture payload and the repository's twelve cosmetic assets, some of
// which a test may replace by texts of its own or leave out.
class ProductDBTest : public ResourceFixture
{
protected:
    // GameDB is global and one test stores a table in it, so it is cleared here before the base
    // fixture takes down its own part. Without this the table would live on into the next test.
    void TearDown() override
    {
        GameDB::Clear();
        ResourceFixture::TearDown();
    }

    // Both replaced and leaveOut take bare file names such as LanternTypeData.xml, without the
    // Data/ prefix, and a name that is not among the cosmetic assets has no effect. They count
    // only in the first build of a test, since later builds add nothing to the bundle; the payload
    // counts in each build.
    std::shared_ptr<const ProductDB> Build(const std::string& payload = FixturePayload(),
                                           const std::map<std::string, std::string>& replaced = {},
                                           std::string_view leaveOut = {})
    {
        for (std::string_view asset : ProductDB::CosmeticAssets())
        {
            if (_registered)
                break;
            const std::string name(asset);
            if (name == leaveOut)
                continue;
            auto it = replaced.find(name);
            // A replacement text wins outright: the repository's file of that name is then not
            // even opened.
            bundle->AddText("Data/" + name, it != replaced.end() ? it->second
                                                                 : ReadFile(std::string(VH_SOURCE_DIR) +
                                                                            "/content/tables/Tables/" + name));
        }
        // Registration comes after the loop, once the bundle holds its assets, and before the
        // table is constructed from them.
        if (!_registered)
            Register();
        _registered = true;
        auto model = engine::json::ReadText<ProductDB::Model>(payload);
        EXPECT_TRUE(model.HasValue()) << model.ErrorMessage();
        return std::make_shared<const ProductDB>(std::move(model.Value()));
    }

    // Turns a null result into readable text, so a failed lookup shows up as a mismatch of strings
    // instead of a crash on a null pointer.
    static std::string IdOf(const Product* product)
    {
        return product != nullptr ? product->productId : "(null)";
    }

    // The fakes last as long as the fixture object, which the test framework creates anew for each
    // test. The schedule test sets its clock through this member.
    engine::ScopedFakeServices services;

private:
    // The assets are registered by the first build of a test; later builds reuse them.
    bool _registered = false;
};

TEST_F(ProductDBTest, ProductLookupsOverThePayload)
{
    const auto table = Build();
    EXPECT_EQ(IdOf(table->Find("gem_250")), "gem_250");
    // Ids are compared with their case: gem_250 is found one line above, while GEM_250 is a miss
    // that answers null and logs the id it was asked for.
    EXPECT_EQ(table->Find("GEM_250"), nullptr);
    EXPECT_TRUE(logs->Contains("[ProductDB.Find data is null] productId = GEM_250"));

    EXPECT_EQ(table->FindAllByType(GoodsType::CHARACTER).size(), 4u);
    // A type without products gives an empty list, so callers can loop over the result without a
    // check.
    EXPECT_TRUE(table->FindAllByType(GoodsType::MEMBERSHIP).empty());
    EXPECT_EQ(IdOf(table->FindType(GoodsType::CHANGE_TICKET, "NICKNAME_CHANGE_TICKET")), "nickname_ticket");
    EXPECT_EQ(table->FindType(static_cast<GoodsType>(99), "X"), nullptr);
    EXPECT_TRUE(logs->Contains("[ProductDB.FindType data is null] GoodsType = 99  subType = X"))
        << "a type without a member name logs its number";

    // Class 1 is sold by two products, so the purchase method is part of the key: GEM and GOLD
    // give different ids, and IAP, for which there is no product, gives null.
    EXPECT_EQ(IdOf(table->FindCharacter(1, PurchaseMethod::GEM)), "char_arden_gem");
    EXPECT_EQ(IdOf(table->FindCharacter(1, PurchaseMethod::GOLD)), "char_arden_gold");
    EXPECT_EQ(table->FindCharacter(1, PurchaseMethod::IAP), nullptr);
    EXPECT_TRUE(
        logs->Contains("[ProductDB.FindCharacter data is null] characterClass = 1  PurchaseMethod = IAP"));

    // Two products of skin 102, the first not for sale: the one for sale. One product only: that one.
    EXPECT_EQ(IdOf(table->FindCharacterSkin(102)), "skin_102");
    EXPECT_EQ(IdOf(table->FindCharacterSkin(402)), "live2d_402");
    // Earlier misses have already written lines, so the log is emptied first. The count of 0 then
    // proves that a miss in FindCharacterSkin is silent, unlike the misses above.
    logs->Clear();
    EXPECT_EQ(table->FindCharacterSkin(101), nullptr);
    EXPECT_EQ(logs->Count(), 0u);
    // The look-up of all skins at once chooses as the one-by-one look-up does.
    const auto allSkins = table->FindAllCharacterSkins();
    // A skin for which the one-by-one look-up answers null has no entry here, rather than an entry
    // holding null.
    EXPECT_EQ(allSkins.count(101), 0u);
    ASSERT_EQ(allSkins.count(102), 1u);
    // This compares pointers, so both look-ups must lead to the same object and not merely to
    // products with equal contents.
    for (const auto& [skinType, product] : allSkins)
        EXPECT_EQ(product, table->FindCharacterSkin(skinType)) << skinType;

    EXPECT_EQ(IdOf(table->FindCharacterRecover()), "recover");
    EXPECT_EQ(IdOf(table->FindSupplyBox("ICE_BOX")), "ice_box");
    // Two products cost 10 GORRINPOINT. FindRoulett answers one of them and FindRoulettes answers
    // both, hence the size of 2 below.
    EXPECT_EQ(IdOf(table->FindRoulett(PurchaseMethod::GORRINPOINT, 10)), "roulette_grp_10");
    EXPECT_EQ(table->FindRoulettes(PurchaseMethod::GORRINPOINT, 10).size(), 2u);
    EXPECT_EQ(table->FindRoulett(PurchaseMethod::GEM, 10), nullptr);
    EXPECT_TRUE(logs->Contains("[ProductDB.FindRoulett data is null] purchaseMethod = GEM  amount = 10"));
    EXPECT_EQ(IdOf(table->GetChangeTicket("NICKNAME_CHANGE_TICKET")), "nickname_ticket");

    // Skin 902's ticket is sold for gems and for mileage: its lookup finds the first.
    ASSERT_EQ(table->skinTicket.size(), 3u);
    EXPECT_EQ(table->skinTicket[0].productId, "skin_ticket_902");
    EXPECT_EQ(IdOf(table->GetSkinTicket(902)), "skin_ticket_902");
    EXPECT_EQ(IdOf(table->GetSkinTicket(1202)), "skin_ticket_1202");
    EXPECT_FALSE(table->IsSkinWithTicket(102)) << "a skin product is no ticket";

    // ASSERT_NE is used before each dereference that follows in this part: EXPECT_NE would let the
    // test run on and read through a null pointer.
    ASSERT_NE(table->FindPotentialSkillData("WIDE_HEAL"), nullptr);
    EXPECT_EQ(table->FindPotentialSkillData("WIDE_HEAL")->playMode, PlayMode::TEAM);
    ASSERT_NE(table->FindPackData("PACK_BEGINNER"), nullptr);
    EXPECT_EQ(table->FindPackData("PACK_BEGINNER")->goodsList.size(), 2u);
    ASSERT_NE(table->FindTicket("ILVENNE_PASS_3"), nullptr);
    EXPECT_EQ(table->FindTicket("ILVENNE_PASS_3")->texture, "Ticket_Pass_3");
    ASSERT_NE(table->FindOfflineGoods("CAFE_COUPON"), nullptr);
    ASSERT_NE(table->FindRouletteGradeData("A"), nullptr);
    EXPECT_EQ(table->FindRouletteGradeData("A")->credit, 20);
    const RouletteData* draw = table->FindRouletteData("GORRINPOINT_ROULETTE");
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(draw->pmf.size(), 2u);
    EXPECT_EQ(draw->pmf[0].goods.rouletteGoodsGrade.grade, "S");
    EXPECT_EQ(draw->pmf[0].goods.goodsType(), GoodsType::CHARACTER_SKIN);
}

TEST_F(ProductDBTest, PassTicketsAreToldApartByAmountInTheHoldersTable)
{
    // The pass ticket lookups are static and take no table, so they read the one held in
    // GameDB::product. It has to be assigned before they are called.
    GameDB::product = Build();
    EXPECT_EQ(IdOf(ProductDB::GetIlvennePassTicket(3)), "pass_3");
    EXPECT_EQ(IdOf(ProductDB::GetPremiumIlvennePassTicket(3)), "pass_3_premium");
    EXPECT_EQ(ProductDB::GetIlvennePassTicket(4), nullptr);
    EXPECT_TRUE(logs->Contains("[ProductDB.GetIlvennePassTicket data is null] episode = 4"));

    // A ticket of amount 0 alone: found by neither.
    GameDB::product = Build(R"({"products": [
        {"pid": "pass_5_gift", "pm": 0, "pri": 0, "gs": {"c": "12-ILVENNE_PASS_5", "a": 0}}]})");
    // The goods code does name ILVENNE_PASS_5, so the episode matches; it is the amount of 0 that
    // keeps both lookups from taking the ticket.
    EXPECT_EQ(ProductDB::GetIlvennePassTicket(5), nullptr);
    EXPECT_EQ(ProductDB::GetPremiumIlvennePassTicket(5), nullptr);
    EXPECT_TRUE(logs->Contains("[ProductDB.GetPremiumIlvennePassTicket data is null] episode = 5"));
}

TEST_F(ProductDBTest, SkinsNotForSaleAndAbsentLists)
{
    const auto table = Build(R"({"products": [
        {"pid": "first", "pm": 0, "gs": {"c": "4-103", "a": 1}},
        {"pid": "second", "pm": 0, "gs": {"c": "5-103", "a": 1}}]})");
    // Goods codes 4-103 and 5-103 both stand for skin 103. As neither product is for sale, the
    // first in payload order is the answer.
    EXPECT_EQ(IdOf(table->FindCharacterSkin(103)), "first");
    // The payload has a products list and nothing else. Lists that are absent read as empty, so
    // lookups in them miss in the usual way and a schedule without its draw is not running.
    EXPECT_TRUE(table->tickets.empty());
    EXPECT_EQ(table->FindTicket("ILVENNE_PASS_3"), nullptr);
    EXPECT_TRUE(logs->Contains("[ProductDB.FindTicket data is null] subType = ILVENNE_PASS_3"));
    EXPECT_TRUE(table->roulettes.empty());
    EXPECT_FALSE(table->CheckSchedule(QeE_ROULETTE_TYPE::GORRINPOINT_ROULETTE));
}

TEST_F(ProductDBTest, DrawSchedulesAreStrictAtBothEnds)
{
    const auto table = Build();
    // These two instants repeat the start and end of the draw in the fixture payload. If the
    // payload's schedule changes, they must change with it.
    const engine::json::Instant start = engine::json::FromEpochMilliseconds(1704067200000);
    const engine::json::Instant end = engine::json::FromEpochMilliseconds(4070908800000);
    // Each end is tried at the very instant and one millisecond inside it: start gives false and
    // start + 1 ms gives true, end - 1 ms gives true and end gives false.
    const struct
    {
        engine::json::Instant now;
        bool running;
    } cases[] = {{start, false}, {start + 1ms, true}, {end - 1ms, true}, {end, false}};
    for (const auto& c : cases)
    {
        services.WallClock().SetUtcNow(c.now);
        EXPECT_EQ(table->CheckSchedule(QeE_ROULETTE_TYPE::GORRINPOINT_ROULETTE), c.running)
            << engine::json::FormatDateText(c.now);
    }
    // One day after the start lies inside the schedule, so a running draw answers its end. The
    // value also differs from both ends, which lets the checks below tell an answer of "now" from
    // a stored time.
    services.WallClock().SetUtcNow(start + 24h);
    EXPECT_EQ(table->GetExpiredTime(QeE_ROULETTE_TYPE::GORRINPOINT_ROULETTE), end);
    EXPECT_EQ(table->GetExpiredTime(QeE_ROULETTE_TYPE::SEASON_ROULETTE), end);
    // The pass draw ended in 2023: now, not its end.
    EXPECT_EQ(table->GetExpiredTime(QeE_ROULETTE_TYPE::ILVENNE_ROULETTE), start + 24h)
        << "ended: now, not its end";
    EXPECT_FALSE(table->CheckSchedule(QeE_ROULETTE_TYPE::ILVENNE_ROULETTE));
    // A table without any draw behaves like one whose draw has ended: the expiry is the current
    // time and the schedule is not running. The missing draw is logged as well, under
    // FindRouletteData.
    const auto without = Build(R"({"products": []})");
    EXPECT_EQ(without->GetExpiredTime(QeE_ROULETTE_TYPE::ILVENNE_ROULETTE), start + 24h);
    EXPECT_FALSE(without->CheckSchedule(QeE_ROULETTE_TYPE::ILVENNE_ROULETTE));
    EXPECT_TRUE(logs->Contains("[ProductDB.FindRouletteData data is null] rouletteType = ILVENNE_ROULETTE"));
}

TEST_F(ProductDBTest, CosmeticTablesFromTheRepositoryAssets)
{
    const auto table = Build();
    // The counts and values below mirror rows of the repository's asset files, so an edit to one
    // of those rows has to be repeated here.
    ASSERT_EQ(table->furniture.size(), 4u);
    const FurnitureType* sofa = table->FindFurniture("FURNITURE_SOFA_01");
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa->p_code, 1);
    // A furniture row carries the attributes of its background too, and the nested background is
    // filled from the furniture row itself.
    EXPECT_EQ(sofa->p_backgroundType.p_type, "BG_LAB_01");
    EXPECT_TRUE(sofa->p_backgroundType.p_hasFurniture);
    EXPECT_EQ(sofa->p_panelNum, 1);
    EXPECT_EQ(sofa->p_sortingOrder, 3);
    EXPECT_EQ(sofa->p_x, -120);
    EXPECT_EQ(sofa->p_interactType, InteractType::STOOL);
    EXPECT_FLOAT_EQ(sofa->p_interactPosX, -118.5f);
    EXPECT_EQ(table->FindFurniture("FURNITURE_LAMP_01")->p_interactType, InteractType::NONE);
    // An attribute that is present but empty gives NONE without a word. One that is absent also
    // gives NONE but logs a failure, as the test of small files shows.
    EXPECT_FALSE(logs->Contains("InteractType")) << "an empty InteractType is no failure";

    EXPECT_FALSE(table->FindBackground("BG_NIGHT_01")->p_hasFurniture);
    EXPECT_FLOAT_EQ(table->FindAvatar("AVATAR_SD_00101")->p_y, 4.5f);
    // The text key and the numeric code are separate fields: AVATAR_SD_00901 is found by its text
    // and carries code 901.
    EXPECT_EQ(table->FindAvatar("AVATAR_SD_00901")->p_code, 901);
    EXPECT_EQ(table->FindCharacterVoiceBySkinCode(101)->p_soundName, "Arden_Basic");
    EXPECT_EQ(table->FindCharacterVoice("VOICE_DAVRA_02")->p_skinCode, 402);
    EXPECT_EQ(table->FindBGM("BGM_RAIN_01")->p_fileName, "Lobby_Rain");
    EXPECT_EQ(table->FindEmoticon("EMO_WAVE_01")->p_texture, "Emoticon_Wave_01");
    EXPECT_EQ(table->FindLantern("LANTERN_STAR_01")->p_texture, "Lantern_Star_01");
    EXPECT_EQ(table->FindAnnounce("DEFAULT_ANNOUNCE")->p_texture, "Default");
    // CharacterClass may be written as a member's name or as its number, and both forms end up as
    // the same enum member.
    EXPECT_EQ(table->FindMonologue("MONO_ARDEN_01")->p_characterClass, QeE_CharacterClass::Arden);
    EXPECT_EQ(table->FindMonologue("MONO_DAVRA_01")->p_characterClass, QeE_CharacterClass::Davra)
        << "by number";
    EXPECT_EQ(table->FindMonologueBySkinType(401)->p_type, "MONO_DAVRA_01");
    EXPECT_EQ(table->FindResearcherTitle(2)->p_type, "TITLE_FIELD");
    EXPECT_EQ(table->FindResearcherTitle("TITLE_MASTER")->p_code, 3);
    EXPECT_EQ(table->FindPowcampDeco("DECO_FIRE_01")->p_code, 2);
    // Zero is an ordinary code for matching cards, whereas FindResearcherTitle treats 0 as no
    // title at all. The two lookups by number must not be given a common zero check.
    EXPECT_EQ(table->FindMatchingCard(0)->p_type, "CARD_BASIC") << "code 0 is a card";
    EXPECT_EQ(table->FindMatchingCard(-1), nullptr);
    EXPECT_EQ(table->FindMatchingCard("CARD_HARBOUR")->p_code, 2);
    EXPECT_FALSE(logs->Contains("DataLoad Failed")) << "the repository's rows are complete";

    EXPECT_EQ(table->FindAvatar("avatar_sd_00101"), nullptr);
    EXPECT_TRUE(logs->Contains("[ProductDB.FindAvatar data is null] subType = avatar_sd_00101"));
}

TEST_F(ProductDBTest, RowEdgeCasesOfSmallFiles)
{
    // Four of the twelve files are replaced and the other eight still come from the repository,
    // which is why the lantern table can be checked for its 3 rows at the end.
    const std::map<std::string, std::string> replaced{
        {"MatchingCardTypeData.xml", R"(<MatchingCardTypeData>
            <MatchingCard_Card_A Code="1" Type="CARD_A" BackgroundType="Card_A"/>
            <MatchingCard_Card_B Code="2" Type="CARD_B" BackgroundType="Card_A"/>
          </MatchingCardTypeData>)"},
        // A piece without its background's attributes and without InteractType.
        {"FurnitureData.xml", R"(<FurnitureData>
            <Furniture_7 Code="7" Type="STOOL_07" BackgroundType="BG_X" PanelNum="3" SortingOrder="1" X="1" Y="2"
                         InteractPosX="0" InteractPosY="0"/>
          </FurnitureData>)"},
        {"ResearcherTitleTypeData.xml", R"(<ResearcherTitleTypeData>
            <ResearcherTitleType_0 Code="0" Type="TITLE_ZERO" Texture="Title_Zero"/>
          </ResearcherTitleTypeData>)"},
        {"EmoticonTypeData.xml", "<EmoticonTypeData><EmoticonType_A Type=\"A\""},
    };
    const auto table = Build(FixturePayload(), replaced);

    // The second row's BackgroundType is Card_A, which leads to the element MatchingCard_Card_A,
    // the first one. Its values are read twice, so the table has two rows of CARD_A and none of
    // CARD_B.
    ASSERT_EQ(table->matchingCards.size(), 2u) << "both rows read the first element of the name";
    EXPECT_EQ(table->matchingCards[0].p_type, "CARD_A");
    EXPECT_EQ(table->matchingCards[1].p_type, "CARD_A");

    // Missing attributes do not drop the row. The piece is kept with defaults, and each gap is
    // logged under the type that wanted it: InteractType under FurnitureType, Texture and
    // HasFurniture under BackgroundType.
    ASSERT_EQ(table->furniture.size(), 1u);
    EXPECT_EQ(table->furniture[0].p_interactType, InteractType::NONE);
    EXPECT_TRUE(logs->Contains("[DataLoad] FurnitureType - DataLoad Failed !!! -  InteractType"));
    EXPECT_TRUE(logs->Contains("[DataLoad] BackgroundType - DataLoad Failed !!! -  Texture"));
    EXPECT_TRUE(logs->Contains("[DataLoad] BackgroundType - DataLoad Failed !!! -  HasFurniture"));

    EXPECT_EQ(table->FindResearcherTitle(0), nullptr) << "id 0 answers nothing even with a row of code 0";
    EXPECT_NE(table->FindResearcherTitle("TITLE_ZERO"), nullptr);

    EXPECT_TRUE(table->emoticons.empty()) << "a malformed file empties its own table";
    EXPECT_EQ(table->lanterns.size(), 3u) << "and only that one";
}

TEST_F(ProductDBTest, TheTwelveFilesAreReadInTheirOrder)
{
    // Every file with one row that lacks an attribute: the failure lines come in reading order.
    const std::map<std::string, std::string> replaced{
        {"FurnitureData.xml", R"(<FurnitureData><Furniture_1 Code="1" Type="F" BackgroundType="B" Texture="T"
            HasFurniture="True" PanelNum="1" SortingOrder="1" X="1" Y="1" InteractType="" InteractPosX="0"/></FurnitureData>)"},
        {"BackgroundTypeData.xml",
         R"(<BackgroundTypeData><BackgroundType_B BackgroundType="B" Texture="T"/></BackgroundTypeData>)"},
        {"AvatarTypeData.xml",
         R"(<AvatarTypeData><AvatarType_A AvatarType="A" Code="1" Texture="T" X="0"/></AvatarTypeData>)"},
        {"CharacterVoiceTypeData.xml",
         R"(<CharacterVoiceTypeData><CharacterVoiceType_V Type="V" Code="1"/></CharacterVoiceTypeData>)"},
        {"BgmTypeData.xml", R"(<BgmTypeData><BgmType_M Type="M"/></BgmTypeData>)"},
        {"EmoticonTypeData.xml", R"(<EmoticonTypeData><EmoticonType_E Type="E"/></EmoticonTypeData>)"},
        {"LanternTypeData.xml", R"(<LanternTypeData><LanternType_L Type="L"/></LanternTypeData>)"},
        {"AnnounceTypeData.xml", R"(<AnnounceTypeData><AnnounceType_N Type="N"/></AnnounceTypeData>)"},
        {"MonologueTypeData.xml",
         R"(<MonologueTypeData><MonologueType_O Type="O" Texture="T" CharacterClass="Arden"/></MonologueTypeData>)"},
        {"ResearcherTitleTypeData.xml",
         R"(<ResearcherTitleTypeData><ResearcherTitleType_1 Code="1" Type="R"/></ResearcherTitleTypeData>)"},
        {"PowcampDecoTypeData.xml",
         R"(<PowcampDecoTypeData><PowcampDecoType_1 Code="1" Type="P"/></PowcampDecoTypeData>)"},
        {"MatchingCardTypeData.xml",
         R"(<MatchingCardTypeData><MatchingCard_C Type="C" BackgroundType="C"/></MatchingCardTypeData>)"},
    };
    (void)Build(FixturePayload(), replaced);
    // Only the failure lines are collected, each cut to begin at [DataLoad], so other records and
    // any text in front of the tag do not disturb the comparison.
    std::vector<std::string> lines;
    for (const engine::LogRecord& record : logs->Records())
    {
        if (record.text.find("DataLoad Failed") != std::string::npos)
            lines.push_back(record.text.substr(record.text.find("[DataLoad]")));
    }
    // One line per file, twelve in all. The furniture row has an empty InteractType, which counts
    // as present, so InteractPosY is the only gap reported for it.
    const std::vector<std::string> expected{
        "[DataLoad] FurnitureType - DataLoad Failed !!! -  InteractPosY",
        "[DataLoad] BackgroundType - DataLoad Failed !!! -  HasFurniture",
        "[DataLoad] AvatarType - DataLoad Failed !!! -  Y",
        "[DataLoad] CharacterVoiceType - DataLoad Failed !!! -  SoundName",
        "[DataLoad] BgmType - DataLoad Failed !!! -  FileName",
        "[DataLoad] EmoticonType - DataLoad Failed !!! -  Texture",
        "[DataLoad] LanternType - DataLoad Failed !!! -  Texture",
        "[DataLoad] AnnounceType - DataLoad Failed !!! -  Texture",
        "[DataLoad] MonologueType - DataLoad Failed !!! -  CharacterSkinType",
        "[DataLoad] ResearcherTitleType - DataLoad Failed !!! -  Texture",
        "[DataLoad] PowcampDecoType - DataLoad Failed !!! -  Texture",
        "[DataLoad] MatchingCardType - DataLoad Failed !!! -  Code",
    };
    // Comparing the whole lists catches a missing line, an extra line and two lines in the wrong
    // order alike.
    EXPECT_EQ(lines, expected);
}

TEST_F(ProductDBTest, AMissingAssetFailsTheTable)
{
    // An absent file is treated more harshly than a malformed one: here the exception leaves Build
    // and there is no table, while a malformed file only empties its own list.
    EXPECT_THROW((void)Build(FixturePayload(), {}, "LanternTypeData.xml"), XmlTableMissing);
}

TEST_F(ProductDBTest, ANumberThatDoesNotConvertFailsTheTable)
{
    // The text "one" in Code cannot become a number, and that throws. The row also lacks Texture,
    // X and Y, but absent attributes alone would only be logged.
    EXPECT_THROW(
        (void)Build(FixturePayload(),
                    {{"AvatarTypeData.xml",
                      R"(<AvatarTypeData><AvatarType_A AvatarType="A" Code="one"/></AvatarTypeData>)"}}),
        QeXmlError);
}

TEST_F(ProductDBTest, TitleLabelsFollowTheTextLanguage)
{
    // The label is the texture name plus a suffix for the language, for example Title_Field and
    // _KR. Thai has no suffix of its own here and gets _EN.
    ResearcherTitleType title;
    title.p_texture = "Title_Field";
    const struct
    {
        SupportLanguage language;
        const char* sprite;
    } cases[] = {{SupportLanguage::Korean, "Title_Field_KR"},
                 {SupportLanguage::Japanese, "Title_Field_JP"},
                 {SupportLanguage::ChineseSimplified, "Title_Field_CN"},
                 {SupportLanguage::English, "Title_Field_EN"},
                 {SupportLanguage::Thai, "Title_Field_EN"}};
    // The language is a static shared by the whole test program, so it is saved here and put back
    // after the loop. The loop uses EXPECT, which does not return early; an ASSERT in it could
    // skip the restoring line.
    const SupportLanguage before = LocalizationDB::language;
    for (const auto& c : cases)
    {
        LocalizationDB::language = c.language;
        EXPECT_EQ(title.GetTitleLabelSpriteName(), c.sprite);
    }
    LocalizationDB::language = before;
}

} // namespace
