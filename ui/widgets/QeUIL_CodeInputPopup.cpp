/*
 * Drives one popup in two modes, chosen by whether the given code is empty. _SetData fills the
 * labels, switches the input, buttons and timer to the mode, and then lets SetTimer start the
 * Countdown routine if the timer is shown. The OK handler passes the typed text to the stored
 * callback, while _Close stops the countdown.
 */
#include "ui/widgets/QeUIL_CodeInputPopup.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>

namespace
{
// Accepts the null that a missing button may yield, and leaves a button without a "Label" child as
// it is.
void SetButtonLabel(engine::SceneObject* button, const char* key)
{
    if (button == nullptr)
        return;
    engine::SceneObject* child = QeOverlayChildren::Child(button, "Label");
    if (child == nullptr)
        return;
    if (auto* label = child->GetComponent<engine::ui::UILabel>())
        label->SetText(LocalizationDB::Dynamic(key));
}

// Shows the text, or hides the label when there is none.
void ShowText(engine::ui::UILabel* label, const std::string& text)
{
    if (label == nullptr)
        return;
    label->SetText(text);
    QeOverlayChildren::SetActive(label->Owner(), !text.empty());
}
} // namespace

void QeUIL_CodeInputPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Title", _lblTitle);
    (void)QeOverlayChildren::Find(root, "Label_SubTitle", _lblSubTitle);
    (void)QeOverlayChildren::Find(root, "Label_Contents", _lblContents);
    (void)QeOverlayChildren::Find(root, "Label_Timer", _lblTimer);
    (void)QeOverlayChildren::Find(root, "Table", _tb);
    (void)QeOverlayChildren::Find(root, "Input", _input);
    // The touch collider sits on the input's own object; _SetData switches both together so that a
    // displayed code cannot be tapped for editing.
    if (engine::ui::UIInput* input = _input.Get())
        _boxInput = input->Owner()->GetComponent<engine::ui::UIBoxCollider>();
    _goButton = QeOverlayChildren::Child(root, "Button");

    engine::Ref<QeUIL_CodeInputPopup> self(this);
    SetButtonLabel(QeUIButton::EventClick(
                       root, "Btn_OK",
                       [self]
                       {
                           if (QeUIL_CodeInputPopup* popup = self.Get())
                               popup->OnClick_Btn_OK();
                       },
                       QeE_SOUND_FX_TYPE::UI_BTN),
                   "입력");
    SetButtonLabel(QeUIButton::EventClick(
                       root, "Btn_Cancel",
                       [self]
                       {
                           if (QeUIL_CodeInputPopup* popup = self.Get())
                               popup->OnClick_Btn_Cancel();
                       },
                       QeE_SOUND_FX_TYPE::UI_BTN),
                   "취소");
}

void QeUIL_CodeInputPopup::_SetData(const std::any& data)
{
    const auto* info = std::any_cast<QeCodeInputInfo>(&data);
    if (info == nullptr)
    {
        QeLogger::LogError("[QeUIL_CodeInputPopup] SetData expects a QeCodeInputInfo");
        // Drops the data of an earlier opening, so OnClick_Btn_OK cannot run an old callback.
        _info.reset();
        Close();
        return;
    }
    _info = *info;
    ShowText(_lblTitle.Get(), _info->p_title);
    ShowText(_lblSubTitle.Get(), _info->p_subTitle);
    ShowText(_lblContents.Get(), _info->p_contents);
    _validTimeLeft = _info->p_validTimeLeft;

    // An empty code means the user is to type one; any other text is shown as it stands.
    const bool entryMode = _info->p_code.empty();
    if (engine::ui::UILabel* timer = _lblTimer.Get())
        QeOverlayChildren::SetActive(timer->Owner(), !entryMode);
    QeOverlayChildren::SetActive(_goButton.Get(), entryMode);
    if (engine::ui::UIInput* input = _input.Get())
    {
        input->SetEnabled(entryMode);
        // In entry mode the code is empty, so this also clears what was typed the last time the
        // popup was used.
        input->SetValue(_info->p_code, false);
    }
    if (engine::ui::UIBoxCollider* box = _boxInput.Get())
        box->SetEnabled(entryMode);

    // Must follow the timer's SetActive and the copy of the valid time above, since SetTimer reads
    // both.
    SetTimer();
    // Laid out after the labels, timer and buttons have been shown or hidden.
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
}

