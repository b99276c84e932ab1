/*
 * Fills one skin cell of the strip on the character detail screen. SetData is the main path: it
 * wires the cell once through _Init, blanks it through Clear, then switches on the parts that the
 * given skin needs. The copy kept in _data is what a later press reads, so an empty cell ignores
 * presses. A press changes nothing here; it passes the skin type to the detail screen, which is
 * looked up anew each time. The selected mark comes from the skin strip, not from the cell's own
 * data.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Item.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "model/records/Goods.h"
#include "model/state/QeProductManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace M = Varnholt::Model;

namespace
{

QeUIL_CharacterDetail_Skin* Strip()
{
    // Either step can give null, so callers check the result before reading the entry skin from
    // it.
    QeUIL_CharacterDetail* detail = QeUIManager::Instance().p_characterDetailUI();
    return detail != nullptr ? detail->p_characterDetailSkin() : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    QeOverlayChildren::SetActive(object.Get(), shown);
}

template <class T> void ShowOwner(const engine::Ref<T>& widget, bool shown)
{
    QeOverlayChildren::SetActive(widget, shown);
}

} // namespace

// Copies none of the state on purpose. The new cell starts with _wired false and empty refs, so
// its own _Init finds its own children and click target; copied refs would still point at this
// cell's widgets.
std::unique_ptr<engine::Component> QeUIL_CharacterDetail_Item::Clone() const
{
    auto copy = std::make_unique<QeUIL_CharacterDetail_Item>();
    return copy;
}

void QeUIL_CharacterDetail_Item::_Init()
{
    // SetData calls this on every fill, so the flag limits the child lookups and the click
    // registration to one run.
    if (_wired)
        return;
    _wired = true;
    engine::SceneObject* root = Owner();
    // The click handler keeps a Ref instead of a bare this and tests it on each press, because the
    // handler may outlive the component.
    const engine::Ref<QeUIL_CharacterDetail_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_CharacterDetail_Item* cell = self.Get())
                                         cell->OnClick_Btn();
                                 });
    auto object = [root](engine::Ref<engine::SceneObject>& ref, std::string_view name)
    { ref = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, name)); };
    object(_live, "Sprite_Live");
    object(_discountTag, "Sprite_Discount");
    object(_notHave, "NotHave");
    (void)QeOverlayChildren::Find(root, "Texture_Character", _texture);
    (void)QeOverlayChildren::Find(root, "Label_State", _state);
    (void)QeOverlayChildren::Find(root, "Sprite_PriceIcon", _priceIcon);
    (void)QeOverlayChildren::Find(root, "Label_Price", _price);
    object(_discount, "Discount");
    // Label_Discount is looked up under the Discount object, so that object has to be found first.
    if (engine::SceneObject* discount = _discount.Get())
        (void)QeOverlayChildren::Find(discount, "Label_Discount", _discountLabel);
    object(_selected, "Sprite_Selected");
    (void)QeOverlayChildren::Find(root, "Sprite_Bg_SkinGrade", _gradeBg);
    (void)QeOverlayChildren::Find(root, "Sprite_Bg_SkinGrade_Line", _gradeLine);
}

// Returns the cell to blank before each fill. SetData mostly switches parts on, so a part missing
// from this list would keep showing the previous skin's mark on a reused cell.
void QeUIL_CharacterDetail_Item::Clear()
{
    Show(_live, false);
    Show(_discountTag, false);
    ShowOwner(_state, false);
    ShowOwner(_priceIcon, false);
    ShowOwner(_price, false);
    Show(_discount, false);
    Show(_notHave, false);
    Show(_selected, false);
    ShowOwner(_gradeBg, false);
    ShowOwner(_gradeLine, false);
    if (engine::ui::UITexture* texture = _texture.Get())
    {
        texture->SetMainTexture(nullptr);
        texture->SetGrey(false);
    }
    // With no data stored, OnClick_Btn returns early.
    _data.reset();
}

void QeUIL_CharacterDetail_Item::SetData(const std::any& data)
{
    _Init();
    Clear();
    const SkinData* skin = DataAs<SkinData>(data);
    if (skin == nullptr)
        return;
    // Stored as a copy because a press can come long after the caller's data is gone. It must also
    // be set before the isClicked press at the end of this method, which reads it.
    _data = *skin;
    const CharacterDB& characters = GameDB::TableOf(GameDB::character);
    if (engine::ui::UITexture* texture = _texture.Get())
        texture->SetMainTexture(CharacterDB::GetProfileSprite(skin->skinType));
    // The tag appears just for an owned skin that has a Live2D model in the table. It is grey
    // while the player lacks that model and coloured once isHaveLive2D is set.
    if (skin->isOwn && characters.ExistLive2D(skin->skinType))
    {
        Show(_live, true);
        if (engine::SceneObject* live = _live.Get())
            if (auto* sprite = live->GetComponent<engine::ui::UISprite>())
                sprite->SetGrey(!skin->isHaveLive2D);
    }
    auto setState = [this](const std::string& text)
    {
        ShowOwner(_state, true);
        if (engine::ui::UILabel* state = _state.Get())
            state->SetText(text);
    };
    // State text and price exclude each other. Without an icon name, price is itself the state
    // text. With an icon, an empty price or "0" shows the cannot-be-bought text. Otherwise icon
    // and price appear: price "1200", originPrice "1500" and discountPercent 20 give 1200 beside a
    // struck-through 1500.
    if (skin->priceIconSpriteName.empty())
        setState(skin->price);
    else if (skin->price.empty() || skin->price == "0")
        setState(LocalizationDB::Dynamic("구매 불가"));
    else
    {
        ShowOwner(_price, true);
        ShowOwner(_priceIcon, true);
        if (engine::ui::UISprite* icon = _priceIcon.Get())
            icon->SetSpriteName(skin->priceIconSpriteName);
        if (engine::ui::UILabel* price = _price.Get())
            price->SetText(skin->price);
        if (skin->discountPercent > 0)
        {
            Show(_discountTag, true);
            Show(_discount, true);
            if (engine::ui::UILabel* origin = _discountLabel.Get())
                origin->SetText("[s]" + skin->originPrice + "[-]");
        }
    }
    Show(_notHave, !skin->isOwn);
    const QeUIL_CharacterDetail_Skin* strip = Strip();
    // Follows the strip's entry skin, so a cell with isClicked set is not marked for that reason
    // alone.
    Show(_selected, strip != nullptr && skin->skinType == strip->p_entrySkinType());
    // A skin without a product row keeps the grade frame hidden, as Clear left it.
    if (const M::Product* product = GameDB::TableOf(GameDB::product).FindCharacterSkin(skin->skinType))
    {
        // For an owned skin the flag tells whether its Live2D is active now; for one not owned,
        // whether the product on sale is the Live2D version. The same flag goes into the grade
        // test and both sprite lookups, so frame and line agree.
        const bool live2D = skin->isOwn ? QeProductManager::Instance().IsActiveLive2D(skin->skinType)
                                        : product->goods.goodsType() == M::GoodsType::LIVE2D_SKIN;
        const bool frame = CharacterDB::IsSkinGradeOverCommon(skin->skinType, live2D);
        ShowOwner(_gradeBg, frame);
        ShowOwner(_gradeLine, frame);
        if (frame)
        {
            if (engine::ui::UISprite* bg = _gradeBg.Get())
                bg->SetSpriteName(CharacterDB::GetSkinGradeBgSprite(skin->skinType, live2D));
            if (engine::ui::UISprite* line = _gradeLine.Get())
                line->SetSpriteName(CharacterDB::GetSkinGradeLineSprite(skin->skinType, live2D));
        }
    }
    if (skin->isClicked)
        OnClick_Btn();
}

void QeUIL_CharacterDetail_Item::OnClick_Btn()
{
    if (!_data)
        return;
    if (QeUIL_CharacterDetail* detail = QeUIManager::Instance().p_characterDetailUI())
        detail->SelectCharacterSkin(_data->skinType);
}
