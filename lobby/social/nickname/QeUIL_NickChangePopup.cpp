/*
 * Runs a nickname change from the typed text to the updated profile. A click takes the input
 * through the local rules, then a routine asks the server whether the name is free, a confirmation
 * box follows, and the change request's answer ends in one handler. The bound ticket outlives
 * closing, which lets a refusal box close the popup and bring it back for another try. The boxes
 * and requests hold a Ref to the popup and test it before use, as they can finish after the popup
 * is gone.
 */
#include "lobby/social/nickname/QeUIL_NickChangePopup.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "lobby/social/filter/QeNickCheckManager.h"
#include "lobby/social/profile/QeUIL_Profile.h"
#include "lobby/social/profile/QeUIL_ProfilePart_Profile.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/InvenApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

using Varnholt::Model::Goods;
using Varnholt::Model::InvenGoods;

void QeUIL_NickChangePopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "TextLabel", _textLabel);
    (void)QeOverlayChildren::Find(root, "NameInput", _nameInput);
    (void)QeOverlayChildren::Find(root, "PriceTable", _priceTable);
    (void)QeOverlayChildren::Find(root, "PriceLabel", _priceLabel);
    // The click handlers capture a Ref instead of the raw pointer, so a click that arrives after
    // the popup is destroyed finds null and does nothing.
    const engine::Ref<QeUIL_NickChangePopup> me(this);
    (void)QeUIButton::EventClick(root, "ConfirmButton",
                                 [me]
                                 {
                                     if (QeUIL_NickChangePopup* popup = me.Get())
                                         popup->OnClickButton();
                                 });
    (void)QeUIButton::EventClick(root, "Button_Close",
                                 [me]
                                 {
                                     if (QeUIL_NickChangePopup* popup = me.Get())
                                         popup->OnClickCloseButton();
                                 });
}

void QeUIL_NickChangePopup::_SetData(const std::any& data)
{
    // any_cast matches the exact stored type, so a pointer is found only when it was passed as a
    // const InvenGoods pointer. A null pointer fails this test and falls through to the error at
    // the end. The ticket is copied, so the caller's record need not live on.
    if (const auto* ticket = std::any_cast<const InvenGoods*>(&data); ticket != nullptr && *ticket != nullptr)
        _bindGoods = **ticket;
    else if (const auto* held = std::any_cast<InvenGoods>(&data))
        _bindGoods = *held;
    else if (const auto* goods = std::any_cast<Goods>(&data))
    {
        // Opened again after a box: the bound ticket stays when it is that goods.
        if (!_bindGoods || _bindGoods->goodsCode != goods->goodsCode)
            QeLogger::LogError("[QeUIL_NickChangePopup] reopened with goods it does not hold: " +
                               goods->goodsCode.value_or(""));
    }
    else
        QeLogger::LogError("[QeUIL_NickChangePopup] SetData expects a nickname ticket");

    // The texts are set on each opening because Reset empties them on closing. This part also runs
    // after a logged error, with whatever ticket was bound before.
    if (engine::ui::UILabel* label = _textLabel.Get())
        label->SetText(LocalizationDB::Dynamic("변경할 이름을 입력해주세요."));
    if (engine::ui::UIInput* input = _nameInput.Get())
        input->SetValue("", false);
    if (engine::ui::UILabel* label = _priceLabel.Get())
        label->SetText(LocalizationDB::Dynamic("확인"));
    // Laid out last, once the price label has its new text.
    if (engine::ui::UITable* table = _priceTable.Get())
        table->Reposition();
}

