/*
 * Fetches the account's mails, sorts them into a scroll view and carries out what a mail's popup
 * offers: read, delete or collect. Each action is a request whose answer ends in a fresh fetch, so
 * the list on screen follows the server and is never edited in place. Answers reach the mailbox
 * through an engine::Ref and check it first, because the screen may be gone by then. Collected
 * goods go into the player's state before the refetch and the reward popup. The new-post flag in
 * QePlayerInfo is rewritten with each list that arrives.
 */
#include "lobby/mail/QeUIL_MailBox.h"

#include "core/QeLogger.h"
#include "data/lookups/GoodsLookups.h"
#include "data/lookups/MailLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UILabel.h"
#include "lobby/mail/QeUIL_MailBoxRewardPopup.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/records/Mail.h"
#include "model/records/Product.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ErrorType.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/MailApi.h"
#include "net/api/RequestDelegate.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{

using Info = QeUIL_MailBoxRewardPopup::QeMailBoxRewardInfo;

constexpr float kLoadingSeconds = 10.0f;
constexpr const char* kCharacterPackIcon = "Lobby_Shop_Characterpack_Icon";

// Raised before each request here. The answer's first step is HideLoading, ahead of every early
// return, so an error or a vanished mailbox still takes the loading display down.
void ShowLoading()
{
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
}

void HideLoading()
{
    IApiErrorPresenter::Current().HideLoading();
}

void OpenPopup(Info info)
{
    QeUIL_MailBoxRewardPopup* popup = QeUIPopupManager::Instance().p_mailBoxReward();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_MailBox] no mail popup to show \"" + info.p_title() + "\"");
        return;
    }
    popup->SetData(std::move(info));
}

// Null while the lobby overlay is missing, so callers test the result before using it.
QeUIL_LobbyGlobalUI_NaviBar* NaviBar()
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

// A patch notice's first button: the customer-service page, or in Simplified Chinese the
// notice's own page. The page opens through the shell, which takes http and https addresses only.
void OpenNoticeLink(const std::optional<M::Mail>& mail)
{
    if (!mail)
    {
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowMessageFromGameText("해당 공지가 없습니다.", QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    if (LocalizationDB::language != SupportLanguage::ChineseSimplified)
    {
        QeGameManager::Instance().GoToHalVaneCS();
        return;
    }
    // A notice without a link opens nothing.
    if (!mail->webLink.empty())
        QeGameManager::Instance().OpenURL(mail->webLink);
}

// One line for each grant applied: what it changed.
std::string GrantLine(const M::ProvideResult& result)
{
    std::string line = "[QeUIL_MailBox] applied a grant:";
    if (result.invenGoods)
        line += " goods " + result.invenGoods->goodsCode.value_or(std::string("?")) + " x" +
                std::to_string(result.invenGoods->amount);
    if (result.character)
        line += " character " + std::to_string(result.character->characterClass);
    if (result.characterSkin)
        line += " skin " + std::to_string(result.characterSkin->characterSkinType);
    // Reached by a grant that only wraps nested ones: those get lines of their own, and the
    // wrapper says it changed nothing itself.
    if (!result.invenGoods && !result.character && !result.characterSkin)
        line += " nothing to keep";
    return line;
}

} // namespace

// Finds the screen's parts and sets its fixed texts. A part that is missing does not stop the
// rest, as later uses go through Get() and a null check.
void QeUIL_MailBox::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "ScrollView", _scr);
    (void)QeOverlayChildren::Find(root, "Label_Empty", _lblEmpty);
    if (engine::SceneObject* titleObject = QeOverlayChildren::Child(root, "Label_Title"))
        if (auto* title = titleObject->GetComponent<engine::ui::UILabel>())
            title->SetText(LocalizationDB::Dynamic("LOBBY_COLLAPSED_03"));
    if (engine::ui::UILabel* empty = _lblEmpty.Get())
        empty->SetText(LocalizationDB::Dynamic("우편함이 비었습니다."));
    if (QeUIScrollView* view = _scr.Get())
    {
        // The view needs the template before it can build rows from a list. If the prefab cannot
        // be loaded, the error is logged and the screen stays open.
        if (auto rowTemplate = QeResourceManager::Instance().LoadPrefab("UIL_MailBox_Item", QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(rowTemplate)));
        else
            QeLogger::LogError("[QeUIL_MailBox] the row template UIL_MailBox_Item is missing");
    }
}

