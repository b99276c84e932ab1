/*
 * Turns the different request forms into one QeMessageBoxInfo record, then either shows it or lets
 * it wait its turn. The text forms go through SetMessage to the record form of ShowMessage, which
 * calls Present on a hidden box and appends to msgQueue on a shown one. Present sets the state of
 * the current message (handler, isErrorBox, isOnBack) and hands the record to the derived class's
 * _ShowMessage. Close hides the box and presents the oldest waiting record, so an answer has to
 * end in Close for the queue to move on.
 */
#include "ui/screens/QeUIG_BoxBase.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "ui/screens/QeFadeControl.h"
#include "ui/screens/QeModalBackdrop.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/widgets/QeUIButton.h"

void QeUIG_BoxBase::Awake()
{
    _fadeControl = GetComponent<QeFadeControl>();
    if (!_fadeControl)
        _fadeControl = Owner()->AddComponent<QeFadeControl>();
    _Awake();
    // IsShown reads this active flag. A box left active here would queue its first message behind
    // nothing, and no Close would come to release it.
    Owner()->SetActive(false);
}

void QeUIG_BoxBase::ShowMessage(const std::string& message, const std::string& titleMessage,
                                QeE_MESSAGE_BOX_TYPE type, Callback_MESSAGE_BOX handler)
{
    SetMessage(message, titleMessage, "", "", type, std::move(handler));
}

void QeUIG_BoxBase::ShowMessage(const std::string& message, QeE_MESSAGE_BOX_TYPE type,
                                Callback_MESSAGE_BOX handler)
{
    SetMessage(message, "", "", "", type, std::move(handler));
}

void QeUIG_BoxBase::ShowMessageFromGameText(const std::string& messageKey, const std::string& titleMessageKey,
                                            QeE_MESSAGE_BOX_TYPE type, Callback_MESSAGE_BOX handler)
{
    SetMessage(LocalizationDB::Dynamic(messageKey), LocalizationDB::Dynamic(titleMessageKey), "", "", type,
               std::move(handler));
}

void QeUIG_BoxBase::ShowMessageFromGameText(const std::string& messageKey, QeE_MESSAGE_BOX_TYPE type,
                                            Callback_MESSAGE_BOX handler)
{
    // The missing title is passed as an empty string and not looked up as a key; the message box
    // hides its title label for it.
    SetMessage(LocalizationDB::Dynamic(messageKey), "", "", "", type, std::move(handler));
}

void QeUIG_BoxBase::ShowCustomMessage(const std::string& message, const std::string& textOK,
                                      const std::string& textCancel, QeE_MESSAGE_BOX_TYPE type,
                                      Callback_MESSAGE_BOX handler)
{
    SetMessage(message, "", textOK, textCancel, type, std::move(handler));
}

void QeUIG_BoxBase::ShowCustomMessage(const std::string& message, const std::string& titleMessage,
                                      const std::string& textOK, const std::string& textCancel,
                                      QeE_MESSAGE_BOX_TYPE type, Callback_MESSAGE_BOX handler)
{
    SetMessage(message, titleMessage, textOK, textCancel, type, std::move(handler));
}

void QeUIG_BoxBase::SetMessage(const std::string& message, const std::string& titleMessage,
                               const std::string& textOK, const std::string& textCancel,
                               QeE_MESSAGE_BOX_TYPE type, Callback_MESSAGE_BOX handler)
{
    auto info = std::make_shared<QeMessageBoxInfo>();
    info->message = message;
    info->titleMessage = titleMessage;
    info->textOK = textOK;
    info->textCancel = textCancel;
    info->type = type;
    info->handler = std::move(handler);
    ShowMessage(std::move(info));
}

void QeUIG_BoxBase::ShowMessage(std::shared_ptr<QeMessageBoxInfo> info)
{
    if (info == nullptr || Owner() == nullptr)
        return;
    // Example: A, B and C are sent in a row to a hidden box. A is presented, B and C wait, and the
    // next two calls of Close show B and then C.
    if (IsShown())
    {
        msgQueue.push_back(std::move(info));
        return;
    }
    Present(std::move(info));
}

bool QeUIG_BoxBase::IsShown() const
{
    return Owner() != nullptr && Owner()->ActiveSelf();
}

void QeUIG_BoxBase::Present(std::shared_ptr<QeMessageBoxInfo> info)
{
    // From here on IsShown is true, so a message sent while this one is still being set up is
    // queued and does not overwrite it.
    Owner()->SetActive(true);
    // A tap beside the box lands on its backdrop (which answers as the back key does), never on
    // what the box covers.
    (void)QeModalBackdrop::Cover(*Owner(), kBackdrop);
    FadeIn();
    // The handler and both flags must be in place before _ShowMessage, which reads isErrorBox and
    // isOnBack to decide on the close button.
    handler = info->handler;
    isErrorBox = MessageBoxTypeNameContains(info->type, "ERROR");
    isOnBack = !isErrorBox;
    if (isErrorBox)
    {
        // Every loading cover that shows is active, so this finds the start scene's copy too.
        for (QeUIG_Loading* loading : engine::FindObjectsOfType<QeUIG_Loading>())
        {
            if (loading->p_isLoading())
                loading->Show(false, 10.0f);
        }
    }
    _ShowMessage(info);
}

void QeUIG_BoxBase::FadeIn()
{
    // From alpha 0 over 0.15 s, on the box's own panel (or widget).
    if (QeFadeControl* fade = _fadeControl.Get())
        fade->FadeIn({}, kFadeInTime);
}

void QeUIG_BoxBase::Close()
{
    // Dropped before the next record is presented, because Present stores that record's handler in
    // the same field; clearing it afterwards would leave the next message without an answer.
    handler = nullptr;
    QeOverlayChildren::SetActive(Owner(), false);
    if (msgQueue.empty())
        return;
    // Taken off the queue before Present runs, so a Close reached from inside it would go on to
    // the following record and not repeat this one.
    std::shared_ptr<QeMessageBoxInfo> next = std::move(msgQueue.front());
    msgQueue.pop_front();
    Present(std::move(next));
}

void QeUIG_BoxBase::WireButton(engine::SceneObject* root, std::string_view name, std::function<void()> action)
{
    // The game's button, so a second tap that comes too soon (a double tap on OK with another
    // message queued) is dropped instead of answering the next box as well. It plays the click
    // sound, and logs a missing child.
    engine::Ref<QeUIG_BoxBase> self(this);
    (void)QeUIButton::EventClick(
        root, name,
        [self, action = std::move(action)]
        {
            // The actions passed in capture a bare `this`, so the box is tested at the time of the
            // click, before the action touches it.
            if (self)
                action();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
}
