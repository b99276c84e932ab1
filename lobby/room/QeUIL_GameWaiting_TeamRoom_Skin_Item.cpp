/*
 * Shows one skin in the team character pick's list and passes taps on it to the pick part it lies
 * under. _Init binds the child widgets and the click handler and must run before SetData, which
 * stores the record and then drives name, picture, frame and grade from it. The stored record is
 * the shared state: skin code and ownership are read back from it, and a cell without one reports
 * code 0 and not owned. The frame follows the skin code held by the pick part.
 */
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Skin_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/TeamRoomCellLook.h"
#include "model/records/Goods.h"
#include "model/state/QeProductManager.h"
#include "ui/widgets/QeUIButton.h"

namespace M = Varnholt::Model;

namespace
{

// A missing child is logged and gives an empty Ref, so users of the handle test Get() and the cell
// goes on without that widget.
template <class T> engine::Ref<T> Find(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(parent, name);
    if (child == nullptr)
    {
        QeLogger::LogError("Not found child in " + parent->Name() + " : " + std::string(name));
        return {};
    }
    return engine::Ref<T>(child->GetComponent<T>());
}

} // namespace

std::unique_ptr<engine::Component> QeUIL_GameWaiting_TeamRoom_Skin_Item::Clone() const
{
    auto copy = std::make_unique<QeUIL_GameWaiting_TeamRoom_Skin_Item>(*this);
    // The copy starts with no skin, so it reports code 0 and takes no tap until its own SetData.
    copy->_characterSkin.reset();
    return copy;
}

void QeUIL_GameWaiting_TeamRoom_Skin_Item::_Init()
{
    engine::SceneObject* owner = Owner();
    // The click handler holds a Ref and asks it at each tap, so a tap that arrives after the cell
    // is gone does nothing.
    engine::Ref<QeUIL_GameWaiting_TeamRoom_Skin_Item> self(this);
    (void)QeUIButton::EventClick(owner,
                                 [self]
                                 {
                                     if (QeUIL_GameWaiting_TeamRoom_Skin_Item* cell = self.Get())
                                         cell->OnClick_Btn();
                                 });
    _skinTexture = Find<engine::ui::UITexture>(owner, "Texture_Skin");
    _nameLabel = Find<engine::ui::UILabel>(owner, "Label_Name");
    if (engine::SceneObject* focus = QeObjectFinder::FindChild(owner, "Sprite_Focus"))
        _focusObj = engine::Ref<engine::SceneObject>(focus);
    else
        QeLogger::LogError("Not found child in " + owner->Name() + " : Sprite_Focus");
    _skinGradeBgSprite = Find<engine::ui::UISprite>(owner, "Sprite_Bg_SkinGrade");
    _skinGradeLineSprite = Find<engine::ui::UISprite>(owner, "Sprite_Bg_SkinGrade_Line");
    TeamRoomCellLook::MakeMaskedPicture(_skinTexture.Get());
}

void QeUIL_GameWaiting_TeamRoom_Skin_Item::SetData(const std::any& data)
{
    const M::CharacterSkin* skin = DataAs<M::CharacterSkin>(data);
    if (skin == nullptr)
        return;
    // Stored before the calls below, because UpdateSkinGradeSprite reads the code and the
    // ownership from the record, not from arguments.
    _characterSkin = *skin;
    if (engine::ui::UILabel* name = _nameLabel.Get())
        name->SetText(GameDB::TableOf(GameDB::character).GetSkinName(skin->characterSkinType));
    SetSkin(skin->characterSkinType, skin->owned);
    // Focus is worked out anew at each binding: with p_enterSkinCode 12, a cell bound to 12 gets
    // the frame, while one bound to 13, or lying under no pick part, loses it.
    const QeUIL_GameWaitingPart_TeamRoom* pick = Pick();
    OnFocus(pick != nullptr && pick->p_enterSkinCode == skin->characterSkinType);
    UpdateSkinGradeSprite();
}

void QeUIL_GameWaiting_TeamRoom_Skin_Item::SetSkin(int32_t skinCode, bool isOwn)
{
    engine::ui::UITexture* picture = _skinTexture.Get();
    TeamRoomCellLook::ShowSkin(picture, skinCode);
    if (picture != nullptr)
        picture->SetGrey(!isOwn);
}

void QeUIL_GameWaiting_TeamRoom_Skin_Item::OnFocus(bool isFocus)
{
    if (engine::SceneObject* focus = _focusObj.Get())
        focus->SetActive(isFocus);
}

void QeUIL_GameWaiting_TeamRoom_Skin_Item::UpdateSkinGradeSprite()
{
    const int32_t skin = GetSkinCode();
    // Stays false for an unowned skin that has no product, which is then graded as a still one.
    bool animated = false;
    if (IsOwn())
        animated = QeProductManager::Instance().IsActiveLive2D(skin);
    else if (const M::Product* product = GameDB::TableOf(GameDB::product).FindCharacterSkin(skin))
        animated = product->goods.goodsType() == M::GoodsType::LIVE2D_SKIN;
    TeamRoomCellLook::ShowSkinGrade(_skinGradeBgSprite.Get(), _skinGradeLineSprite.Get(), skin, animated);
}

int32_t QeUIL_GameWaiting_TeamRoom_Skin_Item::GetSkinCode() const
{
    return _characterSkin ? _characterSkin->characterSkinType : 0;
}

bool QeUIL_GameWaiting_TeamRoom_Skin_Item::IsActiveLive2D() const
{
    return _characterSkin && _characterSkin->activeLive2D;
}

bool QeUIL_GameWaiting_TeamRoom_Skin_Item::IsOwn() const
{
    return _characterSkin && _characterSkin->owned;
}

void QeUIL_GameWaiting_TeamRoom_Skin_Item::OnClick_Btn()
{
    // The click handler is attached whatever the ownership, so unowned skins and unbound cells are
    // turned away here.
    if (!IsOwn())
        return;
    if (QeUIL_GameWaitingPart_TeamRoom* pick = Pick())
        pick->SelectSkin(this);
}

QeUIL_GameWaitingPart_TeamRoom* QeUIL_GameWaiting_TeamRoom_Skin_Item::Pick() const
{
    // Looked up on each call and may be null; both callers test it.
    return Owner()->GetComponentInParent<QeUIL_GameWaitingPart_TeamRoom>(true);
}

bool QeUIL_GameWaiting_TeamRoom_Skin_Item::p_isFocused() const
{
    const engine::SceneObject* focus = _focusObj.Get();
    return focus != nullptr && focus->ActiveSelf();
}

bool QeUIL_GameWaiting_TeamRoom_Skin_Item::p_isGrey() const
{
    const engine::ui::UITexture* picture = _skinTexture.Get();
    return picture != nullptr && picture->IsGrey();
}
