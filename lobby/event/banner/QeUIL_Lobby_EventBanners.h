#pragma once

#include "lobby/event/banner/QeUIL_Lobby_EventBanner_Base.h"
#include "resources/QeTextureLoader.h"

class QeUIRotateControl;

// The kinds of banner of the lobby's banner strip, each made from its own template.

// The new-character pack and the first-purchase event: the base look alone.
class QeUIL_Lobby_EventBanner_Normal : public QeUIL_Lobby_EventBanner_Base
{
protected:
    void _Awake() override {}
};

// League-up and daily packs: the base and the worth text.
class QeUIL_Lobby_EventBanner_PromotionPack : public QeUIL_Lobby_EventBanner_Base
{
public:
    void SetData(const BannerInfo& info) override;
    [[nodiscard]] engine::ui::UILabel* p_valueLabel() const { return _valueLabel.Get(); }

protected:
    void _Awake() override;

private:
    engine::Ref<engine::ui::UILabel> _valueLabel;
};

// Skin packs: the worth text and the skin's picture and profile picture.
class QeUIL_Lobby_EventBanner_SkinPack : public QeUIL_Lobby_EventBanner_Base
{
public:
    void SetData(const BannerInfo& info) override;
    [[nodiscard]] engine::ui::UILabel* p_valueLabel() const { return _valueLabel.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_skinTexture() const { return _skinTexture.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_skinThumTexture() const { return _skinThumTexture.Get(); }

protected:
    void _Awake() override;

private:
    engine::Ref<engine::ui::UILabel> _valueLabel;
    engine::Ref<engine::ui::UITexture> _skinTexture;
    engine::Ref<engine::ui::UITexture> _skinThumTexture;
};

// A confirmed pick-up draw: its picture comes from the web-resource server, with a spinner over
// the "Progress" object until it arrives (a picture that never arrives leaves the spinner up).
class QeUIL_Lobby_EventBanner_ConfirmedPickUp : public QeUIL_Lobby_EventBanner_Base
{
public:
    void SetData(const BannerInfo& info) override;
    void SetBannerTexture(std::shared_ptr<const engine::TextureAsset> texture) override;
    [[nodiscard]] engine::SceneObject* p_progressObj() const { return _progressObj.Get(); }

protected:
    void _Awake() override;

private:
    engine::Ref<QeTextureLoader> _textureLoader;
    engine::Ref<engine::SceneObject> _progressObj;
    engine::Ref<QeUIRotateControl> _rotateControl;
    engine::Routine _loading;
};
