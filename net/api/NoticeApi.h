#pragma once

#include "core/BuildPlatform.h"
#include "core/SupportLanguage.h"
#include "model/records/Notice.h"
#include "model/records/NoticeType.h"
#include "net/api/ApiEndpoint.h"

#include <functional>
#include <memory>
#include <vector>

// The notices of a kind, for a language and an edition.
class NoticeApi
{
public:
    struct NoticeResult
    {
        std::vector<Varnholt::Model::Notice> notices;
        VH_JSON_FRIEND_RECORD(NoticeResult, (notices))
        VH_JSON_FRIEND_RECORD_EXTERN(NoticeResult)
    };

    static constexpr ApiEndpoint<NoticeResult> kNotice{ApiMethod::GET, "/notices/{0}/locale/{1}/{2}"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    notice(Varnholt::Model::NoticeType noticeType, SupportLanguage supportLanguage,
           BuildPlatform buildPlatform)
    {
        return kNotice.Send({noticeType, supportLanguage, ApiPathArg::Number(buildPlatform)});
    }

    // For the player's text language and the build's edition. HTTP failures show no box unless
    // `isHandleHttpError` asks for the central handling's box; any failure that reaches this
    // request hides the overlay, is logged and calls errCallback (when given).
    static void RequestNotice(Varnholt::Model::NoticeType noticeType,
                              std::function<void(std::shared_ptr<NoticeResult>)> resCallback,
                              std::function<void()> errCallback, bool isHandleHttpError = false);
};
