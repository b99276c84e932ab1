/*
 * Detects a match connection that has gone silent and decides when to give it up. Run is a
 * coroutine that checks the oldest pending request once per frame; outside the lobby a late one
 * leads through two looks, each with a fresh pair of HTTP probes, and then a grace period, and
 * each stage ends early once the request is no longer late. The probes only help to tell a dead
 * network from a slow server; ending the connection itself is left to OnRequestTimeout. The client
 * can be destroyed while the coroutine is suspended, so its pointer is fetched again before it is
 * used after a wait.
 */
#include "match/session/client/IngameClientWatchdog.h"

#include "core/QeLogger.h"
#include "core/TessLatencyLogger.h"
#include "engine/runtime/Time.h"
#include "match/WatchSeams.h"
#include "match/hud/ConnectionPanels.h"
#include "match/hud/IngameUIManager.h"
#include "match/session/client/IngameClient.h"
#include "match/session/client/IngameRequest.h"
#include "net/api/ApiConstants.h"
#include "net/http/HttpRequestFactory.h"
#include "services/QeGameManager.h"

#include <exception>

namespace
{

using Morwick::Http::HttpRequest;
using Morwick::Http::HttpRequestStates;
using Morwick::Http::HttpRequestStatesExtensions;
using Morwick::Http::HttpResultStates;

// With the 2000 ms limit, a request outside the lobby can wait about 2 + 2 + 10 + 3 = 17 s before
// its connection is ended.
constexpr double kFirstProbeSeconds = 2.0;
constexpr double kSecondProbeSeconds = 10.0;
constexpr double kGraceSeconds = 3.0;

bool Good(const std::shared_ptr<HttpRequest>& request)
{
    return request != nullptr && request->State() == HttpRequestStates::Done &&
           request->ResultState() == HttpResultStates::OK;
}

// A probe still in flight is neither Good nor Failed, so both can be false for the same request.
// One that finished with a result other than OK is Failed.
bool Failed(const std::shared_ptr<HttpRequest>& request)
{
    // A probe that could not even be made counts as failed.
    return request == nullptr || (HttpRequestStatesExtensions::IsFinal(request->State()) && !Good(request));
}

std::shared_ptr<HttpRequest> Get(const std::string& url)
{
    try
    {
        // One look each: a retry would only stretch the look past its time.
        std::shared_ptr<HttpRequest> request = Morwick::Http::HttpRequestFactory::Open("GET", url);
        request->SetMaxRetry(0);
        request->Send();
        return request;
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[InternetReachabilityCheck] probe " + url + " not sent: " + error.what());
        return nullptr;
    }
}

// Resets the caller's pointer, so a second call finds null and does nothing. Probes relies on this
// when Drop runs explicitly and again in its destructor.
void Release(std::shared_ptr<HttpRequest>& request)
{
    if (request == nullptr)
        return;
    if (!HttpRequestStatesExtensions::IsFinal(request->State()))
        request->Abort();
    request->Dispose();
    request.reset();
}

int64_t TimeoutInForce()
{
    return QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene)
               ? IngameClient::LobbyRequestTimeout
               : IngameClient::IngameRequestTimeout;
}

} // namespace

std::string IngameClientWatchdog::FirstProbeAddress()
{
    return ApiConstants::IsLocationChina() ? IngameWatchdogSettings::regionalProbePage
                                           : IngameWatchdogSettings::probePage;
}

std::string IngameClientWatchdog::SecondProbeAddress()
{
    return ApiConstants::Url("/status");
}

void IngameClientWatchdog::ShowIndicator(bool shown)
{
    if (IngameUIManager* match = IngameUIManager::Instance())
        match->ShowNetworkIndicator(shown);
    if (ConnectionPanels* observer = WatchSeams::Screens().Connection())
        observer->ShowNetworkIndicator(shown);
}

void IngameClientWatchdog::Probes::Start()
{
    // The earlier pair goes first, so an answer to the first look's probes cannot count for the
    // second look.
    Drop();
    _first = Get(FirstProbeAddress());
    _second = Get(SecondProbeAddress());
}

void IngameClientWatchdog::Probes::Drop()
{
    Release(_first);
    Release(_second);
}

