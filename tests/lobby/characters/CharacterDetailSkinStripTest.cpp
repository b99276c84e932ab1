// The character detail screen's skin strip on its own: each cell's state or price as the account
// and the catalogue give it, and the cell pressed by a rebuild.

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/characters/QeUIL_CharacterDetail_Item.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "model/records/PurchaseMethod.h"
#include "model/state/QeProductManager.h"
#include "support/TestWorld.h"

#include <chrono>
#include <gtest/gtest.h>

namespace
{
namespace M = Varnholt::Model;
using namespace std::chrono_literals;

// Builds one catalogue row that sells a single skin. The skin code travels as text inside the
// goods, while the product id is the key a promotion refers to.
M::Product SkinProduct(const std::string& id, int skin, M::PurchaseMethod method, float price)
{
    M::Product product;
    product.productId = id;
    product.purchaseMethod = method;
    product.price = price;
    product.goods = M::Goods(M::GoodsType::CHARACTER_SKIN, std::to_string(skin), 1);
    return product;
}

class CharacterDetailSkinStripTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        GameDB::Clear();
        GameDB::character = std::make_shared<CharacterDB>();
        // The rows alone: a table built from a payload would read the cosmetic assets too.
        auto products = std::make_shared<ProductDB>();
        products->products = {SkinProduct("skin-102", 102, M::PurchaseMethod::GEM, 300.0f),
                              SkinProduct("skin-103", 103, M::PurchaseMethod::GOLD, 5000.0f),
                              SkinProduct("skin-105", 105, M::PurchaseMethod::GEM, 480.0f),
                              SkinProduct("skin-106", 106, M::PurchaseMethod::GEM, 200.0f)};
        GameDB::product = products;
        QeProductManager::ResetInstanceForTests();
        // The promotion names a product id, not a skin code, so it touches the 480 gem row and
        // leaves the other three at their full price.
        M::Promotion promotion;
        promotion.productId = "skin-105";
        promotion.promotionType = 1;
        promotion.promotionId = 4;
        promotion.discountPercent = 25;
        QeProductManager::Instance().SetUserPromotionList({promotion});
        strip = engine::SceneObject::Create("Skin")->AddComponent<QeUIL_CharacterDetail_Skin>();
        // Matches the active skin that Character() sets, so cell 101 is both the entry skin and
        // the one in use.
        strip->p_entrySkinType(101);
    }
    void TearDown() override
    {
        // The tables and the product manager are static, so rows or the promotion left here would
        // change the prices seen by later tests.
        GameDB::Clear();
        QeProductManager::ResetInstanceForTests();
        EngineFixture::TearDown();
    }

    // By default a skin has no trial. A trial needs both the EXPERIENCE type and an end time, and
    // it is the end time that decides whether it still counts.
    static M::CharacterSkin Skin(int type, bool owned, M::SkinEnableType enable = M::SkinEnableType::NONE,
                                 std::optional<engine::json::Instant> until = std::nullopt)
    {
        M::CharacterSkin skin;
        skin.characterClass = 1;
        skin.characterSkinType = type;
        skin.owned = owned;
        skin.skinEnableType = enable;
        skin.enableDtm = until;
        return skin;
    }
    // The purchase type is the one thing that varies between the characters of these tests; class
    // and active skin stay fixed.
    static M::Character Character(M::CharacterPurchaseType purchase)
    {
        M::Character character;
        character.characterClass = 1;
        character.characterPurchaseType = purchase;
        character.activeCharacterSkinType = 101;
        return character;
    }

    engine::ScopedFakeServices services{3};
    QeUIL_CharacterDetail_Skin* strip = nullptr;
};

