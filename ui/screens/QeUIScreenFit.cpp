/*
 * Holds small, independent components for a screen-covering background, a loading spinner and a
 * logo choice. The background is sized once on waking, while the spinner turns on each update and
 * can hold back its icon with a timed call.
 */
#include "ui/screens/QeUIScreenFit.h"

#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

#include <algorithm>

void QeUIFullScreenSize::Awake()
{
    auto device = engine::Services::Device();
    const float width = static_cast<float>(device->ScreenWidth());
    const float height = static_cast<float>(device->ScreenHeight());
    if (width <= 0.0f || height <= 0.0f)
        return;
    // The larger ratio makes the result cover 1280 x 720 on both axes. A 2560 x 1280 screen gives
    // max(0.5, 0.5625), so the widget becomes 1440 x 720.
    const float ratio = std::max(1280.0f / width, 720.0f / height);
    engine::ui::UIWidget* widget = GetComponent<engine::ui::UISprite>();
    if (widget == nullptr)
        widget = GetComponent<engine::ui::UITexture>();
    if (widget != nullptr)
    {
        widget->SetDimensions(static_cast<int>(width * ratio), static_cast<int>(height * ratio));
        return;
    }
    const engine::Vector3 scale = Owner()->LocalScale();
    Owner()->SetLocalScale(engine::Vector3(1.0f, 720.0f / height + scale.y, 0.0f));
}

void QeUIRotateControl::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    _loadingIconSprite = GetComponent<engine::ui::UISprite>();
}

void QeUIRotateControl::Show(bool show, float delayTime)
{
    Init();
    // Without this cancel, a second Show one second into a 1.5 second delay would see the icon
    // appear after 0.5 seconds, from the first call.
    CancelInvoke(_pendingIcon);
    _pendingIcon = 0;
    Owner()->SetActive(show);
    if (delayTime > 0.0f)
    {
        HideIcon();
        _pendingIcon = Invoke([this] { ShowIcon(); }, delayTime);
    }
    else
        ShowIcon();
}

void QeUIRotateControl::ShowIcon()
{
    Init();
    CancelInvoke(_pendingIcon);
    _pendingIcon = 0;
    if (auto* sprite = _loadingIconSprite.Get())
        sprite->SetEnabled(true);
}

void QeUIRotateControl::HideIcon()
{
    Init();
    if (auto* sprite = _loadingIconSprite.Get())
        sprite->SetEnabled(false);
}

void QeUIRotateControl::Update()
{
    engine::Vector3 angles = Owner()->LocalEulerAngles();
    // At the default speed of 5, a full turn takes 72 updates.
    angles.z += _isLeftRotate ? _rotateSpeed : -_rotateSpeed;
    Owner()->SetLocalEulerAngles(angles);
}

void QeUILogoIcon::SetHalvaneUI()
{
    // The name must match exactly. Deeper descendants keep their own active flags.
    for (engine::SceneObject* child : Owner()->Children())
        child->SetActive(child->Name() == "RE");
}
