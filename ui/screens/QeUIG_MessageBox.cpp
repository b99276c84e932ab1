/*
 * Fills the plain box from a record and turns button taps into answers. _Awake finds the widgets
 * and wires the buttons once; _ShowMessage then sets texts, labels and visible buttons anew for
 * each message, because the same box is reused. OK and Cancel call the handler and then Close,
 * while the close button, the backdrop and the back key share OnBack. The kept record tells OnBack
 * which type is on screen.
 */
#include "ui/screens/QeUIG_MessageBox.h"

#include "data/text/LocalizationDB.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeOverlayChildren.h"

using QeOverlayChildren::SetActive;

void QeUIG_MessageBox::_Awake()
{
    engine::SceneObject* root = Owner();
    _panel = root->GetComponent<engine::ui::UIPanel>();
    (void)QeOverlayChildren::Find(root, "Label_Message", _lblMessage);
    (void)QeOverlayChildren::Find(root, "Label_TitleMessage", _lblTitleMessage);
    (void)QeOverlayChildren::Find(root, "MessagePivot", _tb);
    (void)QeOverlayChildren::Find(root, "Button", _grid);
    WireButton(root, "BTN_OK", [this] { _OnClick_OK(); });
    WireButton(root, "BTN_Cancel", [this] { OnClick_Cancel(); });
    WireButton(root, "BTN_Close", [this] { OnClick_Btn_Close(); });
    // The backdrop acts as the close button does, so a tap beside an error box is swallowed and
    // the box stays.
    WireButton(root, "BlackBG", [this] { OnClick_Btn_Close(); });
    _goOK = QeObjectFinder::FindChild(root, "BTN_OK");
    _goCancel = QeObjectFinder::FindChild(root, "BTN_Cancel");
    _goClose = QeObjectFinder::FindChild(root, "BTN_Close");
}

void QeUIG_MessageBox::SetTitleAndMessage(const QeMessageBoxInfo& info)
{
    if (_lblTitleMessage)
    {
        _lblTitleMessage->SetText(info.titleMessage);
        SetActive(_lblTitleMessage, !info.titleMessage.empty());
    }
    if (_lblMessage)
        _lblMessage->SetText(info.message);
}

void QeUIG_MessageBox::SetButtonLabel(engine::SceneObject* button, const std::string& text)
{
    engine::SceneObject* labelObject = button != nullptr ? button->FindDescendant("Label") : nullptr;
    auto* label = labelObject != nullptr ? labelObject->GetComponent<engine::ui::UILabel>() : nullptr;
    if (label != nullptr)
        label->SetText(text);
}

// Called once the texts and the visible buttons are settled, so that the positions fit the message
// now shown.
void QeUIG_MessageBox::LayOut()
{
    if (_grid)
        _grid->Reposition();
    if (_tb)
        _tb->Reposition();
}

void QeUIG_MessageBox::_ShowMessage(const std::shared_ptr<QeMessageBoxInfo>& info)
{
    _messageBoxInfo = info;
    if (_panel)
    {
        _panel->SetDepth(info->customDepth);
        _panel->SetSortingOrder(info->customDepth);
        _panel->SetSortingLayerName(info->customSortingLayer);
    }
    SetTitleAndMessage(*info);

    // Both buttons are switched off first because the switch below only turns buttons on;
    // otherwise a Cancel button left from an OK_CANCEL message would still show on an OK one.
    SetActive(_goOK.Get(), false);
    SetActive(_goCancel.Get(), false);
    SetActive(_goClose.Get(), !isErrorBox);

    const QeE_MESSAGE_BOX_TYPE type = info->type;
    const char* okKey = "확인";
    const char* cancelKey = "취소";
    // Matching by name covers the error kinds too: ERROR_YES_NO gets the yes and no labels. For
    // PURCHASE_RETRY_OK the OK button reads as retry and the Cancel button as confirm, so a tap on
    // confirm is reported as CANCEL.
    if (MessageBoxTypeNameContains(type, "YES_NO"))
    {
        okKey = "예";
        cancelKey = "아니오";
    }
    else if (MessageBoxTypeNameContains(type, "RETRY_OK"))
    {
        okKey = "재시도";
        cancelKey = "확인";
    }
    // A label given in the record is shown as it is; only an empty one falls back to the looked-up
    // default.
    SetButtonLabel(_goOK.Get(), info->textOK.empty() ? LocalizationDB::Dynamic(okKey) : info->textOK);
    SetButtonLabel(_goCancel.Get(),
                   info->textCancel.empty() ? LocalizationDB::Dynamic(cancelKey) : info->textCancel);

    using T = QeE_MESSAGE_BOX_TYPE;
    switch (type)
    {
    case T::OK_CANCEL:
    case T::YES_NO:
    case T::PURCHASE_RETRY_OK:
    case T::ERROR_YES_NO:
    case T::ERROR_OK_CANCEL:
        SetActive(_goOK.Get(), true);
        SetActive(_goCancel.Get(), true);
        break;
    case T::OK:
    case T::ERROR_OK:
        SetActive(_goOK.Get(), true);
        break;
    case T::CANCEL:
        SetActive(_goCancel.Get(), true);
        break;
    case T::None:
        break;
    }
    SetActive(_goClose.Get(), isOnBack);
    LayOut();
}

void QeUIG_MessageBox::_OnClick_OK()
{
    // Called through a local copy, so the function stays alive while it runs even if the handler
    // field is cleared or replaced meanwhile.
    if (Callback_MESSAGE_BOX call = handler)
        call(isErrorBox ? QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK : QeE_MESSAGE_BOX_CONFIRM_TYPE::OK);
    Close();
}

void QeUIG_MessageBox::OnClick_Cancel()
{
    // Error boxes answer CANCEL as well; only the OK answer has a separate error value.
    if (Callback_MESSAGE_BOX call = handler)
        call(QeE_MESSAGE_BOX_CONFIRM_TYPE::CANCEL);
    Close();
}

void QeUIG_MessageBox::OnClick_Btn_Close()
{
    (void)OnBack();
}

bool QeUIG_MessageBox::OnBack()
{
    if (!IsShown())
        return false;
    if (isErrorBox)
        return true;
    if (_messageBoxInfo && _messageBoxInfo->type == QeE_MESSAGE_BOX_TYPE::OK)
    {
        if (Callback_MESSAGE_BOX call = handler)
            call(QeE_MESSAGE_BOX_CONFIRM_TYPE::OK);
    }
    // Forgotten before Close, which may present the next record and store it here. Clearing it
    // afterwards would lose that record, and the back key could no longer answer OK for it.
    _messageBoxInfo = nullptr;
    Close();
    return true;
}
