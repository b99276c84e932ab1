/*
 * Decides in _Excute whether there is anything to register, and leaves the waiting to
 * RegisterRoutine, which asks the handler once per frame. The handler is made in _Awake, so that
 * has to come first; otherwise the step logs an error and ends.
 */
#include "startup/steps/QeUIS_Step_Push.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "lobby/settings/IPushHandler.h"
#include "lobby/settings/QePushHandler.h"
#include "model/state/QePlayerInfo.h"

void QeUIS_Step_Push::_Awake()
{
    engine::SceneObject* child = QeObjectFinder::FindChild(Owner(), "IPushHandler");
    if (child == nullptr)
    {
        QeLogger::LogError("Not found child in " + Name() + " : IPushHandler");
        return;
    }
    auto* handler = child->AddComponent<QePushHandler_Android>();
    _handlerComponent = engine::Ref<engine::Component>(handler);
    // Set together with _handlerComponent: the raw pointer cannot tell when the component is
    // destroyed, so PushHandler tests the reference before handing it out.
    _iPushHandler = handler;
}

IPushHandler* QeUIS_Step_Push::PushHandler() const
{
    return _handlerComponent ? _iPushHandler : nullptr;
}

void QeUIS_Step_Push::_Excute()
{
    SetStateUI("Doing setting push info");
    const auto& user = QePlayerInfo::Instance().p_user();
    if (user == nullptr || !user->receivePushMsg)
    {
        End();
        return;
    }
    if (PushHandler() == nullptr)
    {
        QeLogger::LogError("[GameInitializeEntry_Push.Start] pushHandler is null");
        End();
        return;
    }
    (void)StartRoutine(RegisterRoutine());
}

engine::Routine QeUIS_Step_Push::RegisterRoutine()
{
    if (IPushHandler* handler = PushHandler())
        handler->RegisterForPush();
    while (true)
    {
        // Fetched anew on every pass, because the component may be destroyed during the wait for
        // the frame's end.
        IPushHandler* handler = PushHandler();
        // A handler destroyed while registering can no longer finish: the start-up goes on.
        if (handler == nullptr || handler->IsDone())
            break;
        co_await engine::WaitForEndOfFrame{};
    }
    End();
}
