/*
 * Plays the outcome of one pull in a popup: an animation chosen by grade, one goods view filled
 * in, then a confirm button that stays hidden until the animation has run. _Awake caches the
 * animator, the views and the button; _SetData stores the result and starts the PlayAnimation
 * routine; _Close brings the navigation bar back and runs the caller's callback. The routine reads
 * the stored popup data as it goes, so a new _SetData first stops the one still running. The item
 * class chooses between texture and sprite widgets by the art type of the goods' resource.
 */
#include "lobby/draw/QeUIL_TechnologyConfirmedPickUp.h"

#include "core/QeLogger.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/records/PurchaseMethod.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{
using Varnholt::Model::GoodsType;
using ArtType = Varnholt::Resource::ArtResourceType;

// Does nothing while the lobby overlay or its bar is absent. The popup calls it in pairs, hidden
// in _SetData and shown again in _Close.
void ShowNaviBar(bool shown)
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr)
        bar->UIActive(shown);
}

// The goods a result names: the drawn goods with its grade, else the plain goods.
const Varnholt::Model::Goods* WonGoods(const Varnholt::Model::ProvideResult& won)
{
    if (won.rouletteGoods)
        return &*won.rouletteGoods;
    if (won.goods)
        return &*won.goods;
    return nullptr;
}

// Plain goods carry no grade and give an empty string, which PlayAnimation then treats like any
// grade other than "SS".
std::string GradeOf(const Varnholt::Model::ProvideResult& won)
{
    return won.rouletteGoods ? won.rouletteGoods->rouletteGoodsGrade.grade : std::string();
}
} // namespace

// ---- Goods view ----

void QeUIL_TechnologyConfirmedPickUp_Item::Init()
{
    if (_isInit)
        return;
    // SetData calls Init each time, so the flag limits the child lookups to the first call. It is
    // set before them, so a child that is missing is not searched for again.
    _isInit = true;
    engine::SceneObject* self = Owner();
    (void)QeOverlayChildren::Find(self, "Texture_Goods", _goodsTexture);
    (void)QeOverlayChildren::Find(self, "Texture_Skin", _skinTexture);
    (void)QeOverlayChildren::Find(self, "Sprite_Goods", _goodsSprite);
    (void)QeOverlayChildren::Find(self, "Label_Name", _goodsNameLabel);
}

void QeUIL_TechnologyConfirmedPickUp_Item::SetData(const Varnholt::Model::ProvideResult& won)
{
    Init();
    const Varnholt::Model::Goods* goods = WonGoods(won);
    if (goods == nullptr)
    {
        QeLogger::LogError("[QeUIL_TechnologyConfirmedPickUp_Item] the result names no goods");
        return;
    }
    const auto meta = GoodsExtend::ResourceMeta(*goods);
    if (meta == nullptr)
    {
        QeLogger::LogError("[QeUIL_TechnologyConfirmedPickUp_Item] no picture for the goods " +
                           goods->subType());
        return;
    }
    auto setName = [this](const std::string& text)
    {
        if (engine::ui::UILabel* label = _goodsNameLabel.Get())
            label->SetText(text);
    };
    // Each branch switches off the widgets of the other, so a view that is filled a second time
    // keeps no picture from the goods before.
    if (meta->GetArtResourceType() == ArtType::Texture)
    {
        QeOverlayChildren::SetActive(_goodsSprite, false);
        setName(Varnholt::Model::GoodsLookups::GetName(*goods));
        const GoodsType type = goods->goodsType();
        // Skins have a widget of their own. LIVE2D_SKIN makes skin true, which shows _skinTexture
        // and hides _goodsTexture; BACKGROUND makes it false and does the reverse.
        const bool skin = type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN;
        QeOverlayChildren::SetActive(_skinTexture, skin);
        QeOverlayChildren::SetActive(_goodsTexture, !skin);
        std::shared_ptr<engine::TextureAsset> picture;
        // A background prefers its thumbnail. When the cast fails or the thumbnail is null,
        // picture stays null and the general texture is taken below.
        if (type == GoodsType::BACKGROUND)
            if (auto thumb =
                    std::dynamic_pointer_cast<const Varnholt::Resource::QeThumbnailGoodsResource>(meta))
                picture = thumb->GetThumTexture();
        if (picture == nullptr)
            picture = meta->GetTexture("");
        if (engine::ui::UITexture* texture = skin ? _skinTexture.Get() : _goodsTexture.Get())
            texture->SetMainTexture(std::move(picture));
        return;
    }
    QeOverlayChildren::SetActive(_goodsTexture, false);
    QeOverlayChildren::SetActive(_skinTexture, false);
    QeOverlayChildren::SetActive(_goodsSprite, true);
    if (engine::ui::UISprite* sprite = _goodsSprite.Get())
    {
        sprite->SetAtlasName(std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(goods->GetSpriteAtlasType())));
        sprite->SetSpriteName(Varnholt::Model::GoodsLookups::GetSpriteName(*goods));
    }
    // Goods drawn as sprites are named with their amount, while the texture branch shows the bare
    // name.
    setName(Varnholt::Model::GoodsLookups::GetNameWithAmount(*goods));
}

