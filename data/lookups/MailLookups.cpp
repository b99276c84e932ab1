/*
 * Chooses the icon, title, body and labels shown for a mail. The icon depends on the reward goods,
 * while the title and body first pass through SenderLetter, which recognises a special title and
 * swaps in a localised letter. When that yields nothing, the mail's own texts are used. Nothing is
 * cached, so each call repeats the parsing and lookups.
 */
#include "data/lookups/MailLookups.h"

#include "core/QeLogger.h"
#include "data/lookups/GoodsLookups.h"
#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Utf.h"
#include "resources/QeResourceManager.h"

#include <charconv>
#include <optional>

namespace Varnholt::Model
{

namespace
{

// The title key and the body of a sender letter.
struct Letter
{
    std::string titleKey;
    std::string body;
};

// The letter of a sender letter; nothing when the mail is none, or unreadable.
std::optional<Letter> SenderLetter(const Mail& mail)
{
    // The title acts as a marker here: only an exact match makes the content be read as a letter
    // reference instead of as text.
    if (mail.title != Mail::kSenderLetterTitle)
        return std::nullopt;
    // The first four UTF-16 units of the content are skipped and the rest must be the number.
    // Content of four units or fewer leaves no digits and is rejected below.
    constexpr size_t kPrefix = 4;
    const std::string digits = engine::Utf16Length(mail.content) > kPrefix
                                   ? engine::Utf16Substring(mail.content, kPrefix, std::string::npos)
                                   : std::string();
    int32_t number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole remainder has to parse: trailing characters fail the end check, overflow sets the
    // error, and a minus sign, which from_chars accepts, is caught by the range check.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || number < 0)
    {
        QeLogger::LogWarning("[Mail] sender letter {0} has no letter number: \"{1}\"", mail.mailNum,
                             mail.content);
        return std::nullopt;
    }
    // Letter keys are at least three digits wide: 7 becomes "007" and 42 becomes "042", while 1234
    // stays as it is. Going through the integer also drops leading zeros, so "0007" gives "007"
    // too.
    std::string key = std::to_string(number);
    if (key.size() < 3)
        key.insert(0, 3 - key.size(), '0');
    const std::string letter =
        LocalizationControl::GetTextData(eTextPath_01::Mail, eTextPath_02::Mail_Sender_Letter, key);
    // The text is split at underscores: "12_Hello_x" gives title key "12" and body "Hello".
    // Anything from the second underscore on is dropped, so a body cannot itself contain one;
    // without a second underscore the body runs to the end.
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

} // namespace

// Must branch exactly as GetSpriteName does, since the sprite name is only meaningful in the atlas
// chosen here.
IAtlas* MailLookups::GetAtlas(const Mail& mail)
{
    const Goods* goods = mail.RewardGoods();
    if (goods == nullptr)
        return QeResourceManager::Instance().LoadINGUIAtlas(QeE_ATLAS_TYPE::LobbyUI);
    if (mail.IsExistDimension())
        return GoodsLookups::GetSpriteAtlas(*goods);
    return QeResourceManager::Instance().LoadINGUIAtlas(QeE_ATLAS_TYPE::Common);
}

std::string MailLookups::GetSpriteName(const Mail& mail)
{
    const Goods* goods = mail.RewardGoods();
    if (goods == nullptr)
        return "Common_Mail_Icon_01";
    if (mail.IsExistDimension())
        return GoodsLookups::GetSpriteName(*goods);
    return "Lobby_Mail_Icon_Giftbox";
}

std::string MailLookups::GetMailTypeDesc(const Mail& mail)
{
    if (mail.attachment)
        return GoodsLookups::GetMailTypeDesc(mail.attachment->goods);
    return LocalizationDB::Dynamic("메일공지");
}

// The letter holds a key rather than a title, so a second lookup is needed. Calling this and
// GetContent on an unreadable letter logs the warning twice.
std::string MailLookups::GetTitle(const Mail& mail)
{
    if (std::optional<Letter> letter = SenderLetter(mail))
        return LocalizationControl::GetTextData(eTextPath_01::Mail, eTextPath_02::Mail_Title,
                                                letter->titleKey);
    return mail.title;
}

std::string MailLookups::GetContent(const Mail& mail)
{
    if (std::optional<Letter> letter = SenderLetter(mail))
        return letter->body;
    return mail.content;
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

// Every kind other than PATCH_NOTICE gets the confirm text, including kinds for which
// GetMailTypeLabel is empty.
std::string MailTypeExtension::GetMailTypeButtonLabel(MailType type)
{
    return LocalizationDB::Dynamic(type == MailType::PATCH_NOTICE ? "상세보기" : "확인");
}

} // namespace Varnholt::Model
