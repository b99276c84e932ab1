// The shop's skin and voice-pack tabs: what each filter lists and in which order, against a small
// catalogue with a skin or a pack in every state, and the chosen filter kept across a purchase.
#include "core/QeXml.h"
#include "data/XmlTable.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "lobby/offer/OfferFixture.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/QeUIL_SimpleComboBox.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "lobby/shop/QeUIL_Shop.h"
#include "lobby/shop/QeUIL_ShopItem.h"
#include "lobby/shop/QeUIL_ShopPart.h"
#include "lobby/shop/ShopComponents.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/state/QeInvenManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"
#include "ui/widgets/QeUIScrollView.h"

#include <string>
#include <vector>

namespace
{

using namespace offertest;
using Varnholt::Model::Character;
using Varnholt::Model::CharacterPurchaseType;
using Varnholt::Model::CharacterSkin;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Varnholt::Model::InvenGoods;
using SkinFilter = QeUIL_ShopPart_Skin::QeE_SkinFilteringType;
using VoiceFilter = QeUIL_ShopPart_VoicePack::QeE_VoicePackFilteringType;

// The skin XML in SetUp repeats these two numbers as literal CharacterType values, so a change
// here has to be made there too.
constexpr int32_t kArden = 1;
constexpr int32_t kIriel = 9;

// Replaces the goods that MakeProduct filled in. The subtype is text for both kinds of goods: a
// skin code such as "102" or a voice type such as "VOICE_ARDEN_01". It is what ties a product to
// its skin or its pack.
Product Sold(const std::string& id, PurchaseMethod method, GoodsType type, const std::string& subType)
{
    Product product = MakeProduct(id, method, 100.0f);
    product.goods = Goods(type, subType, 1);
    return product;
}

// A parent of 0 means that the skin has no base. Pass one only where the XML row has a
// ParentSkinKey, and keep the two equal.
CharacterSkin Skin(int32_t cls, int32_t type, bool owned, int32_t parent = 0)
{
    CharacterSkin skin;
    skin.characterClass = cls;
    skin.characterSkinType = type;
    skin.owned = owned;
    skin.parentSkin = parent;
    return skin;
}

// A voice pack names a skin and no character, so its character can be found only through that
// skin's row in the catalogue.
CharacterVoiceType Voice(const std::string& type, int32_t skinCode)
{
    CharacterVoiceType voice;
    voice.p_type = type;
    voice.p_skinCode = skinCode;
    return voice;
}

// Fills the character and product tables and the product manager once per test, then drives the
// shop as a player would. A test calls Open first, which also stores the shop, then Choose, and
// compares the listed codes or ids as ordered vectors. Many expectations depend on one skin being
// in one state, so a new skin or pack in SetUp changes the expected lists of several tests.
class ShopWrapPartsTest : public OfferFixture
{
protected:
    // The base fixture comes first, then the component registration that the shop's templates
    // need, then the tables, and last the manager calls that refer to the codes in those tables.
    void SetUp() override
    {
        OfferFixture::SetUp();
        RegisterLobbyShellComponents();
        RegisterShopComponents();
        // Arden (owned): 101 the default, held; 102 to buy, its base held; 103 held; 104 to buy
        // but its base 107 is not held; 105 sold for gold; 106 held, rare. Iriel (not owned): 902.
        QeXml xml;
        // SkinCode is the key that the products, the voice packs and the skin lists below refer
        // to. Base 107 of skin 104 has no row here and is not in the held list either, so 104
        // cannot count as having its base.
        xml.LoadXml(R"(<CharacterSkinData>
            <S101 SkinCode="101" CharacterType="1" DefaultSkin="true" Grade="Common"/>
            <S102 SkinCode="102" CharacterType="1" ParentSkinKey="101" Grade="Uncommon"/>
            <S103 SkinCode="103" CharacterType="1" Grade="Uncommon"/>
            <S104 SkinCode="104" CharacterType="1" ParentSkinKey="107" Grade="Rare"/>
            <S105 SkinCode="105" CharacterType="1" Grade="Uncommon"/>
            <S106 SkinCode="106" CharacterType="1" Grade="Rare"/>
            <S902 SkinCode="902" CharacterType="9" Grade="Uncommon"/>
            </CharacterSkinData>)");
        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData arden;
        arden.characterNum = kArden;
        arden.skins = {101, 102, 103, 104, 105, 106};
        CharacterClassData iriel;
        iriel.characterNum = kIriel;
        iriel.skins = {902};
        characters->characterClasses = {arden, iriel};
        // One table row for each child node, whatever its tag is called; the codes come from the
        // attributes.
        for (const QeXmlNode& node : xml.GetAllChildData("CharacterSkinData"))
            characters->characterSkins.emplace_back(XmlRow(node, "CharacterSkinData"));
        GameDB::character = characters;

        auto table = std::make_shared<ProductDB>();
        // Skin 101 is left out on purpose of the data: with no product to sell it, it gives the
        // logged "NULL" line that the first test looks for. Skin 105 and voice_a1 are the two
        // entries sold for gold.
        table->products = {
            Sold("skin_102", PurchaseMethod::GEM, GoodsType::CHARACTER_SKIN, "102"),
            Sold("skin_103", PurchaseMethod::GEM, GoodsType::CHARACTER_SKIN, "103"),
            Sold("skin_104", PurchaseMethod::GEM, GoodsType::CHARACTER_SKIN, "104"),
            Sold("skin_105", PurchaseMethod::GOLD, GoodsType::CHARACTER_SKIN, "105"),
            Sold("skin_106", PurchaseMethod::GEM, GoodsType::CHARACTER_SKIN, "106"),
            Sold("skin_902", PurchaseMethod::GEM, GoodsType::CHARACTER_SKIN, "902"),
            Sold("voice_a1", PurchaseMethod::GOLD, GoodsType::CHARACTER_VOICE, "VOICE_ARDEN_01"),
            Sold("voice_a2", PurchaseMethod::GEM, GoodsType::CHARACTER_VOICE, "VOICE_ARDEN_02"),
            Sold("voice_i1", PurchaseMethod::GEM, GoodsType::CHARACTER_VOICE, "VOICE_IRIEL_01"),
            Sold("voice_x", PurchaseMethod::GEM, GoodsType::CHARACTER_VOICE, "VOICE_NOBODY"),
        };
        // Packs 101 and 102 lead to Arden and 902 to Iriel. Code 7777 has no skin row, so
        // VOICE_NOBODY leads to no character at all.
        table->characterVoices = {Voice("VOICE_ARDEN_01", 101), Voice("VOICE_ARDEN_02", 102),
                                  Voice("VOICE_IRIEL_01", 902), Voice("VOICE_NOBODY", 7777)};
        GameDB::product = table;

        Character owned;
        owned.characterClass = kArden;
        owned.characterPurchaseType = CharacterPurchaseType::FREE;
        std::vector<CharacterSkin> held{Skin(kArden, 101, true), Skin(kArden, 103, true),
                                        Skin(kArden, 106, true)};
        // Only skin_105 has a promotion, which makes it the single entry of the SALE filter. Arden
        // is the only character passed as owned, and the held skins must agree with the owned
        // flags in the call below.
        QeProductManager::Instance().UpdateAllProduct({}, {MakePromotion("skin_105", 10)}, {}, {}, {owned},
                                                      held, std::nullopt);
        // The skins go in out of code order, with held and not held mixed, so an expected list
        // cannot come out right by merely keeping the input order.
        QeProductManager::Instance().SetAllSkinList({Skin(kArden, 101, true), Skin(kIriel, 902, false),
                                                     Skin(kArden, 106, true), Skin(kArden, 104, false, 107),
                                                     Skin(kArden, 103, true), Skin(kArden, 105, false),
                                                     Skin(kArden, 102, false, 101)});
    }

