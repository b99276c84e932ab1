#include "CatalogueTable.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchStartRecords.h"

namespace
{

using namespace catalogue_test;
namespace M = Varnholt::Model;

// The room's and the match's course, as both the match and the team component read and route
// each name with the test server's payload.
TEST_F(CatalogueTable, RoomAndFightNotificationsReachTheirHandlersWithTheirRecords)
{
    ExpectRows({
        Alike("startGame", Handles<M::MyInfoData>("StartGame")),
        Alike("readyGame", Bare("ReadyGame")),
        {"readyTeamGame", KnownWithoutPayload(), Bare("ReadyTeamGame")},
        Alike("userJoin", Handles<M::ChangeCharacter>("UserJoin")),
        Alike("userLeft", Handles<M::ChangeCharacter>("UserLeft")),
        Alike("userChat", Handles<M::ChatModel>("UserChat")),
        // The facade answers it, no notification component.
        Alike("userBaned", KnownWithoutPayload()),
        Alike("exitBan", AsUnknown("ExitBan")),
        Alike("exception", Handles<M::ExceptionResult>("Exception")),
        Alike("gameInfo", Handles<M::GameInfoResult>("GameInfo")),
        Alike("informationAll", Handles<M::InformationAllNoti>("InformationAll")),
        Alike("systemShutdown", Handles<M::SystemShutDownInfo>("SystemShutdown")),
        Alike("fight", Handles<M::DamagedByUserAttack>("Fight")),
        Alike("dead", Handles<M::DeathInfoClass>("Dead")),
        Alike("win", Handles<M::GameEndNotice>("Win")),
        Alike("enemyMoved", Handles<M::EnemyMovedNoti>("EnemyMoved")),
        Alike("enemyInfomationList", ReadsAndDrops<M::EnemyInfoResult>()),
    });
}

// Names are compared exactly: a later letter in another case is another (unknown) name, and its
// handler name is no handler either.
TEST_F(CatalogueTable, ANameDifferingInTheCaseOfALaterLetterIsUnknown)
{
    for (const char* name : {"startgame", "readygame", "userBaned ", "userbaned", "readyTeamgame", "exitban",
                             "clearMemoryFielditems", "winteam", "Fight", "DEAD", "informationALL", ""})
    {
        SCOPED_TRACE(name);
        for (Socket_Notification* component :
             {static_cast<Socket_Notification*>(match), static_cast<Socket_Notification*>(team)})
        {
            logs->Clear();
            const engine::CallArg payload = component->DeserializeParam(Message(name, {{"msg", "x"}}));
            EXPECT_TRUE(std::holds_alternative<std::monostate>(payload));
            EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                                       std::string("Unknown Notification method = ") + name));
        }
        const std::string handler = Socket_Notification::HandlerName(name);
        if (handler != "Fight")
        {
            EXPECT_EQ(match->NamedCalls()->Find(handler), nullptr);
            EXPECT_EQ(team->NamedCalls()->Find(handler), nullptr);
        }
    }
}

// A payload that does not read is logged and handed on as none, so the handler can report it.
TEST_F(CatalogueTable, APayloadThatDoesNotReadIsNoPayload)
{
    logs->Clear();
    const engine::CallArg payload = match->DeserializeParam(Message("userChat", {{"message", 42}}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(payload));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "the payload of userChat does not read"));
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(match->DeserializeParam(Message("userChat", nullptr))));
}

} // namespace
