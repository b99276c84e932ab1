#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/Goods.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

VH_ENUM(MailType, int32_t, NONE = 0, REWARD = 1, PATCH_NOTICE = 2, ETC_NOTICE = 3)
VH_ENUM(MailStatus, int32_t, NONE = 0, UNREAD = 1, READ = 2)

// The goods attached to a mail.
struct MailAttachment
{
    int64_t mailAttachmentNum = 0;
    int64_t mailNum = 0;
    Goods goods;
};
VH_JSON_RECORD(MailAttachment, (mailAttachmentNum, "man"), (mailNum, "mnm"), (goods, "gs"))
VH_JSON_RECORD_EXTERN(MailAttachment)

// One mail of the mailbox, with an optional attached goods. A mail titled "GRP001" is a sender
// letter: its texts come from the letter table (MailLookups::GetTitle, GetContent).
struct Mail
{
    // The title of a sender letter, whose content is four characters and the letter number.
    static constexpr const char* kSenderLetterTitle = "GRP001";

    int64_t mailNum = 0;
    MailType type = MailType::NONE;
    std::string title;
    std::string content;
    MailStatus status = MailStatus::NONE;
    int32_t senderNum = 0;
    std::string senderNickname;
    int32_t eventNum = 0;
    std::optional<engine::json::Instant> createDtm;
    std::optional<engine::json::Instant> readDtm;
    std::optional<MailAttachment> attachment;
    std::optional<engine::json::Instant> expireDtm;
    // "0" marks a patch notice that is only a plain notice.
    std::string publishId;
    std::string subTitle;
    std::string webLink;

    // A patch notice whose publishing id is "0" becomes a plain notice.
    void SetMailNoticeType();
    // A reward whose icon shows the goods' own picture and amount: currency or vote tickets.
    bool IsExistDimension() const;
    // The attached goods of a reward; null for any other mail.
    const Goods* RewardGoods() const;
};
VH_JSON_RECORD(Mail, (mailNum, "mnm"), (type, "typ"), (title, "tit"), (content, "ctt"), (status, "sts"),
               (senderNum, "snm"), (senderNickname, "snk"), (eventNum, "enm"), (createDtm, "cdt"),
               (readDtm, "rdt"), (attachment, "attachement"), (expireDtm, "epd"), (publishId, "lnk"),
               (subTitle, "sbt"), (webLink, "wlnk"))
VH_JSON_RECORD_EXTERN(Mail)

} // namespace Varnholt::Model
