/*
 * Sends the requests that a player makes around a waiting room and hands each answer back to the
 * caller. A constexpr row ties a catalogue method to its name and, in some rows, to a
 * failure-report setting. A method passes its row the socket, a set of optional steps and the
 * request's arguments, and Send picks the step that fits the outcome. The steps own whatever they
 * capture, so a caller's callback stays alive for as long as a step may need it. Several methods
 * return early without running the callback, so callers can't count on an answer.
 */
#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "match/LobbySeams.h"
#include "match/session/IngameAction.h"
#include "match/session/IngameRequestFailed.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/ObserverActionResult.h"
#include "model/records/TeamFormationInfo.h"
#include "model/records/TeamRecords.h"
#include "net/api/IApiErrorPresenter.h"
#include "ui/screens/QeUIManager.h"

#include <memory>
#include <string>
#include <utility>

namespace M = Varnholt::Model;

namespace InRoomActions
{
inline constexpr IngameAction ChangeTeam{IngameCatalogue::ChangeTeam, "ChangeTeam"};
inline constexpr IngameAction StartMatching{IngameCatalogue::StartMatching, "StartMatching"};
// JoinAi reports its own refusal, after the analytics hook has heard the reason.
inline constexpr IngameAction JoinAi{IngameCatalogue::JoinAI, "JoinAi", IngameFailureReport::Unreported};
inline constexpr IngameAction UserBan{IngameCatalogue::UserBan, "UserBan", IngameFailureReport::Unreported};
// A refused change shows its own box.
inline constexpr IngameAction ChangeEnterCharacter{IngameCatalogue::ChangeEnterCharacter,
                                                   "ChangeEnterCharacter", IngameFailureReport::Unreported};
inline constexpr IngameAction ReloadMathingTeamCharacters{IngameCatalogue::ReloadMatchingTeamCharacters,
                                                          "ReloadMathingTeamCharacters",
                                                          IngameFailureReport::Unreported};
inline constexpr IngameAction TeamReady{IngameCatalogue::TeamReady, "Ready"};
// The Unreported setting matches how the method uses this row: it supplies no failed step, so a
// refused status query neither calls back nor shows anything from here.
inline constexpr IngameAction TeamReadyStatus{IngameCatalogue::TeamReadyStatus, "TeamReadyStatus",
                                              IngameFailureReport::Unreported};
inline constexpr IngameAction Ready2Find{IngameCatalogue::Ready2Find, "Ready2Find"};
inline constexpr IngameAction UseSiren{IngameCatalogue::UseSiren, "UseSiren"};
inline constexpr IngameAction SaveTutorialStep{IngameCatalogue::SaveTutorialStep, "SaveTutorialStep"};
inline constexpr IngameAction RequestObserverLog{IngameCatalogue::RequestObserverLog, "RequestObserverLog",
                                                 IngameFailureReport::Unreported};
} // namespace InRoomActions

namespace
{

// Handed to ShowLoading by StartMatching, whose always step calls HideLoading.
constexpr double kStartLoadingSeconds = 10.0;

// Invoking an empty std::function throws std::bad_function_call, so callers that pass no callback
// rely on this test.
void Call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

} // namespace

void Ingame_Socket::ChangeTeam(const M::TeamFormationInfo& teamFormationInfo)
{
    (void)InRoomActions::ChangeTeam.Send(*this, {}, teamFormationInfo);
}

void Ingame_Socket::StartMatching(const std::string& roomKey)
{
    // Tested before ShowLoading, so the early return can't leave a loading indicator up with no
    // step to hide it.
    if (ingameClientComp.Get() == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.StartMatching] the socket object has no match client");
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(kStartLoadingSeconds);
    (void)InRoomActions::StartMatching.Send(
        *this,
        {.always = [](Ingame_Socket&) { IApiErrorPresenter::Current().HideLoading(); },
         .succeeded = [](Ingame_Socket&, IngameNoResult&) { QeLogger::Log("[StartMatching] Success"); },
         .failed =
             [](Ingame_Socket&)
         {
             // Only the failed step lifts the start block; after a success it is left as it is.
             // The waiting room is looked up when the step runs rather than captured, so a room
             // that no longer exists shows up as null instead of a dangling pointer.
             if (IMatchWaitingRoom* waiting = LobbySeams::Lobby().WaitingRoom())
                 waiting->BlockStartWhileRequested(false);
         }},
        roomKey);
}

