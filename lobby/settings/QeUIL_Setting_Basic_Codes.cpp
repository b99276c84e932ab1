// The basic settings page's account actions: redeeming a coupon, showing the one-time code that
// lets another device take over this account, and taking over another device's account by the
// code it shows. All three go through the shared code-input popup; the page keeps no state of
// them, so each can be started again at once.

#include "lobby/settings/QeUIL_Setting_Basic.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "engine/reflect/Enum.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/ProductApi.h"
#include "net/api/RequestDelegate.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIL_CodeInputPopup.h"

#include <algorithm>
#include <optional>
#include <string>

VH_JSON_RECORD_INSTANTIATE(QeUIL_Setting_Basic::ValidationCode)
VH_JSON_RECORD_INSTANTIATE(QeUIL_Setting_Basic::ReceiveValidation)

namespace
{
using BoxType = QeE_MESSAGE_BOX_TYPE;
using Confirm = QeE_MESSAGE_BOX_CONFIRM_TYPE;

// A transfer code is a credential for the whole account: the issued code in the send answer and
// the typed code in the receive path are masked in every log line about either request.
constexpr ApiEndpoint<QeUIL_Setting_Basic::ValidationCode> kSendValidationCode{
    ApiMethod::GET, "/users/{0}/sendValidationCode", 0, "validationCode"};
constexpr ApiEndpoint<QeUIL_Setting_Basic::ReceiveValidation> kReceiveValidationCode{
    ApiMethod::GET, "/users/{0}/receiveValidationCode/{1}", 0b10};

constexpr const char* kWrongCode = "코드가 맞지 않습니다. 잘못 입력했거나 유효기간이 지났는지 확인해주세요.";
constexpr const char* kReceiveTitle = "다른 기기에서 가져오기";

QeUIG_MessageBox* Box()
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        QeLogger::LogError("[SettingView] no message box to show the outcome");
    return box;
}

QeUIL_CodeInputPopup* CodePopup()
{
    QeUIL_CodeInputPopup* popup = QeUIPopupManager::Instance().p_codeInput();
    if (popup == nullptr)
        QeLogger::LogError("[SettingView] no code-input popup");
    return popup;
}

// The signed-in player's record, or null (logged) before anyone signed in.
const Varnholt::Model::User* SignedInUser(std::string_view action)
{
    const Varnholt::Model::User* user = QePlayerInfo::Instance().p_user().get();
    if (user == nullptr)
        QeLogger::LogError("[SettingView." + std::string(action) + "] nobody is signed in");
    return user;
}

void ShowLoading()
{
    IApiErrorPresenter::Current().ShowLoading(10);
}

void HideLoading()
{
    IApiErrorPresenter::Current().HideLoading();
}

// The failure box of both transfer actions: "failed", titled with the error's message.
void ShowTransferFailure(const RequestDelegateError& error, std::string_view action)
{
    QeLogger::LogError("[SettingView." + std::string(action) + "] " + error.message);
    if (QeUIG_MessageBox* box = Box())
        box->ShowMessage(LocalizationDB::Dynamic("실패"), error.message, BoxType::ERROR_OK);
}

void RedeemCoupon(std::string typed)
{
    typed.erase(std::remove(typed.begin(), typed.end(), '-'), typed.end());
    // Nothing to redeem, or a code that could not be one path segment of the server's: the popup
    // just closes.
    if (typed.empty() || typed.find('/') != std::string::npos)
        return;
    ShowLoading();
    (void)RequestDelegate::request<engine::json::Value>(
        ProductApi::Coupon(typed),
        [](const std::optional<RequestDelegateError>& error, std::shared_ptr<engine::json::Value>)
        {
            HideLoading();
            QeUIG_MessageBox* box = Box();
            if (error)
            {
                QeLogger::LogError("[SettingView.OnClickCoupon] " + error->message);
                if (box != nullptr)
                    box->ShowMessageFromGameText("상품 지급에 실패하였습니다.", BoxType::ERROR_OK);
                return;
            }
            if (box != nullptr)
                box->ShowMessageFromGameText("상품 지급이 완료되었습니다.", BoxType::OK);
            // The goods wait in the mailbox; the bar's menu shows its dot from the mark.
            QePlayerInfo::Instance().SetNewPostArrived(true);
            if (QeUIL_LobbyGlobalUI* global = QeUIManager::Instance().p_lobbyGlobalUI())
                if (QeUIL_LobbyGlobalUI_NaviBar* bar = global->p_lobbyNaviBar())
                    bar->RefreshRedDot();
        });
}

void ShowIssuedCode(const QeUIL_Setting_Basic::ValidationCode& issued)
{
    QeUIL_CodeInputPopup* popup = CodePopup();
    if (popup == nullptr)
        return;
    const std::string subTitle =
        LocalizationDB::StringFormat("이 화면을 유지한 상태에서,\\n새 {0} 기기에서 \"가져오기\"를 선택해주세요.",
                                     QeUIL_Setting_Basic::GetTargetDeviceText()) +
        "\n" + LocalizationDB::Dynamic("새 기기에 다음 코드를 입력하세요.");
    popup->SetData(QeUIL_CodeInputPopup::QeCodeInputInfo(LocalizationDB::Dynamic("다른 기기로 보내기"), subTitle,
                                                         LocalizationDB::Dynamic("계정연동경고문"),
                                                         issued.validationCode, issued.validTimeLeft));
}

