#include "net/api/NoticeApi.h"

#include "core/QeBuildIdentity.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "net/api/ApiEndpointRequest.h"

void NoticeApi::RequestNotice(Varnholt::Model::NoticeType noticeType,
                              std::function<void(std::shared_ptr<NoticeResult>)> resCallback,
                              std::function<void()> errCallback, bool isHandleHttpError)
{
    auto request = notice(noticeType, LocalizationDB::language, QeBuildPlatformExtension::GetBuildPlatform());
    // A request that cannot be made is a failure too: the caller (the promotion step) waits for
    // one of its two callbacks.
    if (!request)
    {
        QeLogger::LogError("[NoticeApi] the notice request could not be made");
        if (errCallback)
            errCallback();
        return;
    }
    ApiRequestOptions options;
    options.isHandleHttpError = isHandleHttpError;
    if (errCallback)
        options.onError = [errCallback = std::move(errCallback)](const RequestDelegateError&) { errCallback(); };
    ApiEndpointRequest<NoticeResult>(
        std::move(request),
        [resCallback = std::move(resCallback)](std::shared_ptr<NoticeResult> result)
        {
            if (resCallback)
                resCallback(std::move(result));
        },
        std::move(options));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(NoticeApi::NoticeResult)
