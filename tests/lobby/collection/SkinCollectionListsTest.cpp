// The skin collection's entries and lists over a skin table of our own: which entry counts as
// owned (trial and experience skins, animated versions, tickets, default skins of characters on
// trial), the skin part's lists with a ticket skin listed twice, grouped by class and sorted by
// grade, and the character part's lists by main weapon type.
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "engine/json/Record.h"
#include "lobby/characters/QeSkinCollectionManager.h"
#include "lobby/collection/QeSkinCollectionData.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_CharacterCollection.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_SkinCollection.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/UserApi.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;
using Grade = CharacterSkinData::QeE_GRADE;

// Arden (1): 101 default; 102 animated (Rare, Epic animated) and sold with a ticket; 103 Common;
// 104 Uncommon. Iriel (9): 901 default; 902 Legend.
constexpr std::string_view kSkins = R"(<CharacterSkinData>
  <Skin_101 SkinCode="101" CharacterType="Arden" DefaultSkin="True" Grade="Common" Grade_Live2D="Common"/>
  <Skin_102 SkinCode="102" CharacterType="Arden" DefaultSkin="False" ExistLive2D="True" Grade="Rare" Grade_Live2D="Epic"/>
  <Skin_103 SkinCode="103" CharacterType="Arden" DefaultSkin="False" Grade="Common" Grade_Live2D="Common"/>
  <Skin_104 SkinCode="104" CharacterType="Arden" DefaultSkin="False" Grade="Uncommon" Grade_Live2D="Uncommon"/>
  <Skin_901 SkinCode="901" CharacterType="Iriel" DefaultSkin="True" Grade="Common" Grade_Live2D="Common"/>
  <Skin_902 SkinCode="902" CharacterType="Iriel" DefaultSkin="False" Grade="Legend" Grade_Live2D="Legend"/>
</CharacterSkinData>
)";
// Arden fights with fists and guns, Iriel with blades.
constexpr std::string_view kPayload = R"({"characters": [
  {"cod": 1, "dcs": 101, "acs": [101, 102, 103, 104], "cta": [{"lvl": 1, "pfa": 70, "gfa": 70, "bfa": 10}]},
  {"cod": 9, "dcs": 901, "acs": [901, 902], "cta": [{"lvl": 1, "bfa": 80}]}]})";

// SetUp gives each test its own tables and managers, and the test then picks its account through
// Account. An entry takes its owned flag when it is built, so Account has to run before the entry
// or list that should reflect it.
class SkinCollectionListsTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        bundle->AddText("Data/CharacterSkinData.xml", kSkins);
        bundle->AddText("Data/CharacterGradeData.xml",
                        "<CharacterGradeData><Grade_1 Code=\"1\"/></CharacterGradeData>");
        Register();
        // The characters come from JSON while the skins come from the bundle. If the JSON can't be
        // read, the ASSERT leaves SetUp at once and googletest skips the test body, so no test
        // runs on half-filled tables.
        auto model = engine::json::ReadText<CharacterDB::Model>(kPayload);
        ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
        GameDB::character = std::make_shared<const CharacterDB>(std::move(model.Value()));
        auto products = std::make_shared<ProductDB>();
        // The goods code is the skin code as text. "102" ties the ticket to skin 102, and that is
        // what gives this skin its second entry in the lists.
        M::Product ticket;
        ticket.goods = M::Goods(M::GoodsType::LIVE2D_SKIN_TICKET, "102", 1);
        products->skinTicket.push_back(ticket);
        GameDB::product = products;

        QeProductManager::ResetInstanceForTests();
        QeSkinCollectionManager::Install();
        auto user = std::make_shared<M::User>();
        user->userNum = 77;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{77, AuthProvider::NONE, "", ""}, user);
    }
    void TearDown() override
    {
        // The tables and singletons are static and would carry over into the next test of the same
        // process. The base fixture goes last, in the reverse of SetUp, where it came first.
        GameDB::Clear();
        AccountSeams::Reset();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        ResourceFixture::TearDown();
    }
    // The account: Arden's purchase type, Iriel's, and the skin records.
    static void Account(M::CharacterPurchaseType arden, M::CharacterPurchaseType iriel,
                        std::vector<M::CharacterSkin> skins)
    {
        // Slot 0 is Arden (class 1) and slot 1 is Iriel (class 9). The class numbers have to match
        // the "cod" values in kPayload, or the purchase types would belong to no character of the
        // table.
        std::vector<M::Character> characters(2);
        characters[0].characterClass = 1;
        characters[0].characterPurchaseType = arden;
        characters[1].characterClass = 9;
        characters[1].characterPurchaseType = iriel;
        QeProductManager::Instance().UpdateAllProduct({}, {}, {}, {}, characters, {}, std::nullopt);
        QeProductManager::Instance().SetAllSkinList(std::move(skins));
    }
    // The class is derived from the code by dropping the last two digits: 104 / 100 is 1 (Arden)
    // and 902 / 100 is 9 (Iriel). This fits the codes of kSkins, so a new row there has to keep to
    // the same numbering.
    static M::CharacterSkin Skin(int32_t code, bool owned, M::SkinEnableType type, bool live = false)
    {
        M::CharacterSkin skin;
        skin.characterClass = code / 100;
        skin.characterSkinType = code;
        skin.owned = owned;
        skin.skinEnableType = type;
        skin.activeLive2D = live;
        return skin;
    }
    // The result of the lookup is dereferenced without a check, so the code must be one of the
    // rows in kSkins. The reference points into the table that GameDB holds and is good until
    // TearDown clears it.
    static const CharacterSkinData& Row(int32_t code)
    {
        return *GameDB::TableOf(GameDB::character).FindSkinData(code);
    }
    // The ticket flag is paired with the code because 102 can stand in a list twice. By code
    // alone, its two entries would look the same and a swap of them would go unnoticed.
    static std::vector<std::pair<int32_t, bool>> Entries(const std::vector<QeSkinCollectionData>& list)
    {
        std::vector<std::pair<int32_t, bool>> entries;
        for (const QeSkinCollectionData& entry : list)
            entries.emplace_back(entry.p_data().p_skinCode(), entry.p_isSkinWithLive2dTicket());
        return entries;
    }
};

