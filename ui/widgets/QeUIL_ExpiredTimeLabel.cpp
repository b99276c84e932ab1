/*
 * Counts down to a date on a label and an optional shadow label. Both SetTimer forms end in one
 * routine, Countdown, which compares the date with the wall clock at each frame end and writes
 * through SetTimeLabel. At most one countdown is held in the handle: arming, clearing and
 * disabling all go through StopTimer.
 */
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

#include "core/QeTimer.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

namespace
{
using Span = QeUIL_ExpiredTimeLabel::Span;

struct Units
{
    int64_t days;
    int64_t hours;   // 0 … 23
    int64_t minutes; // 0 … 59
};

// Whole seconds are split with the fraction dropped: 93784 seconds give 1 day, 26 % 24 = 2 hours
// and 1563 % 60 = 3 minutes.
Units UnitsOf(Span span)
{
    using namespace std::chrono;
    const int64_t seconds = duration_cast<std::chrono::seconds>(span).count();
    return {seconds / 86400, (seconds / 3600) % 24, (seconds / 60) % 60};
}

engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}
} // namespace

void QeUIL_ExpiredTimeLabel::Awake()
{
    FindLabels();
}

void QeUIL_ExpiredTimeLabel::FindLabels()
{
    if (!_timeLabel)
    {
        auto* label = Owner()->GetComponent<engine::ui::UILabel>();
        _timeLabel = label != nullptr ? label : Owner()->AddComponent<engine::ui::UILabel>();
    }
    if (!_timeShadowLabel)
        _timeShadowLabel = FindShadowLabel();
}

engine::ui::UILabel* QeUIL_ExpiredTimeLabel::FindShadowLabel() const
{
    // The search can also return the main label, so labels on the component's own object are
    // passed over.
    for (engine::ui::UILabel* label : Owner()->GetComponentsInChildren<engine::ui::UILabel>(true))
        if (label->Owner() != Owner())
            return label;
    return nullptr;
}

void QeUIL_ExpiredTimeLabel::OnDisable()
{
    StopTimer();
}

void QeUIL_ExpiredTimeLabel::SetTimer(engine::json::Instant expireTime, bool isShadow, bool isAddRemainText,
                                      Callback endCallback)
{
    // Activation comes first because the routine is started only on an object active in the
    // hierarchy. Under an inactive parent no countdown starts and the end callback is not kept.
    Owner()->SetActive(true);
    // Looked up again for a shadow label that was added after Awake.
    if (isShadow && !_timeShadowLabel)
        _timeShadowLabel = FindShadowLabel();
    if (expireTime - Now() <= Span::zero())
    {
        Clear(true);
        return;
    }
    StopTimer();
    if (Owner()->ActiveInHierarchy())
        _timerCoroutine =
            StartRoutine(Countdown(expireTime, isShadow, isAddRemainText, std::move(endCallback)));
}

void QeUIL_ExpiredTimeLabel::SetTimer(Span timeSpan, bool isShadow, bool isAddRemainText,
                                      Callback endCallback)
{
    // The span becomes a fixed date at once, so slow or skipped frames do not lengthen the
    // countdown.
    SetTimer(Now() + timeSpan, isShadow, isAddRemainText, std::move(endCallback));
}

void QeUIL_ExpiredTimeLabel::StopTimer()
{
    if (_timerCoroutine)
        StopRoutine(_timerCoroutine);
    _timerCoroutine = {};
}

void QeUIL_ExpiredTimeLabel::Clear(bool isLabelClear)
{
    if (isLabelClear)
    {
        if (engine::ui::UILabel* label = _timeLabel.Get())
            label->SetText("");
        if (engine::ui::UILabel* shadow = _timeShadowLabel.Get())
            shadow->SetText("");
    }
    // Stopped before the object is switched off; the StopTimer call from OnDisable then finds an
    // empty handle and does nothing.
    StopTimer();
    Owner()->SetActive(false);
}

void QeUIL_ExpiredTimeLabel::SetLabel(const std::string& text)
{
    Owner()->SetActive(true);
    if (engine::ui::UILabel* label = _timeLabel.Get())
        label->SetText(text);
}

void QeUIL_ExpiredTimeLabel::SetTimeLabel(Span remainTime, bool isShadow, bool isAddRemainText)
{
    // The last rewrite may come a little after the date; it reads as no time left rather than
    // as negative units.
    if (remainTime < Span::zero())
        remainTime = Span::zero();
    std::string text = QeTimer::GetTimeToString_AutoUseTwoUnit(remainTime, false);
    if (isAddRemainText)
        text = LocalizationDB::StringFormat("{0} 남음", text);
    if (engine::ui::UILabel* label = _timeLabel.Get())
        label->SetText(text);
    if (isShadow)
        if (engine::ui::UILabel* shadow = _timeShadowLabel.Get())
            shadow->SetText(text);
}

// The arguments are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
engine::Routine QeUIL_ExpiredTimeLabel::Countdown(engine::json::Instant expireTime, bool isShadow,
                                                  bool isAddRemainText, Callback endCallback)
{
    Span remain = expireTime - Now();
    SetTimeLabel(remain, isShadow, isAddRemainText);
    Units previous = UnitsOf(remain);
    constexpr Span kDay = std::chrono::hours(24);
    constexpr Span kHour = std::chrono::hours(1);
    while (true)
    {
        co_await engine::WaitForEndOfFrame{};
        remain = expireTime - Now();
        const Units now = UnitsOf(remain);
        // Units are compared, not elapsed time, so a jump of the clock is noticed too. Going from
        // 2 days 3 h 10 min to 3 h 9 min rewrites nothing, while 5 h 10 min to 5 h 9 min does.
        bool rewrite = now.days != previous.days || now.hours != previous.hours;
        if (!rewrite && remain < kDay)
            rewrite = remain < kHour || now.minutes != previous.minutes;
        if (rewrite)
            SetTimeLabel(remain, isShadow, isAddRemainText);
        previous = now;
        // Tested after the rewrite, so the text for no time left is written before the loop ends.
        if (remain <= Span::zero())
            break;
    }
    // Forget the handle before the callback, which may re-arm this label.
    _timerCoroutine = {};
    if (endCallback)
        endCallback();
}
