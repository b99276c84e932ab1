/*
 * Keeps one facade alive across scene loads and runs two timed routines on it: the keep-alive ping
 * and the countdown to the next area restriction. Awake publishes the instance and finds the match
 * client beside it; Start then stamps the clock and launches the countdown. Pinging waits for
 * StartPing or ResetPing, which share one routine handle. Notifications come the other way, from
 * the client through the facade to a component found or added on first need. Both routines hold a
 * Ref to the facade and test it after each wait, since the object may be destroyed meanwhile.
 */
#include "match/session/Ingame_Socket.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Json.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/session/Socket_Notification.h"
#include "match/session/client/IngameClient.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "model/records/ActionResult.h"
#include "net/api/IApiErrorPresenter.h"
#include "services/QeGameManager.h"

#include <algorithm>
#include <cmath>

// ---- Lifecycle ----

Ingame_Socket::Ingame_Socket() = default;
Ingame_Socket::~Ingame_Socket() = default;

void Ingame_Socket::Awake()
{
    // The newest facade takes over the static reference; an older one still alive sees in
    // TimeProcess that it was replaced and ends its clock.
    s_instance = engine::Ref<Ingame_Socket>(this);
    ingameClientComp = engine::Ref<IngameClient>(GetComponent<IngameClient>());
}

void Ingame_Socket::Start()
{
    engine::DontDestroyOnLoad(Owner());
    // Stamped before the clock starts: from the initial 0.0, the first step would subtract all the
    // time since startup.
    m_TimeProcessTick = engine::Time::RealtimeSinceStartup();
    _timeProcess = StartRoutine(TimeProcess());
}

void Ingame_Socket::OnDestroy()
{
    // A facade that was already replaced must not clear the reference to its successor.
    if (s_instance.Get() == this)
        s_instance = engine::Ref<Ingame_Socket>();
}

void Ingame_Socket::SetLeftTime(int32_t seconds)
{
    if (seconds >= 0)
        m_fieldRestrictRemainSec = seconds;
}

void Ingame_Socket::SetWarningWeaponMasteryCallback(std::function<void()> callback)
{
    if (Ingame::inst != nullptr && Ingame::inst->game().p_PlayMode() == PlayMode::TUTORIAL)
        warningWeaponMastery_updateCallback = std::move(callback);
}

bool Ingame_Socket::isReconnecting() const
{
    const IngameClient* client = ingameClientComp.Get();
    return client != nullptr && client->IsReconnecting();
}

float Ingame_Socket::GetLatency() const
{
    const IngameClient* client = ingameClientComp.Get();
    return client != nullptr ? client->getLatency() : 0.0f;
}

Socket_Notification* Ingame_Socket::p_notification() const
{
    // Null when no component is set, when it has been destroyed, or when it is of another type.
    return dynamic_cast<Socket_Notification*>(notification.Get());
}

void Ingame_Socket::SetNotification(Socket_Notification* component)
{
    notification = engine::Ref<engine::Component>(component);
}

void Ingame_Socket::CloseSocket()
{
    QeLogger::Log("[Ingame_Socket.CloseSocket]{0}", Name());
    if (IngameClient* client = ingameClientComp.Get())
        engine::DestroyImmediate(client);
    // Cleared so that isReconnecting, GetLatency and SendPing take their no-client paths.
    ingameClientComp = engine::Ref<IngameClient>();
}

void Ingame_Socket::DestroySocket(float seconds)
{
    QeLogger::Log("[Ingame_Socket.DestroySocket]-------Socket({0}) Destroy-------time({1}) ", Name(), seconds);
    engine::Destroy(Owner(), seconds);
}

// ---- Ping ----

void Ingame_Socket::SendPing()
{
    IngameClient* client = ingameClientComp.Get();
    // A ping due while disconnected is skipped, not queued; the chain runs on and tries again
    // after the next interval.
    if (client != nullptr && client->State() == IngameClientStates::Connected)
        (void)client->Send("ping", {});
}

