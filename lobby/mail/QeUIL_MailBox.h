#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIScene.h"

#include <memory>
#include <vector>

class QeUIScrollView;

namespace engine::ui
{
class UILabel;
}

namespace Varnholt::Model
{
struct Mail;
struct ProvideResult;
} // namespace Varnholt::Model

// The mailbox screen (L_MailBox, template "UIL_MailBox"): the player's mails, unread first and
// newest on top, in a list of mail rows. Every show and every change asks the server for the
// whole list again; the list keeps the account's new-mail flag (the mailbox red dot) in step.
// Rows read, delete and receive mails through it; received goods are applied to the account at
// once and announced in the reward popup. Each request shows the loading cover, which its answer
// takes away first. Main thread only; answers reach the screen through a weak handle.
class QeUIL_MailBox : public QeUIScene
{
public:
    static constexpr const char* COMMON_ICON_DOCUMENT = "Common_Icon_Document";
    static constexpr const char* COMMON_MAIL_ICON = "Common_Mail_Icon_01";
    static constexpr const char* ICON_GIFTBOX = "Lobby_Mail_Icon_Giftbox";

    void _Awake() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override;
    bool _OnBack() override { return false; }

    // GET "/mails": the list shown and the new-mail flag. A failed request leaves the rows as they
    // were under the empty label.
    void RequestMailData();
    // PUT "/mails/{n}/read", then the list and the notice popup of the mail as given. A mail the
    // server says has no attachment (9240) is deleted instead.
    void Read(const Varnholt::Model::Mail& mail);
    // DELETE "/mails/{n}", then the list.
    void Delete(const Varnholt::Model::Mail& mail);
    // PUT "/mails/{n}/received": the grant applied, the list, and the mail's goods announced.
    void RecvAttachment(const Varnholt::Model::Mail& mail);

    // The mail popup of a notice: a patch notice's first button opens its page and its second
    // ("삭제") sends the receive request; any other notice's one button deletes it.
    void NoticeMail(const Varnholt::Model::Mail& mail);
    // The mail popup of a reward mail: receive its goods, or delete a mail without any.
    void RewardMail(const Varnholt::Model::Mail& mail);

    // Applies a grant to the account state, nested grants first, and refreshes the currency cells
    // once per grant applied. Nothing for null.
    static void ApplyProvideResult(const Varnholt::Model::ProvideResult* provideResult);
    // The reward popup for the mail's own goods; nothing for a mail without any.
    static void ShowReceivedRewardPopup(const Varnholt::Model::Mail& mail);
    // Status order (NONE, UNREAD, READ), then newest first.
    static void SortMails(std::vector<Varnholt::Model::Mail>& mails);

    // The list last received, in the order shown.
    const std::vector<Varnholt::Model::Mail>& p_mailList() const { return *_mailList; }

private:
    void UpdateMails(std::vector<Varnholt::Model::Mail> mails);
    void ShowEmptyLabel(bool shown);

    engine::Ref<QeUIScrollView> _scr;
    engine::Ref<engine::ui::UILabel> _lblEmpty;
    // Shared with the scroll view, which reads the elements while they are bound.
    std::shared_ptr<std::vector<Varnholt::Model::Mail>> _mailList =
        std::make_shared<std::vector<Varnholt::Model::Mail>>();
};
