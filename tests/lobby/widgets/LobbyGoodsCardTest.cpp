// The older lobby's goods cards on the shipped card layout: what a product, a goods and a draw prize
// show, which products count as owned, the character cut-out, and a row of cards laid out from
// what lies below it and the template.
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/shop/PriceLabel.h"
#include "lobby/widgets/LobbyGoodsCard.h"
#include "lobby/widgets/LobbyGoodsCardGroup.h"
#include "lobby/widgets/OlderLobbyComponents.h"
#include "model/TextRows.h"
#include "model/records/Character.h"
#include "model/records/Product.h"
#include "model/records/PurchaseMethod.h"
#include "model/records/RouletteRecords.h"
#include "model/state/ClientGoods.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "support/ResourceFixture.h"
#include "support/UITestRoot.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>

namespace M = Varnholt::Model;
using engine::SceneObject;

namespace
{

// Cards come from the LobbyGoodsCard prefab under content/lobby, are filled through SetProduct,
// SetGoods or SetRouletteGoods, and are then read back through their labels, sprites, picture and
// state. Ownership is not passed to a card: it is looked up in QeProductManager for skins and in
// the inventory of QePlayerInfo for other held goods, so a test writes there before it fills the
// card. Both are shared singletons, which is why the fixture resets them before and after a test.
// The group tests reuse this set-up and put a row object above the cards.
constexpr int kSkin = 1203;

class LobbyGoodsCardTest : public ResourceFixture
{
protected:
    // The base fixture goes first because it provides the resource manager used below. The
    // component types are registered before a card is instantiated, since the tests fetch
    // LobbyGoodsCard from the finished object with GetComponent and never add it themselves.
    void SetUp() override
    {
        ResourceFixture::SetUp();
        engine::ui::RegisterUIComponents();
        RegisterKitComponents();
        RegisterOlderLobbyComponents();
        TessTweenButton::ResetStaticsForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        // The layouts are read from the source tree, so the build must define VH_SOURCE_DIR as its
        // root.
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        root = std::make_unique<engine::UITestRoot>(services);
        // The keys are the Korean texts the card looks up, the values what the tests expect to
        // read: an owned product shows "Owned" because the row for "보유중" says so. A card text
        // without a row here has no English value to compare with.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"보유중", "Owned"}, {"기간 한정", "Limited"}, {"특별 상품", "Special"}, {"일반 상품", "Regular"}});
        // The user and the identity carry the same number, 7, so that both describe one player.
        auto user = std::make_shared<M::User>();
        user->userNum = 7;
        UserApi::UserIdentity identity;
        identity.userNum = 7;
        QePlayerInfo::Instance().Initialize(identity, user);
    }
    // Text rows and UI root are dropped while the base fixture still stands. The singletons are
    // reset last, so nothing a test put into them reaches the next one.
    void TearDown() override
    {
        texts.reset();
        root.reset();
        ResourceFixture::TearDown();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
    }

    // Without a parent the card goes directly under the UI root; the group fixture passes its row
    // object instead. The result is a plain pointer into the scene, valid until the card's owner
    // is destroyed.
    LobbyGoodsCard* MakeCard(SceneObject* parent = nullptr)
    {
        auto prefab = Resources().LoadPrefab("LobbyGoodsCard", QeE_PRELOAD_TYPE::None);
        EXPECT_NE(prefab, nullptr);
        SceneObject* made = prefab->Instantiate(parent != nullptr ? parent : root->Root());
        return made->GetComponent<LobbyGoodsCard>();
    }
    // Builds a product holding one piece of the given goods. The defaults, 300 in GEM, let the
    // ownership cases vary the type and sub type alone.
    static M::Product Priced(M::GoodsType type, const std::string& subType, float price = 300.0f,
                             M::PurchaseMethod method = M::PurchaseMethod::GEM)
    {
        M::Product product;
        product.productId = "501";
        product.purchaseMethod = method;
        product.price = price;
        product.goods = M::Goods(type, subType, 1);
        return product;
    }
    // Replaces the skin list with a single entry. The skin is listed even when `owned` is false,
    // which keeps "listed but not owned" apart from "not listed", where this helper is not called
    // at all.
    static void OwnSkin(bool owned, bool live)
    {
        M::CharacterSkin skin;
        skin.characterSkinType = kSkin;
        skin.owned = owned;
        skin.activeLive2D = live;
        QeProductManager::Instance().SetOwnSkinList({skin});
    }
    // Appends to the live inventory list, so entries pile up until the list is cleared or the
    // player is reset.
    static void Hold(M::GoodsType type, const std::string& subType)
    {
        M::InvenGoods goods = M::ClientGoods::MakeInvenGoods(type, subType, 1);
        goods.num = 1;
        QePlayerInfo::Instance().p_invenManager()->GetInvenGoodsList().push_back(goods);
    }
    // Looks at the part's own active flag, not at its parents, so a part can count as shown under
    // a hidden card. A null part counts as not shown.
    static bool Shown(engine::Component* part) { return part != nullptr && part->Owner()->ActiveSelf(); }

