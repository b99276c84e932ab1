// The waiting room's cards against the test server's match socket: the owner's side edit of a team
// private room reaches the server as one formation, and the owner's kick as the kick request.
#include "LobbyRoomFixture.h"
#include "engine/platform/FakeServices.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/BattleOptionParam.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
// The number Wren signs in with and the "unm" of the host entry in the scripted roster. The two
// must match for the player to own the room, and the first test expects it again as 501 in the red
// list.
constexpr int64_t kMe = 501;

// Both tests run on a scripted room: the test server is told what to answer to "createRoom", the
// client creates the room over its match socket, and the cards on the waiting screen are then
// clicked directly. What the clicks sent is read back from the server, not from the client.
class WaitingRoomCardsRoad : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        EnterLobby(presenter);
        // The message box asks before a kick.
        RegisterOverlayComponents();
        SignIn("Wren", kMe);
        server->Control("POST", "game/room", json::object());
    }
    void TearDown() override { LeaveLobby(); }
    // These singletons and static flags outlive a single test, so a blocked chat, a tutorial flag
    // or a loaded scenario would otherwise carry over into the next one.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeUIL_GameWaiting::p_isBlockChat = false;
        QeTutorialManager::isTutorial = false;
        ScenarioLoader::Clear();
    }
    // Takes the map from method to answer and wraps it under "methods", so {"createRoom":
    // {"result": ...}} is posted as {"methods": {"createRoom": {"result": ...}}}.
    void Scenario(const json& methods) { server->Control("POST", "match/scenario", {{"methods", methods}}); }
    // Asks the server afresh on each call, so the list stays empty until a matching envelope has
    // arrived, which is why callers poll it. Entries without an object envelope are skipped, and
    // an envelope without "param" still counts, as an empty object.
    std::vector<json> ParamsOf(const std::string& method)
    {
        std::vector<json> found;
        const json received = server->Control("GET", "match/received");
        for (const auto& entry : received["envelopes"])
            if (entry.contains("envelope") && entry["envelope"].is_object() &&
                entry["envelope"].value("method", "") == method)
                found.push_back(entry["envelope"].value("param", json::object()));
        return found;
    }
    static QeUIL_GameWaiting* Waiting() { return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>(); }
    // The player owns a room of four: Wren and Bram red, Ilse blue, Oda without a side yet.
    void OpenOwnedRoom(PlayMode mode)
    {
        const json characters = json::array({{{"unm", kMe}, {"unn", "Wren"}, {"hst", true}, {"tnm", 1}},
                                             {{"unm", 7}, {"unn", "Bram"}, {"hst", false}, {"tnm", 1}},
                                             {{"unm", 8}, {"unn", "Ilse"}, {"hst", false}, {"tnm", 2}},
                                             {{"unm", 9}, {"unn", "Oda"}, {"hst", false}, {"tnm", 0}}});
        // The answer has to be in place before the create request goes out, because the four
        // characters of the room come from it.
        Scenario({{"createRoom", {{"result", {{"characters", characters}, {"roomKey", "ROOM-C"}}}}}});
        ASSERT_NE(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Room"), nullptr);
        Varnholt::Model::BattleOptionParam options;
        ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(options, mode));
        // The screen is filled over several steps. Waiting for the WAIT state and all four
        // characters keeps a test from looking for a card that is not there yet; the null check
        // comes first because the screen itself may not exist at first.
        ASSERT_TRUE(PumpUntil([] {
            QeUIL_GameWaiting* waiting = Waiting();
            return waiting != nullptr && waiting->p_waitRoomStatus() == QeE_STATE::WAIT &&
                   waiting->p_joinedUserCharacters().size() == 4;
        })) << logs->Text();
    }
    // Finds a card by user number, not by its place in the list, and gives null when nobody shown
    // has that number. The pointer is not an owning one: the cell list holds the reference.
    QeUIL_GameWaiting_Item* CardOf(int64_t userNum) const
    {
        // A cell can be empty or have no character, so both are ruled out before the character's
        // number is read.
        for (const engine::Ref<QeUIL_GameWaiting_Item>& cell : Waiting()->ShownCells())
            if (QeUIL_GameWaiting_Item* card = cell.Get(); card != nullptr && card->p_hasCharacter() &&
                                                           card->p_character().userNum == userNum)
                return card;
        return nullptr;
    }

    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    engine::ScopedFakeServices services;
};

// Bram (7) starts red and Ilse (8) blue. Each is moved once, so red goes from 501, 7 to 501, 8 and
// blue from 8 to 7.
TEST_F(WaitingRoomCardsRoad, TheOwnersSideEditReachesTheServerAsOneFormation)
{
    OpenOwnedRoom(PlayMode::TEAM_PRIVATE);
    QeUIL_GameWaitingPart_Team* sides = Waiting()->p_teamPart();
    ASSERT_NE(sides, nullptr);
    sides->OnClick_Btn_TeamSwap();
    ASSERT_NE(CardOf(7), nullptr);
    CardOf(7)->OnClick_Btn_ChangeTeam();
    ASSERT_NE(CardOf(8), nullptr);
    CardOf(8)->OnClick_Btn_ChangeTeam();
    // An absent message gives nothing to wait for, so a single step takes the place of PumpUntil
    // here.
    Step(0.0);
    EXPECT_TRUE(ParamsOf("changeTeam").empty()) << "nothing goes out while editing";

    sides->OnClick_Btn_TeamSwapComplete();
    ASSERT_TRUE(PumpUntil([&] { return !ParamsOf("changeTeam").empty(); })) << logs->Text();
    // Roster order within each side; Oda, without a side, is in neither list.
    const json formation = ParamsOf("changeTeam").front()["teamFormationInfo"];
    EXPECT_EQ(formation["runm"], json::array({kMe, 8}));
    EXPECT_EQ(formation["bunm"], json::array({7}));
}

// Asks the same kick question twice, with the start state switched on in the first round and off
// in the second, so the two outcomes differ by that state alone.
TEST_F(WaitingRoomCardsRoad, TheOwnersKickGoesOutOnlyWhileTheRuleStillHolds)
{
    OpenOwnedRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting_Item* bram = CardOf(7);
    ASSERT_NE(bram, nullptr);
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    ASSERT_NE(box, nullptr);

    // A start pressed while the question is open closes the rule: the answer sends nothing.
    bram->OnClick_Btn();
    ASSERT_TRUE(box->IsShown());
    // Set after the box is shown and before OK, so it is the check made at the answer that is
    // tested, not the one made when the card is clicked.
    Waiting()->EnableBtnsForMatchingStart(true);
    box->_OnClick_OK();
    Step(0.0);
    EXPECT_TRUE(ParamsOf("userBan").empty());

    Waiting()->EnableBtnsForMatchingStart(false);
    bram->OnClick_Btn();
    ASSERT_TRUE(box->IsShown());
    box->_OnClick_OK();
    ASSERT_TRUE(PumpUntil([&] { return !ParamsOf("userBan").empty(); })) << logs->Text();
    // The request names the player by the roster's "unn", not by the number 7 used to find the
    // card. The first round left the list empty, so the front entry belongs to the second.
    EXPECT_EQ(ParamsOf("userBan").front(), json({{"banUserNick", "Bram"}}));
}

} // namespace
