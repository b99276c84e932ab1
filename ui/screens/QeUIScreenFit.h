#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine::ui
{
class UISprite;
} // namespace engine::ui

// Sizes a full-screen background to cover the screen, once, when its object is created: the
// sprite (or else the texture) gets the screen size times max(1280 / width, 720 / height), cut to
// whole numbers; with neither, the local scale becomes (1, 720 / height + its vertical scale, 0).
class QeUIFullScreenSize : public engine::Component
{
protected:
    void Awake() override;
};

// A spinner: turns its object about the view axis by _rotateSpeed degrees each frame (so the spin
// rate follows the frame rate), counter-clockwise when left-rotating. Show delays the icon.
class QeUIRotateControl : public engine::Component
{
public:
    // Activates or deactivates the object; with delayTime above 0 the icon shows after it.
    void Show(bool show = true, float delayTime = 1.5f);
    void ShowIcon();
    void HideIcon();
    void SetLeftRotate(bool isLeftRotate) { _isLeftRotate = isLeftRotate; }

protected:
    void Update() override;

private:
    void Init();

    engine::Ref<engine::ui::UISprite> _loadingIconSprite;
    bool _isLeftRotate = false;
    float _rotateSpeed = 5.0f;
    bool _isInit = false;
    engine::TimedCallId _pendingIcon = 0;
};

// The partner edition's logo: among its object's direct children only "RE" stays shown.
class QeUILogoIcon : public engine::Component
{
public:
    void SetHalvaneUI();

protected:
    void Start() override { SetHalvaneUI(); }
};
