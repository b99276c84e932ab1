/*
 * Turns a failed request into a message box and a follow-up action. OnServerError tries the table
 * of error codes in HandleErrorType first and falls back to the envelope's error action, while
 * OnHttpError chooses by HTTP result state alone. Small helpers fill an ApiBox and hand it to the
 * current presenter, which is asked for again whenever it is needed, also inside the confirm
 * handlers. The returned bool says whether the failure was taken, which can be true with nothing
 * shown. RejoinBattle is the one path that sends a request of its own and reports on its result.
 */
#include "net/api/ApiErrorHandler.h"

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "model/records/User.h"
#include "net/api/BattleApi.h"
#include "net/api/IApiAccount.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/INetworkSession.h"
#include "net/api/RequestDelegate.h"

#include <functional>

namespace
{

using Morwick::Http::HttpResultStates;

// QeE_UI_SCENE numbers the handling asks about.
constexpr int32_t kScreenSDRoom = 32;
// Compared only when the player confirms the 9135 offer, to decide whether the pass popup has to
// be closed first.
constexpr int32_t kScreenPassDetail = 34;

// Used as a lookup key, not as finished text. The doubled backslash keeps a literal backslash and
// n in the key; a real line break there would make it a different key.
constexpr const char* kNetworkMessage = "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.";

// Asks for the presenter on each call instead of keeping a reference, because confirm handlers run
// long after the box was built.
IApiErrorPresenter& UI()
{
    return IApiErrorPresenter::Current();
}

// Many keys in this file are themselves Korean sentences, so touching their spacing or punctuation
// changes the key that is looked up, not just the wording.
std::string Text(std::string_view key)
{
    return LocalizationDB::Dynamic(key);
}

// Adapts an action that ignores the answer to the box's handler type. An empty action gives an
// empty handler; wrapping it would produce a handler that throws std::bad_function_call when run.
std::function<void(ApiBoxAnswer)> Then(std::function<void()> action)
{
    if (!action)
        return {};
    return [action = std::move(action)](ApiBoxAnswer) { action(); };
}

// Shows both texts exactly as given, so keys must go through Text or KeyBox first. The confirm
// action runs whatever the answer is, which suits boxes with one button; those with two set their
// own handler.
void Box(std::string message, std::optional<std::string> title, ApiBoxKind kind = ApiBoxKind::ERROR_OK,
         std::function<void()> onConfirm = {})
{
    ApiBox box;
    box.message = std::move(message);
    box.title = std::move(title);
    box.kind = kind;
    box.handler = Then(std::move(onConfirm));
    UI().ShowBox(std::move(box));
}

// A box of text keys: the message and (when given) the title are looked up.
void KeyBox(std::string_view key, std::optional<std::string_view> titleKey = std::nullopt,
            ApiBoxKind kind = ApiBoxKind::ERROR_OK, std::function<void()> onConfirm = {})
{
    // A missing title key stays nullopt, so the box gets no title rather than the lookup result of
    // some key.
    Box(Text(key), titleKey ? std::optional<std::string>(Text(*titleKey)) : std::nullopt, kind,
        std::move(onConfirm));
}

// A plain function so that it can be passed by name as a confirm action. It only asks for the
// scene change, whereas ApiRequestHandler::GoToStartScene also stops the music and restarts a
// start screen that is already loaded.
void ToStartScene()
{
    UI().ChangeToStartScene();
}

// An OK-cancel purchase offer whose OK opens the shop.
void ShortageBox(std::string_view key, std::function<void()> onOk)
{
    ApiBox box;
    box.message = Text(key);
    box.title = Text("알림");
    box.kind = ApiBoxKind::OK_CANCEL;
    box.textOK = Text("구매하기");
    box.textCancel = Text("취소");
    // Any answer other than OK ends here without effect, as does an empty onOk.
    box.handler = [onOk = std::move(onOk)](ApiBoxAnswer answer)
    {
        if (answer == ApiBoxAnswer::OK && onOk)
            onOk();
    };
    UI().ShowBox(std::move(box));
}

// Records the name of the code, not its number. Called next to the box for the codes that refuse
// entry to a match.
void MatchingLog(int32_t code)
{
    EventLogger::Instance().LogMatchingApiError(ErrorTypeExtension::Name(code));
}

} // namespace

