/*
 * Runs the notice as one routine: Open raises the cover and starts ShowRoutine, which awaits
 * FadeRoutine on both sides of the hold and then hands the hiding to the cover's fade-out.
 */
#include "lobby/settings/QeUIL_GameRatingPopup.h"

#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIPanel.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>

void QeUIL_GameRatingPopup::Open()
{
    if (QeUIG_FadeInOut* cover = QeUIManager::Instance().p_fadeInOut())
        cover->FadeIn(0.0f, 0.0f);
    Owner()->SetActive(true);
    if (!_panel)
        _panel = GetComponent<engine::ui::UIPanel>();
    // A routine started again would go on where it stopped: a new one starts from the beginning.
    StopRoutine(_show);
    _show = StartRoutine(ShowRoutine());
}

engine::Routine QeUIL_GameRatingPopup::ShowRoutine()
{
    SetAlpha(0.0f);
    co_await FadeRoutine(0.0f, 1.0f, kFadeSeconds);
    co_await engine::WaitForSeconds{kHoldSeconds};
    co_await FadeRoutine(1.0f, 0.0f, kFadeSeconds);
    // The cover may call hide after this component is gone, so the callback holds a Ref instead of
    // `this`.
    engine::Ref<QeUIL_GameRatingPopup> self(this);
    auto hide = [self]
    {
        if (QeUIL_GameRatingPopup* notice = self.Get())
            notice->Owner()->SetActive(false);
    };
    if (QeUIG_FadeInOut* cover = QeUIManager::Instance().p_fadeInOut())
        cover->FadeOut(kCoverDelaySeconds, kCoverFadeSeconds, hide);
    else
        hide();
}

engine::Routine QeUIL_GameRatingPopup::FadeRoutine(float from, float to, float duration)
{
    const double start = engine::Time::GameTime();
    while (true)
    {
        const double elapsed = engine::Time::GameTime() - start;
        // At 0.25 s of a 0.5 s fade the fraction is 0.5; a zero duration gives 1 without dividing.
        const float fraction =
            duration > 0.0f ? std::min(1.0f, static_cast<float>(elapsed / duration)) : 1.0f;
        SetAlpha(from + (to - from) * fraction);
        // The alpha is set before this test, and the fraction is capped at 1, so the fade ends
        // exactly on `to`.
        if (elapsed > duration)
            co_return;
        co_await engine::NextFrame{};
    }
}

void QeUIL_GameRatingPopup::SetAlpha(float alpha)
{
    if (engine::ui::UIPanel* panel = _panel.Get())
        panel->SetAlpha(alpha);
}
