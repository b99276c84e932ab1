/*
 * Checks the texts, sprite names and picture references that are derived from a Goods value, that
 * is, from its type, subtype and amount. Most lookups go through a table row first: the subtype
 * finds a row in a static GameDB holder, and a number from that row forms the text key or picture
 * name. The fixture supplies those rows together with a small set of texts, and leaves other
 * subtypes without a row so that the fallbacks can be seen. What a fallback gives depends on the
 * type: an empty string, a gift box, the key itself or the shared NONE reference.
 */
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/SkillDB.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "model/records/Goods.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;
using Varnholt::Resource::ArtResourceType;
using Varnholt::Resource::GoodsResource;

namespace
{

// A few rows in the tables the goods texts and pictures read.
class GoodsTextsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameDB::Clear();
        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData iriel;
        iriel.characterNum = 9;
        // Links the class to a skin: a picture of character 9 is expected to use 901.
        iriel.defaultSkinCode = 901;
        characters->characterClasses.push_back(iriel);
        GameDB::character = characters;

        auto products = std::make_shared<ProductDB>();
        // The subtype DETECT leads to skill 14050, whose row is added below; the name, description
        // and icon of the goods are all formed from that number.
        products->potentialSkills.push_back({"DETECT", 14050});
        products->furniture.push_back({12, "SOFA"});
        products->avatars.push_back({"CAT", 7, "Avatar_Cat"});
        products->researcherTitles.push_back({4, "EXPLORER", "Title_Explorer"});
        products->characterVoices.push_back({"VOICE_A", "Voice_A", 902});
        products->bgms.push_back({"NIGHT", "Bgm_Night"});
        GameDB::product = products;

        auto skills = std::make_shared<SkillDB>();
        SkillData detect;
        detect.id = 14050;
        detect.skillId = 14050;
        skills->skillData.push_back(detect);
        GameDB::skill = skills;
    }
    void TearDown() override { GameDB::Clear(); }

    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    // Each pair is a text key and its answer. The keys show the padding in use: three digits for a
    // character (009), five for a skin (00901) or an avatar (00007), and none for furniture (12)
    // or a skill (14050).
    ScopedTextRows texts{{
        {"금화", "Gold"},
        {"Character/Name/009", "Iriel"},
        {"Concept/Skin_Name/00901", "Iriel Classic"},
        {"GoodsName/LIVE2D_SKIN_TICKET", "{0} ticket"},
        {"GoodsDesc/EXPERIENCE_SKIN", "Try {0} for {1}"},
        {"{0}일", "{0} days"},
        {"{0}개", "x{0}"},
        {"Skill_Name/14050", "Detect"},
        {"Skill_Desc/14050", "Finds enemies"},
        {"Furniture/Name/12", "Sofa"},
        {"GoodsName/AVATAR/00007", "Cat"},
        {"GoodsDescAdd/AVATAR/00007", "Purrs"},
        {"GoodsName/TICKET/T1", "Ticket one"},
        {"skinDesc_00901", "The first coat"},
        {"Lobby_LUI/Mail/Get_Gold", "Gold arrived"},
        {"선물상자", "Gift box"},
    }};
};

} // namespace