    // Returns null when there is no shop or when the tab's part is of another type than Part, so
    // callers assert the result before using it. The check inside is an EXPECT because the ASSERT
    // macros return without a value and fit only void functions.
    template <class Part> Part* Open(QeE_UI_PART tab)
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Shop, tab);
        Step(0.0);
        shop = UI().p_shopUI();
        EXPECT_NE(shop, nullptr) << logs->Text();
        return shop != nullptr ? dynamic_cast<Part*>(shop->Part(tab)) : nullptr;
    }
    // Chooses a filter as the player does, in the shop's filter box.
    void Choose(QeDropDownValue value)
    {
        // Reads the shop that Open stored, so Open has to come first.
        QeUIL_DropDown_Panel* panel = shop->p_shopComboBox()->p_dropDownPanel();
        ASSERT_NE(panel, nullptr);
        panel->OnClick_Btn_Item(value);
        Step(0.0);
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // content.
    static std::vector<int32_t> Types(const std::vector<CharacterSkin>& skins)
    {
        std::vector<int32_t> types;
        for (const CharacterSkin& skin : skins)
            types.push_back(skin.characterSkinType);
        return types;
    }
    static std::vector<std::string> Ids(const std::vector<Product>& products)
    {
        std::vector<std::string> ids;
        for (const Product& product : products)
            ids.push_back(product.productId);
        return ids;
    }

    // Null until Open has run. The test only looks at the shop through it and does not delete it.
    QeUIL_Shop* shop = nullptr;
};

