#include "ui/screens/QeUIG_Loading.h"

#include "core/QeGlobalObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UISprite.h"
#include "ui/screens/QeOverlayChildren.h"

bool QeUIG_Loading::p_isLoading() const
{
    return Owner() != nullptr && Owner()->ActiveSelf();
}

void QeUIG_Loading::Awake()
{
    Owner()->SetActive(false);
}

void QeUIG_Loading::FindWidgets()
{
    (void)QeOverlayChildren::Find(Owner(), "Sprite_Bar", _sprBar);
    (void)QeOverlayChildren::Find(Owner(), "Sprite_BlackBG", _sprBG);
}

void QeUIG_Loading::Show(bool show, float closeTime)
{
    if (Owner() == nullptr)
        return;
    FindWidgets();
    QeOverlayChildren::SetActive(Owner(), show);
    SetBackgroundColor(_offColor);
    ShowSpinner(false);
    if (!show)
        return;
    _updateTime = closeTime;
    _closeTime = closeTime > 0.0f;
    _startUITime = LOADING_UI_START_TIME;
}

bool QeUIG_Loading::OnBack()
{
    return p_isLoading();
}

void QeUIG_Loading::Update()
{
    // Real time of the last frame, unaffected by the time scale, as the object kept across scenes
    // measures it; before that object exists the engine's own unscaled frame time stands in.
    const QeGlobalObject* global = QeGlobalObject::Instance();
    const float delta =
        global != nullptr ? global->p_deltaTime() : static_cast<float>(engine::Time::UnscaledDeltaTime());
    if (_closeTime)
    {
        _updateTime -= delta;
        if (_updateTime < 0.0f)
        {
            Show(false, 10.0f);
            return;
        }
    }
    if (_startUITime > 0.0f)
    {
        // Reaching exactly 0 counts too: the check only runs while time is left, so a countdown
        // that lands on 0 would otherwise never show the cover.
        _startUITime -= delta;
        if (_startUITime <= 0.0f)
        {
            SetBackgroundColor(_onColor);
            ShowSpinner(true);
        }
    }
}

void QeUIG_Loading::SetBackgroundColor(const engine::Color& color)
{
    if (_sprBG)
        _sprBG->SetColor(color);
}

void QeUIG_Loading::ShowSpinner(bool show)
{
    QeOverlayChildren::SetActive(_sprBar, show);
}
