/*
 * Wraps the OnHandle list: Excute raises it for its subscribers, and cancelling a token ends one
 * subscription.
 */
#include "ui/kit/TessButtonHandler.h"

engine::Subscription TessButtonHandler::Add(HandlerDelegate callback)
{
    return OnHandle.Add(std::move(callback));
}

void TessButtonHandler::Remove(engine::Subscription& token)
{
    token.Cancel();
}

void TessButtonHandler::Excute(TessTweenButton* button)
{
    OnHandle.Raise(button);
}