TEST_F(ShopWrapPartsTest, EachSkinFilterListsItsSkinsInItsOrder)
{
    // Checks the filters twice: as a plain function over the cached list, then through the filter
    // box, where the bound rows have to follow.
    auto* skins = Open<QeUIL_ShopPart_Skin>(QeE_UI_PART::L_Shop_Skin);
    // The cache is not in display order: 902 comes first here and last under ALL.
    ASSERT_NE(skins, nullptr);
    // Only gem skins are cached; the default skin has no selling product and is logged.
    EXPECT_EQ(Types(skins->p_cacheAllGemSkinList()), (std::vector<int32_t>{902, 106, 104, 103, 102}));
    EXPECT_TRUE(logs->Contains("NULL => Skin Product [Skin Type - 101]"));

    struct Case
    {
        SkinFilter filter;
        std::vector<int32_t> listed;
    };
    // Traced for Arden: 102 and 104 are not held and precede 103 and 106, and 104 follows 102
    // because its base 107 is missing. Under BUY that missing base removes 104 altogether, and 902
    // goes because Iriel is not owned.
    const std::vector<Case> cases{
        // Owned character first; within it, not held before held, a missing base after the rest
        // of the not held; the other character's skins last. The gold skin never.
        {SkinFilter::ALL, {102, 104, 103, 106, 902}},
        {SkinFilter::BUY, {102}},
        // The default and the rare skin are held but not listed.
        {SkinFilter::OWN, {103}},
        // Every skin of the catalogue with a promotion, the gold one included.
        {SkinFilter::SALE, {105}},
        {SkinFilter::NONE, {}},
    };
    for (const Case& c : cases)
    {
        // Names the filter in a failure message, since all cases share one EXPECT.
        SCOPED_TRACE(engine::Enum<SkinFilter>::Name(c.filter));
        // The list passed in has no 105, yet SALE must return it, so that filter cannot work from
        // its argument alone.
        EXPECT_EQ(Types(QeUIL_ShopPart_Skin::Filter(c.filter, skins->p_cacheAllGemSkinList())), c.listed);
    }
    // Opening the tab shows the whole list at once, bound to the wrap view.
    EXPECT_EQ(Types(skins->p_filteredSkinList()), (std::vector<int32_t>{102, 104, 103, 106, 902}));
    EXPECT_EQ(shop->p_wrapScrollView()->ElementCount(), 5);

    // From five rows to one: the wrap view has to be bound again, not only the filtered list.
    Choose(SkinFilter::BUY);
    EXPECT_EQ(Types(skins->p_filteredSkinList()), (std::vector<int32_t>{102}));
    EXPECT_EQ(shop->p_wrapScrollView()->ElementCount(), 1);

    // A value of another enumeration is logged and leaves the bound list.
    skins->SelectComboBoxItem(VoiceFilter::OWN);
    EXPECT_TRUE(logs->Contains("[QeUIL_ShopPart_Skin.SelectComboBoxItem] type not same."));
    // The skin filter OWN would list 103, so 102 shows that the foreign value was not matched by
    // its name.
    EXPECT_EQ(Types(skins->p_filteredSkinList()), (std::vector<int32_t>{102}));
}

// Follows a click from the cell to the purchase dialog. The BUY filter leaves one skin, so there
// is no question which cell is meant.
TEST_F(ShopWrapPartsTest, ASkinCellOpensTheBuyDialogOnItsSkin)
{
    auto* skins = Open<QeUIL_ShopPart_Skin>(QeE_UI_PART::L_Shop_Skin);
    ASSERT_NE(skins, nullptr);
    Choose(SkinFilter::BUY);
    const auto rows = shop->p_wrapScrollView()->GetItemList<QeUIL_ShopItem>();
    ASSERT_TRUE(rows.has_value());
    // Inactive cells show no skin and are passed over. With one skin listed one active cell is
    // expected; if there were more, the last would be taken.
    QeUIL_ShopItem* cell = nullptr;
    for (QeUIL_ShopItem* row : *rows)
        if (row->Owner()->ActiveSelf())
            cell = row;
    ASSERT_NE(cell, nullptr) << logs->Text();
    auto* button = cell->Owner()->GetComponent<QeUIButton>();
    ASSERT_NE(button, nullptr);
    // Without its delay the button lets the click through at once, and the single zero-length step
    // below is enough for the dialog.
    button->_delayTime = 0.0f;
    button->OnClick();
    Step(0.0);
    EXPECT_TRUE(QeUIPopupManager::Instance().GetActivePopup<QeUIL_Purchase_Popup>())
        << "the dialog opens, not only fills";
    QeUIL_Purchase_Popup* dialog = QeUIPopupManager::Instance().p_purchase();
    ASSERT_NE(dialog, nullptr);
    // The popup manager's view of the dialog and the dialog's own state are checked apart, since a
    // filled dialog need not be an open one.
    EXPECT_TRUE(dialog->IsPurchaseShown());
}

