#pragma once

// The lobby with the waiting room on its real template, the shipped text table and the lobby's
// templates (the invitation popup), against the scripted test server: the API answers from it, a
// match socket connects to its match socket, and a presenter records boxes and the loading overlay.
#include "../../match/session/LobbyRoomFixture.h"

#include "data/GameDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/NetworkSessionSeam.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/room/QeUIL_Chat.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "lobby/room/QeUIL_InviteFriend_Popup.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameClient.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/INetworkSession.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/WidgetComponents.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace room_test
{

namespace M = Varnholt::Model;
using nlohmann::json;

class RoomControlsFixture : public LobbyServerFixture
{
protected:
    static constexpr int64_t kMe = 501;

    void SetUp() override
    {
        presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
        EnterLobby(presenter);
        // The invitation popup's list.
        RegisterWidgetComponents();
        // The invitation reads the room key and the match options through the session seam.
        InstallNetworkSessionSeam();
        for (const char* bundle : {"/content/common", "/content/lobby"})
            Resources().AddBundle(std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        LocalizationDB::language = SupportLanguage::Korean;
        LocalizationDB::GameTextLoad();
        SignIn("Wren", kMe);
    }
    void TearDown() override
    {
        LocalizationDB::ResetForTests();
        GameDB::Clear();
        INetworkSession::Install(nullptr);
        LeaveLobby();
    }
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeBroadcastManager::ResetInstanceForTests();
        QeBroadcastManager::IsReadyRoomProgress = false;
        QeUIL_GameWaiting::p_isBlockChat = false;
    }

    static QeUIL_GameWaiting* Waiting() { return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>(); }
    static M::Character Player(int64_t userNum, const std::string& nickname, bool host = false, int32_t team = 0)
    {
        M::Character character;
        character.userNum = userNum;
        character.userNickname = nickname;
        character.host = host;
        character.teamNumber = team;
        return character;
    }
    // `count` players numbered from 100, none of them the host.
    static std::vector<M::Character> Players(int count)
    {
        std::vector<M::Character> players;
        for (int index = 0; index < count; ++index)
            players.push_back(Player(100 + index, "P" + std::to_string(index)));
        return players;
    }

    // Opens the room screen on the part of the mode with these players, as the room entry does.
    QeUIL_GameWaiting& Open(PlayMode mode, const std::vector<M::Character>& players, const std::string& key = "ROOM-7")
    {
        QeUIL_GameWaiting* room = Waiting();
        EXPECT_NE(room, nullptr);
        room->SetPlayMode(mode);
        QePlayerInfo::Instance().p_PlayMode = mode;
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameWaiting, PlayModeExtension::IsTeamMode(mode)
                                                                              ? QeE_UI_PART::L_GameWaiting_Team
                                                                              : QeE_UI_PART::L_GameWaiting_Normal);
        Step(0.0);
        room->SetData_UserList(players, 0, {}, {}, {});
        room->p_waitRoomStatus(QeE_STATE::WAIT);
        QeNetworkManager::Instance().secretRoomKey = key;
        return *room;
    }
    // The parts make their cards when first used; this makes them now.
    static void AddCells(QeUIL_GameWaiting& room)
    {
        for (QeUIL_GameWaitingPart* part : {room.p_partNormal(), room.p_partTeam()})
            (void)part->p_joinedUserItems();
    }
    static std::vector<bool> CellOwnerFlags(QeUIL_GameWaitingPart* part)
    {
        std::vector<bool> flags;
        for (QeUIL_GameWaiting_Item* cell : part->p_joinedUserItems())
            flags.push_back(cell != nullptr && cell->p_isOwner());
        return flags;
    }

    static engine::SceneObject* Child(const std::string& name) { return Waiting()->Owner()->FindDescendant(name); }
    static bool Shown(const std::string& name) { return Child(name)->ActiveSelf(); }
    static bool Enabled(const std::string& name)
    {
        return Child(name)->GetComponent<engine::ui::UIBoxCollider>()->Enabled();
    }
    static std::string Text(engine::SceneObject* object, const std::string& name)
    {
        engine::SceneObject* found = object != nullptr ? object->FindDescendant(name) : nullptr;
        auto* label = found != nullptr ? found->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : std::string("<none>");
    }
    static QeUIL_Chat* Chat() { return Child("UIL_Chat")->GetComponent<QeUIL_Chat>(); }
    static std::string RoomText(const std::string& block, const std::string& name) { return Text(Child(block), name); }

    // A match socket connected to the test server's match socket, answering as the scenario says.
    Ingame_Socket* ConnectSocket(const json& methods)
    {
        server->Control("POST", "match/scenario", {{"methods", methods}});
        auto* object = engine::SceneObject::Create("Ingame_Socket");
        client = object->AddComponent<IngameClient>();
        Ingame_Socket* socket = object->AddComponent<Ingame_Socket>();
        client->Connect("ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room", [] {});
        EXPECT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Connected; }));
        return socket;
    }
    bool Settle()
    {
        return PumpUntil([&] { return client == nullptr || client->PendingRequests().empty(); });
    }
    // The requests of one method the match socket received, in order.
    std::vector<json> Received(const std::string& method) const
    {
        std::vector<json> out;
        const json received = server->Control("GET", "match/received");
        for (const auto& entry : received["envelopes"])
            if (entry.contains("envelope") && entry["envelope"].is_object() && entry["envelope"]["method"] == method)
                out.push_back(entry["envelope"]);
        return out;
    }

    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter;
    IngameClient* client = nullptr;
};

} // namespace room_test