TEST_F(CharacterDetailSkinStripTest, EachCellShowsItsStateOrItsPrice)
{
    // Trial ends are set relative to the service clock, one hour behind it and 72 hours ahead, so
    // the result does not depend on the day the test runs.
    const engine::json::Instant now = engine::Services::WallClock()->UtcNow();
    const M::Character owned = Character(M::CharacterPurchaseType::FREE);
    // Out of order on purpose: the strip sorts by skin code.
    strip->SetData(&owned, {Skin(107, false), Skin(106, false, M::SkinEnableType::EXPERIENCE, now - 1h),
                            Skin(105, false), Skin(104, false, M::SkinEnableType::EXPERIENCE, now + 72h),
                            Skin(103, false), Skin(102, false), Skin(101, true), Skin(108, true)});

    // The price field holds either a state text or an amount. An amount comes with an icon, a
    // state text leaves the icon empty, and originPrice is filled only for a discounted cell.
    struct Expected
    {
        int skin;
        std::string price;
        std::string icon;
        std::string originPrice;
        int discount;
        bool own;
    };
    const std::string gem = PurcharseMethodExtension::GetSpriteName(M::PurchaseMethod::GEM);
    // Two rows are easy to misread. Skin 103 has a product at 5000 gold, yet its cell shows a text
    // with no amount or icon. Skin 104 is passed as not owned, yet counts as owned while its trial
    // runs.
    const std::vector<Expected> expected = {
        {101, LocalizationDB::Dynamic("사용중"), "", "", 0, true},
        {102, "300", gem, "", 0, false},
        {103, LocalizationDB::Dynamic("한정 스킨"), "", "", 0, false},
        {104, LocalizationDB::Dynamic("보유중"), "", "", 0, true},  // a trial still running
        {105, "360", gem, "480", 25, false},                        // floor(480 x 0.75)
        {106, "200", gem, "", 0, false},                            // a run-out trial is sold again
        {107, LocalizationDB::Dynamic("미보유"), "", "", 0, false}, // no product sells it
        {108, LocalizationDB::Dynamic("보유중"), "", "", 0, true},
    };
    const auto& cells = strip->p_cells();
    // Must stop the test on a mismatch, because the loop below indexes the cells by the expected
    // rows and would read past the end of a shorter list.
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        SCOPED_TRACE(expected[index].skin);
        EXPECT_EQ(cells[index].skinType, expected[index].skin);
        EXPECT_EQ(cells[index].price, expected[index].price);
        EXPECT_EQ(cells[index].priceIconSpriteName, expected[index].icon);
        EXPECT_EQ(cells[index].originPrice, expected[index].originPrice);
        EXPECT_EQ(cells[index].discountPercent, expected[index].discount);
        EXPECT_EQ(cells[index].isOwn, expected[index].own);
        // SetData on its own presses no cell; that takes a skin marked through UpdateSkins.
        EXPECT_FALSE(cells[index].isClicked);
    }
    // The answer is false even though skin 104's trial is still running.
    EXPECT_FALSE(strip->CheckAllExperianceSkin()) << "skin 106's trial has run out";

    // The entry skin of a character the player does not own reads "not owned".
    const M::Character trial = Character(M::CharacterPurchaseType::TRIAL);
    // The new list replaces the eight cells rather than adding to them.
    strip->SetData(&trial, {Skin(101, false)});
    ASSERT_EQ(strip->p_cells().size(), 1u);
    EXPECT_EQ(strip->p_cells()[0].price, LocalizationDB::Dynamic("미보유"));
    // The flag and the text differ here: the entry skin's cell counts as own although the skin
    // record says it is not owned and the text reads the same.
    EXPECT_TRUE(strip->p_cells()[0].isOwn);
}

TEST_F(CharacterDetailSkinStripTest, OnlyTheRebuildThatMarksASkinPressesItsCell)
{
    const M::Character owned = Character(M::CharacterPurchaseType::FREE);
    strip->SetData(&owned, {Skin(101, true), Skin(102, false), Skin(108, true)});
    // Reads the cells afresh on each call, so it can be used again after every rebuild.
    const auto clicked = [this]
    {
        std::vector<int> skins;
        for (const auto& cell : strip->p_cells())
            if (cell.isClicked)
                skins.push_back(cell.skinType);
        return skins;
    };
    EXPECT_TRUE(clicked().empty());
    // Marks skin 108 and rebuilds from the list given last, with no new data passed in.
    strip->UpdateSkins(108);
    EXPECT_EQ(clicked(), std::vector<int>{108});
    // The rebuilding flag is down again once UpdateSkins returns, so the rebuild is finished
    // within the call.
    EXPECT_FALSE(strip->p_isRebuilding());
    // The next rebuild that still holds skin 108 (a new list from the server, or the strip's own
    // rebuild) presses nothing.
    strip->SetData(&owned, {Skin(101, true), Skin(102, true), Skin(108, true)});
    EXPECT_TRUE(clicked().empty());
    // Zero matches no skin in the list, so this rebuilds the strip without pressing a cell.
    strip->UpdateSkins(0);
    EXPECT_TRUE(clicked().empty());
    // Index 1 is skin 102, not owned in the first list and owned in the second. A rebuild from the
    // first list would show its price of 300 instead.
    EXPECT_EQ(strip->p_cells()[1].price, LocalizationDB::Dynamic("보유중")) << "rebuilt from the last list";
}

TEST_F(CharacterDetailSkinStripTest, WithoutACharacterTheStripKeepsWhatItShows)
{
    const M::Character owned = Character(M::CharacterPurchaseType::PURCHASED);
    strip->SetData(&owned, {Skin(101, true), Skin(102, false)});
    // The empty list tells the two outcomes apart: had it been taken, the strip would hold no
    // cells instead of the two from the call before.
    strip->SetData(nullptr, {});
    EXPECT_EQ(strip->p_cells().size(), 2u);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "character is null"));
}
} // namespace
