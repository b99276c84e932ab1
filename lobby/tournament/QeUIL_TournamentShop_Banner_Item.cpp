/*
 * Shows one featured product at a time on two textures that take turns, so the old picture is
 * still there while the new one slides in. SetData fills the waiting texture, fires the slide and
 * restarts WatchTap, which follows the pointer each frame. WatchTap and OnClick_Btn share
 * _isCanOnClick: a press that turns into a drag clears it, and the click then opens no buy dialog.
 */
#include "lobby/tournament/QeUIL_TournamentShop_Banner_Item.h"

#include "core/QeLogger.h"
#include "core/TouchGesture.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "engine/anim/Animator.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITexture.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>
#include <cstdio>

using Varnholt::Model::GoodsLookups;
using Varnholt::Model::Product;

void QeUIL_TournamentShop_Banner_Item::Init()
{
    engine::SceneObject* self = Owner();
    if (!_animator)
        _animator = engine::Ref<engine::Animator>(self->GetComponent<engine::Animator>());
    (void)QeOverlayChildren::Find(self, "Texture_Skin", _texture);
    (void)QeOverlayChildren::Find(self, "Texture_Skin02", _texture2);
    // The click is wired once however often Init runs; a second handler would answer the same
    // click again.
    if (!_wired)
    {
        _wired = true;
        const engine::Ref<QeUIL_TournamentShop_Banner_Item> me(this);
        (void)QeUIButton::EventClick(self,
                                     [me]
                                     {
                                         if (QeUIL_TournamentShop_Banner_Item* item = me.Get())
                                             item->OnClick_Btn();
                                     });
    }
}

engine::ui::UITexture* QeUIL_TournamentShop_Banner_Item::p_texture(int slot) const
{
    return slot == 0 ? _texture.Get() : _texture2.Get();
}

void QeUIL_TournamentShop_Banner_Item::SetData(const std::any& data,
                                               std::function<void(const std::string&)> callback)
{
    // The pointer form of any_cast gives null for another type instead of throwing, and the banner
    // shown so far then stays.
    const Product* product = std::any_cast<Product>(&data);
    if (product == nullptr)
        return;
    _product = *product;
    _cb = std::move(callback);

    if (engine::ui::UITexture* slot = p_texture(_nextSetTextureNum))
        slot->SetMainTexture(CharacterDB::GetSkinTexture(_product->goods.GetIntSubType(), false));
    // Switched before the trigger name is built from it. After Clear the first product goes to
    // slot 0 without a slide, the second to slot 1 with "Move01", the third to slot 0 with
    // "Move02".
    _nextSetTextureNum = _nextSetTextureNum == 0 ? 1 : 0;

    const std::string name = GoodsLookups::GetName(_product->goods);
    if (_isShouldBeSetTheFirstData)
    {
        _isShouldBeSetTheFirstData = false;
        if (_cb)
            _cb(name);
    }
    else
    {
        char trigger[16];
        std::snprintf(trigger, sizeof trigger, "Move%02d", _nextSetTextureNum + 1);
        if (engine::Animator* animator = _animator.Get())
            animator->SetTrigger(trigger);
        // The name changes once the slide has played.
        const engine::Ref<QeUIL_TournamentShop_Banner_Item> me(this);
        (void)Invoke(
            [me, name, cb = _cb]
            {
                if (me.Get() != nullptr && cb)
                    cb(name);
            },
            NAME_DELAY_SECONDS);
    }

    if (_tapWatch)
        StopRoutine(_tapWatch);
    _tapWatch = StartRoutine(WatchTap());
}

engine::Routine QeUIL_TournamentShop_Banner_Item::WatchTap()
{
    const engine::Ref<QeUIL_TournamentShop_Banner_Item> self(this);
    // The press position starts at the origin until the first press.
    _pressPosition = {};
    // The reference is read again after every frame, so the loop ends by itself once the item is
    // gone.
    while (QeUIL_TournamentShop_Banner_Item* item = self.Get())
    {
        if (const auto input = engine::Services::Input())
        {
            const engine::Point2 at = input->MousePosition();
            if (input->GetMouseButtonDown(0))
            {
                item->_isCanOnClick = true;
                item->_pressPosition = at;
            }
            else if (input->GetMouseButton(0))
            {
                // The distance is measured from the press, not from the last frame: a press at
                // (100, 200) now at (130, 240) has moved 50. Once past the limit, moving back
                // doesn't restore the click; only a new press does.
                const float dx = at.x - item->_pressPosition.x;
                const float dy = at.y - item->_pressPosition.y;
                if (std::sqrt(dx * dx + dy * dy) > static_cast<float>(TouchGesture::CHECK_SWIPE_DIST))
                    item->_isCanOnClick = false;
            }
        }
        co_await engine::NextFrame{};
    }
}

void QeUIL_TournamentShop_Banner_Item::OnClick_Btn()
{
    if (!_product)
        return;
    // Below 1 the animation on layer 0 is still playing, so a click during a slide is ignored.
    // Without an animator this check is skipped.
    if (const engine::Animator* animator = _animator.Get())
        if (animator->NormalizedTime(0) < 1.0f)
            return;
    if (!_isCanOnClick)
        return;
    QeUIL_Purchase_Popup* popup = QeUIPopupManager::Instance().p_purchase();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_TournamentShop_Banner_Item] no buy dialog");
        return;
    }
    QeUIL_Purchase_Popup::PopupData data;
    data.product = *_product;
    popup->SetData(std::move(data));
}

void QeUIL_TournamentShop_Banner_Item::Clear()
{
    for (engine::ui::UITexture* slot : {_texture.Get(), _texture2.Get()})
        if (slot != nullptr)
            slot->SetMainTexture(nullptr);
    // Back to the first slot and the first-data state, so the next SetData shows its picture
    // without a slide and reports the name at once.
    _nextSetTextureNum = 0;
    _isShouldBeSetTheFirstData = true;
    if (_tapWatch)
        StopRoutine(_tapWatch);
    _tapWatch = engine::Routine();
}
