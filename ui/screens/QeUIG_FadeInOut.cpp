/*
 * Covers and uncovers the screen with one alpha tween, and watches a covered screen for a load
 * that takes too long. FadeIn and FadeOut both go through Fade, which disarms the time-out, sets
 * up the tween and starts it one frame later. SetTimeOut therefore has to be called after the fade
 * it guards. Update fires the armed stage; the first stage arms the second through the same timer
 * fields.
 */
#include "ui/screens/QeUIG_FadeInOut.h"

#include "core/QeSceneSwitcher.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/platform/Services.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <chrono>

namespace
{
engine::UtcTime Now()
{
    return engine::Services::WallClock()->UtcNow();
}
} // namespace

void QeUIG_FadeInOut::Awake()
{
    _goFadeBG = QeOverlayChildren::Child(Owner(), "FadeBG");
    if (_goFadeBG)
        _tw = _goFadeBG->GetComponent<engine::TweenAlpha>();
    // A tween found on the cover itself is preferred; otherwise the first one below the overlay
    // serves. Without either, Fade returns before it touches the cover.
    if (!_tw)
        _tw = Owner()->GetComponentInChildren<engine::TweenAlpha>(true);
    if (!_tw)
        QeLogger::LogError("Not found Component of TweenAlpha");
    QeOverlayChildren::SetActive(_goFadeBG.Get(), false);
}

bool QeUIG_FadeInOut::isPlayFading() const
{
    return _tw && _tw->Value() > 0.0f;
}

void QeUIG_FadeInOut::FadeIn(float delayTime, float playTime, Callback nextEvent)
{
    Fade(true, delayTime, playTime, std::move(nextEvent));
}

void QeUIG_FadeInOut::FadeOut(float delayTime, float playTime, Callback nextEvent)
{
    Fade(false, delayTime, playTime, std::move(nextEvent));
}

void QeUIG_FadeInOut::Fade(bool covering, float delayTime, float playTime, Callback nextEvent)
{
    DisarmTimeOut();
    if (Owner() == nullptr || !_tw)
        return;
    _tw->SetDelay(delayTime);
    _tw->SetDuration(playTime);
    // Handlers of an earlier fade are dropped here, so a fade that is replaced before it ends does
    // not run its nextEvent.
    _tw->ClearOnFinished();
    if (nextEvent || !covering)
    {
        engine::Ref<QeUIG_FadeInOut> self(this);
        _tw->AddOnFinished(engine::TweenFinish::Call(
            [self, covering, nextEvent = std::move(nextEvent)]
            {
                // Hidden before nextEvent runs: if that event starts a new FadeIn, hiding the
                // cover afterwards would switch off the one just shown.
                if (self && !covering)
                    self->HideCover();
                if (nextEvent)
                    nextEvent();
            }));
    }
    QeOverlayChildren::SetActive(Owner(), true);
    QeOverlayChildren::SetActive(_goFadeBG.Get(), true);
    // A fade asked for while another waits for its frame replaces it.
    if (_play.IsValid())
        StopRoutine(_play);
    _play = StartRoutine(PlayNextFrame(covering));
}

engine::Routine QeUIG_FadeInOut::PlayNextFrame(bool covering)
{
    co_await engine::NextFrame{};
    // The tween is tested again because it may have gone during the frame waited for.
    if (_tw)
        _tw->Play(covering);
}

void QeUIG_FadeInOut::HideCover()
{
    QeOverlayChildren::SetActive(_goFadeBG.Get(), false);
}

void QeUIG_FadeInOut::SetTimeOut()
{
    Arm(kFirstStageSeconds, &QeUIG_FadeInOut::FirstStageTimeOut);
}

void QeUIG_FadeInOut::Arm(float seconds, void (QeUIG_FadeInOut::*stage)())
{
    _count = seconds;
    _time = Now();
    _callTimeOut = stage;
    _isTimer = true;
}

void QeUIG_FadeInOut::Update()
{
    // The clock keeps running while the alpha is 0; only the check is skipped. Armed at 0 s with a
    // cover that first shows at 4 s, the 3 s stage fires in that first covered frame.
    if (!_isTimer || !isPlayFading())
        return;
    const std::chrono::duration<double> elapsed = Now() - _time;
    if (elapsed.count() < _count)
        return;
    // Cleared before the stage runs, since the first stage arms the timer again; clearing it
    // afterwards would cancel the second stage.
    _isTimer = false;
    if (_callTimeOut != nullptr)
        (this->*_callTimeOut)();
}

void QeUIG_FadeInOut::FirstStageTimeOut()
{
    // The overlay would close itself after 10 s, which is later than the 7 s of the second stage,
    // so it normally stays up until that stage hides it.
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(true, 10.0f);
    // Counted from this moment, so the second stage comes at the earliest 3 + 7 = 10 s after
    // SetTimeOut.
    Arm(kSecondStageSeconds, &QeUIG_FadeInOut::SecondStageTimeOut);
}

void QeUIG_FadeInOut::SecondStageTimeOut()
{
    QeUIManager& manager = QeUIManager::Instance();
    if (QeUIG_Loading* loading = manager.p_loading())
        loading->Show(false, 10.0f);
    // Whatever the player answers, the client starts over.
    auto restart = [](QeE_MESSAGE_BOX_CONFIRM_TYPE)
    { QeSceneSwitcher::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene); };
    // An error type, so the back key cannot dismiss it and the restart waits for the button.
    // Without a message box the restart happens at once.
    if (QeUIG_MessageBox* box = manager.p_messageBox())
        box->ShowMessage(LocalizationDB::Dynamic("서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요."),
                         LocalizationDB::Dynamic("요청 시간 초과"), QeE_MESSAGE_BOX_TYPE::ERROR_OK, restart);
    else
        restart(QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK);
}
