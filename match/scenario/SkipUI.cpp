/*
 * Turns a press on the skip button into a yes or no question and a yes into a flag that the
 * scenario can poll. The panel's alpha decides whether the button is offered at all: OnClick leads
 * to ShowSkipPopUp, which checks it before asking. Reset returns everything to the hidden,
 * unconfirmed state.
 */
#include "match/scenario/SkipUI.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/ui/UIPanel.h"
#include "model/state/QePlayerInfo.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupTypes.h"
#include "ui/widgets/QeUIButton.h"

void SkipUI::Awake()
{
    SceneObjectInstance<SkipUI>::Awake();
    uiPanel = engine::Ref<engine::ui::UIPanel>(Owner()->GetComponent<engine::ui::UIPanel>());
    if (!uiPanel)
        QeLogger::LogWarning("[SkipUI] no panel on {0}", Owner()->Name());
    if (QeUIButton::EventClick(Owner(), "Button_Skip", [this] { OnClick(); }) == nullptr)
        QeLogger::LogWarning("[SkipUI] no Button_Skip below {0}", Owner()->Name());
}

void SkipUI::SetAlpha(float a)
{
    if (engine::ui::UIPanel* panel = uiPanel.Get())
        panel->SetAlpha(a);
}

bool SkipUI::IsSkipable() const
{
    const engine::ui::UIPanel* panel = uiPanel.Get();
    return panel != nullptr && panel->Alpha() > 0.0f;
}

void SkipUI::OnClick()
{
    ShowSkipPopUp();
}

void SkipUI::ShowSkipPopUp()
{
    // Checked here as well as by alpha on screen, so a caller other than the button cannot raise
    // the question while it is withdrawn.
    if (!IsSkipable())
        return;
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
    {
        QeLogger::LogWarning("[SkipUI] no popup builder for the skip question");
        return;
    }
    // Changed only once a popup builder is known to exist; without one the back key status stays
    // as it was.
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::QUIT;
    popup->CustomSimplePopup(
        ButtonCountType::TWO, PopupTitleType::NOTITLE, LocalizationDB::Dynamic("알림"), desc, "예", "아니오",
        [self = engine::Ref<SkipUI>(this)]
        {
            // The box can outlive the button, so the answer goes through a reference and does
            // nothing once the object is gone.
            if (SkipUI* skip = self.Get())
                skip->DoSkip();
        },
        nullptr);
}

void SkipUI::Reset()
{
    skipFlag = false;
    desc.clear();
    SetAlpha(0.0f);
}

bool SkipUI::IsOnClickedBackKey()
{
    return engine::Services::Input()->GetKeyUp(engine::KeyCode::Escape);
}

std::unique_ptr<engine::Component> SkipUI::Clone() const
{
    auto copy = std::make_unique<SkipUI>();
    copy->desc = desc;
    copy->SetEnabled(Enabled());
    return copy;
}
