#include "model/records/Mail.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Utf.h"
#include "resources/QeResourceManager.h"

#include <charconv>

namespace Varnholt::Model
{

namespace
{

bool ShowsOwnIcon(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    return type == GoodsType::ASSET || type == GoodsType::SEASON_VOTE;
}

} // namespace

void Mail::SetMailNoticeType()
{
    if (type == MailType::PATCH_NOTICE && publishId == "0")
        type = MailType::ETC_NOTICE;
}

const Goods* Mail::RewardGoods() const
{
    if (!attachment || type != MailType::REWARD)
        return nullptr;
    return &attachment->goods;
}

IAtlas* Mail::GetAtlas() const
{
    const Goods* goods = RewardGoods();
    if (goods == nullptr)
        return QeResourceManager::Instance().LoadINGUIAtlas(QeE_ATLAS_TYPE::LobbyUI);
    if (ShowsOwnIcon(*goods))
        return goods->GetSpriteAtlas();
    return QeResourceManager::Instance().LoadINGUIAtlas(QeE_ATLAS_TYPE::Common);
}

std::string Mail::GetSpriteName() const
{
    const Goods* goods = RewardGoods();
    if (goods == nullptr)
        return "Common_Mail_Icon_01";
    if (ShowsOwnIcon(*goods))
        return goods->GetSpriteName();
    return "Lobby_Mail_Icon_Giftbox";
}

bool Mail::IsExistDimension() const
{
    const Goods* goods = RewardGoods();
    return goods != nullptr && ShowsOwnIcon(*goods);
}

std::string Mail::GetMailTypeDesc() const
{
    if (attachment)
        return attachment->goods.GetMailTypeDesc();
    return LocalizationDB::Dynamic("메일공지");
}

std::optional<Mail::Letter> Mail::SenderLetter() const
{
    if (title != kSenderLetterTitle)
        return std::nullopt;
    constexpr size_t kPrefix = 4;
    const std::string digits = engine::Utf16Length(content) > kPrefix
                                   ? engine::Utf16Substring(content, kPrefix, std::string::npos)
                                   : std::string();
    int32_t number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || number < 0)
    {
        QeLogger::LogWarning("[Mail] sender letter {0} has no letter number: \"{1}\"", mailNum, content);
        return std::nullopt;
    }
    std::string key = std::to_string(number);
    if (key.size() < 3)
        key.insert(0, 3 - key.size(), '0');
    const std::string letter =
        LocalizationControl::GetTextData(eTextPath_01::Mail, eTextPath_02::Mail_Sender_Letter, key);
    const size_t first = letter.find('_');
    if (first == std::string::npos)
    {
        QeLogger::LogWarning("[Mail] sender letter {0} has no title and body: \"{1}\"", key, letter);
        return std::nullopt;
    }
    const size_t second = letter.find('_', first + 1);
    return Letter{
        letter.substr(0, first),
        letter.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1)};
}

std::string Mail::GetTitle() const
{
    if (std::optional<Letter> letter = SenderLetter())
        return LocalizationControl::GetTextData(eTextPath_01::Mail, eTextPath_02::Mail_Title,
                                                letter->titleKey);
    return title;
}

std::string Mail::GetContent() const
{
    if (std::optional<Letter> letter = SenderLetter())
        return letter->body;
    return content;
}

std::string MailTypeExtension::GetMailTypeLabel(MailType type)
{
    switch (type)
    {
    case MailType::REWARD:
        return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Mail, "Reward");
    case MailType::PATCH_NOTICE:
    case MailType::ETC_NOTICE:
        return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Mail, "GM");
    default:
        return {};
    }
}

std::string MailTypeExtension::GetMailTypeButtonLabel(MailType type)
{
    return LocalizationDB::Dynamic(type == MailType::PATCH_NOTICE ? "상세보기" : "확인");
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(MailAttachment)
VH_JSON_RECORD_INSTANTIATE(Mail)

} // namespace Varnholt::Model
