/*
 * Builds the season pass requests that need more than the header's one-line senders. The POST
 * builders put their arguments into the path by position and the progress record into the body.
 * RequestGetProgressList instead looks up the signed-in user itself and delivers the parsed list
 * to a callback.
 */
#include "net/api/IlvennePassApi.h"

#include "engine/json/Record.h"
#include "model/records/User.h"
#include "net/api/ApiBody.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/IApiAccount.h"

#include <utility>

void IlvennePassApi::RequestGetProgressList(
    std::function<void(std::shared_ptr<ProgressListResult>)> resCallback)
{
    const std::shared_ptr<Varnholt::Model::User> user = IApiAccount::Current().SignedInUser();
    // The path needs the user's number, so without a user nothing is sent and the callback is not
    // called.
    if (!user)
    {
        QeLogger::LogError("[IlvennePassApi.RequestGetProgressList] no signed-in user");
        return;
    }
    ApiRequestOptions options;
    options.showLoading = false;
    // User number 42 asks for "/ilvenne/pass/progress/all/42". The callback moves into the lambda,
    // as the answer arrives after this function has returned.
    ApiEndpointRequest<ProgressListResult>(
        getProgressList(user->userNum),
        [resCallback = std::move(resCallback)](std::shared_ptr<ProgressListResult> result)
        {
            // An empty callback is allowed; the result is then dropped.
            if (resCallback)
                resCallback(std::move(result));
        },
        std::move(options));
}

std::shared_ptr<Morwick::Http::HttpRequest> IlvennePassApi::paidProgress(const IlvennePassProgress& progress,
                                                                         bool premium)
{
    return kPaidProgress.Send({premium}, ApiBodyOf(progress));
}

std::shared_ptr<Morwick::Http::HttpRequest> IlvennePassApi::paidPoint(const IlvennePassProgress& progress,
                                                                      int32_t point, bool isPackage)
{
    // Order matters: point fills {0} and isPackage {1}, so 3 steps give
    // "/ilvenne/pass/progress/paid/3/False".
    return kPaidPoint.Send({point, isPackage}, ApiBodyOf(progress));
}

std::shared_ptr<Morwick::Http::HttpRequest>
IlvennePassApi::updateProgressStatus(const IlvennePassProgress& progress, int32_t status)
{
    return kUpdateProgressStatus.Send({status}, ApiBodyOf(progress));
}

std::shared_ptr<Morwick::Http::HttpRequest>
IlvennePassApi::addRewardAvailable(int32_t episode, const IlvennePassProgress& progress)
{
    // The episode in the path comes from the argument, not from the record; the two are not
    // compared here.
    return kAddRewardAvailable.Send({episode}, ApiBodyOf(progress));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(IlvennePassApi::ProgressListResult)
VH_JSON_RECORD_INSTANTIATE(IlvennePassApi::ProgressResult)
VH_JSON_RECORD_INSTANTIATE(IlvennePassApi::RewardResult)
VH_JSON_RECORD_INSTANTIATE(IlvennePassApi::getProgressResult)