void QeUIL_CodeInputPopup::_Close()
{
    if (_countdown)
        StopRoutine(_countdown);
    // An empty handle makes a repeated call harmless; SetTimer relies on this when it calls _Close
    // before each start.
    _countdown = {};
}

void QeUIL_CodeInputPopup::SetTimer()
{
    // A popup opened again while it counts starts over with the new time.
    _Close();
    engine::ui::UILabel* timer = _lblTimer.Get();
    if (timer == nullptr || !timer->Owner()->ActiveSelf())
        return;
    // NaN and infinity count as 0 seconds, because llround has no usable result for them. Finite
    // times keep milliseconds: 2.5 s becomes 2500 ms.
    const double seconds = std::isfinite(_validTimeLeft) ? static_cast<double>(_validTimeLeft) : 0.0;
    _expireTime = std::chrono::milliseconds(static_cast<int64_t>(std::llround(seconds * 1000.0)));
    if (Owner()->ActiveInHierarchy())
        _countdown = StartRoutine(Countdown());
}

std::string QeUIL_CodeInputPopup::TimerText(const std::string& remaining) const
{
    return LocalizationDB::StringFormat("코드 유효시간: {0}", remaining);
}

// Waits a second before the first text, and shows the time as it was before that tick's
// subtraction. With 3 s left at the start, the label reads 3 seconds after one second, 2 after
// two, and the expired text after three. A start value of 0 gives the expired text at the first
// tick.
engine::Routine QeUIL_CodeInputPopup::Countdown()
{
    using namespace std::chrono;
    constexpr engine::WaitForSeconds kTick{1.0};
    co_await kTick;
    while (true)
    {
        // The cast drops the fraction: 2500 ms counts as 2 s.
        const int64_t total = duration_cast<seconds>(_expireTime).count();
        const int64_t minutes = (total / 60) % 60;
        const int64_t secondsPart = total % 60;
        _expireTime -= seconds(1);
        std::string remaining;
        // The minute part is left out below one minute: 90 s gives 1 and 30, while 45 s gives the
        // seconds alone.
        if (minutes >= 1)
            remaining = LocalizationDB::StringFormat("몇분남음", minutes) + " ";
        remaining += LocalizationDB::StringFormat("몇초남음", secondsPart);
        // Fetched anew on each tick, as the label may have gone during the wait.
        engine::ui::UILabel* timer = _lblTimer.Get();
        // Tested after the subtraction, so a last tick with exactly one second left already
        // reports expiry.
        if (_expireTime <= milliseconds::zero())
        {
            if (timer != nullptr)
                timer->SetText(TimerText(LocalizationDB::Dynamic("만료")));
            break;
        }
        if (timer != nullptr)
            timer->SetText(TimerText(remaining));
        co_await kTick;
    }
    _countdown = {};
}

void QeUIL_CodeInputPopup::OnClick_Btn_OK()
{
    if (_info && _info->p_callback)
    {
        const engine::ui::UIInput* input = _input.Get();
        // A copy: the callback may open this popup again with other data.
        const auto callback = _info->p_callback;
        // Without an input the callback still runs, with an empty string.
        callback(input != nullptr ? input->Value() : std::string());
    }
    Close();
}

void QeUIL_CodeInputPopup::OnClick_Btn_Cancel()
{
    // The callback is not run, so the caller gets no word of a cancel through it.
    Close();
}
