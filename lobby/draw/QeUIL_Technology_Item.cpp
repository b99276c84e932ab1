/*
 * Draws one goods cell of a list and opens the buy dialog when it is tapped. SetData wipes the
 * cell, takes either a draw's goods or a product and keeps its own copy for later taps. Both kinds
 * pass through RenderGoods, which picks the picture widget that suits the goods; a product then
 * gets its price or an owned mark from CheckPurchaseAble. The dialog's callback feeds the copy
 * back through SetData, so ownership is worked out afresh after a purchase. _Init has to find the
 * widgets before SetData can fill them.
 */
#include "lobby/draw/QeUIL_Technology_Item.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <sstream>

namespace
{
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Varnholt::Resource::GoodsResource;

void Show(engine::SceneObject* object, bool shown)
{
    QeOverlayChildren::SetActive(object, shown);
}
template <class T> void Show(const engine::Ref<T>& component, bool shown)
{
    QeOverlayChildren::SetActive(component, shown);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

// Clear leaves the picture widgets hidden, so giving one a texture also switches its object on,
// even for a null texture.
void SetTexture(const engine::Ref<engine::ui::UITexture>& widget,
                std::shared_ptr<engine::TextureAsset> texture)
{
    if (engine::ui::UITexture* target = widget.Get())
    {
        target->SetMainTexture(std::move(texture));
        Show(target->Owner(), true);
    }
}

// Matches the skin's number as decimal text: 1203 finds the sub type "1203". Null when the
// player's skin list is absent or lacks the skin. The pointer leads into that list and must not be
// kept past a change to it.
const Varnholt::Model::CharacterSkin* SkinOf(const Goods& goods)
{
    const auto& skins = QePlayerInfo::Instance().p_characterSkins;
    if (!skins)
        return nullptr;
    for (const auto& skin : *skins)
        if (std::to_string(skin.characterSkinType) == goods.subType())
            return &skin;
    return nullptr;
}
} // namespace

void QeUIL_Technology_Item::_Init()
{
    engine::SceneObject* self = Owner();
    // A name is looked up only while its cache is empty and the child exists, so layouts may lack
    // some of these children and a second _Init keeps what the first found.
    auto find = [self](std::string_view name, auto& cache)
    {
        if (!cache && self->FindDescendant(name) != nullptr)
            (void)QeOverlayChildren::Find(self, name, cache);
    };
    find("Sprite_Product", _productSprite);
    find("Texture_Product", _productTexture);
    find("Texture_SkinProduct", _skinProductTexture);
    if (!_riggedTicketBgObj)
        if (engine::SceneObject* bg = self->FindDescendant("Texture_Live2dTicket_Bg"))
        {
            _riggedTicketBgObj = engine::Ref<engine::SceneObject>(bg);
            if (engine::SceneObject* tag = bg->FindDescendant("Sprite_Live2dTicket"))
                _riggedSkinTagObj = engine::Ref<engine::SceneObject>(tag);
            if (bg->FindDescendant("Texture_Character") != nullptr)
                (void)QeOverlayChildren::Find(bg, "Texture_Character", _riggedSkinTexture);
        }
    if (!_liveTagObj)
        if (engine::SceneObject* tag = self->FindDescendant("Sprite_LiveTag"))
            _liveTagObj = engine::Ref<engine::SceneObject>(tag);
    find("Label_Name", _nameLabel);
    find("Label_Desc", _descLabel);
    find("Sprite_PriceIcon", _priceIconSprite);
    find("Label_Price", _priceLabel);
    find("Sprite_Bg_SkinGrade", _skinGradeBgSprite);
    find("Sprite_Bg_SkinGrade_Line", _skinGradeLineSprite);
    // Registered once however often _Init runs. The handler holds a Ref, not this, and does
    // nothing when the cell is gone.
    if (!_wired)
    {
        _wired = true;
        const engine::Ref<QeUIL_Technology_Item> me(this);
        (void)QeUIButton::EventClick(self,
                                     [me]
                                     {
                                         if (QeUIL_Technology_Item* cell = me.Get())
                                             cell->OnClickCell();
                                     });
    }
}

// Compares whole names without a file extension, so RenderGoods strips it first:
// "GoodsTex_10502.png" would get 1.0 instead of 0.4.
float QeUIL_Technology_Item::TextureScale(const std::string& textureName)
{
    if (textureName == "GoodsTex_10502" || textureName == "GoodsTex_10902")
        return 0.4f;
    if (textureName == "GoodsTex_10501" || textureName == "GoodsTex_10901")
        return 0.7f;
    return 1.0f;
}

// The scale goes back to 1 because the previous goods may have shrunk the picture, and the
// BACKGROUND branch of RenderGoods sets none. The stored records are destroyed too, so no
// reference into them survives this call.
void QeUIL_Technology_Item::Clear()
{
    Show(_productSprite, false);
    Show(_productTexture, false);
    Show(_skinProductTexture, false);
    Show(_riggedTicketBgObj.Get(), false);
    Show(_liveTagObj.Get(), false);
    Show(_priceIconSprite, false);
    Show(_skinGradeBgSprite, false);
    Show(_skinGradeLineSprite, false);
    if (engine::ui::UITexture* texture = _productTexture.Get())
        texture->Owner()->SetLocalScale({1.0f, 1.0f, 1.0f});
    SetText(_nameLabel, "");
    SetText(_descLabel, "");
    SetText(_priceLabel, "");
    _state = State::NONE;
    _rouletteGoods.reset();
    _product.reset();
}

// The goods or product travels as a pointer inside the any, as in OnPurchased below. It must not
// point at this cell's own _rouletteGoods or _product, since Clear resets those before the data is
// read.
void QeUIL_Technology_Item::SetData(const std::any& data)
{
    Clear();
    if (const RouletteGoods* goods = DataAs<RouletteGoods>(data))
    {
        _rouletteGoods = *goods;
        RenderGoods(*goods);
        ShowLiveTag(*goods);
        const GoodsType type = goods->goodsType();
        // The season limit wins over the type: a limited LIVE2D_SKIN reads as limited, not as
        // special. _state stays NONE, since goods shown this way are not checked for ownership.
        const char* key = goods->seasonLimit ? "기간 한정"
                          : type == GoodsType::LIVE2D_SKIN || type == GoodsType::LIVE2D_SKIN_TICKET
                              ? "특별 상품"
                              : "일반 상품";
        SetText(_descLabel, LocalizationDB::Dynamic(key));
        return;
    }
    const Varnholt::Model::Product* product = DataAs<Varnholt::Model::Product>(data);
    if (product == nullptr)
        return;
    _product = *product;
    RenderGoods(product->goods);
    ShowLiveTag(product->goods);
    _state = CheckPurchaseAble(product->goods);
    if (_state == State::PURCHASE_ABLE)
    {
        if (engine::ui::UISprite* icon = _priceIconSprite.Get())
        {
            icon->SetSpriteName(PurcharseMethodExtension::GetSpriteName(product->purchaseMethod));
            Show(icon->Owner(), true);
        }
        std::ostringstream price;
        price << product->price;
        SetText(_priceLabel, price.str());
    }
    else if (_state == State::ALREADY_HAVE)
        SetText(_descLabel, LocalizationDB::Dynamic("보유중"));
}

void QeUIL_Technology_Item::ShowLiveTag(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    Show(_liveTagObj.Get(), type == GoodsType::LIVE2D_SKIN || type == GoodsType::LIVE2D_SKIN_TICKET);
}

// Relies on Clear having hidden the picture widgets, as each branch shows just its own and
// returns. Sprite art is settled before the goods type is looked at, and the last block takes
// whatever no earlier branch claimed. The name is written first, so goods without art still show
// it.
void QeUIL_Technology_Item::RenderGoods(const Goods& goods)
{
    SetText(_nameLabel, Varnholt::Model::GoodsLookups::GetName(goods));
    const std::shared_ptr<const GoodsResource> meta = GoodsExtend::ResourceMeta(goods);
    if (meta == nullptr || meta == GoodsResource::NONE())
    {
        QeLogger::LogError("QeUIL_Technology_Item.RenderGoods) Resource Meta is Null => " +
                           Varnholt::Model::GoodsLookups::GetName(goods) + " || " + goods.subType());
        return;
    }
    const GoodsType type = goods.goodsType();
    if (meta->GetArtResourceType() == Varnholt::Resource::ArtResourceType::Sprite)
    {
        if (engine::ui::UISprite* sprite = _productSprite.Get())
        {
            sprite->SetAtlasName(meta->GetAtlas());
            sprite->SetSpriteName(meta->GetSprite());
            Show(sprite->Owner(), true);
        }
        return;
    }
    if (type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN)
    {
        SetTexture(_skinProductTexture, meta->GetTexture(""));
        const int32_t skinCode = goods.GetIntSubType();
        if (engine::ui::UITexture* skin = _skinProductTexture.Get();
            skin != nullptr && GameDB::character != nullptr &&
            GameDB::character->FindSkinData(skinCode) != nullptr)
        {
            const CharacterCropRect rect = CharacterDB::GetCharacterItemRect(skinCode);
            // The crop moves the texture window without resizing it, so width and height are taken
            // before the corners are overwritten. A window from 0 to 0.5 across with a rect.x of
            // 0.2 ends up from 0.2 to 0.7. Applying the same crop again gives the same window.
            engine::Rect uv = skin->UVRect();
            const float width = uv.xMax - uv.xMin;
            const float height = uv.yMax - uv.yMin;
            uv.xMin = rect.x;
            uv.yMin = rect.y;
            uv.xMax = rect.x + width;
            uv.yMax = rect.y + height;
            skin->SetUVRect(uv);
        }
        const bool live = type == GoodsType::LIVE2D_SKIN;
        if (CharacterDB::IsSkinGradeOverCommon(skinCode, live))
        {
            if (engine::ui::UISprite* bg = _skinGradeBgSprite.Get())
            {
                bg->SetSpriteName(CharacterDB::GetSkinGradeBgSprite(skinCode, live));
                Show(bg->Owner(), true);
            }
            if (engine::ui::UISprite* line = _skinGradeLineSprite.Get())
            {
                line->SetSpriteName(CharacterDB::GetSkinGradeLineSprite(skinCode, live));
                Show(line->Owner(), true);
            }
        }
        return;
    }
    auto thumbnail = [&]() -> std::shared_ptr<engine::TextureAsset>
    {
        if (auto thumb = std::dynamic_pointer_cast<const Varnholt::Resource::QeThumbnailGoodsResource>(meta))
            return thumb->GetThumTexture();
        return meta->GetTexture("");
    };
    if (type == GoodsType::LIVE2D_SKIN_TICKET || type == GoodsType::CHARACTER_VOICE)
    {
        Show(_riggedTicketBgObj.Get(), true);
        SetTexture(_riggedSkinTexture, thumbnail());
        return;
    }
    if (type == GoodsType::BACKGROUND)
    {
        SetTexture(_productTexture, thumbnail());
        return;
    }
    std::shared_ptr<engine::TextureAsset> texture = meta->GetTexture("");
    std::string name = texture != nullptr ? texture->Name() : std::string();
    // Cuts from the last dot on, so "GoodsTex_10501.png" becomes "GoodsTex_10501" and scales to
    // 0.7. The name has to be read before the texture is moved into the widget, because the
    // pointer is empty afterwards.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    SetTexture(_productTexture, std::move(texture));
    if (engine::ui::UITexture* widget = _productTexture.Get())
    {
        const float scale = TextureScale(name);
        widget->Owner()->SetLocalScale({scale, scale, 1.0f});
    }
}

// A LIVE2D_SKIN counts as had when the skin is owned and its Live2D is active, while a ticket asks
// just for the active Live2D. A skin that is owned but not active therefore leaves both
// purchasable, as does a skin missing from the player's list.
QeUIL_Technology_Item::State QeUIL_Technology_Item::CheckPurchaseAble(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    const auto* skin = SkinOf(goods);
    switch (type)
    {
    case GoodsType::CHARACTER_SKIN:
        return skin != nullptr && skin->owned ? State::ALREADY_HAVE : State::PURCHASE_ABLE;
    case GoodsType::LIVE2D_SKIN:
        return skin != nullptr && skin->owned && skin->activeLive2D ? State::ALREADY_HAVE
                                                                    : State::PURCHASE_ABLE;
    case GoodsType::LIVE2D_SKIN_TICKET:
        return skin != nullptr && skin->activeLive2D ? State::ALREADY_HAVE : State::PURCHASE_ABLE;
    default:
        break;
    }
    // A range test on the enum's numbers: it covers whatever lies from FURNITURE to AVATAR, so
    // moving or inserting a GoodsType there changes which goods are looked up in the inventory.
    // Types outside the range that the switch did not settle are purchasable without a lookup.
    const auto value = static_cast<int32_t>(type);
    if (value >= static_cast<int32_t>(GoodsType::FURNITURE) &&
        value <= static_cast<int32_t>(GoodsType::AVATAR))
    {
        const auto& inventory = QePlayerInfo::Instance().p_invenManager();
        if (inventory != nullptr && inventory->GetInvenGoods(type, goods.subType()) != nullptr)
            return State::ALREADY_HAVE;
    }
    return State::PURCHASE_ABLE;
}

// At most one of the two records is set, as SetData clears both and fills one. A cell with neither
// ignores the tap. _state is not asked, so an owned product opens the dialog too.
void QeUIL_Technology_Item::OnClickCell()
{
    if (!_rouletteGoods && !_product)
        return;
    QeUIL_Purchase_Popup* popup = QeUIPopupManager::Instance().p_purchase();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_Technology_Item] no buy dialog");
        return;
    }
    QeUIL_Purchase_Popup::PopupData data;
    if (_product)
        data.product = *_product;
    else
        data.goods = Goods(*_rouletteGoods);
    const engine::Ref<QeUIL_Technology_Item> me(this);
    data.purchasedCallback = [me](const QePurchaseManager::PurchaseResultPtr& result)
    {
        if (QeUIL_Technology_Item* cell = me.Get())
            cell->OnPurchased(result);
    };
    popup->SetData(std::move(data));
}

// A bought background flags the inventory for a forced refresh before the cell is drawn again. A
// null result skips that step but still redraws the cell.
void QeUIL_Technology_Item::OnPurchased(const QePurchaseManager::PurchaseResultPtr& result)
{
    if (result != nullptr && result->provideResult && result->provideResult->invenGoods &&
        result->provideResult->invenGoods->goodsType() == GoodsType::BACKGROUND)
        if (const auto& inventory = QePlayerInfo::Instance().p_invenManager())
            inventory->SetInstantForceRefresh(true);
    if (_product)
    {
        // A local copy is needed because SetData starts with Clear, which resets _product; a
        // pointer to the member would be read after its value was destroyed.
        const Varnholt::Model::Product product = *_product;
        SetData(std::any(&product));
    }
    else if (_rouletteGoods)
    {
        const RouletteGoods goods = *_rouletteGoods;
        SetData(std::any(&goods));
    }
}