// The list is fetched anew on each scene change, whichever part is passed in.
void QeUIL_MailBox::_ChangeScene(QeE_UI_PART)
{
    RequestMailData();
}

// UpdateMails records whether unread mail remains but leaves the bar's red dot alone; that refresh
// waits until the mailbox closes.
void QeUIL_MailBox::_CloseScene()
{
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->RefreshRedDot();
}

void QeUIL_MailBox::ShowEmptyLabel(bool shown)
{
    QeOverlayChildren::SetActive(_lblEmpty, shown);
}

void QeUIL_MailBox::RequestMailData()
{
    ShowLoading();
    // The Ref does not keep the mailbox alive: Get() gives null once it is gone, where a captured
    // this would dangle.
    const engine::Ref<QeUIL_MailBox> self(this);
    (void)RequestDelegate::request<MailApi::MailsResult>(
        MailApi::mails(),
        [self](const std::optional<RequestDelegateError>& error, std::shared_ptr<MailApi::MailsResult> result)
        {
            HideLoading();
            QeUIL_MailBox* mailbox = self.Get();
            if (mailbox == nullptr)
                return;
            // The label goes up before the outcome is known, so an error or an absent result
            // leaves it showing. Only UpdateMails takes it down again, and only for a list with
            // mails in it.
            mailbox->ShowEmptyLabel(true);
            if (error)
            {
                QeLogger::LogError("[QeUIL_MailBox.RequestMailData] " + error->message);
                return;
            }
            if (result == nullptr)
                return;
            mailbox->UpdateMails(std::move(result->mails));
        });
}

void QeUIL_MailBox::UpdateMails(std::vector<M::Mail> mails)
{
    // A new list each time: the rows bound to the old one re-sort and reposition.
    _mailList = std::make_shared<std::vector<M::Mail>>(std::move(mails));
    QeUIScrollView* view = _scr.Get();
    // This branch relies on the caller having raised the empty label, since it does not do so
    // itself. The empty list is still handed to the view, to replace the one bound before.
    if (_mailList->empty())
    {
        QeLogger::Log("[UpdateMails] mailList is null");
        QePlayerInfo::Instance().SetNewPostArrived(false);
        if (view != nullptr)
            view->SetData(std::shared_ptr<const std::vector<M::Mail>>(_mailList), false);
        return;
    }
    ShowEmptyLabel(false);
    // One unread mail is enough to keep the flag up: of three mails with two already read, the
    // result is still true. Once the last is read, the refetch that follows clears it.
    const bool unread = std::any_of(_mailList->begin(), _mailList->end(),
                                    [](const M::Mail& mail) { return mail.status == M::MailStatus::UNREAD; });
    QePlayerInfo::Instance().SetNewPostArrived(unread);
    // Sort before SetData: the view receives this same list as shared const data, so reordering it
    // afterwards would change it under the rows.
    SortMails(*_mailList);
    if (view != nullptr)
        view->SetData(std::shared_ptr<const std::vector<M::Mail>>(_mailList), false);
}

// Orders by the numeric value of the status, then newest first within one status. With statuses 0
// and 1, a mail of status 0 created at 5 comes before one of status 1 created at 10. A mail
// without a creation time counts as the earliest possible and ends its group. Equal mails keep the
// order they arrived in, as the sort is stable.
void QeUIL_MailBox::SortMails(std::vector<M::Mail>& mails)
{
    const auto created = [](const M::Mail& mail)
    { return mail.createDtm.value_or(engine::json::Instant::min()); };
    std::stable_sort(mails.begin(), mails.end(),
                     [&](const M::Mail& a, const M::Mail& b)
                     {
                         if (a.status != b.status)
                             return static_cast<int32_t>(a.status) < static_cast<int32_t>(b.status);
                         return created(a) > created(b);
                     });
}

// Marks the mail as read on the server, then refetches the list and shows the mail's text. The
// lambda holds its own copy of the mail, because the list it came from may be replaced before the
// answer arrives.
void QeUIL_MailBox::Read(const M::Mail& mail)
{
    ShowLoading();
    const engine::Ref<QeUIL_MailBox> self(this);
    (void)RequestDelegate::request<MailApi::MailsResult>(
        MailApi::read(mail.mailNum),
        [self, mail](const std::optional<RequestDelegateError>& error, std::shared_ptr<MailApi::MailsResult>)
        {
            HideLoading();
            QeUIL_MailBox* mailbox = self.Get();
            if (mailbox == nullptr)
                return;
            if (error)
            {
                QeLogger::LogError("[QeUIL_MailBox.Read] " + error->message);
                // For this one error the mail is deleted instead of being left in the list. Other
                // errors are only logged, and the list stays as it was.
                if (error->errorType == static_cast<int32_t>(ErrorType::NO_ATTACHMENT_EXISTS))
                    mailbox->Delete(mail);
                return;
            }
            mailbox->RequestMailData();
            mailbox->NoticeMail(mail);
        });
}

