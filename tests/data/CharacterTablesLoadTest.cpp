#include "GameDBFixture.h"
#include "data/lookups/CharacterLookups.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/MasteryRankExtension.h"
#include "data/tables/MonsterDB.h"
#include "engine/assets/TextureAsset.h"
#include "model/TextRows.h"
#include "model/records/Character.h"
#include "model/records/FieldCharacter.h"
#include "model/records/Goods.h"

#include <gtest/gtest.h>

namespace
{

using namespace gamedb_test;
using Varnholt::Model::CharacterLookups;
using Varnholt::Model::FieldCharacterLookups;
using Varnholt::Model::GoodsLookups;
using Varnholt::Model::GoodsType;

// The "battle" and "character" jobs over the fixture payloads and the repository's XML assets.
class CharacterTablesLoadTest : public GameDBFixture
{
protected:
    bool LoadToEnd()
    {
        (void)Loader().Load();
        return PumpUntil([this] { return Loader().isInitialized || !boxes->boxes.empty(); });
    }
    // A fresh resource manager whose table assets hold the given character tables (the other
    // tables' assets are the repository's).
    void RegisterOnly(std::initializer_list<std::pair<const char*, std::string_view>> texts)
    {
        std::map<std::string, std::string_view> replaced;
        for (const auto& [name, text] : texts)
            replaced.emplace(name, text);
        RegisterTableAssets(replaced);
    }
    static std::shared_ptr<engine::TextureAsset> Texture(const std::string& name)
    {
        return std::make_shared<engine::TextureAsset>(
            engine::Texture2D{name, 1, 1, std::vector<uint8_t>(4, 255)});
    }
};

constexpr std::string_view kGrades =
    R"(<CharacterGradeData><Grade_1 Code="1" MaxExp="100"/></CharacterGradeData>)";
constexpr std::string_view kSkins =
    R"(<CharacterSkinData><Skin_901 SkinCode="901" CharacterType="Iriel" DefaultSkin="True"/></CharacterSkinData>)";

TEST_F(CharacterTablesLoadTest, AMissingXmlAssetFailsTheLoadWithItsBox)
{
    RegisterTableAssets("CharacterGradeData.xml");
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(Loader().isInitialized);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].title, "알림");
    EXPECT_FALSE(GameDB::character);
    EXPECT_TRUE(GameDB::item) << "what the other jobs stored stays";
    EXPECT_TRUE(logs->Contains("the XML table asset CharacterGradeData.xml is missing"));

    // With the asset back, confirming loads everything.
    RegisterTableAssets();
    boxes->Confirm();
    ASSERT_TRUE(PumpUntil([] { return Loader().isInitialized; }));
    ASSERT_TRUE(GameDB::character);
    EXPECT_EQ(GameDB::character->characterGradeDatas.size(), 5u);
    EXPECT_EQ(boxes->boxes.size(), 1u);
}

TEST_F(CharacterTablesLoadTest, ACachedCopyWhoseAssetIsGoneIsFetchedAgainAndStillFails)
{
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);

    world.Reset();
    GameDB::Clear();
    RegisterTableAssets("CharacterSkinData.xml");
    api().Control("POST", "reset");
    meta().Control("POST", "reset");
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    EXPECT_FALSE(Loader().isInitialized);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    const std::vector<std::string> asked = Asked(meta());
    EXPECT_EQ(asked, std::vector<std::string>{std::string(kMetaPrefix) + "/metaData/character/"})
        << "the cached copy cannot be built, so it is downloaded";
}

TEST_F(CharacterTablesLoadTest, AnAttributeThatIsNoNumberFailsTheLoad)
{
    RegisterOnly({{"CharacterSkinData.xml",
                   R"(<CharacterSkinData><Skin_901 SkinCode="901" Live2DScale="big"/></CharacterSkinData>)"},
                  {"CharacterGradeData.xml", kGrades}});
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    EXPECT_FALSE(Loader().isInitialized);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_FALSE(GameDB::character);
    EXPECT_TRUE(logs->Contains("[Xml] Error!!! xml load failed"));
    EXPECT_TRUE(logs->Contains("[GameDB] cannot build table character"));
}

TEST_F(CharacterTablesLoadTest, AMalformedAssetLoadsTheTableWithoutItsRows)
{
    RegisterOnly(
        {{"CharacterSkinData.xml", kSkins}, {"CharacterGradeData.xml", "<CharacterGradeData><Grade_1"}});
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);
    ASSERT_TRUE(GameDB::character);
    EXPECT_TRUE(GameDB::character->characterGradeDatas.empty());
    EXPECT_EQ(GameDB::character->characterSkins.size(), 1u);
    EXPECT_TRUE(boxes->boxes.empty());
}