bool IngameClientWatchdog::Probes::BothGood() const
{
    return Good(_first) && Good(_second);
}

bool IngameClientWatchdog::Probes::AnyFailed() const
{
    return Failed(_first) || Failed(_second);
}

// Reading the front is enough because requests are kept in send order. If the oldest is answered
// but the next has also passed the limit, this stays true.
bool IngameClientWatchdog::StillLate(const IngameClient& client, int64_t timeoutMs)
{
    const auto& pending = client.PendingRequests();
    return !pending.empty() && pending.front()->WaitedMilliseconds() >= timeoutMs;
}

engine::Routine IngameClientWatchdog::Run(engine::Ref<IngameClient> self)
{
    Probes probes;
    while (true)
    {
        // Waiting at the top makes an idle pass cost one frame; without it the loop would spin
        // without ever yielding.
        co_await engine::NextFrame{};
        IngameClient* client = self.Get();
        if (client == nullptr)
            co_return;
        if (client->IsReconnecting() || client->PendingRequests().empty())
            continue;
        // Kept for the whole pass, so a scene change during the looks does not alter the limit
        // StillLate compares with.
        const int64_t timeout = TimeoutInForce();
        // With the 2000 ms limit, a wait of exactly 2000 is still in time here and 2001 starts the
        // looks.
        if (client->PendingRequests().front()->WaitedMilliseconds() <= timeout)
            continue;

        client->BlockControl(false);
        ++TessLatencyLogger::disconnectCount;
        QeLogger::Log("[InternetReachabilityCheck] Bad Network... disconnectCoint = {0}",
                      TessLatencyLogger::disconnectCount);
        if (QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        {
            client->OnRequestTimeout();
            continue;
        }
        ShowIndicator(true);

        // The first look: a reply, or both probes answering, is enough.
        probes.Start();
        bool good = false;
        const double firstStart = engine::Time::RealClockNow();
        while (engine::Time::RealClockNow() - firstStart < kFirstProbeSeconds)
        {
            client = self.Get();
            if (client == nullptr)
                co_return;
            // A failed probe does not end this look: the 2 s run out, and the second look asks
            // again with new requests.
            if (!probes.BothGood() && StillLate(*client, timeout))
            {
                co_await engine::NextFrame{};
                continue;
            }
            good = true;
            break;
        }

        // The second look: longer, and the first failing probe decides.
        if (!good)
        {
            probes.Start();
            bool offline = false;
            const double secondStart = engine::Time::RealClockNow();
            while (true)
            {
                client = self.Get();
                if (client == nullptr)
                    co_return;
                if (probes.BothGood() || !StillLate(*client, timeout))
                {
                    good = true;
                    break;
                }
                // A finished failure decides at once, while probes that are merely slow get the
                // full 10 s. The success test comes first, so a reply seen in the same frame as a
                // failed probe leads to the grace period instead.
                if (probes.AnyFailed() || engine::Time::RealClockNow() - secondStart >= kSecondProbeSeconds)
                {
                    offline = true;
                    break;
                }
                co_await engine::NextFrame{};
            }
            if (offline)
            {
                QeLogger::Log("[InternetReachabilityCheck] Internet is offline.");
                ShowIndicator(false);
                probes.Drop();
                // The pointer was fetched after the last wait, so it is still current here; the
                // next pass fetches it anew.
                client->OnRequestTimeout();
                continue;
            }
        }

        // The network answers: the server gets a last few seconds to answer too.
        const double deadline = engine::Time::RealClockNow() + kGraceSeconds;
        // If the request was answered during a look, StillLate is already false and this loop ends
        // on its first pass without waiting.
        while (true)
        {
            client = self.Get();
            if (client == nullptr)
                co_return;
            if (engine::Time::RealClockNow() >= deadline || !StillLate(*client, timeout))
                break;
            co_await engine::NextFrame{};
        }
        if (engine::Time::RealClockNow() >= deadline)
        {
            QeLogger::Log("[InternetReachabilityCheck] WebSokect is expired.");
            client->OnRequestTimeout();
        }
        ShowIndicator(false);
        probes.Drop();
    }
}