// Leaves for another shop tab and comes back. The part pointer from the first opening is used
// again afterwards, so the part has to outlive the switch.
TEST_F(ShopWrapPartsTest, ReopeningTheSkinTabStartsAgainFromAll)
{
    auto* skins = Open<QeUIL_ShopPart_Skin>(QeE_UI_PART::L_Shop_Skin);
    ASSERT_NE(skins, nullptr);
    Choose(SkinFilter::OWN);
    // Has to hold before the switch; otherwise the full list at the end would prove nothing about
    // a reset.
    ASSERT_EQ(Types(skins->p_filteredSkinList()), (std::vector<int32_t>{103}));
    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Item);
    Step(0.0);
    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Skin);
    Step(0.0);
    EXPECT_EQ(skins->p_filteredSkinList().size(), 5u);
    // The list and the box are reset separately, and a box still showing OWN above a full list
    // would mislead the player.
    EXPECT_TRUE(shop->p_shopComboBox()->p_dropDownPanel()->p_curSelectedType() ==
                QeDropDownValue(SkinFilter::ALL));
}

// At first no pack is held, so the currency decides: the gem packs voice_a2, voice_i1 and voice_x
// precede the gold voice_a1. Among the gem packs Arden's comes first, then codes 902 and 7777 in
// rising order.
TEST_F(ShopWrapPartsTest, VoicePacksSortAndFilterAndTheFilterStaysAfterAPurchase)
{
    auto* voices = Open<QeUIL_ShopPart_VoicePack>(QeE_UI_PART::L_Shop_VoicePack);
    ASSERT_NE(voices, nullptr);
    // Not held first; gem before gold; owned characters first (a voice whose skin names no
    // character counts as not owned); then the skin code.
    EXPECT_EQ(Ids(voices->p_filteredVoicePackList()),
              (std::vector<std::string>{"voice_a2", "voice_i1", "voice_x", "voice_a1"}));
    // The pack without a known character is bound like the others.
    EXPECT_EQ(shop->p_wrapScrollView()->ElementCount(), 4);

    Choose(VoiceFilter::BUY);
    EXPECT_EQ(Ids(voices->p_filteredVoicePackList()), (std::vector<std::string>{"voice_a2"}))
        << "the gold pack and the packs of characters not owned are not to buy";

    // Bought: the inventory holds it; the refresh keeps the chosen filter and the pack leaves it.
    const std::shared_ptr<QeInvenManager>& inventory = QePlayerInfo::Instance().p_invenManager();
    ASSERT_NE(inventory, nullptr);
    // The goods are put straight into the inventory's list, without a purchase at a server. The
    // subtype must equal the pack's p_type, as that is how the pack is recognised as held.
    inventory->GetInvenGoodsList().push_back(
        InvenGoods(GoodsType::CHARACTER_VOICE, "VOICE_ARDEN_02", 1, kMe));
    // The tab is refreshed in place, with no scene change, so the chosen filter has to survive.
    QePurchaseManager::Instance().ForceRefresh();
    Step(0.0);
    EXPECT_TRUE(voices->p_filteredVoicePackList().empty());
    // Read together with the empty list: it is empty because BUY is still in force, not because
    // the tab lost its packs.
    EXPECT_TRUE(shop->p_shopComboBox()->p_dropDownPanel()->p_curSelectedType() ==
                QeDropDownValue(VoiceFilter::BUY));

    Choose(VoiceFilter::OWN);
    EXPECT_EQ(Ids(voices->p_filteredVoicePackList()), (std::vector<std::string>{"voice_a2"}));
    // voice_a2 moves from first to last although it is a gem pack of an owned character: being
    // held outweighs both other rules.
    Choose(VoiceFilter::ALL);
    EXPECT_EQ(Ids(voices->p_filteredVoicePackList()),
              (std::vector<std::string>{"voice_i1", "voice_x", "voice_a1", "voice_a2"}))
        << "the held pack goes last";
}

} // namespace
