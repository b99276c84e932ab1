#pragma once

#include "model/records/Mail.h"
#include "model/records/Product.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The mailbox (builders only: the mailbox screen waits for them with its own callbacks).
class MailApi
{
public:
    struct MailsResult
    {
        std::vector<Varnholt::Model::Mail> mails;
        VH_JSON_FRIEND_RECORD(MailsResult, (mails))
        VH_JSON_FRIEND_RECORD_EXTERN(MailsResult)
    };
    struct RecvAttachmentResult
    {
        // Absent when the server sends null; written back as null.
        std::optional<Varnholt::Model::ProvideResult> provideResult;
        VH_JSON_FRIEND_RECORD(RecvAttachmentResult, (provideResult))
        VH_JSON_FRIEND_RECORD_EXTERN(RecvAttachmentResult)
    };

    static constexpr ApiEndpoint<MailsResult> kMails{ApiMethod::GET, "/mails"};
    static constexpr ApiEndpoint<MailsResult> kDelete{ApiMethod::DELETE, "/mails/{0}"};
    static constexpr ApiEndpoint<MailsResult> kRead{ApiMethod::PUT, "/mails/{0}/read"};
    static constexpr ApiEndpoint<RecvAttachmentResult> kRecvAttachment{ApiMethod::PUT, "/mails/{0}/received"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> mails() { return kMails.Send(); }
    // Named for the server call; `delete` itself is a keyword.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> delete_(int64_t mailNum)
    {
        return kDelete.Send({mailNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> read(int64_t mailNum)
    {
        return kRead.Send({mailNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> recvAttachment(int64_t mailNum)
    {
        return kRecvAttachment.Send({mailNum});
    }
};
