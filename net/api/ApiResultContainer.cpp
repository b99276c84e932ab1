#include "net/api/ApiResultContainer.h"

#include "core/QeLogger.h"
#include "net/http/HttpLogMask.h"

// The message is logged here and by the callbacks that receive it: the keys that are secret in
// every request are masked once, whatever the cause was built from.
RequestDelegateError::RequestDelegateError(Type errorTypeKind, std::string text)
    : type(errorTypeKind), message(Morwick::Http::HttpLogMask::Apply(text))
{
    QeLogger::Log("[RequestDelegateError] {0}: {1}", engine::Enum<Type>::Name(type, ""), message);
}

RequestDelegateError RequestDelegateError::CreateByServerError(int32_t code, ErrorAction action)
{
    RequestDelegateError error(Type::server, ErrorTypeExtension::Name(code));
    error.errorType = code;
    error.errorAction = action;
    return error;
}

RequestDelegateError RequestDelegateError::CreateHttpError(Morwick::Http::HttpResultStates state,
                                                           const std::string& msg)
{
    std::string text = "Http" + std::string(Morwick::Http::HttpResultStatesExtensions::Name(state));
    if (!msg.empty())
        text += "_" + msg;
    return RequestDelegateError(Type::http, std::move(text));
}

RequestDelegateError RequestDelegateError::CreateByException(const std::string& message)
{
    return RequestDelegateError(Type::exception, message);
}
