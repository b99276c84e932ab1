/*
 * Fills the popup from one QeMailBoxRewardInfo and turns button presses and closes into runs of
 * the callbacks it was handed. _Awake finds the parts and wires the two buttons; _SetData then
 * writes the texts, copies the callbacks and shows just the buttons that have one. The button
 * handlers and _Close share _call_1 and _call_2: whichever runs an action empties the members
 * first, which is how a later close knows that nothing is left to do. _Awake has to come before
 * _SetData, which writes through the references found there.
 */
#include "lobby/mail/QeUIL_MailBoxRewardPopup.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

namespace
{

// Wires the named button to the popup and labels it; the button's object, or null (logged).
engine::SceneObject* WireButton(engine::SceneObject* root, const char* name, const char* labelKey,
                                QeUIButton::ClickCallback onClick)
{
    engine::SceneObject* button = QeUIButton::EventClick(root, name, std::move(onClick), QeE_SOUND_FX_TYPE::UI_BTN);
    if (button == nullptr)
        return nullptr;
    if (engine::SceneObject* labelObject = QeObjectFinder::FindChild(button, "Label"))
        if (auto* label = labelObject->GetComponent<engine::ui::UILabel>())
            label->SetText(LocalizationDB::Dynamic(labelKey));
    return button;
}

// The active state is set for both outcomes, so a label hidden by an empty text comes back with
// the next text that has content.
void ShowText(engine::ui::UILabel* label, const std::string& text)
{
    if (label == nullptr)
        return;
    label->SetText(text);
    QeOverlayChildren::SetActive(label->Owner(), !text.empty());
}

} // namespace

void QeUIL_MailBoxRewardPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "MessagePivot", _tb);
    (void)QeOverlayChildren::Find(root, "Button", _grid);
    (void)QeOverlayChildren::Find(root, "Label_Title", _lblTitle);
    (void)QeOverlayChildren::Find(root, "Label_Desc", _lblDesc);
    (void)QeOverlayChildren::Find(root, "Label_RewardCount", _lblCount);
    (void)QeOverlayChildren::Find(root, "Sprite_RewardIcon", _sprIcon);
    _goReward = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Reward"));
    // The button callbacks hold this Ref instead of a bare pointer and test it at the click; when
    // Get() gives null, the click does nothing.
    const engine::Ref<QeUIL_MailBoxRewardPopup> self(this);
    _goBtnOK = engine::Ref<engine::SceneObject>(WireButton(root, "BTN_OK", "확인",
                                                           [self]
                                                           {
                                                               if (auto* popup = self.Get())
                                                                   popup->OnClick_Btn_OK();
                                                           }));
    _goBtnCancel = engine::Ref<engine::SceneObject>(WireButton(root, "BTN_Cancel", "삭제",
                                                               [self]
                                                               {
                                                                   if (auto* popup = self.Get())
                                                                       popup->OnClick_Btn_Cancel();
                                                               }));
}

void QeUIL_MailBoxRewardPopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so wrong
    // data ends in the branch below.
    const auto* info = std::any_cast<QeMailBoxRewardInfo>(&data);
    if (info == nullptr)
    {
        QeLogger::LogError("[QeUIL_MailBoxRewardPopup] SetData expects a mail popup info");
        // Callbacks of earlier data are dropped here, so that a button or a close cannot run them
        // for data that was refused.
        _call_1 = nullptr;
        _call_2 = nullptr;
        return;
    }
    ShowText(_lblTitle.Get(), info->p_title());
    ShowText(_lblDesc.Get(), info->p_desc());
    if (engine::ui::UILabel* count = _lblCount.Get())
        count->SetText(info->p_count());
    QeOverlayChildren::SetActive(_goReward.Get(), !info->p_count().empty());

    _call_1 = info->p_call_1();
    _call_2 = info->p_call_2();
    QeOverlayChildren::SetActive(_goBtnOK.Get(), static_cast<bool>(_call_1));
    QeOverlayChildren::SetActive(_goBtnCancel.Get(), static_cast<bool>(_call_2));

    if (engine::ui::UISprite* icon = _sprIcon.Get())
    {
        icon->SetAtlasName(std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(info->p_atlasType())));
        icon->SetSpriteName(info->p_sprName());
        QeOverlayChildren::SetActive(icon->Owner(), !info->p_sprName().empty());
    }
    // The table and the grid are laid out last, once each part has its final text, picture and
    // active state.
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
    if (engine::ui::UIGrid* grid = _grid.Get())
        grid->Reposition();
}

// The parameter refers to one of the two members cleared below, so the callback has to be copied
// first; otherwise the clearing would empty it before it ran.
void QeUIL_MailBoxRewardPopup::RunButton(Callback& call)
{
    // Both are cleared before the action runs, so that the close that follows runs nothing more.
    Callback action = call;
    _call_1 = nullptr;
    _call_2 = nullptr;
    if (action)
        action();
    Close();
}

void QeUIL_MailBoxRewardPopup::OnClick_Btn_OK()
{
    RunButton(_call_1);
}

void QeUIL_MailBoxRewardPopup::OnClick_Btn_Cancel()
{
    RunButton(_call_2);
}

void QeUIL_MailBoxRewardPopup::_Close()
{
    // With only _call_1 set the close runs it; with both set, or with none left after RunButton,
    // it runs nothing.
    if (!_call_1 || _call_2)
        return;
    // The member is emptied before the action runs, so a close started from inside the action
    // finds no callback to repeat. The explicit null is needed because a moved-from std::function
    // has an unspecified state.
    Callback action = std::move(_call_1);
    _call_1 = nullptr;
    action();
}