void QeUIL_NickChangePopup::OnClickButton()
{
    // A ticket must have been bound by _SetData; without one, neither the rules nor the server are
    // consulted.
    if (!_bindGoods)
    {
        QeLogger::LogError("_bindGoods is Null");
        return;
    }
    const std::string hopeNick = p_inputText();
    // Both keys are empty for a name that passes; either one being set counts as a refusal.
    const auto [message, title, type] = QeNickCheckManager::Instance().IsException(hopeNick);
    if (message || title)
    {
        // The rule's box over a closed popup; confirming it opens the popup again, empty.
        const engine::Ref<QeUIL_NickChangePopup> me(this);
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowMessageFromGameText(message.value_or(""), title.value_or(""), QeE_MESSAGE_BOX_TYPE::OK,
                                         [me](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                                         {
                                             if (QeUIL_NickChangePopup* popup = me.Get())
                                                 popup->ReopenEmpty();
                                         });
        // Closing empties the labels but keeps _bindGoods, which ReopenEmpty needs when the player
        // confirms the box.
        Close();
        return;
    }
    (void)StartRoutine(CheckExistNickName(hopeNick));
}

std::string QeUIL_NickChangePopup::p_inputText() const
{
    const engine::ui::UIInput* input = _nameInput.Get();
    return input != nullptr ? input->Value() : std::string();
}

// Goes back through SetData, which restores the texts and clears the input.
void QeUIL_NickChangePopup::ReopenEmpty()
{
    // The cast makes the std::any hold a plain Goods. That selects the branch of _SetData that
    // compares goods codes and keeps the bound ticket, instead of binding it anew.
    if (_bindGoods)
        SetData(static_cast<const Varnholt::Model::Goods&>(*_bindGoods));
}

// Ends in one of three ways: a parsed result asks for confirmation, a refusal over a working
// connection shows the name as in use, and a failed connection adds no box here. The name is taken
// by value because the routine still needs it after the wait.
engine::Routine QeUIL_NickChangePopup::CheckExistNickName(std::string hopeNick)
{
    QeUIManager& ui = QeUIManager::Instance();
    if (QeUIG_Loading* loading = ui.p_loading())
        loading->Show(true, 10.0f);
    std::shared_ptr<Morwick::Http::HttpRequest> req = UserApi::checkExistNickName(hopeNick);
    if (req)
        co_await req;
    // A failure has had the request handler's box already: a failed connection is not a name in
    // use, so only the server's refusal gets the "in use" box below.
    const std::shared_ptr<UserApi::ExistNickNameResult> result =
        req ? ApiRequestHandler::Process<UserApi::ExistNickNameResult>(*req) : nullptr;
    // A request that could not be created counts as a failed connection too. The state is read
    // here because the request is disposed of below.
    const bool connectionFailed =
        !req || !Morwick::Http::HttpResultStatesExtensions::IsOK(req->ResultState());
    // Hidden before any box is shown and before the early return, so no path past the wait leaves
    // the loading screen up.
    if (QeUIG_Loading* loading = ui.p_loading())
        loading->Show(false);
    if (req)
        req->Dispose();
    QeUIG_MessageBox* box = ui.p_messageBox();
    if (box == nullptr)
        co_return;
    const engine::Ref<QeUIL_NickChangePopup> me(this);
    if (result != nullptr)
    {
        // The lambda keeps its own copy of the name, since this routine has ended by the time the
        // player answers.
        box->ShowMessage(
            LocalizationDB::StringFormat("{0}(은)는 사용 가능한 닉네임입니다. 변경할까요?", hopeNick),
            LocalizationDB::Dynamic("닉네임 변경 확인"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
            [me, hopeNick](QeE_MESSAGE_BOX_CONFIRM_TYPE confirm)
            {
                QeUIL_NickChangePopup* popup = me.Get();
                // Any answer other than OK sends nothing and leaves the popup open with the typed
                // name.
                if (popup != nullptr && confirm == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                    popup->ChangeNickName(hopeNick);
            });
    }
    else if (!connectionFailed)
    {
        box->ShowMessageFromGameText("사용하고 있는 닉네임입니다.", "존재하는 닉네임",
                                     QeE_MESSAGE_BOX_TYPE::OK,
                                     [me](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                                     {
                                         if (QeUIL_NickChangePopup* popup = me.Get())
                                             popup->ReopenEmpty();
                                     });
    }
}

// Sends the change itself and hands the answer to OnChangeNickName, as either an error or a name.
// When no request can be made it returns without a message.
void QeUIL_NickChangePopup::ChangeNickName(const std::string& hopeNick)
{
    std::shared_ptr<Morwick::Http::HttpRequest> req = UserApi::modifyShopNickName(hopeNick);
    if (!req)
        return;
    const engine::Ref<QeUIL_NickChangePopup> me(this);
    (void)RequestDelegate::request<UserApi::NicknameModifyResult>(
        std::move(req),
        [me](const std::optional<RequestDelegateError>& error,
             const std::shared_ptr<UserApi::NicknameModifyResult>& result)
        {
            // If the popup is gone when the answer arrives, the answer is dropped whole, including
            // the update of the player's name.
            QeUIL_NickChangePopup* popup = me.Get();
            if (popup == nullptr)
                return;
            if (error)
                popup->OnChangeNickName(nullptr, &*error);
            else
                popup->OnChangeNickName(std::make_shared<const std::string>(result ? result->nickname : ""),
                                        nullptr);
        });
}

void QeUIL_NickChangePopup::OnChangeNickName(const std::shared_ptr<const std::string>& nickname,
                                             const RequestDelegateError* error)
{
    QeUIManager& ui = QeUIManager::Instance();
    if (error != nullptr)
    {
        QeLogger::LogError("[QeUIG_MessageBox_Nickname.BuyNickName]" + error->message);
        // Only code 9133 gets a box here, saying that the name already exists, and confirming it
        // reopens the popup. Other codes are just logged and the popup stays as it is.
        if (error->errorType != 9133)
            return;
        const engine::Ref<QeUIL_NickChangePopup> me(this);
        if (QeUIG_MessageBox* box = ui.p_messageBox())
            box->ShowMessage(LocalizationDB::Dynamic("닉네임이 이미 존재합니다."),
                             LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::OK,
                             [me](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                             {
                                 if (QeUIL_NickChangePopup* popup = me.Get())
                                     popup->ReopenEmpty();
                             });
        return;
    }
    QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.p_user() != nullptr && nickname != nullptr)
    {
        // Takes the name from the server's answer, not from the input. It is stored before the
        // profile card is refreshed below.
        player.p_user()->nickname = *nickname;
        player.UpdateUserData();
    }
    // The card is refreshed only while the profile scene shows its profile part. Each lookup may
    // give null, and the refresh is then skipped.
    if (ui.p_curUIScene() == QeE_UI_SCENE::L_Profile)
        if (QeUIL_Profile* screen = ui.p_profileUI())
            if (screen->p_curPart() == QeE_UI_PART::L_Profile_Profile)
                if (QeUIL_ProfilePart_Profile* card = screen->p_partProfile())
                    card->UpdateNickname();
    if (QeUIG_MessageBox* box = ui.p_messageBox())
        box->ShowMessageFromGameText("닉네임 변경 성공", QeE_MESSAGE_BOX_TYPE::OK);
    InvenApi::RequestInven({});
    Reset();
    Close();
}

// Touches only the two labels. The typed name and the bound ticket stay, the ticket being needed
// to reopen the popup after a box.
void QeUIL_NickChangePopup::Reset()
{
    if (engine::ui::UILabel* label = _textLabel.Get())
        label->SetText("");
    if (engine::ui::UILabel* label = _priceLabel.Get())
        label->SetText("");
}

void QeUIL_NickChangePopup::_Close()
{
    Reset();
}
