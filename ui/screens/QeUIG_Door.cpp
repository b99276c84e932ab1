/*
 * Plays the door's animations and runs one delayed callback beside them. PlayStart activates the
 * object, triggers the closing and schedules ExecuteAnimEndCallback, which empties the single
 * callback slot. PlayEnd only starts the opening; the object stays active until Close hides it.
 * The animator and labels are looked up once in Awake and tested before use, so a template may
 * lack them.
 */
#include "ui/screens/QeUIG_Door.h"

#include "engine/anim/Animator.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "ui/screens/QeOverlayChildren.h"

void QeUIG_Door::Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "DoorAnimation", _animator);
    (void)QeOverlayChildren::Find(root, "DoorAnimation", _animWidget);
    (void)QeOverlayChildren::Find(root, "Text_m", _lblDoor);
    (void)QeOverlayChildren::Find(root, "Text_s", _lblDoorEffect);
    root->SetActive(false);
}

void QeUIG_Door::OnDestroy()
{
    // The door's pictures are large; letting go of them here keeps no texture alive after it.
    if (Owner() == nullptr)
        return;
    for (engine::ui::UITexture* texture : Owner()->GetComponentsInChildren<engine::ui::UITexture>(true))
        texture->SetMainTexture(nullptr);
}

void QeUIG_Door::PlayStart(float delayCallTime, Callback delayCb)
{
    if (!_animator)
    {
        Close();
    }
    else
    {
        Owner()->SetActive(true);
        _animator->SetTrigger("Close");
        SetWidgetAlpha(1.0f);
    }
    if (delayCb)
    {
        // Example: PlayStart(1.0, a), then 0.4 s later PlayStart(1.0, b). The first delay ends at
        // 1.0 s and runs b; the second ends at 1.4 s and finds the slot empty.
        _animEndcallback = std::move(delayCb);
        Invoke([this] { ExecuteAnimEndCallback(); }, delayCallTime);
    }
}

void QeUIG_Door::ExecuteAnimEndCallback()
{
    // Emptied before the call, so a callback that itself calls PlayStart can store a new one
    // without having it wiped on return.
    Callback callback = std::move(_animEndcallback);
    _animEndcallback = nullptr;
    if (callback)
        callback();
}

void QeUIG_Door::PlayEnd()
{
    if (!_animator)
    {
        Close();
        return;
    }
    // Nothing here deactivates the object when the opening ends, so IsActiveDoor stays true and
    // OnBack keeps swallowing the key until Close.
    _animator->Play("open");
}

void QeUIG_Door::PlayIdle()
{
    if (_animator)
        _animator->SetTrigger("Idle");
    SetWidgetAlpha(1.0f);
}

void QeUIG_Door::Close()
{
    QeOverlayChildren::SetActive(Owner(), false);
}

bool QeUIG_Door::IsActiveDoor() const
{
    return Owner() != nullptr && Owner()->ActiveSelf();
}

void QeUIG_Door::PlayAnimation(std::string key, int ms)
{
    // The delay is in seconds and the division is done in double, so 250 ms gives 0.25 and not 0.
    Invoke(
        [this, key = std::move(key)]
        {
            SetWidgetAlpha(1.0f);
            if (_animator)
                _animator->Play(key);
        },
        ms / 1000.0);
}

void QeUIG_Door::ChangeLabel(const std::string& text)
{
    if (_lblDoor)
        _lblDoor->SetText(text);
    if (_lblDoorEffect)
        _lblDoorEffect->SetText(text);
}

void QeUIG_Door::ChangeScene(int type, int part)
{
    // The door stays as it is across screen changes: it is taken away by the screens that start
    // behind it.
    (void)type;
    (void)part;
}

bool QeUIG_Door::OnBack()
{
    return IsActiveDoor();
}

void QeUIG_Door::SetWidgetAlpha(float alpha)
{
    if (_animWidget)
        _animWidget->SetAlpha(alpha);
}