// The code table wins over the action. For example, 9065 sent with LOGIN shows the restricted-user
// text and leaves the scene alone, while a code outside the table sent with LOGIN shows the
// expired-session box and leads to the start scene. Codes 9260 and 9262 also reach the switch when
// the account is an admin, since the table declines them then.
bool ApiErrorHandler::OnServerError(int32_t errorType, ErrorAction errorAction, const std::string& message)
{
    if (HandleErrorType(errorType, message))
        return true;
    switch (errorAction)
    {
    case ErrorAction::LOGIN:
        KeyBox("서버와 세션이 만료", "알림", ApiBoxKind::ERROR_OK, ToStartScene);
        return true;
    case ErrorAction::FORCEUPDATE:
        KeyBox("새로운 버전으로 업데이트가 필요합니다.", "알림", ApiBoxKind::ERROR_OK,
               [] { UI().OpenStorePage(); });
        return true;
    // RejoinBattle returns before any answer from the server, so true here means that the rejoin
    // was taken over, not that it worked.
    case ErrorAction::BATTLE_RESUME:
        RejoinBattle();
        return true;
    case ErrorAction::SERVER_ERROR:
        Box("ServerError", ErrorTypeExtension::Name(errorType));
        return true;
    case ErrorAction::CHECK:
        Box(message, Text("알림"), ApiBoxKind::ERROR_OK,
            []
            {
                // Read when the box is confirmed, so the language at that moment decides between
                // quitting and the community page followed by the start scene.
                if (LocalizationDB::language == SupportLanguage::Korean)
                    UI().QuitApplication();
                else
                {
                    UI().OpenCommunityPage();
                    ToStartScene();
                }
            });
        return true;
    case ErrorAction::UPDATE_REQUIRED:
        Box(message, Text("알림"), ApiBoxKind::ERROR_OK, [] { UI().OpenStorePage(); });
        return true;
    // Actions without a case, NONE among them, leave the failure to the caller.
    default:
        return false;
    }
}

// Chooses by state alone and ignores the message. Every box here leads to the start scene on
// confirm.
bool ApiErrorHandler::OnHttpError(HttpResultStates state, const std::string&)
{
    switch (state)
    {
    case HttpResultStates::ServerError:
        KeyBox(kNetworkMessage, "서버 에러", ApiBoxKind::ERROR_OK, ToStartScene);
        return true;
    case HttpResultStates::TimedOut:
        KeyBox(kNetworkMessage, "요청 시간 초과", ApiBoxKind::ERROR_OK, ToStartScene);
        return true;
    case HttpResultStates::Exception:
        KeyBox(kNetworkMessage, "네트워크 오류", ApiBoxKind::ERROR_OK, ToStartScene);
        return true;
    case HttpResultStates::Redirected:
    case HttpResultStates::ClientError:
    case HttpResultStates::Aborted:
        // Only the message is localised. The title is assembled from the state's name, so a state
        // named Aborted reads "[Aborted]OnUnhandledException".
        Box(Text("통신 에러가 발생했습니다"),
            "[" + std::string(Morwick::Http::HttpResultStatesExtensions::Name(state)) +
                "]OnUnhandledException",
            ApiBoxKind::ERROR_OK, ToStartScene);
        return true;
    default:
        return false;
    }
}