void Ingame_Socket::JoinAi(std::function<void(bool)> callback)
{
    // Both steps need the same callable, and it can be moved only once, so it goes into shared
    // storage that each step holds. From here on the parameter is moved-from; use answer. The
    // pointer itself is never null, but the function inside it may be empty, hence the tests of
    // *answer below.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(callback));
    (void)InRoomActions::JoinAi.Send(
        *this, {.succeeded =
                    [answer](Ingame_Socket&, IngameNoResult&)
                {
                    EventLogger::Instance().LogInviteAI(true, "");
                    if (*answer)
                        (*answer)(true);
                },
                .failedRequest =
                    [answer](Ingame_Socket& facade, const std::shared_ptr<IngameRequest>& request)
                {
                    // A missing request and a request without a reply both end as a null reply.
                    // The analytics hook then gets "InviteAI Invalid"; with a reply it gets the
                    // code as text, so code 17 is logged as "17".
                    const WebSocketMessage* reply = request != nullptr ? request->Response() : nullptr;
                    EventLogger::Instance().LogInviteAI(false, reply != nullptr ? std::to_string(reply->code)
                                                                                : "InviteAI Invalid");
                    // The row is Unreported, so this call is what reports the refusal. It stays
                    // after LogInviteAI to keep the order that the row promises.
                    IngameRequestFailed::DebugIngameRequestFailed(&facade, request, "JoinAi");
                    QeLogger::LogError("[Ingame_Socket.JoinAI] result is null");
                    if (*answer)
                        (*answer)(false);
                }});
}

void Ingame_Socket::UserBan(const std::string& nick)
{
    IngameClient* client = ingameClientComp.Get();
    // The client is tested first because State() is called through it. With no client, no
    // connection or an empty nick the method returns silently and nothing is sent.
    if (client == nullptr || client->State() != IngameClientStates::Connected || nick.empty())
        return;
    (void)InRoomActions::UserBan.Send(*this, {}, nick);
}

void Ingame_Socket::ChangeEnterCharacter(int32_t characterClass, int32_t skinType, int32_t grade,
                                         int32_t potentialSkillId, bool isActiveLive2d, int32_t perkMain,
                                         int32_t perkFirst, int32_t perkSecond,
                                         std::function<void()> callback)
{
    // Shared by the two steps because the callback runs on success and on failure alike. It takes
    // no argument, so the caller can't tell from it which one happened.
    auto answer = std::make_shared<std::function<void()>>(std::move(callback));
    (void)InRoomActions::ChangeEnterCharacter.Send(
        *this,
        {.succeeded = [answer](Ingame_Socket&, M::ChangeEnterCharacter&) { Call(*answer); },
         .failed =
             [answer](Ingame_Socket&)
         {
             // The row is Unreported, so this box, whose text says that the character change
             // failed, is the player's notice. It is requested before the callback runs.
             ApiBox box;
             box.message = LocalizationDB::Dynamic("캐릭터 변경에 실패했습니다.");
             box.kind = ApiBoxKind::OK;
             IApiErrorPresenter::Current().ShowBox(std::move(box));
             Call(*answer);
         }},
        characterClass, skinType, grade, potentialSkillId, isActiveLive2d, perkMain, perkFirst, perkSecond);
}