// The row disappears through the refetch, not by erasing it here, so a refused delete leaves the
// list untouched.
void QeUIL_MailBox::Delete(const M::Mail& mail)
{
    ShowLoading();
    const engine::Ref<QeUIL_MailBox> self(this);
    (void)RequestDelegate::request<MailApi::MailsResult>(
        MailApi::delete_(mail.mailNum),
        [self](const std::optional<RequestDelegateError>& error, std::shared_ptr<MailApi::MailsResult>)
        {
            HideLoading();
            QeUIL_MailBox* mailbox = self.Get();
            if (mailbox == nullptr)
                return;
            if (error)
            {
                QeLogger::LogError("[QeUIL_MailBox.Delete] " + error->message);
                return;
            }
            mailbox->RequestMailData();
        });
}

void QeUIL_MailBox::RecvAttachment(const M::Mail& mail)
{
    ShowLoading();
    const engine::Ref<QeUIL_MailBox> self(this);
    (void)RequestDelegate::request<MailApi::RecvAttachmentResult>(
        MailApi::recvAttachment(mail.mailNum),
        [self, mail](const std::optional<RequestDelegateError>& error,
                     std::shared_ptr<MailApi::RecvAttachmentResult> result)
        {
            HideLoading();
            if (error)
            {
                QeLogger::LogError("[QeUIL_MailBox.RecvAttachment] " + error->message);
                return;
            }
            // The goods are the account's now, whether or not the screen is still there.
            const M::ProvideResult* granted = result && result->provideResult ? &*result->provideResult : nullptr;
            // Comes before the mailbox check and the refetch, so the player's state is updated
            // even if the screen has closed. The pointer looks into result and is valid only while
            // this callback runs.
            ApplyProvideResult(granted);
            if (QeUIL_MailBox* mailbox = self.Get())
                mailbox->RequestMailData();
            // Needs no live mailbox, only the captured mail. An answer without a grant refetches
            // the list but announces nothing.
            if (granted != nullptr)
                ShowReceivedRewardPopup(mail);
        });
}

// Shows a mail's text with its button actions. Only a patch notice fills both; any other mail gets
// deletion on the first and leaves the second empty. The actions run later, so they hold a copy of
// the mail and look the mailbox up again when pressed.
void QeUIL_MailBox::NoticeMail(const M::Mail& mail)
{
    QeUIL_MailBoxRewardPopup::Callback first;
    QeUIL_MailBoxRewardPopup::Callback second;
    const engine::Ref<QeUIL_MailBox> self(this);
    if (mail.type == M::MailType::PATCH_NOTICE)
    {
        first = [held = std::optional<M::Mail>(mail)] { OpenNoticeLink(held); };
        // Kept as the mailbox has always had it: the "삭제" button of a patch notice asks for its
        // attachment, which a notice does not have.
        second = [self, mail]
        {
            if (QeUIL_MailBox* mailbox = self.Get())
                mailbox->RecvAttachment(mail);
        };
    }
    else
    {
        first = [self, mail]
        {
            if (QeUIL_MailBox* mailbox = self.Get())
                mailbox->Delete(mail);
        };
    }
    OpenPopup(Info(M::MailLookups::GetTitle(mail), M::MailLookups::GetContent(mail), mail.subTitle, COMMON_ICON_DOCUMENT, QeE_ATLAS_TYPE::LobbyUI,
                   std::move(first), std::move(second)));
}