// False means that the code has no entry or that an admin is exempt from it; OnServerError then
// goes on to the error action. The server's message is shown only for 9000, 9154 and 9998, and the
// other entries bring their own text.
bool ApiErrorHandler::HandleErrorType(int32_t errorType, const std::string& message)
{
    const bool admin = IApiAccount::Current().IsAdmin();
    // Captures nothing, so the copies kept in box handlers stay valid after this function has
    // returned.
    const auto shopThroughLobby = [] { UI().OpenShop(ApiShopRoute::IapThroughLobby); };
    switch (errorType)
    {
    case 9000:
        Box(message, Text("알림"), ApiBoxKind::ERROR_OK, ToStartScene);
        return true;
    // Swallowed without a box: true keeps the caller from reporting them. 10354 is therefore left
    // out of the tournament codes further down.
    case 10354:
    case 60001:
    case 60002:
        return true;
    case 9020:
        // Both {0} places take the same argument. The result is finished text, hence Box and not
        // KeyBox, which would look it up as a key.
        Box(LocalizationDB::StringFormat(
                "이미 다른 {0} ID와 연동되어 있으므로 가져올 수 없어요.\\n\\n계정은 단 하나의 {0} ID와 "
                "연결할 수 있어요.",
                "Google"),
            std::nullopt);
        return true;
    case 9061:
        KeyBox("서버와 세션이 만료", "알림", ApiBoxKind::ERROR_OK, ToStartScene);
        return true;
    case 9062:
        // Removed before the box goes up, so it does not depend on the player confirming. 9063
        // does the same but leads back to the start scene instead of quitting.
        QeUserConfig::Instance().RemoveEncryptedUserNum();
        KeyBox("유저 정보가 없습니다.", std::nullopt, ApiBoxKind::ERROR_OK, [] { UI().QuitApplication(); });
        return true;
    case 9063:
        QeUserConfig::Instance().RemoveEncryptedUserNum();
        KeyBox("유저 정보가 일치하지 않습니다.\\n다시 계정을 선택해주세요.", "알림", ApiBoxKind::ERROR_OK,
               ToStartScene);
        return true;
    case 9065:
        KeyBox("입장이 제한된 유저입니다.");
        MatchingLog(errorType);
        return true;
    case 9081:
        KeyBox("HV_EXPERIENCE_SKIN_11");
        return true;
    case 9083:
        KeyBox("이미 보유중인 캐릭터입니다.", std::nullopt, ApiBoxKind::OK);
        return true;
    case 9084:
        KeyBox("이미 보유중인 스킨입니다.", std::nullopt, ApiBoxKind::OK);
        return true;
    case 9087:
        KeyBox("회복 단계부터\\n출전이 가능합니다.");
        MatchingLog(errorType);
        return true;
    case 9088:
        KeyBox("이미 라이브2D가 활성화된 스킨입니다.");
        return true;
    case 9120:
        KeyBox("유효하지 않은 쿠폰 번호입니다.");
        return true;
    case 9121:
    case 9124:
        KeyBox("사용할 수 없는 쿠폰입니다.");
        return true;
    case 9122:
        KeyBox("이미 사용한 쿠폰입니다.");
        return true;
    case 9123:
        KeyBox("쿠폰 유효 기간이 만료되었습니다.");
        return true;
    case 9125:
        KeyBox("사용할 수 없는 채널입니다.");
        return true;
    case 9131:
        // Takes the loading overlay down at once instead of leaving it to its own time limit while
        // the offer is open.
        UI().HideLoading();
        // Screen 32 has a popup of its own for this shortage. Its second callback is an empty
        // lambda rather than an empty std::function, so it can be invoked without a check.
        if (UI().CurrentScreen() == kScreenSDRoom)
            UI().ShowAvatarRoomShortage(Text("보석부족"), Text("알림"), Text("구매하기"), shopThroughLobby,
                                        [] {});
        else
            ShortageBox("보석부족", shopThroughLobby);
        return true;
    case 9132:
        UI().HideLoading();
        ShortageBox("금화부족", shopThroughLobby);
        return true;
    case 9133:
        // Uses the direct shop route, unlike 9131 and 9132, which go through the lobby.
        ShortageBox("포인트부족_상점이동", [] { UI().OpenShop(ApiShopRoute::IapDirect); });
        return true;
    case 9135:
        UI().HideLoading();
        ShortageBox("HV_AP_21",
                    []
                    {
                        // Checked on confirm, not when the error arrived, because the player may
                        // have changed screens. The popup is closed before the shop is opened.
                        if (UI().CurrentScreen() == kScreenPassDetail)
                            UI().ClosePassOfferPopup();
                        UI().OpenShop(ApiShopRoute::ItemThroughLobby);
                    });
        return true;
    case 9136:
        KeyBox("크레딧부족", std::nullopt, ApiBoxKind::OK);
        return true;
    case 9137:
        KeyBox("마일리지부족", std::nullopt, ApiBoxKind::OK);
        return true;
    case 9138:
        KeyBox("액세스코드부족", std::nullopt, ApiBoxKind::OK);
        return true;
    case 9139:
        KeyBox("토너먼트 포인트가 부족합니다", std::nullopt, ApiBoxKind::OK);
        return true;
    case 9140:
    {
        // Filled by hand because ShortageBox would set a title and the other box kind.
        ApiBox box;
        box.message = Text("TOURNAMENT_SP_08");
        box.kind = ApiBoxKind::ERROR_OK_CANCEL;
        box.textOK = Text("TOURNAMENT_SP_08_1");
        box.textCancel = Text("TOURNAMENT_SP_08_2");
        box.handler = [](ApiBoxAnswer answer)
        {
            // A box of kind ERROR_OK_CANCEL is checked against ERROR_OK, while the OK_CANCEL box
            // in ShortageBox is checked against OK. Changing the kind means changing this
            // comparison too.
            if (answer == ApiBoxAnswer::ERROR_OK)
                UI().OpenShop(ApiShopRoute::ItemWithBackground);
        };
        UI().ShowBox(std::move(box));
        return true;
    }
    case 9151:
        KeyBox("저런, 할인 판매 기간이 종료되었습니다.", "실패", ApiBoxKind::ERROR_OK,
               [] { UI().RefreshPromotions(); });
        return true;
    case 9153:
        KeyBox("팀전 잠재력으로 참가할 수 없습니다.", "알림");
        return true;
    case 9154:
        Box(message, std::nullopt);
        return true;
    case 9155:
        KeyBox("판매 기간 종료", "알림", ApiBoxKind::ERROR_OK, ToStartScene);
        return true;
    case 9156:
        KeyBox("한번만 구매가능한 상품입니다.", "실패");
        return true;
    case 9157:
        KeyBox("하루에 한번만 구매가능한 상품입니다.", "실패");
        return true;
    case 9158:
        KeyBox("최대 70일을 초과하여 구매할 수 없습니다.", "실패");
        return true;
    case 9160:
        UI().HideLoading();
        KeyBox("TITLE_ITEM_01", std::nullopt, ApiBoxKind::OK);
        return true;
    case 9199:
        // Opens the support form directly, with no box in between.
        UI().HideLoading();
        UI().OpenPartnerSupportForm();
        return true;
    case 9200:
        KeyBox("해당 아이템이 존재하지 않습니다.");
        return true;
    case 9201:
        KeyBox("사용할 수 없는 아이템입니다.");
        return true;
    case 9202:
        KeyBox("아이템 수량이 부족합니다.");
        return true;
    case 9203:
        KeyBox("이미 소유하고 있는 아이템입니다.");
        return true;
    case 9204:
        KeyBox("라이브2D 활성화 가능 스킨이 아닙니다.");
        return true;
    case 9205:
        KeyBox("구입할 수 없는 아이템입니다.");
        return true;
    case 9220:
        KeyBox("소유하지 않은 아이템입니다.");
        return true;
    case 9250:
    case 9251:
        KeyBox("코드가 맞지 않습니다. 잘못 입력했거나 유효기간이 지났는지 확인해주세요.", "실패");
        return true;
    case 9252:
        KeyBox("TRANSFER_PROHIBITION", "실패");
        return true;
    case 9260:
        // For an admin the code counts as unhandled, so OnServerError still applies the error
        // action; with SERVER_ERROR that gives a box titled with the code's name.
        if (admin)
            return false;
        KeyBox("사용할 수 없는 모드입니다.");
        return true;
    case 9261:
        KeyBox("등록되지 않은 유저입니다.");
        return true;
    case 9262:
        if (admin)
            return false;
        KeyBox("사용할수 없는 캐릭터입니다.");
        // Cleared right after the box is raised, without waiting for the confirm. An admin has
        // returned above and keeps the invitation.
        IApiAccount::Current().ClearInvitation();
        return true;
    case 9280:
        KeyBox("점검 준비중입니다.");
        return true;
    case 9281:
        KeyBox("점검 중입니다.");
        return true;
    case 9998:
        // The language is read now and not on confirm, as CHECK does, because the two cases need
        // different boxes: one button that quits, or two with separate outcomes.
        if (LocalizationDB::language == SupportLanguage::Korean)
            Box(message, std::nullopt, ApiBoxKind::ERROR_OK, [] { UI().QuitApplication(); });
        else
        {
            ApiBox box;
            box.message = message;
            box.title = std::string();
            box.kind = ApiBoxKind::ERROR_OK_CANCEL;
            box.textOK = Text("네이버카페");
            // The confirm label sits on the cancel button here, and choosing it quits the
            // application.
            box.textCancel = Text("확인");
            box.handler = [](ApiBoxAnswer answer)
            {
                if (answer == ApiBoxAnswer::ERROR_OK)
                {
                    UI().OpenCommunityPage();
                    ToStartScene();
                }
                else
                    UI().QuitApplication();
            };
            UI().ShowBox(std::move(box));
        }
        return true;
    case 10001:
        KeyBox("서버에 접속할 수 없습니다");
        MatchingLog(errorType);
        return true;
    case 10002:
        // Dropped before the box is shown, so the key of a room that was not found is gone whether
        // or not the player confirms.
        INetworkSession::Current().ClearSecretRoomKey();
        KeyBox("방을 찾을 수 없습니다.");
        MatchingLog(errorType);
        return true;
    case 10003:
        KeyBox("방이 차서 들어갈 수 없습니다.");
        MatchingLog(errorType);
        return true;
    case 10008:
        KeyBox("랭크대전에 사용할 수 없는 캐릭터입니디다.");
        MatchingLog(errorType);
        return true;
    case 10009:
        KeyBox("VHBC_CustomGameLobby_CGCreate_Private_Password_Guide");
        return true;
    case 10100:
        KeyBox("미니리그에 참여중이 아닙니다.");
        return true;
    case 10101:
        KeyBox("아직 미니리그 기간이 진행중입니다.");
        return true;
    case 10102:
        KeyBox("지난 리그의 보상을 아직 수령하지 않았습니다.");
        return true;
    case 10350:
    case 10351:
    case 10352:
    case 10353:
    case 10355:
    case 10356:
    case 10357:
    {
        // Each code needs a case label above and a row here. A label without a row would hide the
        // overlay and return true with no box. For 10353 the loop passes three rows, then shows
        // TOURNAMENT_SP_04.
        static constexpr std::pair<int32_t, const char*> kTournament[] = {
            {10350, "TOURNAMENT_SP_07"}, {10351, "TOURNAMENT_SP_03"}, {10352, "TOURNAMENT_SP_06"},
            {10353, "TOURNAMENT_SP_04"}, {10355, "TOURNAMENT_SP_05"}, {10356, "TOURNAMENT_SP_15"},
            {10357, "TOURNAMENT_SP_14"}};
        UI().HideLoading();
        for (const auto& [code, key] : kTournament)
            if (code == errorType)
                KeyBox(key, std::nullopt, ApiBoxKind::OK);
        return true;
    }
    case 30001:
        KeyBox("이미 계정 이전이 예약된 유저입니다.");
        return true;
    case 50099:
        KeyBox("VEXA 세션 만료", "알림", ApiBoxKind::ERROR_OK, [] { UI().QuitNow(); });
        return true;
    default:
        return false;
    }
}