// Each case sets up a whole new account and only then builds the entry, so no case depends on the
// one before it.
TEST_F(SkinCollectionListsTest, AnEntryIsOwnedByTheOwnedRuleAndItsAnimatedVersion)
{
    using E = M::SkinEnableType;
    using P = M::CharacterPurchaseType;
    // The skin is the account's only skin record, while the code is the skin the entry shows. They
    // differ in the default skin cases: the record is an unowned 104 and the entry is 101, so the
    // result can come only from Arden's purchase type.
    struct Case
    {
        const char* what;
        P arden;
        M::CharacterSkin skin;
        int32_t code;
        bool ticket;
        bool owned;
    };
    // Neighbouring cases differ in as little as possible. The same record of 102 with animation
    // off gives false for the animated entry and true for the ticket entry, so the ticket flag
    // alone decides there.
    const Case cases[] = {
        {"a bought skin", P::FREE, Skin(104, true, E::PURCHASE), 104, false, true},
        {"a skin of enable type none", P::FREE, Skin(104, true, E::NONE), 104, false, true},
        {"an experience skin", P::FREE, Skin(104, true, E::EXPERIENCE), 104, false, false},
        {"a trial skin", P::FREE, Skin(104, true, E::TRIAL), 104, false, false},
        {"a skin not owned", P::FREE, Skin(104, false, E::PURCHASE), 104, false, false},
        {"the animated entry, animation off", P::FREE, Skin(102, true, E::PURCHASE, false), 102, false,
         false},
        {"the animated entry, animation on", P::FREE, Skin(102, true, E::PURCHASE, true), 102, false, true},
        {"the ticket entry, animation off", P::FREE, Skin(102, true, E::PURCHASE, false), 102, true, true},
        {"the default skin of a free character", P::FREE, Skin(104, false, E::NONE), 101, false, true},
        {"the default skin of a bought character", P::PURCHASED, Skin(104, false, E::NONE), 101, false, true},
        {"the default skin of a character on trial", P::TRIAL, Skin(104, false, E::NONE), 101, false, false},
        {"the default skin of a character not owned", P::NONE, Skin(104, false, E::NONE), 101, false, false},
    };
    for (const Case& c : cases)
    {
        // Only Arden's purchase type varies. Iriel stays FREE throughout, and no case asks for one
        // of her skins.
        Account(c.arden, P::FREE, {c.skin});
        QeSkinCollectionData entry(1, Row(c.code), c.ticket);
        EXPECT_EQ(entry.p_isHaveSkin(), c.owned) << c.what;
    }
    // The grade an entry shows: the animated one unless it is the ticket entry.
    EXPECT_EQ(QeSkinCollectionData(1, Row(102), false).p_grade(), Grade::Epic);
    // Row 102 has Grade Rare and Grade_Live2D Epic, so the two expectations read different columns
    // of one row. A skin whose two grades are equal, such as 104, could not show the difference.
    EXPECT_EQ(QeSkinCollectionData(2, Row(102), true).p_grade(), Grade::Rare);
    // The flag changes only through RefreshData.
    Account(P::FREE, P::FREE, {Skin(104, false, E::PURCHASE)});
    // The entry is built while 104 is not owned, and the account changes under it afterwards. It
    // keeps its old answer, so whoever holds entries across a purchase has to call RefreshData on
    // them.
    QeSkinCollectionData entry(1, Row(104), false);
    Account(P::FREE, P::FREE, {Skin(104, true, E::PURCHASE)});
    EXPECT_FALSE(entry.p_isHaveSkin());
    entry.RefreshData();
    EXPECT_TRUE(entry.p_isHaveSkin());
}

