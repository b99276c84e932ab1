#include "../MatchSessionFixture.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/PlayMode.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Records what reaches the handlers the components let later classes replace; every other
// handler keeps its own body. Shared by the match and the team form below.
template <class Base> class Recording : public Base
{
public:
    std::vector<std::string> journal;

    void ReadyGame() override { journal.push_back("ReadyGame"); }
    void UserLeft(const M::ChangeCharacter* result) override
    {
        journal.push_back("UserLeft " + (result != nullptr && result->character
                                             ? result->character->userNickname
                                             : "null"));
    }
    void UserChat(const M::ChatModel* chat) override
    {
        journal.push_back("UserChat " + (chat != nullptr ? chat->userNick + ": " + chat->message : "null"));
    }
    void Exception(const M::ExceptionResult* result) override
    {
        journal.push_back("Exception " + (result != nullptr ? result->msg : "null"));
    }
    void InformationAll(const M::InformationAllNoti* result) override
    {
        journal.push_back("InformationAll " + (result != nullptr && result->enemyInfomationList
                                                   ? std::to_string(result->enemyInfomationList->size())
                                                   : "null"));
    }
    void Fight(const M::DamagedByUserAttack* attack) override
    {
        journal.push_back("Fight " +
                          (attack != nullptr && attack->fightInfoList
                               ? attack->enemyNickname + " " + std::to_string(attack->fightInfoList->size())
                               : "null"));
    }
    void Dead(const M::DeathInfoClass* info) override
    {
        journal.push_back("Dead " + (info != nullptr ? std::to_string(info->leftUserCount) : "null"));
    }
};

class NotificationDelivery : public match_test::MatchSessionFixture
{
protected:
    void ConnectMatch()
    {
        client->Connect(WsUrl("/match/room"), [] {});
        ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Connected; }));
    }
    // The test server pushes the fixtures as one burst; frames run until `count` lines arrived.
    template <class C> void PushBurst(const nlohmann::json& command, C* component, size_t count)
    {
        server().Control("POST", "match/fixture", command);
        ASSERT_TRUE(PumpUntil([&] { return component->journal.size() >= count; }))
            << ::testing::PrintToString(component->journal);
    }
    size_t ErrorCount() const
    {
        size_t count = 0;
        for (const engine::LogRecord& record : logs->Records())
            count += record.level == engine::LogLevel::Error ? 1 : 0;
        return count;
    }
};

// Over the wire, text and gzip frames in one burst: each name reaches its handler with the record
// read from its payload, in arrival order; a dropped name reaches nothing and costs no error.
TEST_F(NotificationDelivery, AMatchSocketDeliversABurstOfCatalogueRowsInOrder)
{
    auto* component = object->AddComponent<Recording<Ingame_Socket_Notification>>();
    ConnectMatch();
    logs->Clear();
    PushBurst({{"names",
                {"readyGame", "userChat", "forceChangeStance", "informationAll", "fight", "dead", "userLeft",
                 "enemyInfomationList", "exception"}},
               {"binary", "alternate"}},
              component, 7);
    EXPECT_EQ(facade->p_notification(), component);
    EXPECT_EQ(component->journal, (std::vector<std::string>{"ReadyGame", "UserChat Ola: who is near the lab?",
                                                            "InformationAll 11", "Fight Ola 2", "Dead 7",
                                                            "UserLeft Ola", "Exception game server lost"}));
    EXPECT_EQ(ErrorCount(), 0u);

    // Team names are unknown here and reach nothing.
    PushBurst({{"names", {"revive", "readyTeamGame", "readyGame"}}}, component, 8);
    EXPECT_EQ(component->journal.back(), "ReadyGame");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Unknown Notification method = revive"));
}

// "exception" without payload still reaches the handler, which learns there was none.
TEST_F(NotificationDelivery, ANotificationWithoutPayloadReachesItsHandlerWithNone)
{
    auto* component = object->AddComponent<Recording<Ingame_Socket_Notification>>();
    ConnectMatch();
    PushBurst({{"name", "exception"}, {"param", nullptr}}, component, 1);
    PushBurst({{"name", "userChat"}, {"param", {{"message", 42}}}}, component, 2);
    EXPECT_EQ(component->journal, (std::vector<std::string>{"Exception null", "UserChat null"}));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "the payload of userChat does not read"));
}

// A team room's component, attached by the room flow: the team variants replace the match
// handlers, and the match rows still reach the shared ones.
TEST_F(NotificationDelivery, ATeamSocketReachesTheTeamVariantsAndTheSharedHandlers)
{
    auto* component = object->AddComponent<Recording<Team_Socket_Notification>>();
    facade->SetNotification(component);
    ConnectMatch();
    facade->Notification(PlayMode::TEAM, false);
    PushBurst({{"names",
                {"updateTeamSearchResult", "fight", "userChat", "reviveTeamPlayer", "dead", "informationAll",
                 "userLeft"}},
               {"binary", true}},
              component, 5);
    EXPECT_EQ(facade->p_notification(), component);
    EXPECT_EQ(component->journal,
              (std::vector<std::string>{"Fight Ola 2", "UserChat Ola: who is near the lab?", "Dead 7",
                                        "InformationAll 11", "UserLeft Ola"}));
    EXPECT_EQ(ErrorCount(), 0u);
}

// The ban is the facade's own operation, never a notification component's.
TEST_F(NotificationDelivery, TheBanReachesTheFacadeOnly)
{
    auto* component = object->AddComponent<Recording<Ingame_Socket_Notification>>();
    ASSERT_NE(facade->NamedCalls()->Find("UserBaned"), nullptr);
    EXPECT_EQ(component->NamedCalls()->Find("UserBaned"), nullptr);
    logs->Clear();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(component->DeserializeParam(
        WebSocketMessage::Parse(R"({"method":"userBaned","time":1})").Value())));
    EXPECT_EQ(ErrorCount(), 0u);
}

} // namespace
