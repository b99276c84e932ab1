#include "lobby/panels/BigPopUpView.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/shell/BigPopupControl.h"

void BigPopUpView::Open()
{
    IsDoingAction(false);
    BigPopupControl* control = BigPopupControl::inst();
    if (control == nullptr)
    {
        QeLogger::LogError("[BigPopUpView.Open] no big popup control for {0}",
                           std::string(engine::Enum<BigPopupCategory>::Name(category)));
        return;
    }
    if (!control->IsOpened(false))
    {
        // The control's open hides the other views, fades in and comes back here open.
        control->open(category);
        return;
    }
    Owner()->SetActive(true);
    isOpend = true;
    engine::Ref<BigPopUpView> self(this);
    RequestData(
        [self](bool success)
        {
            BigPopUpView* view = self.Get();
            if (view == nullptr)
                return;
            if (success)
                view->OnOpen();
            else
            {
                view->Owner()->SetActive(false);
                QeLogger::LogError("[BigPopUpView.Open] response is error");
            }
        });
}

void BigPopUpView::OnDisable()
{
    isOpend = false;
    engine::SceneObject* object = Owner();
    if (object != nullptr && object->ActiveSelf() && !object->IsDestroying() && !object->IsTearingDown())
        object->SetActive(false);
    OnClose();
}

void BigPopUpView::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Enum("category", category);
}