// Only the active start scene or lobby leads anywhere. The start screen runs its own rejoin, and
// the lobby asks the server first; in any other scene the call does nothing.
void ApiErrorHandler::RejoinBattle()
{
    QeLogger::DebugHighlight("-------------[ApiErrorHandler.RejoinBattle]-----------------");
    if (UI().IsSceneLoaded(QeE_GAMESCENE_TYPE::StartScene))
    {
        UI().StartScreenRejoin();
        return;
    }
    if (!UI().IsSceneLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
        return;
    // False turns off the central box for HTTP failures, so they arrive in the callback below and
    // get the box built there.
    RequestDelegate::request<BattleApi::BattleRunningResult>(
        BattleApi::BattleRunning(), false,
        [](const std::optional<RequestDelegateError>& error,
           std::shared_ptr<BattleApi::BattleRunningResult> result)
        {
            if (error)
            {
                // This one code means that the match is over and gets its own text and its name in
                // the event log. Any other error shows and logs the message it came with.
                const bool ended =
                    error->errorType == static_cast<int32_t>(ErrorType::NO_RUNNING_BATTLE_EXISTS);
                EventLogger::Instance().LogBattleResume(
                    false, ended ? ErrorTypeExtension::Name(error->errorType) : error->message);
                if (ended)
                    KeyBox("게임이 이미 종료되었습니다.", "실패", ApiBoxKind::ERROR_OK, ToStartScene);
                else
                    Box(error->message, Text("실패"), ApiBoxKind::ERROR_OK, ToStartScene);
                return;
            }
            // Nothing is joined until the player confirms. The answer is copied into the handler,
            // which outlives this callback, and a null result becomes a default-constructed one
            // instead of being dereferenced.
            KeyBox("진행중인 게임으로 재접속합니다.", "알림", ApiBoxKind::ERROR_OK,
                   [answer = result ? *result : BattleApi::BattleRunningResult{}]
                   {
                       // A started match needs only its host and the chat flag. One that has not
                       // started is joined by room, with the room key, the seat key and the user
                       // number.
                       if (answer.isStarted)
                           UI().RejoinStartedMatch("Ingame_Socket_Rejoin", answer.battleHost,
                                                   answer.isChatRestricted);
                       else
                       {
                           const std::shared_ptr<Varnholt::Model::User> user =
                               IApiAccount::Current().SignedInUser();
                           // The user is fetched on confirm, and 0 is sent as the number when
                           // nobody is signed in.
                           UI().JoinMatchedRoom("Ingame_Socket_RejoinMatched", user ? user->userNum : 0,
                                                answer.roomKey, answer.battleHost, answer.battleSeatKey);
                       }
                   });
        });
}
