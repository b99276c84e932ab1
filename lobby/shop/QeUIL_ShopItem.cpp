/*
 * Draws one goods cell of the shop: picture, name, price, tags and locks. Each Render method
 * starts with Clear, so a pooled cell drops the tags and texts of the goods it showed before, and
 * then fills in its own parts through the setters. Tags, discount and click action are set
 * separately, and tags and discount have to follow the Render call, since Clear switches them off.
 * _isActiveLock links SetActiveLock, SetPriceLabel and SetDiscount: while it is set, a price or
 * discount does not overwrite the lock.
 */
#include "lobby/shop/QeUIL_ShopItem.h"

#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/math/Rect.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/experiment/ExperimentWidgets.h"
#include "lobby/shop/QeShopItemBuildManager.h"
#include "model/records/Character.h"
#include "model/records/Product.h"
#include "ui/widgets/QeUIButton.h"

namespace ew = experiment_widgets;

namespace
{
// A missing object gives an empty Ref, so a template may lack a part and the failure shows up only
// as a null when the widget is used.
template <class T> engine::Ref<T> WidgetOf(engine::SceneObject* object)
{
    return engine::Ref<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

template <class T> engine::Ref<T> Widget(engine::SceneObject* root, std::string_view name)
{
    return WidgetOf<T>(ew::Find(root, name));
}

// Passes null through, which lets a widget that was not found serve as the root of a further
// search.
engine::SceneObject* ObjectOf(const engine::Component* widget)
{
    return widget != nullptr ? widget->Owner() : nullptr;
}

// A missing label reads as empty text, the same as a label with nothing in it.
std::string TextOf(const engine::ui::UILabel* label)
{
    return label != nullptr ? label->Text() : std::string();
}
} // namespace

// A copy (a row cloned from the template) finds its own children again on its first Init.
QeUIL_ShopItem::QeUIL_ShopItem(const QeUIL_ShopItem& other) : QeUIScrollViewItem(other) {}

void QeUIL_ShopItem::_Init()
{
    // The look-ups run once per cell, while the Clear below runs on every call.
    if (!_found)
    {
        _found = true;
        engine::SceneObject* root = Owner();
        _productTexture = Widget<engine::ui::UITexture>(root, "Texture_Goods");
        _productSprite = Widget<engine::ui::UISprite>(root, "Sprite_Goods");
        _voiceTicket = engine::Ref<engine::SceneObject>(ew::Find(root, "Texture_VoiceTicket"));
        // Several parts are searched for beneath one found just before: the ticket before its
        // character picture, the price condition before its table, the table before its icon and
        // label. The order of these lines has to keep that.
        _voiceCharacterTexture = Widget<engine::ui::UITexture>(_voiceTicket.Get(), "Texture_Character");
        _goodsName = Widget<engine::ui::UILabel>(root, "Label_GoodsName");
        _goodsDesc = Widget<engine::ui::UILabel>(root, "Label_Goods");
        _grpTag = engine::Ref<engine::SceneObject>(ew::Find(root, "GRP"));
        engine::SceneObject* condition = ew::Find(root, "PriceCondition");
        _priceTable = Widget<engine::ui::UITable>(condition, "Table_Price");
        _assetIconSprite = Widget<engine::ui::UISprite>(ObjectOf(_priceTable.Get()), "Sprite_Asset");
        _priceLabel = Widget<engine::ui::UILabel>(ObjectOf(_priceTable.Get()), "Label_Price");
        _discount = engine::Ref<engine::SceneObject>(ew::Find(condition, "Discount"));
        _discountLabel = Widget<engine::ui::UILabel>(_discount.Get(), "Label_Discount");
        _valueTag = engine::Ref<engine::SceneObject>(ew::Find(root, "Value"));
        _valueTagLabel = Widget<engine::ui::UILabel>(_valueTag.Get(), "Label_Value");
        _saleTag = engine::Ref<engine::SceneObject>(ew::Find(root, "Sprite_Sale"));
        _riggedTag = engine::Ref<engine::SceneObject>(ew::Find(root, "Sprite_Live2d"));
        _newTag = engine::Ref<engine::SceneObject>(ew::Find(root, "Sprite_New"));
        _fadeLock = engine::Ref<engine::SceneObject>(ew::Find(root, "FadeLock"));
        _fadeLockLabel = Widget<engine::ui::UILabel>(_fadeLock.Get(), "Label_FadeLock");
        _notLabel = Widget<engine::ui::UILabel>(root, "Label_Not_Img");
        _skinGradeBgSprite = Widget<engine::ui::UISprite>(root, "Sprite_Bg_SkinGrade");
        _skinGradeLineSprite = Widget<engine::ui::UISprite>(root, "Sprite_Bg_SkinGrade_Line");
    }
    Clear();
}

void QeUIL_ShopItem::SetData(const std::any& data)
{
    // A cell that has not found its widgets yet does so now, so drawing does not depend on an
    // earlier Init.
    if (!_found)
        Init();
    // The type held decides the drawing: a skin is tried first, then a product, which is drawn as
    // a voice pack. Other data leaves the cell as it was.
    if (const auto* skin = DataAs<Varnholt::Model::CharacterSkin>(data))
        QeShopItemBuildManager::Instance().RenderSkin(this, *skin);
    else if (const auto* product = DataAs<Varnholt::Model::Product>(data))
        QeShopItemBuildManager::Instance().RenderVoicePack(this, product);
}

// Resets what a Render method may leave unset. The price, its icon and the goods picture are not
// touched here; the Render methods write those themselves.
void QeUIL_ShopItem::Clear()
{
    SetNameAndDesc(std::string(), std::string());
    for (const engine::Ref<engine::SceneObject>* tag :
         {&_discount, &_voiceTicket, &_grpTag, &_valueTag, &_saleTag, &_riggedTag, &_newTag})
        ew::SetActive(tag->Get(), false);
    ew::SetText(_valueTagLabel.Get(), std::string());
    ew::SetActive(ObjectOf(_skinGradeBgSprite.Get()), false);
    ew::SetActive(ObjectOf(_skinGradeLineSprite.Get()), false);
    // Also empties the fade caption, because SetFade without a text writes an empty one.
    SetFade(false);
    // A pooled cell drawn grey last time starts in colour again.
    if (engine::ui::UITexture* texture = _productTexture.Get())
        texture->SetGrey(false);
    if (engine::ui::UISprite* sprite = _productSprite.Get())
        sprite->SetGrey(false);
    // Undoes the shift of 4 that RenderCharacterSkinItem gives the picture.
    if (engine::SceneObject* texture = ObjectOf(_productTexture.Get()))
        texture->SetLocalPosition({0.0f, 0.0f, 0.0f});
    ew::SetText(_notLabel.Get(), std::string());
    // Must be dropped here: a lock left from the previous goods would make the next SetPriceLabel
    // return without writing the price.
    _isActiveLock = false;
}

void QeUIL_ShopItem::SetNameAndDesc(const std::string& name, const std::string& desc)
{
    ew::SetText(_goodsName.Get(), name);
    ew::SetText(_goodsDesc.Get(), desc);
}

void QeUIL_ShopItem::RenderItem(const std::string& name, const std::string& atlas,
                                const std::string& spriteName, const std::string& desc,
                                const std::string& priceText, const std::string& assetIcon, bool isPurchased)
{
    Clear();
    SetSprite(spriteName, atlas);
    SetPriceLabel(priceText, assetIcon);
    SetNameAndDesc(name, desc);
    // Has to follow SetPriceLabel. A price of "0" goes through SetActiveLock, which switches the
    // fade off, and a purchased item would lose its cover if this came earlier.
    SetFade(isPurchased);
    // The goods are drawn as the sprite (the texture widget is hidden): that is what turns grey.
    if (engine::ui::UISprite* sprite = _productSprite.Get())
        sprite->SetGrey(isPurchased);
}

void QeUIL_ShopItem::RenderCharacterSkinItem(const std::string& name,
                                             std::shared_ptr<const engine::TextureAsset> texture,
                                             const std::string& priceText, const std::string& assetIcon,
                                             int grade, const engine::Rect& rect)
{
    Clear();
    // The portrait is cut to the cell's window a little right of the frame's centre.
    if (engine::SceneObject* object = ObjectOf(_productTexture.Get()))
        object->SetLocalPosition({4.0f, 0.0f, 0.0f});
    // The texture pointer is moved on, so `texture` is empty after this line.
    SetTexture(std::move(texture));
    SetPriceLabel(priceText, assetIcon);
    // Moves the window of the picture widget, which the line for the texture has already switched
    // on and filled.
    SetRect(rect);
    // Only the name is written; the description stays empty from Clear.
    ew::SetText(_goodsName.Get(), name);
    SetGrade(grade);
}

void QeUIL_ShopItem::RenderVoicePackItem(const std::string& name,
                                         std::shared_ptr<const engine::TextureAsset> texture,
                                         const std::string& priceText, const std::string& assetIcon)
{
    Clear();
    SetPriceLabel(priceText, assetIcon);
    SetVoiceTicket(std::move(texture), true);
    ew::SetText(_goodsName.Get(), name);
}

// Like RenderItem without the purchased look. The bottom text goes through the price rules, so an
// empty text or "0" shows the cell as not for sale.
void QeUIL_ShopItem::RenderPotentialItem(const std::string& name, const std::string& atlas,
                                         const std::string& spriteName, const std::string& desc,
                                         const std::string& bottomText, const std::string& assetIcon)
{
    Clear();
    SetSprite(spriteName, atlas);
    SetPriceLabel(bottomText, assetIcon);
    SetNameAndDesc(name, desc);
}

void QeUIL_ShopItem::SetSprite(const std::string& spriteName, const std::string& atlas)
{
    // The texture widget is switched off only if it holds a picture. Dropping the picture also
    // releases this cell's share of the asset.
    if (engine::ui::UITexture* texture = _productTexture.Get(); texture != nullptr && texture->MainTexture())
    {
        texture->SetMainTexture(nullptr);
        ew::SetActive(texture->Owner(), false);
    }
    if (engine::ui::UISprite* sprite = _productSprite.Get())
    {
        ew::SetActive(sprite->Owner(), true);
        sprite->SetAtlasName(atlas);
        sprite->SetSpriteName(spriteName);
    }
}

// The counterpart of SetSprite: sprite and texture are two widgets for the same goods picture, and
// showing one hides the other.
void QeUIL_ShopItem::SetTexture(std::shared_ptr<const engine::TextureAsset> picture)
{
    ew::SetActive(ObjectOf(_productSprite.Get()), false);
    if (engine::ui::UITexture* texture = _productTexture.Get())
    {
        ew::SetActive(texture->Owner(), true);
        texture->SetMainTexture(std::move(picture));
    }
}

void QeUIL_ShopItem::SetRect(const engine::Rect& rect)
{
    engine::ui::UITexture* texture = _productTexture.Get();
    if (texture == nullptr)
        return;
    // Only the window's origin moves: the cell keeps the template's window size.
    if (rect.xMin != 0.0f || rect.yMin != 0.0f || rect.xMax != 0.0f || rect.yMax != 0.0f)
    {
        const engine::Rect uv = texture->UVRect();
        // With rect origin (0.1, 0.2) and a window of 0.5 by 0.8, the new window runs from (0.1,
        // 0.2) to (0.6, 1.0). The rect's own size is ignored, and since the size is carried over,
        // repeated calls do not change it.
        texture->SetUVRect(
            engine::Rect::FromMinSize({rect.xMin, rect.yMin}, {uv.xMax - uv.xMin, uv.yMax - uv.yMin}));
    }
    texture->MarkAsChanged();
}

void QeUIL_ShopItem::SetGrade(int grade)
{
    // Common skins and below carry no frame.
    const bool framed = grade > static_cast<int>(CharacterSkinData::QeE_GRADE::Common);
    // Both frame parts are switched either way, so calling this again with a lower grade removes a
    // frame.
    ew::SetActive(ObjectOf(_skinGradeBgSprite.Get()), framed);
    ew::SetActive(ObjectOf(_skinGradeLineSprite.Get()), framed);
    if (!framed)
        return;
    const auto value = static_cast<CharacterSkinData::QeE_GRADE>(grade);
    if (engine::ui::UISprite* bg = _skinGradeBgSprite.Get())
        bg->SetSpriteName(CharacterDB::GetSkinGradeBgSprite(value));
    if (engine::ui::UISprite* line = _skinGradeLineSprite.Get())
        line->SetSpriteName(CharacterDB::GetSkinGradeLineSprite(value));
}

// Takes the ordinary goods picture away and puts the character's picture on the ticket. `visible`
// switches only the ticket; the pictures are changed in both cases.
void QeUIL_ShopItem::SetVoiceTicket(std::shared_ptr<const engine::TextureAsset> picture, bool visible)
{
    if (engine::ui::UITexture* texture = _productTexture.Get())
    {
        if (texture->MainTexture())
            texture->SetMainTexture(nullptr);
        ew::SetActive(texture->Owner(), true);
    }
    if (engine::ui::UITexture* character = _voiceCharacterTexture.Get())
        character->SetMainTexture(std::move(picture));
    ew::SetActive(_voiceTicket.Get(), visible);
}

void QeUIL_ShopItem::SetPriceLabel(const std::string& priceText, const std::string& assetIcon)
{
    // A lock set beforehand outlasts exactly one price: after SetActiveLock, SetPriceLabel("300")
    // changes nothing but the flag, and the call after that writes normally. The Render methods
    // never get here with the flag set, as they clear first.
    if (_isActiveLock)
    {
        _isActiveLock = false;
        return;
    }
    if (engine::ui::UISprite* icon = _assetIconSprite.Get())
    {
        // Without an icon name the icon object is hidden, and the table below closes up around the
        // price text alone.
        ew::SetActive(icon->Owner(), !assetIcon.empty());
        if (!assetIcon.empty())
            icon->SetSpriteName(assetIcon);
    }
    // The test is on the text, so only an empty string or exactly "0" counts as having no price.
    if (priceText.empty() || priceText == "0")
        SetActiveLock(LocalizationDB::Dynamic("구매불가"));
    else
        ew::SetText(_priceLabel.Get(), priceText);
    RepositionPrice();
    // Drops the flag that SetActiveLock may have set a few lines up, so that a missing price does
    // not swallow the next SetPriceLabel call. The lock text itself stays.
    _isActiveLock = false;
}

// Turns the cell into one that cannot be bought: price, icon, discount and four of the tags give
// way to `text`. A tag switched on after this shows again, so callers that want a bare locked cell
// call it last.
void QeUIL_ShopItem::SetActiveLock(const std::string& text)
{
    ew::SetText(_priceLabel.Get(), std::string());
    if (engine::ui::UISprite* icon = _assetIconSprite.Get())
        icon->SetSpriteName(std::string());
    for (const engine::Ref<engine::SceneObject>* tag : {&_valueTag, &_saleTag, &_riggedTag, &_newTag})
        ew::SetActive(tag->Get(), false);
    SetFade(false);
    // Tells the next SetPriceLabel to leave the lock alone and SetDiscount to do nothing.
    _isActiveLock = true;
    ew::SetText(_notLabel.Get(), text);
    ew::SetActive(ObjectOf(_assetIconSprite.Get()), false);
    ew::SetActive(_discount.Get(), false);
    RepositionPrice();
}

// Needs the full price in the label already, so it follows SetPriceLabel. With "1000" shown and a
// discount price of 700, the discount label gets "[s]1000[-]" and the price label "700".
void QeUIL_ShopItem::SetDiscount(int discountPrice)
{
    if (_isActiveLock)
        return;
    ew::SetActive(_discount.Get(), true);
    // The old price is read back from the price label, so this line must stay ahead of the one
    // that overwrites it. A second call would take the already reduced price as the old one.
    ew::SetText(_discountLabel.Get(), "[s]" + PriceText() + "[-]");
    ew::SetText(_priceLabel.Get(), std::to_string(discountPrice));
    RepositionPrice();
}

void QeUIL_ShopItem::SetFade(bool flag, std::optional<std::string> text)
{
    ew::SetActive(_fadeLock.Get(), flag);
    // Written on every call, so a caption from an earlier fade does not survive a call without
    // text.
    ew::SetText(_fadeLockLabel.Get(), text.value_or(std::string()));
}

void QeUIL_ShopItem::SetSaleTag(bool flag)
{
    ew::SetActive(_saleTag.Get(), flag);
}

void QeUIL_ShopItem::SetGrpTag(bool flag)
{
    ew::SetActive(_grpTag.Get(), flag);
}

void QeUIL_ShopItem::SetLive2dTag(bool flag)
{
    ew::SetActive(_riggedTag.Get(), flag);
}

void QeUIL_ShopItem::SetNewTag(bool flag)
{
    ew::SetActive(_newTag.Get(), flag);
}

// There is no flag to switch this tag off; Clear and SetActiveLock do that.
void QeUIL_ShopItem::SetValueTag(const std::string& text)
{
    ew::SetActive(_valueTag.Get(), true);
    ew::SetText(_valueTagLabel.Get(), text);
}

void QeUIL_ShopItem::SetOnClickEvent(std::function<void()> action)
{
    // The action moves into the handler, which outlives this call. An empty action is accepted,
    // and a click then does nothing.
    QeUIButton::EventClick(Owner(),
                           [action = std::move(action)]
                           {
                               if (action)
                                   action();
                           });
}

// Needed after any change to the price, its icon or the discount, because these change what the
// table has to line up.
void QeUIL_ShopItem::RepositionPrice()
{
    if (engine::ui::UITable* table = _priceTable.Get())
        table->Reposition();
}

// Text here is the lasting sign of a locked cell: only SetActiveLock writes one and Clear empties
// it, while _isActiveLock may already be false again.
std::string QeUIL_ShopItem::LockText() const
{
    return TextOf(_notLabel.Get());
}

// Gives what is shown, not the list price: the reduced price after SetDiscount, and an empty text
// on a locked cell.
std::string QeUIL_ShopItem::PriceText() const
{
    return TextOf(_priceLabel.Get());
}

std::string QeUIL_ShopItem::GoodsName() const
{
    return TextOf(_goodsName.Get());
}
