/*
 * Registers the headers that describe the session and shows boxes for failed requests. The session
 * is written as JSON, Base64 encoded and set for the API's host, and a login result runs the same
 * steps again with its own shard and key. Failures enter through HandleErrorAction for errors
 * reported by the server and HandleHttpError for transport states, and most branches end in
 * ErrorBox with a follow-up. The active scene and screen affect which text and follow-up are
 * chosen.
 */
#include "net/api/ApiRequestHandler.h"

#include "data/text/LocalizationDB.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/RecordWrite.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiErrorHandler.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/INetworkSession.h"
#include "net/http/HttpLogMask.h"
#include "net/http/HttpRequestFactory.h"
#include "net/http/HttpUrl.h"

namespace
{

using Morwick::Http::HttpRequestFactory;
using Morwick::Http::HttpResultStates;

// QeE_UI_SCENE L_GameWaiting.
constexpr int32_t kScreenGameWaiting = 30;
// A lookup key with a literal backslash and n. ApiErrorHandler.cpp holds the same key, so a change
// to the text entry concerns both.
constexpr const char* kNetworkMessage = "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.";

IApiErrorPresenter& UI()
{
    return IApiErrorPresenter::Current();
}

// Expects finished texts. Without an onOk the handler stays unset, and confirming has no
// follow-up.
void ErrorBox(std::string message, std::optional<std::string> title, std::function<void()> onOk)
{
    ApiBox box;
    box.message = std::move(message);
    box.title = std::move(title);
    box.kind = ApiBoxKind::ERROR_OK;
    if (onOk)
        box.handler = [onOk = std::move(onOk)](ApiBoxAnswer) { onOk(); };
    UI().ShowBox(std::move(box));
}

// Create takes only the shard and the key, so the provider is filled in from the network session
// afterwards. Both the header and SessionJson are built here and so describe the session alike.
Session MakeSession(int32_t shardNum, std::optional<std::string> sessionKey)
{
    Session session = Session::Create(shardNum, std::move(sessionKey));
    session.setAuthProvider(INetworkSession::Current().GetAuthProvider());
    return session;
}

} // namespace

// The JSON that InitSessionHeader encodes, without Base64 and without changing any header.
std::string ApiRequestHandler::SessionJson(int32_t shardNum, std::optional<std::string> sessionKey)
{
    return engine::json::WriteText(MakeSession(shardNum, std::move(sessionKey)));
}

// Must run again whenever the shard, key or provider changes, since the header holds a text made
// at this moment.
void ApiRequestHandler::InitSessionHeader(int32_t shardNum, std::optional<std::string> sessionKey)
{
    HttpRequestFactory::SetHeader("Accept", std::string("*/*"));
    const std::optional<Morwick::Http::HttpUrl> root =
        Morwick::Http::HttpUrl::Parse(ApiConstants::RootHttpsUrl());
    const Session session = MakeSession(shardNum, std::move(sessionKey));
    const std::string json = engine::json::WriteText(session);
    // The session JSON reaches the log only through the mask, and the masking work is skipped when
    // logging is off.
    if (QeLogger::Enabled())
        QeLogger::Debug("Session => {0}", Morwick::Http::HttpLogMask::Apply(json));
    HttpRequestFactory::SetHeader("User-Agent", "Varnholt/" + session.appVersion);
    if (root)
    {
        // Set for the API's host by name, unlike the two headers above, which name no host. When
        // the base address does not parse, this step is skipped and only an error is logged.
        HttpRequestFactory::SetHeader(root->Host(), std::string(ApiConstants::SessionHeaderName),
                                      engine::crypto::Base64Encode(engine::crypto::AsBytes(json)));
    }
    else
        QeLogger::LogError("[ApiRequestHandler.InitSessionHeader] the API base is no address");
    QeLogger::Debug("<====================== Now Session authProvider ===> {0}",
                    engine::Enum<AuthProvider>::Name(session.authProvider, ""));
}

void ApiRequestHandler::HandleLoginResult(const Session& session)
{
    InitSessionHeader(session.shardNum, session.sessionKey);
}

// Unlike ApiErrorHandler::OnServerError, this decides by action first and looks at the code only
// within NONE and LOGIN.
void ApiRequestHandler::HandleErrorAction(int32_t errorType, ErrorAction errorAction, const std::string& msg)
{
    QeLogger::Log("[HandleErrorAction] :: " + std::string(engine::Enum<ErrorAction>::Name(errorAction, "")) +
                  " || " + msg);
    switch (errorAction)
    {
    case ErrorAction::NONE:
    {
        const std::string title = LocalizationDB::Dynamic("알림");
        // The order of these tests matters. During a match every code leads to the start scene, so
        // 10002 reaches the socket branch below only outside the match scene.
        if (UI().IsSceneLoaded(QeE_GAMESCENE_TYPE::Ingame) || errorType == 9000)
            ErrorBox(msg, title, GoToStartScene);
        else if (errorType == 10002)
        {
            // The match socket is torn down before the box appears, and confirming then leaves the
            // player on the current screen.
            UI().DestroyMatchSocket();
            ErrorBox(msg, title, {});
        }
        else if (errorType == 9998)
            ErrorBox(msg, title, [] { UI().QuitApplication(); });
        else if (UI().CurrentScreen() == kScreenGameWaiting)
            ErrorBox(msg, title, [] { UI().ChangeToStartScene(); });
        else
            ErrorBox(msg, title, {});
        return;
    }
    case ErrorAction::LOGIN:
        Login(errorType, msg);
        return;
    case ErrorAction::FORCEUPDATE:
        ForceUpdate(msg);
        return;
    case ErrorAction::BATTLE_RESUME:
        ApiErrorHandler::RejoinBattle();
        return;
    default:
        return;
    }
}