TEST_F(GoodsTextsTest, NamesByType)
{
    // Some names take two steps. LIVE2D_SKIN_TICKET with "901" first finds the skin name under
    // 00901, "Iriel Classic", and then puts it into "{0} ticket".
    const struct
    {
        Goods goods;
        const char* name;
    } cases[] = {
        {Goods(GoodsType::ASSET, "GOLD", 1), "Gold"},
        {Goods(GoodsType::ASSET, "1", 1), "Gold"},       // the subtype as a number
        {Goods(GoodsType::ASSET, "SHELLS", 1), "Error"}, // not looked up
        {Goods(GoodsType::CHARACTER, "9", 1), "Iriel"},
        {Goods(GoodsType::CHARACTER, "8", 1), ""}, // no row
        {Goods(GoodsType::CHARACTER_SKIN, "901", 1), "Iriel Classic"},
        {Goods(GoodsType::LIVE2D_SKIN_TICKET, "901", 1), "Iriel Classic ticket"},
        {Goods(GoodsType::POTENTIAL_SKILL, "DETECT", 1), "Detect"},
        {Goods(GoodsType::POTENTIAL_SKILL, "UNKNOWN", 1), ""},
        {Goods(GoodsType::FURNITURE, "SOFA", 1), "Sofa"},
        {Goods(GoodsType::FURNITURE, "CHAIR", 1), ""},
        {Goods(GoodsType::AVATAR, "CAT", 1), "Cat"},
        {Goods(GoodsType::TICKET, "T1", 1), "Ticket one"},
        {Goods(GoodsType::TICKET, "T2", 1), "GoodsName/TICKET/T2"}, // a missing key answers itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(GoodsLookups::GetName(c.goods), c.name) << *c.goods.goodsCode;

    // Without a dash the code cannot be split, so it reads as type NONE with an empty subtype. The
    // key made from these has no text and is returned as it stands.
    Goods noDash;
    noDash.goodsCode = "GOLD";
    EXPECT_EQ(GoodsLookups::GetName(noDash), "GoodsName/NONE/");
}

TEST_F(GoodsTextsTest, DescriptionsAndAmounts)
{
    EXPECT_EQ(GoodsLookups::GetDesc(Goods(GoodsType::CHARACTER_SKIN, "901", 1)), "The first coat");
    // The amount serves as a number of days here: 3 goes through "{0} days", and the result fills
    // the second place of the description.
    EXPECT_EQ(GoodsLookups::GetDesc(Goods(GoodsType::EXPERIENCE_SKIN, "901", 3)), "Try Iriel Classic for 3 days");
    EXPECT_EQ(GoodsLookups::GetDesc(Goods(GoodsType::POTENTIAL_SKILL, "DETECT", 1)), "Finds enemies");
    EXPECT_EQ(GoodsLookups::GetDesc(Goods(GoodsType::AVATAR, "DOG", 1)), "");
    EXPECT_EQ(GoodsLookups::GetDescAdd(Goods(GoodsType::AVATAR, "CAT", 1)), "Purrs");
    // DOG has no avatar row, so there is no number to build a key from and the answer is empty.
    EXPECT_EQ(GoodsLookups::GetDescAdd(Goods(GoodsType::AVATAR, "DOG", 1)), "");
    EXPECT_EQ(GoodsLookups::GetDescAdd(Goods(GoodsType::TICKET, "T1", 1)), ""); // a missing text is simply empty
    // The concept key takes the subtype as written (not padded like the skin name).
    EXPECT_EQ(GoodsLookups::GetConcept(Goods(GoodsType::CHARACTER_SKIN, "901", 1)), "Concept/Skin_Name/901");

    // The amount goes through the "x{0}" text, so 2 becomes "x2"; the two functions differ only in
    // joining it with a space or a line break.
    EXPECT_EQ(GoodsLookups::GetNameWithAmount(Goods(GoodsType::TICKET, "T1", 2)), "Ticket one x2");
    EXPECT_EQ(GoodsLookups::GetNameWithAmount2Line(Goods(GoodsType::TICKET, "T1", 2)), "Ticket one\nx2");
    EXPECT_EQ(GoodsLookups::GetMailTypeDesc(Goods(GoodsType::ASSET, "GOLD", 5)), "Gold arrived");
    EXPECT_EQ(GoodsLookups::GetMailTypeDesc(Goods(GoodsType::ASSET, "CREDIT", 5)), "Gift box");
    EXPECT_EQ(GoodsLookups::GetMailTypeDesc(Goods(GoodsType::CHARACTER_SKIN, "901", 1)), "Gift box");
}

TEST_F(GoodsTextsTest, SpriteNames)
{
    // Types differ in what an unknown subtype gives: ASSET, BOOSTER and INSTANT fall back to the
    // gift box, while POTENTIAL_SKILL, TICKET and RESEARCHER_TITLE give an empty name. The change
    // ticket is empty because no product in this fixture sells it.
    const struct
    {
        Goods goods;
        const char* sprite;
    } cases[] = {
        {Goods(GoodsType::ASSET, "TOURNAMENT_POINT", 1), "Tp_Icon"},
        {Goods(GoodsType::ASSET, "SHELLS", 1), "Lobby_Mail_Icon_Giftbox"},
        {Goods(GoodsType::CHARACTER_MAXGRADE, "9", 1), "Lobby_Shop_Characterpack_Icon"},
        {Goods(GoodsType::POTENTIAL_SKILL, "DETECT", 1), "SkillIcon_14050"},
        {Goods(GoodsType::POTENTIAL_SKILL, "UNKNOWN", 1), ""},
        {Goods(GoodsType::BOOSTER_DURATION, "RANKPOINT", 1), "Lobby_Shop_Item_EBGM002"},
        {Goods(GoodsType::BOOSTER, "GOLD_10", 1), "Lobby_Mail_Icon_Giftbox"},
        {Goods(GoodsType::SUPPLY_BOX, "ICE_BOX", 1), "Lobby_Shop_Item_SBGM003"},
        {Goods(GoodsType::MEMBERSHIP, "EXPERT_RESEARCH_SUPPORT", 1), "Common_Icon_ExpertRSupport"},
        {Goods(GoodsType::MEMBERSHIP, "GOLDEN", 1), "Common_Icon_ArsBe"}, // no member reads as REVIVE
        {Goods(GoodsType::TICKET, "CHARACTER_EXP_25", 3), "Lobby_Shop_Icon_Confidencesyringe"},
        {Goods(GoodsType::TICKET, "OTHER", 1), ""},
        {Goods(GoodsType::INSTANT, "OTHER", 1), "Lobby_Mail_Icon_Giftbox"},
        {Goods(GoodsType::ILVENNE_PASS_STORY, "S", 1), "Common_Icon_play"},
        {Goods(GoodsType::RESEARCHER_TITLE, "EXPLORER", 1), "Title_Explorer"},
        {Goods(GoodsType::RESEARCHER_TITLE, "NOBODY", 1), ""},
        {Goods(GoodsType::CHANGE_TICKET, "NICKNAME_CHANGE_TICKET", 1), ""},
        {Goods(GoodsType::BGM, "NIGHT", 1), "Lobby_Mail_Icon_Giftbox"},
    };
    // The goods code is printed on a failure, since the loop would otherwise not show which case
    // it was.
    for (const auto& c : cases)
        EXPECT_EQ(GoodsLookups::GetSpriteName(c.goods), c.sprite) << *c.goods.goodsCode;
}

TEST_F(GoodsTextsTest, PictureReferences)
{
    // Fixed entries are shared; wildcard entries are new copies.
    auto gold = GoodsResource::Get(GoodsType::ASSET, "GOLD");
    // These comparisons are between pointers, so equality means the very same object.
    EXPECT_EQ(gold, GoodsResource::Get(GoodsType::ASSET, "GOLD"));
    EXPECT_EQ(gold->GetAtlas(), "Common");
    EXPECT_EQ(gold->GetSprite(), "Common_Icon_Gold");
    // Subtypes are matched with their case, so "gold" does not find GOLD. Like the three subtypes
    // after it, it answers the shared NONE reference rather than null.
    EXPECT_EQ(GoodsResource::Get(GoodsType::ASSET, "gold"), GoodsResource::NONE());
    EXPECT_EQ(GoodsResource::Get(GoodsType::ASSET, "EXPERIMENT_MEMORY"), GoodsResource::NONE());
    EXPECT_EQ(GoodsResource::Get(GoodsType::SUPPLY_BOX, "LIGHT_LUNCH_BOX"), GoodsResource::NONE());
    EXPECT_EQ(GoodsResource::Get(GoodsType::BOOSTER, "GOLD"), GoodsResource::NONE());
    // Each request gets its own copy because it is then filled from a row; with a shared entry,
    // the data of one subtype would show up in another.
    EXPECT_NE(GoodsResource::Get(GoodsType::FURNITURE, "SOFA"),
              GoodsResource::Get(GoodsType::FURNITURE, "SOFA"));

    auto sofa = GoodsResource::Get(GoodsType::FURNITURE, "SOFA");
    EXPECT_EQ(sofa->GetArtResourceType(), ArtResourceType::Texture);
    // The row number 12 becomes the texture name as text. CHAIR below has no row, so its copy
    // keeps the subtype and has no texture name.
    EXPECT_EQ(sofa->texture, "12");
    auto chair = GoodsResource::Get(GoodsType::FURNITURE, "CHAIR");
    EXPECT_EQ(chair->subType, "CHAIR");
    EXPECT_FALSE(chair->texture);

    auto ticket = GoodsResource::Get(GoodsType::LIVE2D_SKIN_TICKET, "123");
    // The subtype itself is padded here, from "123" to "00123", and no row is needed for it.
    EXPECT_EQ(ticket->subType, "00123");
    auto character = GoodsResource::Get(GoodsType::CHARACTER, "9");
    // Class 9 leads to its default skin 901, written without padding, whereas the voice further
    // down turns 902 into "00902".
    EXPECT_EQ(character->texture, "901");
    EXPECT_EQ(GoodsResource::Get(GoodsType::CHARACTER, "Iriel")->texture, "0"); // no number: class 0
    auto potential = GoodsResource::Get(GoodsType::POTENTIAL_SKILL, "DETECT");
    EXPECT_EQ(potential->GetAtlas(), "PotentialIcons");
    // The sprite name ends in the skill number found through the DETECT row.
    EXPECT_EQ(potential->GetSprite(), "Ingame_Abil_Icon_Char_14050");
    EXPECT_EQ(GoodsResource::Get(GoodsType::CHARACTER_VOICE, "VOICE_A")->texture, "00902");
    EXPECT_EQ(GoodsResource::Get(GoodsType::EXPERIENCE_SKIN, "901")->subType, "");
    EXPECT_EQ(GoodsResource::Get(GoodsType::MATCHING_CARD, "BASIC")->subType, "");

    // A texture reference asked for a sprite logs and answers empty.
    logs->Clear();
    EXPECT_EQ(sofa->GetSprite(), "");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "This goods is not sprite type."));

    // ResourceMeta answers the reference as the class asked for, or null when it is of another
    // class, so callers have to check the result. Furniture is a thumbnail reference with the
    // prefix Thum_, but not an announcer one.
    auto typed = GoodsExtend::ResourceMeta<Varnholt::Resource::QeThumbnailGoodsResource>(
        Goods(GoodsType::FURNITURE, "SOFA", 1));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->_addName, "Thum_");
    EXPECT_EQ(GoodsExtend::ResourceMeta<Varnholt::Resource::QeAnnounceGoodsResource>(
                  Goods(GoodsType::FURNITURE, "SOFA", 1)),
              nullptr);
}