engine::Routine Ingame_Socket::PingChain(bool pingFirst)
{
    engine::Ref<Ingame_Socket> self(this);
    if (pingFirst)
        self->SendPing();
    while (self.Get() != nullptr)
    {
        // The server's keep-alive: real seconds, however fast the frames run.
        co_await engine::WaitForRealClockSeconds{PING_INTERVAL};
        if (self.Get() != nullptr)
            self->SendPing();
    }
}

void Ingame_Socket::StartPing()
{
    // Only one chain runs: a chain started while another is held pings at once and replaces it.
    const bool held = pingSequence.IsRunning();
    if (held)
        StopRoutine(pingSequence);
    // Called at 0 s, the pings fall at 30 and 60 s; called again at 40 s, one goes out at once and
    // the next at 70 s.
    pingSequence = StartRoutine(PingChain(held));
}

void Ingame_Socket::ResetPing()
{
    if (pingSequence.IsValid())
        StopRoutine(pingSequence);
    pingSequence = StartRoutine(PingChain(false));
}

// ---- Restricted-area clock ----

engine::Routine Ingame_Socket::TimeProcess()
{
    engine::Ref<Ingame_Socket> self(this);
    while (true)
    {
        Ingame_Socket* facade = self.Get();
        if (facade == nullptr)
            co_return;
        QeGameManager& game = QeGameManager::Instance();
        if (!game.IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        {
            const double now = engine::Time::RealtimeSinceStartup();
            const double elapsed = now - facade->m_TimeProcessTick;
            if (elapsed >= 1.0)
            {
                // With the tick at 100.0 and now at 102.3, elapsed is 2.3 and whole is 2: the tick
                // becomes 102.0 and a remaining 5 becomes 3. The clamp below holds the count at 0.
                const double whole = std::floor(elapsed);
                // The tick moves by whole seconds only, keeping the fraction for the next count.
                facade->m_TimeProcessTick = now - (elapsed - whole);
                facade->m_fieldRestrictRemainSec =
                    std::max<int32_t>(0, facade->m_fieldRestrictRemainSec - static_cast<int32_t>(whole));
                facade->_isTimerStart = true;
                // The count goes on without a match; only the display needs one, and either panel
                // may be absent.
                if (Ingame::inst != nullptr)
                {
                    if (Ingame_Basic* basic = Ingame_Basic::Instance())
                        basic->ShowTime(facade->m_fieldRestrictRemainSec);
                    if (Ingame_MiniMap* miniMap = Ingame_MiniMap::Instance())
                        miniMap->Time(facade->m_fieldRestrictRemainSec);
                }
            }
        }
        // Tested after the step, so a second that falls due in the frame that ends the match can
        // still be counted and shown.
        if (game.p_modeStatus() == QeE_GAME_MODE::PLAYEND || s_instance.Get() != facade)
            co_return;
        co_await engine::NextFrame{};
    }
}

// ---- Notification handlers ----

void Ingame_Socket::UserBaned()
{
    LeftRoom(true);
    ApiBox box;
    // The text says that the room's owner kicked the player or left; the title means "Notice".
    box.message = LocalizationDB::Dynamic("방장이 강퇴했거나 방장이 방에서 나갔습니다.");
    box.title = LocalizationDB::Dynamic("알림");
    box.kind = ApiBoxKind::OK;
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

const engine::NamedCallTable* Ingame_Socket::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("UserBaned", &Ingame_Socket::UserBaned)}};
    return &table;
}

// ---- The client's session ----

void Ingame_Socket::OnNotificationQueued(IngameClient& client)
{
    // Without this return, each queued notification would start another delivery routine.
    if (p_notification() != nullptr)
        return;
    auto* component = client.GetComponent<Ingame_Socket_Notification>();
    if (component == nullptr)
        component = client.Owner()->AddComponent<Ingame_Socket_Notification>();
    SetNotification(component);
    client.StartRoutine(component->Notification());
}

void Ingame_Socket::EndSocketMessage(const WebSocketMessage& message)
{
    if (Socket_Notification* component = p_notification())
        component->EndSocketMessage(message);
}

void Ingame_Socket::AddActionLog(const std::string& textKey)
{
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, textKey, "");
}
