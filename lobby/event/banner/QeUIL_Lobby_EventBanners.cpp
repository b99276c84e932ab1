/*
 * Fills the kinds of banner with what they advertise: _Awake finds a kind's own widgets, and
 * SetData later writes the current entry into them. The two pack kinds call the base's SetData
 * first and add their worth text and pictures after it. The confirmed pick-up kind loads its
 * picture through a routine instead, and the finished load comes back through SetBannerTexture,
 * which also takes the waiting display down.
 */
#include "lobby/event/banner/QeUIL_Lobby_EventBanners.h"

#include "core/QeObjectFinder.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIScreenFit.h"

namespace
{
// Adds a T when the child is there without one, so a template may leave the component off. A null
// root or a name that isn't found gives null, which the Ref fields then hold and the SetData
// methods test for.
template <class T> T* ChildComponent(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    if (child == nullptr)
        return nullptr;
    T* component = child->GetComponent<T>();
    return component != nullptr ? component : child->AddComponent<T>();
}

void SetWorth(engine::ui::UILabel* label, const QeBannerConfig& config)
{
    if (label != nullptr)
        label->SetText(config.GetLabel(QeE_BannerLabelType::WORTH));
}
} // namespace

void QeUIL_Lobby_EventBanner_PromotionPack::_Awake()
{
    _valueLabel = ChildComponent<engine::ui::UILabel>(Owner(), "Label_Value");
}

void QeUIL_Lobby_EventBanner_PromotionPack::SetData(const BannerInfo& info)
{
    QeUIL_Lobby_EventBanner_Base::SetData(info);
    SetWorth(_valueLabel.Get(), info.bannerConfig);
}

void QeUIL_Lobby_EventBanner_SkinPack::_Awake()
{
    _valueLabel = ChildComponent<engine::ui::UILabel>(Owner(), "Label_Value");
    _skinTexture = ChildComponent<engine::ui::UITexture>(Owner(), "Texture_Skin");
    _skinThumTexture = ChildComponent<engine::ui::UITexture>(Owner(), "Texture_SkinThum");
}

void QeUIL_Lobby_EventBanner_SkinPack::SetData(const BannerInfo& info)
{
    QeUIL_Lobby_EventBanner_Base::SetData(info);
    SetWorth(_valueLabel.Get(), info.bannerConfig);
    if (engine::ui::UITexture* skin = _skinTexture.Get())
        skin->SetMainTexture(info.bannerConfig.GetSkinTexture());
    if (engine::ui::UITexture* thumb = _skinThumTexture.Get())
        thumb->SetMainTexture(info.bannerConfig.GetSkinThumTexture());
}

void QeUIL_Lobby_EventBanner_ConfirmedPickUp::_Awake()
{
    _textureLoader = GetComponent<QeTextureLoader>();
    if (!_textureLoader)
        _textureLoader = Owner()->AddComponent<QeTextureLoader>();
    _progressObj = QeObjectFinder::FindChild(Owner(), "Progress");
    _rotateControl = ChildComponent<QeUIRotateControl>(Owner(), "Sprite_LoadingCircle");
    if (_progressObj)
        _progressObj->SetActive(true);
    if (QeUIRotateControl* spinner = _rotateControl.Get())
        spinner->Show(false, 0.0f);
}

// Leaves the base's SetData out, since the picture comes from the load below; that is why the
// title and the time are set by hand at the end, whether or not a load starts.
void QeUIL_Lobby_EventBanner_ConfirmedPickUp::SetData(const BannerInfo& info)
{
    if (QeUIRotateControl* spinner = _rotateControl.Get())
        spinner->Show(true, 1.5f);
    // Every pick-up page shows the picture of the player's current (first) event.
    const auto& events = QePlayerInfo::Instance().p_pickUpEvents;
    QeTextureLoader* loader = _textureLoader.Get();
    if (loader != nullptr && events && !events->empty() && Owner()->ActiveInHierarchy())
    {
        QeTextureLoader::TextureInfo picture{"ko", events->front().bannerImage,
                                             events->front().bannerImageHash};
        // The callback runs later, when the banner may be gone, so it asks this Ref again instead
        // of using a bare pointer.
        engine::Ref<QeUIL_Lobby_EventBanner_ConfirmedPickUp> self(this);
        // Ends the load of an earlier SetData, so that two loads don't run side by side and an
        // older picture can't land on top of the newer one.
        loader->StopRoutine(_loading);
        _loading = loader->StartRoutine(loader->LoadTexture(
            std::move(picture),
            [self](std::shared_ptr<const engine::Texture2D> texture)
            {
                if (texture == nullptr)
                    return;
                if (auto* banner = self.Get())
                    banner->SetBannerTexture(std::make_shared<engine::TextureAsset>(*texture));
            },
            false));
    }
    SetTitle(info);
    SetTime(info);
}

void QeUIL_Lobby_EventBanner_ConfirmedPickUp::SetBannerTexture(
    std::shared_ptr<const engine::TextureAsset> texture)
{
    QeUIL_Lobby_EventBanner_Base::SetBannerTexture(std::move(texture));
    if (_progressObj)
        _progressObj->SetActive(false);
    if (QeUIRotateControl* spinner = _rotateControl.Get())
        spinner->Show(false, 0.0f);
}