void ReceiveAccount(int64_t userNum, const std::string& code)
{
    ShowLoading();
    (void)RequestDelegate::request<QeUIL_Setting_Basic::ReceiveValidation>(
        kReceiveValidationCode.Send({userNum, code}),
        [](const std::optional<RequestDelegateError>& error,
           std::shared_ptr<QeUIL_Setting_Basic::ReceiveValidation> result)
        {
            HideLoading();
            if (error)
                return ShowTransferFailure(*error, "OnClickGetDevice");
            QeUIG_MessageBox* box = Box();
            if (result == nullptr || !result->success)
            {
                if (box != nullptr)
                    box->ShowMessageFromGameText(kWrongCode, "실패", BoxType::ERROR_OK);
                return;
            }
            // The stored number named the account this device leaves; the start-up's token
            // sign-in finds the one taken over.
            QeUserConfig::Instance().RemoveEncryptedUserNum();
            QeLogger::Log("[SettingView.OnClickGetDevice] the account was taken over: restarting");
            const auto restart = [](Confirm)
            { QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene); };
            if (box != nullptr)
                box->ShowMessageFromGameText("계정 이전에 성공했습니다. 게임을 재시작합니다.", "성공",
                                             BoxType::ERROR_OK, restart);
            else
                restart(Confirm::ERROR_OK);
        });
}

// After the warning: an empty code is refused here, anything else goes to the server.
void ConfirmReceive(const std::string& code)
{
    QeUIG_MessageBox* box = Box();
    if (box == nullptr)
        return;
    box->ShowMessageFromGameText(
        "주의: 연동 후에는 현재 기기에서 7일간 결제를 할 수 없습니다.", kReceiveTitle, BoxType::OK_CANCEL,
        [code](Confirm answer)
        {
            if (answer != Confirm::OK)
                return;
            if (code.empty())
            {
                if (QeUIG_MessageBox* wrong = Box())
                    wrong->ShowMessageFromGameText(kWrongCode, "실패", BoxType::ERROR_OK);
                return;
            }
            if (const Varnholt::Model::User* user = SignedInUser("OnClickGetDevice"))
                ReceiveAccount(user->userNum, code);
        });
}

} // namespace

std::string QeUIL_Setting_Basic::GetTargetDeviceText()
{
    return "IOS, Steam";
}

void QeUIL_Setting_Basic::OnClick_Btn_Coupon()
{
    QeUIL_CodeInputPopup* popup = CodePopup();
    if (popup == nullptr)
        return;
    popup->SetData(QeUIL_CodeInputPopup::QeCodeInputInfo(
        LocalizationDB::Dynamic("쿠폰 입력하기"), LocalizationDB::Dynamic("쿠폰 번호를 입력해주세요."),
        LocalizationDB::Dynamic("[FF7070]유효한 쿠폰번호를 입력할 경우 우편함으로 아이템이 지급됩니다.[-]"), "", 0.0f,
        [](const std::string& typed) { RedeemCoupon(typed); }));
}

void QeUIL_Setting_Basic::OnClick_Btn_SendOtherDevice()
{
    QeLogger::Log("[SettingView..OnClickSendDevice]");
    const Varnholt::Model::User* user = SignedInUser("OnClickSendDevice");
    if (user == nullptr)
        return;
    ShowLoading();
    (void)RequestDelegate::request<ValidationCode>(
        kSendValidationCode.Send({user->userNum}),
        [](const std::optional<RequestDelegateError>& error, std::shared_ptr<ValidationCode> result)
        {
            HideLoading();
            if (error)
                return ShowTransferFailure(*error, "OnClickSendDevice");
            // Without a code the popup would open as an empty entry field that leads nowhere.
            if (result == nullptr || result->validationCode.empty())
                return ShowTransferFailure(
                    RequestDelegateError(RequestDelegateError::Type::exception, "the answer carries no code"),
                    "OnClickSendDevice");
            ShowIssuedCode(*result);
        });
}

void QeUIL_Setting_Basic::OnClick_Btn_GetOtherDevice()
{
    QeLogger::Log("[SettingView..OnClickGetDevice]");
    const Varnholt::Model::User* user = SignedInUser("OnClickGetDevice");
    QeUIL_CodeInputPopup* popup = user != nullptr ? CodePopup() : nullptr;
    if (popup == nullptr)
        return;
    const std::string contents = LocalizationDB::StringFormat(
        "[eb3d3e]주의: 다른 기기에서 데이터를 가져올 경우, 현재 {0}({1})의 데이터는 사라집니다.\\n 한 기기마다 하나의 "
        "계정만 연동되며 취소될 수 없습니다.[-]",
        user->nickname, std::string(engine::Enum<Varnholt::Model::League>::Name(user->league)));
    popup->SetData(QeUIL_CodeInputPopup::QeCodeInputInfo(
        LocalizationDB::Dynamic(kReceiveTitle),
        LocalizationDB::StringFormat("{0} 기기 화면에 표시 된 인증코드를 입력해주세요.", GetTargetDeviceText()),
        contents, "", 0.0f, [](const std::string& code) { ConfirmReceive(code); }));
}