// What Game data I already asked of these tables, now answered by the loaded ones.
TEST_F(CharacterTablesLoadTest, GoodsCharactersAndMasteriesReadTheLoadedTables)
{
    // Item names are taken when the item table is built, so the texts come first.
    ScopedTextRows texts{{{"Character/Name/009", "Iriel"},
                          {"Character/Code/001", "A-01"},
                          {"Concept/Skin_Name/00902", "Iriel, Night Shift"},
                          {"Item/Name/11101", "Spiked Glove"},
                          {"Concept/Monster_Name/BEAR", "Bear"},
                          {"character_record/type/4", "Hunt {1} {0} times"},
                          {"character_record/type/2", "Craft {1}"},
                          {"lobby_scenario/record/select_0", "{0} joins the study"}}};
    auto pictures = std::make_shared<engine::MemoryAssetSource>("pictures");
    const auto full = Texture("CharFull_00902.png");
    const auto placeholder = Texture("placeholder.png");
    pictures->AddAsset("Char/CharFull_00902.png", full);
    pictures->AddAsset("Image/placeholder.png", placeholder);
    pictures->AddAsset("Image/rainbow.png", Texture("rainbow.png"));
    QeResourceManager::Instance().AddBundle(pictures);
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);

    // Goods of characters and skins.
    EXPECT_EQ(GoodsLookups::GetName(Varnholt::Model::Goods(GoodsType::CHARACTER, "9", 1)), "Iriel");
    EXPECT_EQ(GoodsLookups::GetName(Varnholt::Model::Goods(GoodsType::CHARACTER, "5", 1)), "") << "no such class";
    EXPECT_EQ(GoodsLookups::GetName(Varnholt::Model::Goods(GoodsType::CHARACTER_SKIN, "902", 1)), "Iriel, Night Shift");
    EXPECT_EQ(GoodsLookups::GetName(Varnholt::Model::Goods(GoodsType::LIVE2D_SKIN, "901", 1)), "")
        << "no name for the skin";

    // A character's class row and picture.
    Varnholt::Model::Character iriel;
    iriel.characterClass = 9;
    iriel.activeCharacterSkinType = 902;
    EXPECT_EQ(CharacterLookups::CharData(iriel), GameDB::character->Find(9));
    EXPECT_EQ(CharacterLookups::FullTexture(iriel), full);
    iriel.activeCharacterSkinType = 0;
    EXPECT_EQ(CharacterLookups::FullTexture(iriel), placeholder);
    iriel.characterClass = 5;
    EXPECT_EQ(CharacterLookups::CharData(iriel), nullptr);

    // Masteries: the gun ranks E (100), E+ (250) and D (450).
    Varnholt::Model::FieldCharacter player;
    player.weaponVeteranGrades = std::vector<Varnholt::Model::FamiliarityStatus>{
        {QeE_WEAPON_TYPE::GUN, 0, 0, 0}, {QeE_WEAPON_TYPE::BOW, 0, 0, 0}};
    const struct
    {
        float familiarity;
        int32_t rank;
        VeteranGrade grade;
    } steps[] = {{99.5f, 501, VeteranGrade::F},
                 {100.0f, 502, VeteranGrade::E},
                 {449.0f, 503, VeteranGrade::E_PLUS},
                 {9999.0f, 504, VeteranGrade::D}};
    for (const auto& step : steps)
    {
        FieldCharacterLookups::SetFamilarityValue(player, QeE_WEAPON_TYPE::GUN, step.familiarity);
        EXPECT_EQ((*player.weaponVeteranGrades)[0].masteryRank, step.rank) << step.familiarity;
        EXPECT_EQ(FieldCharacterLookups::GetVeteranGradeByWeaponType(player, QeE_WEAPON_TYPE::GUN), step.grade) << step.familiarity;
    }
    FieldCharacterLookups::SetFamilarityValue(player, QeE_WEAPON_TYPE::BOW, 500.0f);
    EXPECT_EQ((*player.weaponVeteranGrades)[1].masteryRank, 204) << "the bow's last rank below 500";
    EXPECT_EQ(FieldCharacterLookups::GetVeteranGradeByWeaponType(player, QeE_WEAPON_TYPE::BOW), VeteranGrade::D);

    const BattleDB& battle = *GameDB::battle;
    EXPECT_FLOAT_EQ(MasteryRankExtension::GetLevelUpPercent(battle.GetMasteryRankData(503), 350.0f), 0.5f);
    EXPECT_FLOAT_EQ(MasteryRankExtension::GetLevelUpPercent(battle.GetMasteryRankData(702), 105.0f), 0.5f)
        << "the punch's next threshold";
    EXPECT_EQ(MasteryRankExtension::GetLevelUpPercent(battle.GetMasteryRankData(504), 500.0f), 0.0f)
        << "no rank above D";

    // The classes' main masteries and a diary with the loaded item and animal names.
    const CharacterDB& characters = *GameDB::character;
    using Masteries = std::vector<std::pair<QeE_WEAPON_TYPE, float>>;
    EXPECT_EQ(characters.Find(1)->FindMainFamiliarities(), (Masteries{{QeE_WEAPON_TYPE::PUNCH, 55.0f}}));
    EXPECT_EQ(characters.Find(9)->FindMainFamiliarities(), (Masteries{{QeE_WEAPON_TYPE::GUN, 65.0f}}));
    EXPECT_TRUE(characters.Find(47)->FindMainFamiliarities().empty());
    const CharacterDiaryData* diary = characters.FindDiaryData(1);
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->characterDiaries[0].GetRecordString(), "A-01 joins the study");
    EXPECT_EQ(diary->characterDiaries[1].GetRecordString(), "Hunt Bear 3 times");
    EXPECT_EQ(diary->characterDiaries[2].GetRecordString(), "Craft Spiked Glove");
}

} // namespace
