/*
 * Walks the player from the input popup to a nickname held in the session's user record. A confirm
 * runs OnClickNickNameChange, then CheckNickname, OnChecked, CreateNickname and OnCreated, with
 * popup buttons and server answers starting the next step through callbacks. A refused name or a
 * used-up set of retries goes back to OnClickShowNickNamePopUp, which opens a new round. Two
 * fields link the steps: isClickedRequestNickName blocks a second confirm, and reTryInitCount
 * counts the retries that OnFailed starts through DelayCall. Awake must have found a popup builder
 * before any step can show a box.
 */
#include "scenario/ui/NicknameCreationWidget.h"

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UISprite.h"
#include "lobby/social/filter/NicknameCheck.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ErrorType.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "services/QePluginLogManager.h"
#include "ui/popup/PopUpControl.h"

namespace ScenarioUI
{

namespace
{

// Seconds between a click and the box it leads to; InputRoutine and CancelRoutine both wait this
// long.
constexpr float kPopupDelay = 0.1f;

// The scene's popup builder: the one the scene set, else the first "PopUp" with a builder, shown
// or not (a closed builder is inactive).
PopUpControl* FindPopupControl()
{
    if (PopUpControl* current = PopUpControl::inst())
        return current;
    for (engine::SceneObject* root : engine::detail::LoadedRoots())
    {
        for (auto* control : root->GetComponentsInChildren<PopUpControl>(true))
            if (control->Owner()->Name() == CreateNicknameUI::kPopupName)
                return control;
    }
    return nullptr;
}

} // namespace

// The spinner is hidden before the builder is looked up, so the early return below still leaves it
// invisible. Without a builder popupControl stays empty, which is why the other methods test it
// before use.
void CreateNicknameUI::Awake()
{
    if (engine::SceneObject* spinner = Owner()->Find(kLoadingSprite))
        loaddingSpr = engine::Ref<engine::ui::UISprite>(spinner->GetComponent<engine::ui::UISprite>());
    SetLoading(false);
    PopUpControl* popup = FindPopupControl();
    if (popup == nullptr)
    {
        QeLogger::LogError("[CreateNicknameUI] the scene has no popup builder \"PopUp\"");
        return;
    }
    popupControl = engine::Ref<PopUpControl>(popup);
    popup->InitConnectObject();
    // From here on FindPopupControl returns this builder at its first test, without walking the
    // scene.
    PopUpControl::inst(popup);
}

// The spinner's alpha is the only record of the loading state: SetLoading writes 1 or 0 and this
// reads it back. Without a spinner the answer is false even while a request runs.
bool CreateNicknameUI::IsLoading() const
{
    const engine::ui::UISprite* spinner = loaddingSpr.Get();
    return spinner != nullptr && spinner->Alpha() > 0.0f;
}

PopUpControl* CreateNicknameUI::p_popupControl() const
{
    return popupControl.Get();
}

void CreateNicknameUI::SetLoading(bool shown)
{
    if (engine::ui::UISprite* spinner = loaddingSpr.Get())
        spinner->SetAlpha(shown ? 1.0f : 0.0f);
}

// Reports only in the tutorial. OnFailed calls this for every failed attempt, so a request that
// fails at first and in all 5 retries gives 6 reports, plus the closing "retry failed".
void CreateNicknameUI::ReportResult(bool isSuccess, const std::string& message)
{
    if (isTutorial)
        EventLogger::Instance().LogNickNameResult(isSuccess, message);
}

void CreateNicknameUI::OnClickShowNickNamePopUp()
{
    if (PopUpControl* popup = popupControl.Get())
        popup->ClearInput();
    // The confirm that led here left the flag set; unless it is cleared, OnClickNickNameChange
    // would ignore the next confirm.
    isClickedRequestNickName = false;
    (void)StartRoutine(InputRoutine());
}

// Cancelling is a detour, not an exit: CancelRoutine shows the notice, and closing that calls
// OnClickShowNickNamePopUp, which opens the input again.
void CreateNicknameUI::OnClickCancelMakeNickName()
{
    isClickedRequestNickName = false;
    (void)StartRoutine(CancelRoutine());
}

engine::Routine CreateNicknameUI::InputRoutine()
{
    co_await engine::WaitForSeconds{kPopupDelay};
    // Read after the wait, not before it, so a builder that went away in the meantime is noticed.
    PopUpControl* popup = popupControl.Get();
    if (popup == nullptr)
    {
        QeLogger::LogError("[CreateNicknameUI] no popup builder to ask for the nickname");
        co_return;
    }
    // The button handlers run long after this routine has ended, so they hold a Ref and do nothing
    // once it no longer yields the widget. The other callbacks in this class follow the same rule.
    const engine::Ref<CreateNicknameUI> me(this);
    popup->InputPopup(
        engine::ui::KeyboardType::Default, std::string(),
        LocalizationDB::Dynamic("게임에서 사용할 이름을 정해주세요"), "확인", true,
        [me]
        {
            if (CreateNicknameUI* widget = me.Get())
                widget->OnClickNickNameChange();
        },
        [me]
        {
            if (CreateNicknameUI* widget = me.Get())
                widget->OnClickCancelMakeNickName();
        });
}

engine::Routine CreateNicknameUI::CancelRoutine()
{
    co_await engine::WaitForSeconds{kPopupDelay};
    ShowProblem(LocalizationDB::Dynamic("진행 불가"), LocalizationDB::Dynamic("닉네임을 생성해주세요."));
}

void CreateNicknameUI::ShowProblem(const std::string& title, const std::string& message)
{
    PopUpControl* popup = popupControl.Get();
    if (popup == nullptr)
    {
        QeLogger::LogError("[CreateNicknameUI] no popup builder for: " + title);
        return;
    }
    const engine::Ref<CreateNicknameUI> me(this);
    // One handler serves both button slots, so the player returns to the input whichever of them
    // the popup runs.
    const auto backToInput = [me]
    {
        if (CreateNicknameUI* widget = me.Get())
            widget->OnClickShowNickNamePopUp();
    };
    popup->CustomSimplePopup(ButtonCountType::ONE, PopupTitleType::ERROR, title, message, "확인", "취소",
                             backToInput, backToInput);
}

// Takes the typed name through the local rules first and asks the server only if they accept it.
// The flag set here stays set through the check, the confirmation and the creation; reopening the
// input or cancelling clears it.
void CreateNicknameUI::OnClickNickNameChange()
{
    if (isClickedRequestNickName)
        return;
    QeLogger::Log("[S Make NickName]닉네임 만들기 요청");
    isClickedRequestNickName = true;
    PopUpControl* popup = popupControl.Get();
    const std::string name = popup != nullptr ? popup->GetInputValue() : std::string();
    const engine::Ref<CreateNicknameUI> me(this);
    // True means the name was refused. The handler passed in reopens the input and thereby clears
    // the flag set above, so this return must not be reached without it.
    if (NicknameCheck::IsException(name,
                                   [me]
                                   {
                                       if (CreateNicknameUI* widget = me.Get())
                                           widget->OnClickShowNickNamePopUp();
                                   }))
        return;
    // A newly confirmed name gets the full number of retries, whatever an earlier name used up.
    reTryInitCount = 0;
    CheckNickname(name);
}

void CreateNicknameUI::CheckNickname(const std::string& name)
{
    std::shared_ptr<Morwick::Http::HttpRequest> req = UserApi::checkExistNickName(name);
    // No request could be built. This takes the same path as a failed answer, retries included,
    // and the spinner has not been turned on yet.
    if (!req)
    {
        OnFailed(Request::Check, RequestDelegateError::CreateByException("no signed-in player"), name);
        return;
    }
    SetLoading(true);
    // The name is captured by value below, because the caller's string may be gone when the answer
    // arrives.
    const engine::Ref<CreateNicknameUI> me(this);
    (void)RequestDelegate::request<UserApi::ExistNickNameResult>(
        std::move(req), false,
        [me, name](const std::optional<RequestDelegateError>& error,
                   const std::shared_ptr<UserApi::ExistNickNameResult>&)
        {
            CreateNicknameUI* widget = me.Get();
            if (widget == nullptr)
                return;
            // Must come before the outcome is handled: OnFailed may start a DelayCall that turns
            // the spinner on again, and hiding it afterwards would undo that.
            widget->SetLoading(false);
            if (error)
                widget->OnFailed(Request::Check, *error, name);
            else
                widget->OnChecked(name);
        });
}

// Reached when the check came back without an error; the answer's content is not looked at. The
// question's particle follows the last syllable of the name: "토끼" gives "토끼로 할까요?", "곰" gives "곰으로
// 할까요?".
void CreateNicknameUI::OnChecked(const std::string& name)
{
    PopUpControl* popup = popupControl.Get();
    if (popup == nullptr)
        return;
    // The text table's formatting fits the particles already; the second pass is what the
    // platform's own fitting does to any text the widget shows and changes nothing more.
    const std::string question =
        engine::FixKoreanParticles(LocalizationDB::StringFormat("{0}(으)로 할까요?", name));
    const engine::Ref<CreateNicknameUI> me(this);
    popup->TwoButtonAlert(
        LocalizationDB::Dynamic("닉네임 확인"), question,
        [me, name]
        {
            if (CreateNicknameUI* widget = me.Get())
            {
                // Retries spent on the check do not count against the creation: after a check that
                // needed 3, the creation still has 5.
                widget->reTryInitCount = 0;
                widget->CreateNickname(name);
            }
        },
        [me]
        {
            if (CreateNicknameUI* widget = me.Get())
                widget->OnClickShowNickNamePopUp();
        });
}

// Mirrors CheckNickname, but success also needs a nickname in the answer. OnCreated receives that
// one, not the name that was sent, so the session shows what the server stored.
void CreateNicknameUI::CreateNickname(const std::string& name)
{
    std::shared_ptr<Morwick::Http::HttpRequest> req = UserApi::createNickname(name);
    if (!req)
    {
        OnFailed(Request::Create, RequestDelegateError::CreateByException("no signed-in player"), name);
        return;
    }
    SetLoading(true);
    const engine::Ref<CreateNicknameUI> me(this);
    (void)RequestDelegate::request<UserApi::NicknameModifyResult>(
        std::move(req), false,
        [me, name](const std::optional<RequestDelegateError>& error,
                   const std::shared_ptr<UserApi::NicknameModifyResult>& result)
        {
            CreateNicknameUI* widget = me.Get();
            if (widget == nullptr)
                return;
            widget->SetLoading(false);
            if (error)
            {
                QeLogger::LogError("[S] 닉네임 변경실패 " + error->message);
                widget->OnFailed(Request::Create, *error, name);
            }
            else if (result == nullptr || result->nickname.empty())
            {
                // An answer without a name would leave the player nameless: handled as a failure.
                QeLogger::LogError("[S] 닉네임 변경실패 the answer names no nickname");
                widget->OnFailed(Request::Create,
                                 RequestDelegateError::CreateByException("the answer names no nickname"),
                                 name);
            }
            else
                widget->OnCreated(result->nickname);
        });
}

void CreateNicknameUI::OnCreated(const std::string& nickname)
{
    // Reopening or cancelling the input clears this flag, so it is set once more to keep later
    // confirms from starting another request.
    isClickedRequestNickName = true;
    QePlayerInfo& player = QePlayerInfo::Instance();
    // Without a user record the session update is skipped, but the widget still finishes.
    if (player.p_user() != nullptr)
    {
        player.p_user()->nickname = nickname;
        player.UpdateUserData();
    }
    if (PopUpControl* popup = popupControl.Get(); popup != nullptr && popup->IsOpen())
        popup->ClosePopUp();
    nicknameFinish = true;
    ReportResult(true, std::string());
    if (isTutorial)
        QePluginLogManager::Instance().TrackEvent(QePluginLogManager::QeE_EVENT_LOG_TYPE::CompleteNickname);
}

// Sorts a failure into one of three ends: a taken name goes back to the input, a failure with
// retries left is repeated after a delay, and the rest shows an error box. Both requests come
// through here, and `request` decides which one is repeated.
void CreateNicknameUI::OnFailed(Request request, const RequestDelegateError& error, const std::string& name)
{
    // The creation's answer handler has already logged its own error, so only the check is logged
    // here.
    if (request == Request::Check)
        QeLogger::Log("errorType = {0} / errorMsg = {1}", error.errorType, error.message);
    // Server errors are reported with their message, all others with the name of their type.
    ReportResult(false, error.type == RequestDelegateError::Type::server
                            ? error.message
                            : std::string(engine::Enum<RequestDelegateError::Type>::Name(error.type)));
    // Tested before the retry count, since asking again for the same taken name would only delay
    // the notice.
    if (error.errorType == kUnavailableNickname)
    {
        ShowProblem(LocalizationDB::Dynamic("존재하는 닉네임"),
                    LocalizationDB::Dynamic("닉네임이 이미 존재합니다."));
        return;
    }
    // The delay is worked out from the count before DelayCall raises it: a count of 0 gives 3 * 0
    // + 1 = 1 s, a count of 2 gives 3 * 2 + 1 = 7 s. At a count of 5 no further retry starts.
    if (reTryInitCount < maxReTryCount)
    {
        (void)StartRoutine(
            DelayCall(request, name, plusDelayValue * static_cast<float>(reTryInitCount) + 1.0f));
        return;
    }
    ReportResult(false, "retry failed");
    reTryInitCount = 0;
    // The label tells which request gave up: 1 for the check, 2 for the creation.
    const char* label = request == Request::Check ? "[ERROR1]" : "[ERROR2]";
    // The message holds a backslash followed by "n", not a line break; the text must keep that
    // form to stay the same lookup key.
    ShowProblem(label + ErrorTypeExtension::Name(error.errorType),
                LocalizationDB::Dynamic("서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요."));
}

// Takes the name by value because the routine goes on after OnFailed has returned and its
// reference may have ended.
engine::Routine CreateNicknameUI::DelayCall(Request request, std::string name, float delay)
{
    SetLoading(true);
    ++reTryInitCount;
    QeLogger::Log("[CreateNicknameUI] DelayCall - delay : {0} / reTryInitCount : {1}", delay, reTryInitCount);
    co_await engine::WaitForSeconds{delay};
    // The repeated request turns the spinner on again itself; if none can be built, it stays
    // hidden.
    SetLoading(false);
    if (request == Request::Check)
        CheckNickname(name);
    else
        CreateNickname(name);
}

} // namespace ScenarioUI