void Ingame_Socket::ReloadMathingTeamCharacters(ReloadTeamCallback callback)
{
    auto answer = std::make_shared<ReloadTeamCallback>(std::move(callback));
    (void)InRoomActions::ReloadMathingTeamCharacters.Send(
        *this, {.succeeded =
                    [answer](Ingame_Socket&, M::ReloadTeamResult& result)
                {
                    // The step receives the result by reference, so the callback is given its own
                    // heap copy that it can keep after the step ends. On failure it is called with
                    // nullptr instead, so a receiver must test the pointer before reading it.
                    if (*answer)
                        (*answer)(std::make_shared<M::ReloadTeamResult>(result));
                },
                .failed =
                    [answer](Ingame_Socket&)
                {
                    if (*answer)
                        (*answer)(nullptr);
                }});
}

void Ingame_Socket::TeamReady(std::function<void(bool)> callback)
{
    // Without a client the callback is dropped, not called with false, so a caller must not wait
    // for it.
    if (ingameClientComp.Get() == nullptr)
        return;
    (void)InRoomActions::TeamReady.Send(
        *this, {.succeeded = [callback = std::move(callback)](Ingame_Socket&, M::ReadyResult& result)
                {
                    // The argument is the server's wasStarted flag, not a success flag: false
                    // still means that the request itself succeeded. A failed request doesn't
                    // reach the callback.
                    if (callback)
                        callback(result.wasStarted);
                }});
}

void Ingame_Socket::TeamReadyStatus(TeamReadyStatusCallback callback)
{
    if (ingameClientComp.Get() == nullptr)
        return;
    (void)InRoomActions::TeamReadyStatus.Send(
        *this, {.succeeded = [callback = std::move(callback)](Ingame_Socket&, M::ReadyStatusResult& result)
                {
                    // Only the status part of the result is passed on. As in TeamReady, a failure
                    // or a missing client means no call at all.
                    if (callback)
                        callback(result.teamReadyStatus);
                }});
}

// The callback runs on success only. No failed step is given, so after a refusal the caller hears
// nothing from this method.
void Ingame_Socket::Ready2Find(int64_t aiUserNum, std::function<void()> callback)
{
    (void)InRoomActions::Ready2Find.Send(
        *this,
        {.succeeded = [callback = std::move(callback)](Ingame_Socket&, IngameNoResult&) { Call(callback); }},
        aiUserNum);
}

void Ingame_Socket::UseSiren(int64_t aiUserNum, std::function<void()> callback)
{
    (void)InRoomActions::UseSiren.Send(
        *this,
        {.succeeded = [callback = std::move(callback)](Ingame_Socket&, IngameNoResult&) { Call(callback); }},
        aiUserNum);
}

void Ingame_Socket::SaveTutorialStep(int32_t tutorialNum, int32_t tutorialStep,
                                     std::function<void()> callback)
{
    // The server keeps the steps of the advanced tutorials only.
    if (!IngameCatalogue::IsSavedTutorialCode(tutorialNum))
    {
        // A rejected code ends here with a log line; the callback isn't run and no request goes
        // out.
        QeLogger::LogError("Invalid tutorial code : {0}", tutorialNum);
        return;
    }
    (void)InRoomActions::SaveTutorialStep.Send(
        *this,
        {.succeeded = [callback = std::move(callback)](Ingame_Socket&, IngameNoResult&) { Call(callback); }},
        tutorialNum, tutorialStep);
}

void Ingame_Socket::RequestObserverLog(ObserverLogCallback callback, std::function<void()> failed)
{
    // Send returns null when no request was made, and that result is kept so the caller can still
    // be told. The callback is moved into its step, but failed is copied into the other one,
    // because it is needed again after Send returns; moving it would leave the check below with an
    // unspecified function.
    const bool sent =
        nullptr !=
        InRoomActions::RequestObserverLog.Send(
            *this,
            {.succeeded =
                 [callback = std::move(callback)](Ingame_Socket&, M::Spectator::ObserverActionResult& result)
             {
                 if (callback)
                     callback(result);
             },
             .failed =
                 [failed](Ingame_Socket&)
             {
                 QeLogger::LogError("[RequestObserverLog] Result is null");
                 if (failed)
                     failed();
             }});
    // Covers the case where nothing was sent: the caller's failed handler runs from here, before
    // the method returns. If a request did go out, only the failed step may call it.
    if (!sent && failed)
        failed();
}
