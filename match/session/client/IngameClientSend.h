#pragma once

#include "match/session/client/IngameClient.h"
#include "match/session/client/IngameRequest.h"
#include "match/session/client/WebSocketRequest.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

// The definitions of IngameClient's typed sends (send and Request): for the units that send. They
// build the JSON argument lists and read the replies' records, so this header brings the JSON
// library; a unit that only holds, names or drives the client includes IngameClient.h alone. A
// sending unit also includes the headers of the records its rows take and answer with.

namespace ingame_client_detail
{
void LogCallbackState(IngameRequestStates state, bool notDone);
}

template <class T> class ResponseEntry final : public IResponse
{
public:
    ResponseEntry(std::shared_ptr<IngameRequest> request, Response<T> callback)
        : ingameRequest(std::move(request)), responseCallback(std::move(callback))
    {
    }

    std::shared_ptr<IngameRequest> ingameRequest;
    Response<T> responseCallback;

    int64_t GetRid() const override { return ingameRequest->RequestId; }

    // Error: no result. Done: the result read as T; for the plain object type an empty object when
    // the reply has none, so success always comes with a result. Anything else: logged, no result.
    void ExcuteCallback() override
    {
        std::shared_ptr<T> result;
        const IngameRequestStates state = ingameRequest->State();
        if (state == IngameRequestStates::Error)
        {
            ingame_client_detail::LogCallbackState(state, false);
        }
        else if (state == IngameRequestStates::Done)
        {
            result = ingameRequest->Result<T>();
            if constexpr (std::is_same_v<T, IngameNoResult>)
            {
                if (!result)
                    result = std::make_shared<T>(T::object());
            }
        }
        else
        {
            ingame_client_detail::LogCallbackState(state, true);
        }
        if (responseCallback)
            responseCallback(ingameRequest, std::move(result));
    }
};

template <class T>
std::shared_ptr<IngameRequest> IngameClient::send(const WebSocketRequest& envelope, Response<T> callback,
                                                  bool isBlockTouch, const IngameSensitive& sensitive)
{
    auto request = std::make_shared<IngameRequest>(envelope, &typeid(T));
    if (!SendPrepared(request, envelope, isBlockTouch, sensitive))
    {
        if (callback)
            callback(request, nullptr);
        return request;
    }
    // A write that failed has ended the connection and failed the request already; its callback
    // is dropped like that of every request pending when a connection ends.
    if (!IngameRequestStatesExtension::IsFinal(request->State()))
        _responseList.push_back(std::make_unique<ResponseEntry<T>>(request, std::move(callback)));
    return request;
}

template <class R, class... P, class... A>
std::shared_ptr<IngameRequest> IngameClient::Request(const IngameCall<R, P...>& call, Response<R> callback,
                                                     const A&... args)
{
    static_assert(sizeof...(A) == sizeof...(P), "a row takes exactly its declared parameters");
    WebSocketArgList list;
    list.reserve(2 * sizeof...(P));
    [[maybe_unused]] size_t index = 0;
    (
        [&](const P& value)
        {
            list.emplace_back(std::string(call.params[index++]));
            list.push_back(engine::json::Write(value));
        }(P(args)),
        ...);
    return send<R>(req(std::string(call.method), list), std::move(callback), call.block, call.sensitive);
}

template <class R>
std::shared_ptr<IngameRequest> IngameClient::Request(const IngameFixedCall<R>& call, Response<R> callback)
{
    return send<R>(req(std::string(call.method), WebSocketArgs(call.param, call.value)), std::move(callback),
                   call.block);
}
