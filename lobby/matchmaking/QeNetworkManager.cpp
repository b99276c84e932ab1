#include "lobby/matchmaking/QeNetworkManager.h"

#include "core/QeLogger.h"
#include "core/TessPingChecker.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/Ingame_Socket.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/LobbyApi.h"
#include "resources/QeResourceManager.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"

AuthProvider QeNetworkManager::GetAuthProvider() const
{
    return QeAuthTokenAcquirer_Halvane_Handler::p_authProvider;
}

Ingame_Socket* QeNetworkManager::CreateSocket(const std::string& name)
{
    if (Ingame_Socket* old = _socket.Get())
        engine::DestroyImmediate(old->Owner());
    _socket = engine::Ref<Ingame_Socket>();

    auto objectTemplate = std::dynamic_pointer_cast<engine::ObjectTemplate>(
        QeResourceManager::Instance().LoadBuiltIn(Ingame_Socket::kTemplatePath));
    if (objectTemplate == nullptr)
    {
        QeLogger::LogError("[QeNetworkManager] the template {0} is missing", Ingame_Socket::kTemplatePath);
        return nullptr;
    }
    engine::SceneObject* object =
        objectTemplate->Instantiate(nullptr, engine::InstantiateOptions{.name = name});
    Ingame_Socket* socket = object->GetComponent<Ingame_Socket>();
    if (socket == nullptr)
    {
        QeLogger::LogError("[QeNetworkManager] the template {0} carries no Ingame_Socket",
                           Ingame_Socket::kTemplatePath);
        engine::DestroyImmediate(object);
        return nullptr;
    }
    engine::DontDestroyOnLoad(object);
    _socket = engine::Ref<Ingame_Socket>(socket);
    return socket;
}

Ingame_Socket* QeNetworkManager::p_socket() const
{
    return _socket.Get();
}

std::optional<Varnholt::Model::BattleOptionParam> QeNetworkManager::GetBattleOption() const
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (!player.p_user())
        return std::nullopt;
    Varnholt::Model::BattleOptionParam options;
    options.SetPerkIds(player.p_perkList());
    options.SetLocationList(TessPingChecker::Instance()->p_pingServerList());
    return options;
}

void QeNetworkManager::CheckingUserStatus()
{
    LobbyApi::RequestCheckRunningBattle(nullptr);
}
