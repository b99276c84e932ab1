/*
 * Ends a match on the client: announces the winner, fetches the result, fills the result screen
 * and asks for the players' final status. A win runs from StartWin through WinRoutine to
 * GetGameResult, which starts GameResultRoutine, where the reward request is sent. BanExitResult
 * is the latch they share: it is set before the request goes out, opened again after an empty
 * reply, and opened when a room is entered or a match rejoined. The status requests are a separate
 * path with one body for players and observers.
 */
#include "core/QeLogger.h"
#include "core/TessLatencyLogger.h"
#include "core/TessPingChecker.h"
#include "data/text/LocalizationDB.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/session/IngameAction.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/BattleApi.h"
#include "services/QeGameManager.h"
#include "ui/popup/PopUpControl.h"

#include <utility>

using Varnholt::Model::BattleResult;
using Varnholt::Model::BattleStatusResult;
using Varnholt::Model::LatencyBattleResultModel;

namespace
{

// Releases the result request when the fetch routine ends, also when it is stopped while waiting.
struct ReleaseOnExit
{
    // Shared with the routine, which waits on the same request; the destructor runs when the
    // routine's locals are destroyed.
    std::shared_ptr<Morwick::Http::HttpRequest> request;
    ~ReleaseOnExit()
    {
        // A null request was never made, and one already disposed is not disposed again.
        if (request != nullptr && !request->IsDisposed())
            request->Dispose();
    }
};

// The end-of-match status of every player; its refusals are reported under "BattleStatus".
inline constexpr IngameAction kBattleStatus{IngameCatalogue::ShowBattleStatus, "BattleStatus"};

// Answers NONE when no match state exists, so callers need no check of their own.
PlayMode CurrentPlayMode()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
}

} // namespace

// ---- Win ----

void Ingame_Socket::StartWin(const std::string& userNick)
{
    WinStart(userNick, kWinDelay);
}

void Ingame_Socket::WinStart(const std::string& userNick, float time)
{
    StartRoutine(WinRoutine(userNick, time));
}

// Takes the name by value, because the routine runs on after the caller's string may be gone.
engine::Routine Ingame_Socket::WinRoutine(std::string userNick, float time)
{
    engine::Ref<Ingame_Socket> self(this);
    QeLogger::Log("[Ingame_Socket.WinStart] winner " + userNick);
    IMatchLobby& lobby = LobbySeams::Lobby();
    // Told to the lobby before the pause, so the outcome is kept even if the match objects
    // disappear during it.
    lobby.SetGameWon(true);
    lobby.KeepDecidedPlayMode(CurrentPlayMode());
    // Read now: a guided match's overlay resets it when play ends, before the result comes.
    const QeE_TUTORIAL_CODE tutorialCode = GuidedMatch::code;

    const engine::WaitForSeconds wait{time};
    co_await wait;
    Ingame_Socket* facade = self.Get();
    if (facade == nullptr)
        co_return;

    if (Ingame::inst != nullptr)
    {
        const std::string line = engine::Format(LocalizationDB::Dynamic("{0}(이)가 승리했습니다"), userNick);
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, line, "");
    }
    // With no win sequence to play, the result is not fetched from here.
    if (GameWinEffect::Instance() == nullptr)
        co_return;
    facade->GetGameResult(
        [time, tutorialCode](const std::optional<BattleResult>& result)
        {
            // The sequence may have gone while the result was fetched.
            if (GameWinEffect* effect = GameWinEffect::Instance())
                effect->GameWin(result, time, tutorialCode);
        });
}

// ---- Match result ----

void Ingame_Socket::GetGameResult(GameResultCallback callback)
{
    // A scripted match has no result on the server: the screen is filled without one, no request
    // is sent and the callback is not called.
    if (GuidedMatch::isScripted)
    {
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
        if (Ingame_Result* screen = Ingame_Result::Instance())
            screen->SetResultSenario(false, false, std::nullopt);
        else
            QeLogger::LogError("[Ingame_Socket.GetGameResult] no result screen for the tutorial's result");
        return;
    }
    QeLogger::Log("[Ingame_Socket.GetGameResult] the battle has ended");
    StartRoutine(GameResultRoutine(std::move(callback)));
}

