/*
 * Turns the tutorial calls into HTTP requests and passes them, with the caller's typed callback,
 * through one shared helper. An endpoint constant builds the request from the path arguments, and
 * the helper then hands it on or stops. No state is kept between calls.
 */
#include "net/api/RestApi.h"

#include "core/QeLogger.h"
#include "engine/json/Record.h"
#include "net/api/ApiBody.h"
#include "net/api/RequestDelegate.h"

#include <stdexcept>
#include <utility>

// The one reading and writing of the records the header declares.
namespace Varnholt::Net::REST
{
namespace Tutorial
{

VH_JSON_RECORD_INSTANTIATE(Tutorial_Start)
VH_JSON_RECORD_INSTANTIATE(Tutorial_Clear)

} // namespace Tutorial
} // namespace Varnholt::Net::REST
namespace Varnholt::Net::REST
{

VH_JSON_RECORD_INSTANTIATE(Tutorial_List)

} // namespace Varnholt::Net::REST

namespace Varnholt::Net::REST
{

namespace
{

template <typename T> void Hand(std::shared_ptr<Morwick::Http::HttpRequest> req, ResponseCallback<T> response)
{
    // The check has to come before the hand-over below, because req is moved away there. On null,
    // response is dropped uncalled, so a caller must not rely on it to end a wait.
    if (!req)
    {
        QeLogger::LogException(std::runtime_error("HttpRequest is null."));
        return;
    }
    RequestDelegate::request<T>(std::move(req), std::move(response));
}

} // namespace

void API::REQ_GET_Tutorial_List(ResponseCallback<Tutorial_List> response)
{
    Hand(kTutorialList.Send(), std::move(response));
}

void API::REQ_GET_Tutorial_Start(int32_t tutorialNum, ResponseCallback<Tutorial::Tutorial_Start> response)
{
    Hand(kGetTutorialStart.Send({tutorialNum}), std::move(response));
}

void API::REQ_POST_Tutorial_Start(int32_t tutorialNum, const Varnholt::Model::BattleOptionParam& param,
                                  ResponseCallback<Tutorial::Tutorial_Start> response)
{
    // tutorialNum fills {0} and param becomes the body, so tutorial 3 posts to a path ending in
    // /tutorial/startBattle/3.
    Hand(kPostTutorialStart.Send({tutorialNum}, ApiBodyOf(param)), std::move(response));
}

void API::REQ_GET_Tutorial_Clear(int32_t tutorialNum, ResponseCallback<Tutorial::Tutorial_Clear> response)
{
    Hand(kTutorialClear.Send({tutorialNum}), std::move(response));
}

} // namespace Varnholt::Net::REST