TEST_F(SkinCollectionListsTest, TheSkinListsHoldATicketSkinTwiceByClassAndGrade)
{
    // With no skin records at all the lists are still full: they are drawn from the skin table and
    // do not depend on what the account owns.
    Account(M::CharacterPurchaseType::FREE, M::CharacterPurchaseType::FREE, {});
    QeUIL_SkinCollectionPart_SkinCollection part;
    part.SetSkinDB();
    // Arden's group by grade (103 Common, 104 Uncommon, 102's ticket entry Rare, 102 Epic), then
    // Iriel's; default skins left out.
    EXPECT_EQ(Entries(part.p_listAllGradeSkin()),
              (std::vector<std::pair<int32_t, bool>>{
                  {103, false}, {104, false}, {102, true}, {102, false}, {902, false}}));
    std::vector<int32_t> indices;
    for (const QeSkinCollectionData& entry : part.p_listAllGradeSkin())
        indices.push_back(entry.p_index());
    // The index is given before sorting: 102 animated is 1, its ticket entry 2, then 103, 104 and
    // 902 are 3, 4 and 5. Sorted by grade within the class this reads 3, 4, 2, 1, 5, so an index
    // is not a position in the list.
    EXPECT_EQ(indices, (std::vector<int32_t>{3, 4, 2, 1, 5})) << "numbered as made";
    // The same five entries split by grade, one to each. Skin 102 falls under two grades: its
    // ticket entry under Rare and its animated entry under Epic.
    const std::pair<Grade, std::vector<std::pair<int32_t, bool>>> grades[] = {
        {Grade::Common, {{103, false}}}, {Grade::Uncommon, {{104, false}}}, {Grade::Rare, {{102, true}}},
        {Grade::Epic, {{102, false}}},   {Grade::Legend, {{902, false}}},
    };
    for (const auto& [grade, expected] : grades)
        EXPECT_EQ(Entries(part.p_listGradeSkin(grade)), expected) << static_cast<int>(grade);
}

TEST_F(SkinCollectionListsTest, TheCharacterListsNameEachCharacterOnceInAllAndUnderEachMainWeapon)
{
    // Iriel is put on trial so that the lists and the owned counts come apart: she still has her
    // place in the lists below but adds nothing to GetHaveCount.
    Account(M::CharacterPurchaseType::FREE, M::CharacterPurchaseType::TRIAL, {});
    QeUIL_SkinCollectionPart_CharacterCollection part;
    part.SetSkinData();
    const auto& lists = part.p_dicSkinCollection();
    // The list is dereferenced straight away, so each weapon type asked for needs a list of its
    // own, even one without characters. BOW therefore has an empty list rather than none.
    const auto codes = [&](QeE_WEAPON_TYPE type)
    {
        std::vector<int32_t> found;
        for (const QeSkinCollectionData& entry : *lists.at(type))
            found.push_back(entry.p_data().p_skinCode());
        return found;
    };
    // NONE is the key of the list of all characters. Arden's pfa and gfa tie at 70, which puts her
    // under both PUNCH and GUN, yet she is in this list once. Her bfa of 10 does not bring her
    // under BLADE, where Iriel stands alone with 80.
    EXPECT_EQ(codes(QeE_WEAPON_TYPE::NONE), (std::vector<int32_t>{101, 901}));
    EXPECT_EQ(codes(QeE_WEAPON_TYPE::PUNCH), (std::vector<int32_t>{101}));
    EXPECT_EQ(codes(QeE_WEAPON_TYPE::GUN), (std::vector<int32_t>{101}));
    EXPECT_EQ(codes(QeE_WEAPON_TYPE::BLADE), (std::vector<int32_t>{901}));
    EXPECT_TRUE(codes(QeE_WEAPON_TYPE::BOW).empty()) << "a weapon without characters: 0 / 0";
    // Iriel is on trial: not counted as owned.
    EXPECT_EQ(QeUIL_SkinCollectionPart_CharacterCollection::GetHaveCount(*lists.at(QeE_WEAPON_TYPE::NONE)),
              1);
    // BLADE holds just Iriel, so the count is 0 of 1 here and 1 of 2 in the list of all, where
    // Arden's default skin counts because she is FREE.
    EXPECT_EQ(QeUIL_SkinCollectionPart_CharacterCollection::GetHaveCount(*lists.at(QeE_WEAPON_TYPE::BLADE)),
              0);
}

} // namespace