engine::Routine Ingame_Socket::GameResultRoutine(GameResultCallback callback)
{
    engine::Ref<Ingame_Socket> self(this);
    const engine::WaitForSeconds settle{kResultFetchDelay};
    co_await settle;
    Ingame_Socket* facade = self.Get();
    // Another fetch of this match got here first: it alone sends and calls back.
    if (facade == nullptr || facade->BanExitResult)
        co_return;
    // Set right after the check with no pause in between. If two fetches wait at the same time,
    // the first to wake sends the request and the second returns above.
    facade->BanExitResult = true;
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);

    // The latency figures are read while the request is built, so they must still be there; they
    // are cleared only after the wait.
    ReleaseOnExit release{BattleApi::BattleReward(facade->GetLaytencyLog())};
    std::shared_ptr<Morwick::Http::HttpRequest> request = release.request;
    if (request != nullptr)
        co_await request;
    TessLatencyLogger::Clear();

    std::shared_ptr<BattleApi::BattleRewardResult> reply =
        request != nullptr ? ApiRequestHandler::Process<BattleApi::BattleRewardResult>(*request) : nullptr;
    // Looked up again because the facade may have gone during the request.
    facade = self.Get();
    if (facade == nullptr)
        co_return;
    // An empty reply opens the latch so that the result can be fetched again, and the callback
    // gets nullopt so that a win sequence can still play.
    if (reply == nullptr || !reply->battleResult)
    {
        facade->BanExitResult = false;
        if (PopUpControl* popup = PopUpControl::inst())
            popup->Error("", "NULL RESULT", nullptr);
        else
            QeLogger::LogError("[Ingame_Socket.GetGameResult] NULL RESULT (no popup to show it)");
        if (callback)
            callback(std::nullopt);
        co_return;
    }

    // Refers into the reply, which this routine holds until its end.
    const BattleResult& result = *reply->battleResult;
    Ingame_Result* screen = Ingame_Result::Instance();
    // A tutorial has no ranking to show: rank 1 is passed on as a success, rank 2 or lower as a
    // failure.
    if (CurrentPlayMode() == PlayMode::TUTORIAL)
    {
        const bool training = GuidedMatch::code == QeE_TUTORIAL_CODE::Combat;
        if (screen != nullptr)
            screen->SetResultSenario(result.showRank == 1, training, result);
    }
    else
    {
        QePlayerInfo::Instance().p_carnivorousTenPlay = result.carnivBattleTenCount;
        if (screen != nullptr)
            screen->SetResult(result);
    }
    // A missing value counts as no closing. OnLeftRoom reads this later to choose between title
    // and lobby.
    if (screen != nullptr)
        screen->SetServerClose(result.serverCheckTime.value_or(false));
    else
        QeLogger::LogWarning("[Ingame_Socket.GetGameResult] no result screen for the fetched result");
    if (callback)
        callback(result);
}

// Builds the report sent with the reward request. Without a user the number is 0, and without a
// ping checker all of its ping figures are 0.
LatencyBattleResultModel Ingame_Socket::GetLaytencyLog() const
{
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    const TessPingChecker* ping = TessPingChecker::Existing();
    // Before their first sample both statistics hold a sentinel as their minimum (10 000 s and
    // 10 000 ms); a report without samples says 0 instead of a minimum above its maximum.
    const int32_t latencyCount = TessLatencyLogger::GetCount();
    const int32_t pingCount = ping != nullptr ? ping->GetCount() : 0;
    return LatencyBattleResultModel(
        user != nullptr ? user->userNum : 0, ApiConstants::RootHttpsUrl(), TessLatencyLogger::GetMax(),
        latencyCount > 0 ? TessLatencyLogger::GetMin() : 0, TessLatencyLogger::GetAvg(), latencyCount,
        ping != nullptr ? ping->GetMax() : 0, pingCount > 0 ? ping->GetMin() : 0,
        ping != nullptr ? ping->GetAvg() : 0, pingCount, TessLatencyLogger::disconnectCount);
}

// ---- Players' status at the end ----

void Ingame_Socket::BattleStatus(BattleStatusCallback callback)
{
    RequestBattleStatus(std::move(callback), false);
}

void Ingame_Socket::BattleStatusObserver(BattleStatusCallback callback)
{
    RequestBattleStatus(std::move(callback), true);
}

// Both public entries end here with the same request; the flag only picks which update the
// players' screen receives.
void Ingame_Socket::RequestBattleStatus(BattleStatusCallback callback, bool forObserver)
{
    IngameActionSteps<BattleStatusResult> steps{
        .succeeded =
            [callback, forObserver](Ingame_Socket&, BattleStatusResult& result)
        {
            if (Ingame_Result_Players* players = Ingame_Result_Players::Instance())
            {
                // An absent list is shown as an empty one; the static vector lets the reference
                // bind without a copy.
                static const std::vector<Varnholt::Model::FieldCharacterStatus> none;
                const auto& statuses = result.fieldCharacterStatus ? *result.fieldCharacterStatus : none;
                if (forObserver)
                    players->UpdatePlayerStatusObserver(statuses);
                else
                    players->UpdatePlayerStatus(statuses);
            }
            // Has to follow the screen update, because it moves the result away from under the
            // list read above.
            if (callback)
                callback(std::make_shared<BattleStatusResult>(std::move(result)));
        },
        .failed =
            [callback](Ingame_Socket&)
        {
            // A null result tells the caller that the request failed.
            if (callback)
                callback(nullptr);
        },
    };
    // Without a match client nothing is sent and no step runs: the caller still hears.
    if (kBattleStatus.Send(*this, std::move(steps)) == nullptr && callback)
        callback(nullptr);
}