// ---- The popup ----

void QeUIL_TechnologyConfirmedPickUp::_Awake()
{
    engine::SceneObject* root = Owner();
    if (auto* animator = root->GetComponentInChildren<engine::Animator>(true))
        _animator = engine::Ref<engine::Animator>(animator);
    // The order found here is a rule for the layout: PlayAnimation uses index 0 for grade "SS" and
    // index 1 for the rest.
    for (auto* item : root->GetComponentsInChildren<QeUIL_TechnologyConfirmedPickUp_Item>(true))
        _items.emplace_back(item);
    // The click handler keeps a Ref and resolves it on each click, so a click that arrives after
    // the popup is gone does nothing.
    const engine::Ref<QeUIL_TechnologyConfirmedPickUp> me(this);
    if (engine::SceneObject* confirm = QeUIButton::EventClick(root, "Button_Confirm",
                                                              [me]
                                                              {
                                                                  if (auto* popup = me.Get())
                                                                      popup->Close();
                                                              }))
    {
        _confirmBtnObj = engine::Ref<engine::SceneObject>(confirm);
        if (engine::SceneObject* label = QeOverlayChildren::Child(confirm, "Label"))
            if (auto* text = label->GetComponent<engine::ui::UILabel>())
                text->SetText(LocalizationDB::Dynamic("확인"));
    }
}

bool QeUIL_TechnologyConfirmedPickUp::_OnBack()
{
    // Until the result has played and its button shows, the back key neither closes nor skips it.
    return _confirmBtnObj && !_confirmBtnObj->ActiveSelf();
}

void QeUIL_TechnologyConfirmedPickUp::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // argument leaves the popup and the navigation bar as they were.
    const auto* popupData = std::any_cast<PopupData>(&data);
    if (popupData == nullptr)
    {
        QeLogger::LogError("[QeUIL_TechnologyConfirmedPickUp] SetData expects the pull's result");
        return;
    }
    ShowNaviBar(false);
    // The data has to be stored before the routine starts, because PlayAnimation takes grade,
    // goods and refund from _popupData.
    _popupData = *popupData;
    QeOverlayChildren::SetActive(_confirmBtnObj.Get(), false);
    // An earlier reveal that is still waiting would otherwise turn the confirm button on in the
    // middle of the new one.
    StopRoutine(_animation);
    _animation = StartRoutine(PlayAnimation());
}

engine::Routine QeUIL_TechnologyConfirmedPickUp::PlayAnimation()
{
    const bool legend = GradeOf(_popupData.result) == "SS";
    // Grade "SS" gives view 0 and the clip UIL_ConfirmedGet1; grade "A", or no grade, gives view 1
    // and UIL_ConfirmedGet2. The bounds check further down covers a layout with fewer than two
    // views.
    const size_t view = legend ? 0 : 1;
    for (size_t i = 0; i < _items.size(); ++i)
        if (QeUIL_TechnologyConfirmedPickUp_Item* item = _items[i].Get())
            QeOverlayChildren::SetActive(item->Owner(), i == view);
    if (engine::Animator* animator = _animator.Get())
        animator->Play(legend ? "UIL_ConfirmedGet1" : "UIL_ConfirmedGet2", 0, 0.0f);
    if (view < _items.size())
        if (QeUIL_TechnologyConfirmedPickUp_Item* item = _items[view].Get())
            item->SetData(_popupData.result);
    // The frame's wait lets the animator take up the state that Play asked for; read at once, the
    // length could be that of the clip before.
    co_await engine::WaitForEndOfFrame{};
    const float length = _animator ? _animator->ClipLength(0) : 0.0f;
    co_await engine::WaitForSeconds{static_cast<double>(length)};
    if (_popupData.result.isDuplication)
    {
        // Only drawn goods carry a credit, so a duplicate of plain goods is announced with 0.
        const int32_t credit =
            _popupData.result.rouletteGoods ? _popupData.result.rouletteGoods->rouletteGoodsGrade.credit : 0;
        if (QeUIL_RewardPopup* reward = QeUIPopupManager::Instance().p_reward())
            reward->SetData(QeUIL_RewardPopup::QeRewardInfo(
                LocalizationDB::StringFormat("DECIDED_PICKUP_REFUND_POPUP_01", credit),
                PurcharseMethodExtension::GetSpriteName(Varnholt::Model::PurchaseMethod::CREDIT),
                QeE_ATLAS_TYPE::Common));
    }
    QeOverlayChildren::SetActive(_confirmBtnObj.Get(), true);
}

void QeUIL_TechnologyConfirmedPickUp::_Close()
{
    ShowNaviBar(true);
    // The callback is moved out and the member cleared before the call, so it runs at most once
    // per result, even if it sets new popup data itself. The explicit null is needed because a
    // moved-from std::function has no guaranteed state.
    std::function<void()> cb = std::move(_popupData.cb);
    _popupData.cb = nullptr;
    if (cb)
        cb();
}