void QeUIL_MailBox::RewardMail(const M::Mail& mail)
{
    const engine::Ref<QeUIL_MailBox> self(this);
    // With nothing to collect, the popup shows the subtitle without a sprite, and its action
    // deletes the mail instead of asking for an attachment.
    if (!mail.attachment)
    {
        OpenPopup(Info(M::MailLookups::GetTitle(mail), M::MailLookups::GetContent(mail), mail.subTitle, std::string(), QeE_ATLAS_TYPE::None,
                       [self, mail]
                       {
                           if (QeUIL_MailBox* mailbox = self.Get())
                               mailbox->Delete(mail);
                       }));
        return;
    }
    const M::Goods& goods = mail.attachment->goods;
    std::string sprite;
    QeE_ATLAS_TYPE atlas = QeE_ATLAS_TYPE::None;
    // The sender's letter is recognised by its title and takes its goods' own sprite from the
    // lobby atlas, whatever the goods type is.
    if (mail.title == M::Mail::kSenderLetterTitle)
    {
        sprite = M::GoodsLookups::GetSpriteName(goods);
        atlas = QeE_ATLAS_TYPE::LobbyUI;
    }
    else
    {
        const M::GoodsType type = goods.goodsType();
        // Only ASSET and SEASON_VOTE goods show their own sprite; every other type is shown as a
        // gift box.
        sprite = type == M::GoodsType::ASSET || type == M::GoodsType::SEASON_VOTE ? M::GoodsLookups::GetSpriteName(goods)
                                                                                 : std::string(ICON_GIFTBOX);
        atlas = goods.GetSpriteAtlasType();
    }
    OpenPopup(Info(M::MailLookups::GetTitle(mail), M::MailLookups::GetContent(mail), M::GoodsLookups::GetNameWithAmount(goods), std::move(sprite), atlas,
                   [self, mail]
                   {
                       if (QeUIL_MailBox* mailbox = self.Get())
                           mailbox->RecvAttachment(mail);
                   }));
}

// Walks a grant depth first: nested results are applied before the result that holds them. Each
// level logs its own line and refreshes the bar's goods, so a result wrapping two plain ones logs
// three lines. Null is accepted and does nothing, which lets RecvAttachment pass on an absent
// grant.
void QeUIL_MailBox::ApplyProvideResult(const M::ProvideResult* provideResult)
{
    if (provideResult == nullptr)
        return;
    for (const M::ProvideResult& nested : provideResult->results)
        ApplyProvideResult(&nested);
    QePlayerInfo& player = QePlayerInfo::Instance();
    if (provideResult->invenGoods)
    {
        // Without an inventory the goods are logged as an error and skipped, while the character
        // and skin of the same result are still applied.
        if (const std::shared_ptr<QeInvenManager>& inventory = player.p_invenManager())
            inventory->Update(*provideResult->invenGoods, true);
        else
            QeLogger::LogError("[QeUIL_MailBox] no inventory for the goods received");
    }
    if (provideResult->character)
        player.ChangeCharacterData(*provideResult->character);
    if (provideResult->characterSkin)
        player.ChangeCharacterSkinData(*provideResult->characterSkin);
    QeLogger::Log(GrantLine(*provideResult));
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->GoodsListRefresh();
}

// Announces what the mail's attachment says, not what the grant contained, so a mail without an
// attachment shows nothing.
void QeUIL_MailBox::ShowReceivedRewardPopup(const M::Mail& mail)
{
    if (!mail.attachment)
        return;
    const M::Goods& goods = mail.attachment->goods;
    const M::GoodsType type = goods.goodsType();
    std::string text;
    std::string sprite;
    QeE_ATLAS_TYPE atlas = QeE_ATLAS_TYPE::None;
    // Characters and skins are announced by name alone under a shared icon. Other goods carry
    // their amount too: the name Gold with the amount 100 reads "Gold 100".
    if (type == M::GoodsType::CHARACTER || type == M::GoodsType::CHARACTER_SKIN)
    {
        text = LocalizationDB::StringFormat("상품을받았습니다", M::GoodsLookups::GetName(goods));
        sprite = kCharacterPackIcon;
        atlas = QeE_ATLAS_TYPE::LobbyUI_4th;
    }
    else
    {
        text = LocalizationDB::StringFormat("상품을받았습니다", engine::Format("{0} {1}", M::GoodsLookups::GetName(goods), M::GoodsLookups::GetAmount(goods)));
        sprite = M::GoodsLookups::GetSpriteName(goods);
        atlas = goods.GetSpriteAtlasType();
    }
    QeUIL_RewardPopup* popup = QeUIPopupManager::Instance().p_reward();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_MailBox] no reward popup to announce mail " + std::to_string(mail.mailNum));
        return;
    }
    // Korean particles change with the final sound of the word before them, so they can be fixed
    // only after the goods' name and amount are in the text.
    popup->SetData(QeUIL_RewardPopup::QeRewardInfo(engine::FixKoreanParticles(text), std::move(sprite), atlas));
}
