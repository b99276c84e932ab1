#include "net/api/RankingApi.h"

#include "engine/json/Record.h"
#include "net/api/ApiEndpointRequest.h"

#include <utility>

void RankingApi::RequestTopRankings(std::function<void(std::shared_ptr<RankingResult>)> resCallback)
{
    auto shared =
        std::make_shared<std::function<void(std::shared_ptr<RankingResult>)>>(std::move(resCallback));
    const auto deliver = [shared](std::shared_ptr<RankingResult> result)
    {
        if (*shared)
            (*shared)(std::move(result));
    };
    std::shared_ptr<Morwick::Http::HttpRequest> request = topRankings();
    if (request == nullptr)
    {
        // The request could not even be made (logged): the screen still hears of it.
        deliver(nullptr);
        return;
    }
    ApiRequestOptions options;
    options.onError = [deliver](const RequestDelegateError&) { deliver(nullptr); };
    ApiEndpointRequest<RankingResult>(std::move(request), deliver, std::move(options));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(RankingApi::RankingResult)
