/*
 * Fills one shop cell from a product and hands that product to the buy dialog on a tap. _Init
 * finds the child objects and wires the click, and has to run before SetData, because label,
 * picture and sprite writes are skipped while their references are empty. SetData stores the
 * product, hides the optional parts through Clear and then shows those of the goods type, so a
 * reused cell carries nothing over. The stored product also serves the tap and the refill after a
 * purchase, when IsHaveGoods is asked again.
 */
#include "lobby/tournament/QeUIL_TournamentShop_Item.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <string>

namespace
{
using Varnholt::Model::CharacterSkin;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsLookups;
using Varnholt::Model::GoodsType;
using Varnholt::Model::Product;

template <class T> void Show(const engine::Ref<T>& object, bool shown)
{
    // The choice is made at compile time: a scene object is passed as a raw pointer, a widget as
    // its reference, and the branch that does not fit T is not instantiated.
    if constexpr (std::is_same_v<T, engine::SceneObject>)
        QeOverlayChildren::SetActive(object.Get(), shown);
    else
        QeOverlayChildren::SetActive(object, shown);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

// A null texture is handed on as well, not skipped, so a reused cell is not left with the picture
// of its last product.
void SetTexture(const engine::Ref<engine::ui::UITexture>& widget,
                std::shared_ptr<engine::TextureAsset> texture)
{
    if (engine::ui::UITexture* target = widget.Get())
        target->SetMainTexture(std::move(texture));
}

void SetSprite(const engine::Ref<engine::ui::UISprite>& widget, const std::string& name)
{
    if (engine::ui::UISprite* sprite = widget.Get())
        sprite->SetSpriteName(name);
}

// Compares as text: skin type 101 matches the sub type "101" but not "0101". The result points
// into the manager's list, so callers read it at once and do not keep it. A missing list gives
// null, which counts as not owned.
const CharacterSkin* OwnSkin(const Goods& goods)
{
    const auto& skins = QeProductManager::Instance().GetOwnSkinList();
    if (!skins)
        return nullptr;
    for (const CharacterSkin& skin : *skins)
        if (std::to_string(skin.characterSkinType) == goods.subType())
            return &skin;
    return nullptr;
}

engine::SceneObject* FindObject(engine::SceneObject* root, std::string_view name)
{
    return QeOverlayChildren::Child(root, name);
}
} // namespace

void QeUIL_TournamentShop_Item::_Init()
{
    engine::SceneObject* self = Owner();
    // Searches only while the reference is empty, so a repeated _Init keeps the parts it already
    // found.
    auto object = [self](std::string_view name, engine::Ref<engine::SceneObject>& cache)
    {
        if (!cache)
            cache = engine::Ref<engine::SceneObject>(FindObject(self, name));
    };
    object("Skin", _skinObj);
    (void)QeOverlayChildren::Find(self, "Texture_Goods", _skinTexture);
    if (engine::SceneObject* skin = _skinObj.Get())
    {
        if (!_skinLiveTagSpriteObj)
            _skinLiveTagSpriteObj = engine::Ref<engine::SceneObject>(FindObject(skin, "Sprite_LiveTag"));
        (void)QeOverlayChildren::Find(skin, "Sprite_Bg_SkinGrade", _skinGradeBgSprite);
        (void)QeOverlayChildren::Find(skin, "Sprite_Bg_SkinGrade_Line", _skinGradeLineSprite);
    }
    (void)QeOverlayChildren::Find(self, "Label_GoodsName", _nameLabel);
    object("Label_Have", _haveLabelObj);
    // This text is the same for every product, so it is set once here; SetData and Clear only show
    // or hide the object.
    if (engine::SceneObject* have = _haveLabelObj.Get())
        if (auto* label = have->GetComponent<engine::ui::UILabel>())
            label->SetText(LocalizationDB::Dynamic("보유중"));
    object("TP", _tpObj);
    (void)QeOverlayChildren::Find(self, "Label_TP", _tpLabel);
    object("SubGoods", _subGoodsObj);
    (void)QeOverlayChildren::Find(self, "Sprite_Title", _subGoodsIconSprite);
    (void)QeOverlayChildren::Find(self, "Sprite_TitleLabel", _subGoodsNameSprite);
    object("Monologue", _monologueObj);
    // The monologue and the ticket each have a child called "Character", so each search starts at
    // its own parent to tell the two apart.
    if (engine::SceneObject* monologue = _monologueObj.Get())
        (void)QeOverlayChildren::Find(monologue, "Character", _monologueChatacterTexture);
    object("Live2DTicket", _riggedTicketObj);
    if (engine::SceneObject* ticket = _riggedTicketObj.Get())
        (void)QeOverlayChildren::Find(ticket, "Character", _riggedTicketTexture);
    object("OfflineGoods", _offlineGoodsObj);
    // _wired keeps a repeated _Init from adding the click again. The handler asks its Ref for the
    // cell at each click and does nothing when it gets null.
    if (!_wired)
    {
        _wired = true;
        const engine::Ref<QeUIL_TournamentShop_Item> me(this);
        (void)QeUIButton::EventClick(self,
                                     [me]
                                     {
                                         if (QeUIL_TournamentShop_Item* cell = me.Get())
                                             cell->OnClick_Btn();
                                     });
    }
}

// Leaves _product alone, since SetData has already replaced it by the time it calls this. Pictures
// and sprite names stay on the hidden parts; whichever branch shows such a part again also writes
// them anew.
void QeUIL_TournamentShop_Item::Clear()
{
    SetText(_nameLabel, "");
    SetText(_tpLabel, "");
    Show(_haveLabelObj, false);
    Show(_tpObj, false);
    Show(_skinObj, false);
    Show(_subGoodsObj, false);
    Show(_monologueObj, false);
    Show(_riggedTicketObj, false);
    Show(_offlineGoodsObj, false);
}

void QeUIL_TournamentShop_Item::SetData(const std::any& data)
{
    // The product is taken either through DataAs or straight from the std::any, the form the
    // purchase callback uses. Anything else empties _product, which also makes a tap do nothing.
    if (const Product* product = DataAs<Product>(data))
        _product = *product;
    else if (const Product* held = std::any_cast<Product>(&data))
        _product = *held;
    else
        _product.reset();
    // Comes before the check below, so that a cell without a product ends up blank and does not
    // show the previous one.
    Clear();
    if (!_product)
        return;
    const Goods& goods = _product->goods;
    SetText(_nameLabel, GoodsLookups::GetName(goods));
    if (IsHaveGoods(goods))
    {
        Show(_haveLabelObj, true);
    }
    else
    {
        // The price and the owned mark exclude each other. The cast cuts off any fraction, so
        // 300.75 would read "300".
        Show(_tpObj, true);
        // The price as the number it is: tournament prices are whole points.
        SetText(_tpLabel, std::to_string(static_cast<int64_t>(_product->price)));
    }

    // A missing table is treated like an unknown code: a monologue gets no picture and a title row
    // stays hidden, while name and price still show.
    const ProductDB* products = GameDB::product.get();
    switch (goods.goodsType())
    {
    case GoodsType::MONOLOGUE:
    {
        Show(_monologueObj, true);
        const MonologueType* monologue =
            products != nullptr ? products->FindMonologue(goods.subType()) : nullptr;
        SetTexture(_monologueChatacterTexture,
                   monologue != nullptr ? CharacterDB::GetProfileSprite(monologue->p_characterSkinType)
                                        : nullptr);
        break;
    }
    // The row appears only for a title that is found and has a code above 0; otherwise it stays as
    // Clear left it.
    case GoodsType::RESEARCHER_TITLE:
        if (const ResearcherTitleType* title =
                products != nullptr ? products->FindResearcherTitle(goods.subType()) : nullptr;
            title != nullptr && title->p_code > 0)
        {
            Show(_subGoodsObj, true);
            SetSprite(_subGoodsIconSprite, title->p_texture);
            SetSprite(_subGoodsNameSprite, title->GetTitleLabelSpriteName());
        }
        break;
    case GoodsType::OFFLINE:
        Show(_offlineGoodsObj, true);
        break;
    case GoodsType::LIVE2D_SKIN_TICKET:
    {
        Show(_riggedTicketObj, true);
        // Stays null when the goods has no thumbnail metadata, and the ticket part is then shown
        // without a picture.
        std::shared_ptr<engine::TextureAsset> thumbnail;
        if (auto meta = GoodsExtend::ResourceMeta<Varnholt::Resource::QeThumbnailGoodsResource>(goods))
            thumbnail = meta->GetThumTexture();
        SetTexture(_riggedTicketTexture, std::move(thumbnail));
        break;
    }
    // Skins and live skins come here, and so does any type without a case of its own, such as a
    // statue.
    default:
        SetSkin(goods);
        break;
    }
}

void QeUIL_TournamentShop_Item::SetSkin(const Goods& goods)
{
    Show(_skinObj, true);
    const GoodsType type = goods.goodsType();
    const bool live = type == GoodsType::LIVE2D_SKIN;
    // A statue's cell keeps the frame without a picture: the goods has no skin to show.
    if (type == GoodsType::CHARACTER_SKIN || live)
        SetTexture(_skinTexture, CharacterDB::GetSkinTexture(goods.GetIntSubType(), false));
    else
        SetTexture(_skinTexture, nullptr);
    Show(_skinLiveTagSpriteObj, live);
    // The live flag goes into each grade lookup along with the code, so the plain and the live
    // goods of one skin are graded separately. Sprite names are written even when the grade is not
    // over common; both sprites are hidden then.
    const int32_t skinCode = goods.GetIntSubType();
    const bool graded = CharacterDB::IsSkinGradeOverCommon(skinCode, live);
    Show(_skinGradeBgSprite, graded);
    Show(_skinGradeLineSprite, graded);
    SetSprite(_skinGradeBgSprite, CharacterDB::GetSkinGradeBgSprite(skinCode, live));
    SetSprite(_skinGradeLineSprite, CharacterDB::GetSkinGradeLineSprite(skinCode, live));
}

// The three skin kinds read two flags of the same entry. With owned true and activeLive2D false,
// the plain skin counts as held, but the live skin and the ticket do not. With owned false and
// activeLive2D true, only the ticket counts as held.
bool QeUIL_TournamentShop_Item::IsHaveGoods(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    switch (type)
    {
    case GoodsType::LIVE2D_SKIN_TICKET:
    {
        const CharacterSkin* skin = OwnSkin(goods);
        return skin != nullptr && skin->activeLive2D;
    }
    case GoodsType::LIVE2D_SKIN:
    {
        const CharacterSkin* skin = OwnSkin(goods);
        return skin != nullptr && skin->owned && skin->activeLive2D;
    }
    case GoodsType::CHARACTER_SKIN:
    {
        const CharacterSkin* skin = OwnSkin(goods);
        return skin != nullptr && skin->owned;
    }
    default:
    {
        // Without an inventory the goods counts as not held, so the cell shows its price.
        const auto& inventory = QePlayerInfo::Instance().p_invenManager();
        return inventory != nullptr && inventory->GetInvenGoods(type, goods.subType()) != nullptr;
    }
    }
}

void QeUIL_TournamentShop_Item::OnClick_Btn()
{
    if (!_product)
        return;
    // Types outside this list can still be displayed by SetData, but a tap on them ends here.
    switch (_product->goods.goodsType())
    {
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN:
    case GoodsType::LIVE2D_SKIN_TICKET:
    case GoodsType::MONOLOGUE:
    case GoodsType::RESEARCHER_TITLE:
    case GoodsType::OFFLINE:
        break;
    default:
        return;
    }
    QeUIL_Purchase_Popup* popup = QeUIPopupManager::Instance().p_purchase();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_TournamentShop_Item] no buy dialog");
        return;
    }
    QeUIL_Purchase_Popup::PopupData data;
    data.product = *_product;
    const engine::Ref<QeUIL_TournamentShop_Item> me(this);
    // The result is not read: SetData asks IsHaveGoods again and shows what the player holds at
    // that moment. The Ref covers a cell that is gone before the purchase ends. The std::any holds
    // its own copy of the product, so SetData can overwrite _product while reading from it.
    data.purchasedCallback = [me](const QePurchaseManager::PurchaseResultPtr&)
    {
        // Filled again from its own product, so that the bought goods shows as owned.
        if (QeUIL_TournamentShop_Item* cell = me.Get(); cell != nullptr && cell->_product)
            cell->SetData(std::any(*cell->_product));
    };
    popup->SetData(std::move(data));
}
