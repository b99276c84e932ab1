#include "engine/platform/PlatformMessage.h"

#include "engine/log/Log.h"
#include "engine/runtime/SceneObject.h"
#include "engine/threading/MainThreadQueue.h"

namespace engine
{

bool SendPlatformMessage(std::string_view objectName, std::string_view method, std::string text)
{
    SceneObject* receiver = FindActiveObject(objectName);
    if (receiver == nullptr)
    {
        Logger::Write(LogLevel::Warning, "[PlatformMessage] no active object '" + std::string(objectName) +
                                             "' to receive '" + std::string(method) +
                                             "'; the message is dropped");
        return false;
    }
    if (!receiver->SendNamedCall(method, CallArg(std::move(text))))
    {
        Logger::Write(LogLevel::Warning, "[PlatformMessage] no component of '" + std::string(objectName) +
                                             "' takes '" + std::string(method) + "'; the message is dropped");
        return false;
    }
    return true;
}

void PostPlatformMessage(std::string objectName, std::string method, std::string text)
{
    MainThreadQueue::Instance().Post(
        [objectName = std::move(objectName), method = std::move(method), text = std::move(text)]() mutable
        { (void)SendPlatformMessage(objectName, method, std::move(text)); });
}

} // namespace engine