    // Declared before the root, which is built from it: members are destroyed in reverse order, so
    // the services outlive the root even when TearDown has not run.
    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> root;
    std::unique_ptr<ScopedTextRows> texts;
};

// CheckPurchaseAble does two things, and each row checks both: it returns whether the product can
// be bought and it leaves the matching state on the card.
TEST_F(LobbyGoodsCardTest, WhichProductsCountAsOwned)
{
    struct Case
    {
        const char* name;
        M::GoodsType type;
        // Empty means that the skin list stays empty, which differs from an entry whose two flags
        // are false.
        std::optional<std::pair<bool, bool>> skin; // owned, moving portrait active
        bool held;
        LobbyGoodsCard::State state;
    };
    using S = LobbyGoodsCard::State;
    const std::string skinType = std::to_string(kSkin);
    // The rows separate the two skin flags. A plain skin counts once it is owned; a portrait skin
    // that is owned still needs its portrait active; a ticket follows the portrait alone, so
    // {false, true} counts as owned and {true, false} does not. Furniture and avatars go by the
    // inventory, while a booster stays purchasable even when held.
    for (const Case& c : std::vector<Case>{
             {"skin owned", M::GoodsType::CHARACTER_SKIN, std::pair{true, false}, false, S::ALREADY_HAVE},
             {"skin listed but not owned", M::GoodsType::CHARACTER_SKIN, std::pair{false, false}, false,
              S::PURCHASE_ABLE},
             {"skin not listed", M::GoodsType::CHARACTER_SKIN, std::nullopt, false, S::PURCHASE_ABLE},
             {"portrait skin owned, portrait off", M::GoodsType::LIVE2D_SKIN, std::pair{true, false}, false,
              S::PURCHASE_ABLE},
             {"portrait skin owned with portrait", M::GoodsType::LIVE2D_SKIN, std::pair{true, true}, false,
              S::ALREADY_HAVE},
             {"ticket for an active portrait of a skin not owned", M::GoodsType::LIVE2D_SKIN_TICKET,
              std::pair{false, true}, false, S::ALREADY_HAVE},
             {"ticket, portrait off", M::GoodsType::LIVE2D_SKIN_TICKET, std::pair{true, false}, false,
              S::PURCHASE_ABLE},
             {"furniture held", M::GoodsType::FURNITURE, std::nullopt, true, S::ALREADY_HAVE},
             {"avatar held", M::GoodsType::AVATAR, std::nullopt, true, S::ALREADY_HAVE},
             {"avatar not held", M::GoodsType::AVATAR, std::nullopt, false, S::PURCHASE_ABLE},
             {"a held booster never counts", M::GoodsType::BOOSTER, std::nullopt, true, S::PURCHASE_ABLE}})
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous row set up. The inventory list is emptied instead of resetting
        // QePlayerInfo, because a reset would also lose the player that SetUp initialised.
        QeProductManager::ResetInstanceForTests();
        QePlayerInfo::Instance().p_invenManager()->GetInvenGoodsList().clear();
        if (c.skin)
            OwnSkin(c.skin->first, c.skin->second);
        if (c.held)
            Hold(c.type, skinType);
        LobbyGoodsCard* card = MakeCard();
        EXPECT_EQ(card->CheckPurchaseAble(Priced(c.type, skinType)), c.state == S::PURCHASE_ABLE);
        EXPECT_EQ(card->state, c.state);
        // The extra frame lets the destruction take effect before the next row makes its card.
        engine::Destroy(card->Owner());
        Step();
    }
}