// On the start scene the text is the login failure for any code, and confirming restarts the
// screen. Elsewhere 9061 gets the expired-session text, other codes the login failure, and both
// lead to the start scene.
void ApiRequestHandler::Login(int32_t errorType, const std::string&)
{
    const std::string title = LocalizationDB::Dynamic("알림");
    if (UI().IsSceneLoaded(QeE_GAMESCENE_TYPE::StartScene))
        ErrorBox(LocalizationDB::Dynamic("로그인 실패"), title, ReTryLogin);
    else
        ErrorBox(LocalizationDB::Dynamic(errorType == 9061 ? "서버와 세션이 만료" : "로그인 실패"), title,
                 GoToStartScene);
}

// The server's message is not shown; a fixed localised text stands in its place.
void ApiRequestHandler::ForceUpdate(const std::string&)
{
    ErrorBox(LocalizationDB::Dynamic("새로운 버전으로 업데이트가 필요합니다."),
             LocalizationDB::Dynamic("알림"), [] { UI().OpenStorePage(); });
}

void ApiRequestHandler::HandleHttpError(HttpRequest& req)
{
    // The masked address and body are made only for lines that are written.
    const bool logging = QeLogger::Enabled();
    // Needed only for the title that OnUnhandledException builds; the server error and timeout
    // boxes have fixed titles.
    const std::string status = std::to_string(req.StatusCode());
    switch (req.ResultState())
    {
    case HttpResultStates::Redirected:
        if (logging)
            QeLogger::LogWarning("HttpRequest redirected : method={0}, url={1}", req.Method(),
                                 req.MaskedUrl());
        OnUnhandledException(status);
        return;
    case HttpResultStates::ClientError:
        if (logging)
            QeLogger::LogWarning(
                "HttpRequest client error : method={0}, url={1}, statusCode={2}, responseText={3}",
                req.Method(), req.MaskedUrl(), req.StatusCode(), req.MaskedResponseText());
        OnUnhandledException(status);
        return;
    case HttpResultStates::ServerError:
        if (logging)
            QeLogger::LogWarning(
                "HttpRequest server error : method={0}, url={1}, statusCode={2}, responseText={3}",
                req.Method(), req.MaskedUrl(), req.StatusCode(), req.MaskedResponseText());
        OnServerError();
        return;
    case HttpResultStates::Aborted:
        if (logging)
            QeLogger::LogWarning("HttpRequest aborted : method={0}, url={1}", req.Method(), req.MaskedUrl());
        OnUnhandledException(status);
        return;
    case HttpResultStates::TimedOut:
        if (logging)
            QeLogger::Log("HttpRequest timed out : method={0}, url={1}", req.Method(), req.MaskedUrl());
        OnTimedOut();
        return;
    case HttpResultStates::Exception:
        if (logging)
            QeLogger::LogWarning("HttpRequest exception : method={0}, url={1}", req.Method(),
                                 req.MaskedUrl());
        if (req.Exception())
        {
            if (logging)
                QeLogger::LogError(req.MaskForLog(req.Exception()->what()));
            OnUnhandledException(status);
            OnExceptionError();
        }
        else
            QeLogger::Log("[Exception] = Null");
        return;
    default:
        QeLogger::Log("[CHECK DEBUG HANDLE HTTP ERROR]");
        return;
    }
}

// The status becomes part of the title, so "404" gives "404 : OnUnhandledException". An empty
// status selects the fixed title.
void ApiRequestHandler::OnUnhandledException(const std::string& statusCode)
{
    ErrorBox(LocalizationDB::Dynamic("통신 에러가 발생했습니다"),
             statusCode.empty() ? std::string("[404]OnUnhandledException")
                                : statusCode + " : OnUnhandledException",
             GoToStartScene);
}

void ApiRequestHandler::OnServerError()
{
    ErrorBox(LocalizationDB::Dynamic(kNetworkMessage), LocalizationDB::Dynamic("서버 에러"), GoToStartScene);
}

void ApiRequestHandler::OnTimedOut()
{
    ErrorBox(LocalizationDB::Dynamic(kNetworkMessage), LocalizationDB::Dynamic("요청 시간 초과"),
             GoToStartScene);
}

void ApiRequestHandler::OnExceptionError()
{
    ErrorBox(LocalizationDB::Dynamic(kNetworkMessage), LocalizationDB::Dynamic("네트워크 오류"),
             GoToStartScene);
}

// The scene is checked again because this runs on confirm; if the start scene is no longer active,
// nothing happens.
void ApiRequestHandler::ReTryLogin()
{
    if (UI().IsSceneLoaded(QeE_GAMESCENE_TYPE::StartScene))
        UI().RestartStartScreen();
}

// Stops the music on both routes. A start scene that is already active is restarted in place
// instead of being changed to again.
void ApiRequestHandler::GoToStartScene()
{
    UI().StopBgm();
    if (UI().IsSceneLoaded(QeE_GAMESCENE_TYPE::StartScene))
        UI().RestartStartScreen();
    else
        UI().ChangeToStartScene();
}
