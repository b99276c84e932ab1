#include "net/api/NoticeApi.h"

#include "core/QeBuildIdentity.h"
#include "data/text/LocalizationDB.h"

void NoticeApi::RequestNotice(Varnholt::Model::NoticeType noticeType,
                              std::function<void(std::shared_ptr<NoticeResult>)> resCallback,
                              std::function<void()> errCallback)
{
    ApiRequestOptions options;
    options.isHandleHttpError = false;
    if (errCallback)
        options.onError = [errCallback = std::move(errCallback)](const RequestDelegateError&) { errCallback(); };
    ApiEndpointRequest<NoticeResult>(
        notice(noticeType, LocalizationDB::language, QeBuildPlatformExtension::GetBuildPlatform()),
        [resCallback = std::move(resCallback)](std::shared_ptr<NoticeResult> result)
        {
            if (resCallback)
                resCallback(std::move(result));
        },
        std::move(options));
}