// One card is filled twice, so the second half also proves that a fill removes what the first one
// showed.
TEST_F(LobbyGoodsCardTest, AProductShowsItsPriceOrTheOwnedMark)
{
    LobbyGoodsCard* card = MakeCard();
    card->SetProduct(Priced(M::GoodsType::CHARACTER_SKIN, std::to_string(kSkin), 300.0f));
    EXPECT_EQ(card->state, LobbyGoodsCard::State::PURCHASE_ABLE);
    ASSERT_TRUE(Shown(card->priceLabel.Get()));
    // The price is a float, 300.0f, but is shown without decimals.
    EXPECT_EQ(card->priceLabel->Label()->Text(), "300");
    EXPECT_EQ(card->priceLabel->Icon()->SpriteName(),
              PurcharseMethodExtension::GetSpriteName(M::PurchaseMethod::GEM));
    EXPECT_FALSE(Shown(card->descLabel.Get()));

    // The held entry and the product agree in both type and sub type, "12", which turns this fill
    // into the owned case.
    Hold(M::GoodsType::FURNITURE, "12");
    card->SetProduct(Priced(M::GoodsType::FURNITURE, "12"));
    EXPECT_EQ(card->state, LobbyGoodsCard::State::ALREADY_HAVE);
    EXPECT_FALSE(Shown(card->priceLabel.Get())) << "the earlier price is gone";
    ASSERT_TRUE(Shown(card->descLabel.Get()));
    EXPECT_EQ(card->descLabel->Text(), "Owned");
}

// The card is shared by all rows, so a row also checks that the tag of the row before is gone: the
// voice row follows two live rows and expects the live tag off.
TEST_F(LobbyGoodsCardTest, TagsFollowTheGoodsType)
{
    struct Case
    {
        M::GoodsType type;
        bool live;
        bool voice;
    };
    LobbyGoodsCard* card = MakeCard();
    for (const Case c : {Case{M::GoodsType::LIVE2D_SKIN, true, false}, Case{M::GoodsType::LIVE2D_SKIN_TICKET, true, false},
                         Case{M::GoodsType::CHARACTER_VOICE, false, true}, Case{M::GoodsType::FURNITURE, false, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        card->SetGoods(M::Goods(c.type, "3", 4));
        EXPECT_EQ(Shown(card->tags.live.Get()), c.live);
        EXPECT_EQ(Shown(card->tags.voicePack.Get()), c.voice);
        EXPECT_FALSE(Shown(card->tags.liveTicket.Get())) << "never switched on";
        // For plain goods the description label carries the amount, the third argument of Goods
        // above.
        EXPECT_EQ(card->descLabel->Text(), "4");
    }
}

// The season limit is decided before the type: the same LIVE2D_SKIN reads "Limited" with the flag
// and "Special" without it. Unlimited portrait goods are special, and an unlimited character skin
// falls through to "Regular".
TEST_F(LobbyGoodsCardTest, ADrawPrizeShowsItsKind)
{
    struct Case
    {
        M::GoodsType type;
        bool seasonLimit;
        const char* text;
    };
    LobbyGoodsCard* card = MakeCard();
    for (const Case c : {Case{M::GoodsType::FURNITURE, true, "Limited"}, Case{M::GoodsType::LIVE2D_SKIN, true, "Limited"},
                         Case{M::GoodsType::LIVE2D_SKIN, false, "Special"},
                         Case{M::GoodsType::LIVE2D_SKIN_TICKET, false, "Special"},
                         Case{M::GoodsType::CHARACTER_SKIN, false, "Regular"}})
    {
        SCOPED_TRACE(c.text);
        RouletteGoods prize;
        // The cast assigns just the Goods part of the prize and leaves the fields that
        // RouletteGoods adds, such as seasonLimit, to be set separately.
        static_cast<M::Goods&>(prize) = M::Goods(c.type, "8", 1);
        prize.seasonLimit = c.seasonLimit;
        card->SetRouletteGoods(prize);
        EXPECT_EQ(card->descLabel->Text(), c.text);
    }
}

// A skin picture is cropped through its UV window, given in fractions of the texture. Horizontally
// the window runs from 0.129 to 0.129 + 0.72 = 0.849.
TEST_F(LobbyGoodsCardTest, ASkinIsCutOutOfItsPictureInThePowCampFrame)
{
    LobbyGoodsCard* card = MakeCard();
    card->SetGoods(M::Goods(M::GoodsType::CHARACTER_SKIN, std::to_string(kSkin), 1));
    engine::ui::UITexture* picture = card->uiTexture.Get();
    ASSERT_TRUE(Shown(picture));
    EXPECT_EQ(picture->Width(), 218);
    EXPECT_EQ(picture->Height(), 282);
    EXPECT_NEAR(picture->UVRect().xMin, 0.129f, 1e-6f);
    EXPECT_NEAR(picture->UVRect().Width(), 0.72f, 1e-6f);
    EXPECT_NEAR(picture->UVRect().Height(), 0.93f, 1e-6f);
    ASSERT_NE(picture->GetMaterial(), nullptr);
    EXPECT_EQ(picture->GetMaterial()->ShaderName(), "Unlit/Transparent Masked");
    // The masked shader is told the vertical window separately, here from 0.04 to 0.04 + 0.93 =
    // 0.97. Its height has to agree with that of the picture's UV rectangle checked above.
    EXPECT_NEAR(picture->GetMaterial()->GetFloat("_UVRectY"), 0.04f, 1e-6f);
    EXPECT_NEAR(picture->GetMaterial()->GetFloat("_UVRectHeight"), 0.93f, 1e-6f);
    EXPECT_EQ(card->bg.bg->SpriteName(), LobbyGoodsCard::Bg::POWCAMP_BG);
    const auto material = picture->GetMaterial();

    // The next fill starts from the plain frame and picture window; the material is made once.
    card->SetGoods(M::Goods(M::GoodsType::CHARACTER_SKIN, std::to_string(kSkin), 1));
    EXPECT_EQ(picture->GetMaterial(), material);
    // Reset must undo the crop as well as hide the picture; otherwise the next goods on this card
    // would be drawn through the skin's window.
    card->Reset();
    EXPECT_EQ(card->bg.bg->SpriteName(), LobbyGoodsCard::Bg::SHOP_BG);
    EXPECT_EQ(picture->UVRect().xMin, 0.0f);
    EXPECT_EQ(picture->UVRect().Width(), 1.0f);
    EXPECT_FALSE(Shown(picture));
}

TEST_F(LobbyGoodsCardTest, ACardWithoutGoodsShowsOnlyItsResetFrame)
{
    // A layout picture is dropped when the card first finds its parts.
    auto prefab = Resources().LoadPrefab("LobbyGoodsCard", QeE_PRELOAD_TYPE::None);
    // Made inactive so that the card has not woken yet and the sprite can still be given a layout
    // picture. SetActive(true) below is what makes the card find its parts.
    SceneObject* made = prefab->Instantiate(root->Root(), {.active = false});
    made->FindDescendant("Sprite")->GetComponent<engine::ui::UISprite>()->SetSpriteName("Layout_Picture");
    made->SetActive(true);
    LobbyGoodsCard* card = made->GetComponent<LobbyGoodsCard>();
    EXPECT_EQ(card->uiSprite->SpriteName(), "");
    // A real skin is filled in first, so that the null call has a cached goods to drop.
    card->SetGoods(M::Goods(M::GoodsType::CHARACTER_SKIN, std::to_string(kSkin), 1));
    card->RenderGoods(nullptr);
    EXPECT_FALSE(card->goodsCache.has_value());
    // Default goods go through the same entry point as real ones, and have to leave the card blank
    // with state NONE, neither purchasable nor owned.
    card->SetGoods(M::Goods{});
    EXPECT_FALSE(Shown(card->uiTexture.Get()));
    EXPECT_FALSE(Shown(card->uiSprite.Get()));
    EXPECT_EQ(card->nameLabel->Text(), "");
    EXPECT_EQ(card->bg.bg->SpriteName(), LobbyGoodsCard::Bg::SHOP_BG);
    EXPECT_EQ(card->state, LobbyGoodsCard::State::NONE);
}

// SetOnClick takes the whole list of handlers. After a list of one and then a list of two the
// button holds 2, not 3, and running them leaves `first` at 0.
TEST_F(LobbyGoodsCardTest, TheClickHandlersAreReplacedNotAdded)
{
    LobbyGoodsCard* card = MakeCard();
    int first = 0, second = 0;
    card->SetOnClick({[&] { ++first; }});
    card->SetOnClick({[&] { ++second; }, [&] { ++second; }});
    ASSERT_EQ(card->button->onClick.size(), 2u);
    for (const auto& call : card->button->onClick)
        call();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

// Inherits the registered components, the bundle and the player, and adds a way to wake a row with
// a chosen number of cards already below it.
class LobbyGoodsCardGroupTest : public LobbyGoodsCardTest
{
protected:
    // A group with `present` cards below it already, waking with itemCount 5 and margin 10.
    LobbyGoodsCardGroup* MakeGroup(int present)
    {
        SceneObject* holder = SceneObject::Create("Row", root->Root());
        // The row has to be inactive while it is assembled. On an active object the group would
        // wake inside AddComponent; this way it wakes at SetActive(true) with its cards and
        // component in place.
        holder->SetActive(false);
        for (int i = 0; i < present; ++i)
            MakeCard(holder);
        auto* group = holder->AddComponent<LobbyGoodsCardGroup>();
        holder->SetActive(true);
        return group;
    }
};

// The row ends up with the larger of the cards present and the configured 5: 7 stay 7, while 2 are
// filled up to 5. itemCount is brought in line, so it reads 7 in the first case.
TEST_F(LobbyGoodsCardGroupTest, TheRowKeepsExtraCardsAndMakesMissingOnesAllHidden)
{
    struct Case
    {
        int present;
        int count;
    };
    for (const Case c : {Case{7, 7}, Case{2, 5}, Case{0, 5}, Case{5, 5}})
    {
        SCOPED_TRACE(c.present);
        LobbyGoodsCardGroup* group = MakeGroup(c.present);
        EXPECT_EQ(group->Count(), c.count);
        EXPECT_EQ(group->itemCount, c.count);
        std::vector<float> xs;
        for (LobbyGoodsCard* card : group->GetItems())
        {
            EXPECT_FALSE(card->Owner()->ActiveSelf()) << "hidden until filled";
            EXPECT_EQ(card->Owner()->Parent(), group->Owner());
            xs.push_back(card->Owner()->LocalPosition().x);
        }
        // Cards 200 wide with 10 between them.
        ASSERT_GE(xs.size(), 3u);
        // The first card sits at margin plus half a width, 10 + 100 = 110. Each further one is a
        // width and a margin on, 210 more: 320, then 530.
        EXPECT_EQ(xs[0], 110.0f);
        EXPECT_EQ(xs[1], 320.0f);
        EXPECT_EQ(xs[2], 530.0f);
        engine::Destroy(group->Owner());
        Step();
    }
}

// Filling a card activates its object without help from the row. Hiding it again is the row's
// part, done either by switching the row off or by ResetAll.
TEST_F(LobbyGoodsCardGroupTest, AFilledCardShowsAndSwitchingTheRowOffHidesEveryCard)
{
    LobbyGoodsCardGroup* group = MakeGroup(0);
    LobbyGoodsCard* card = group->GetItems()[1];
    card->SetGoods(M::Goods(M::GoodsType::FURNITURE, "3", 2));
    EXPECT_TRUE(card->Owner()->ActiveSelf());
    // The row is switched on again before the check, so the card's hidden state is its own and
    // does not come back with the row.
    group->Owner()->SetActive(false);
    group->Owner()->SetActive(true);
    EXPECT_FALSE(card->Owner()->ActiveSelf());

    card->SetGoods(M::Goods(M::GoodsType::FURNITURE, "3", 2));
    group->ResetAll();
    EXPECT_FALSE(card->Owner()->ActiveSelf());
    // The card is the second in the row, so its place is still 320 after the reset.
    EXPECT_EQ(card->Owner()->LocalPosition().x, 320.0f);
}

TEST_F(LobbyGoodsCardGroupTest, WithoutTheCardTemplateTheRowHoldsWhatItHas)
{
    // A fresh resource manager without the lobby bundle has no card template to offer. It must be
    // replaced before the group is added, because this holder is active and the group looks for
    // the template on waking.
    QeResourceManager::ResetInstanceForTests();
    Resources().Init();
    SceneObject* holder = SceneObject::Create("Row", root->Root());
    auto* group = holder->AddComponent<LobbyGoodsCardGroup>();
    EXPECT_EQ(group->Count(), 0);
    EXPECT_EQ(group->itemCount, 0);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "no template \"LobbyGoodsCard\""));
    // With no cards to place, the call just has to return.
    group->Reposition();
}

} // namespace
