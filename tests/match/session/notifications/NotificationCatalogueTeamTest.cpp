#include "CatalogueTable.h"
#include "match/session/notifications/NotificationCatalogue.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/TeamPlayer.h"
#include "model/records/TeamRecords.h"

#include <set>

namespace
{

using namespace catalogue_test;
namespace M = Varnholt::Model;

// The team modes' own names: unknown to the match component, read and routed by the team one.
TEST_F(CatalogueTable, TeamNotificationsReachTheTeamComponentOnly)
{
    ExpectRows({
        {"changedTeamCharacter", Unknown(), Handles<M::ChangedTeamCharacterNoti>("ChangedTeamCharacter")},
        {"updateTeamReady", Unknown(), Handles<M::UpdateTeamReadyNoti>("UpdateTeamReady")},
        {"changeTeamUser", Unknown(), Handles<M::ChangeTeamUserNoti>("ChangeTeamUser")},
        {"updateTeamPlayer", Unknown(), Handles<M::UpdateTeamPlayerNoti>("UpdateTeamPlayer")},
        {"updateTeamExp", Unknown(), Handles<M::UpdateTeamExpNoti>("UpdateTeamExp")},
        {"updateTeamScore", Unknown(), Handles<M::UpdateTeamScoreNoti>("UpdateTeamScore")},
        {"updateTeamEquipments", Unknown(), Handles<M::UpdateTeamEquipmentsNoti>("UpdateTeamEquipments")},
        {"updateTeamInventory", Unknown(), Handles<M::UpdateTeamInventoryResultNoti>("UpdateTeamInventory")},
        {"damagedTeamPlayer", Unknown(), Handles<M::DamagedTeamPlayerNoti>("DamagedTeamPlayer")},
        {"alertTeam", Unknown(), Handles<M::AlertTeamNoti>("AlertTeam")},
        {"appearNewSlayer", Unknown(), Handles<M::AppearNewSlayerNoti>("AppearNewSlayer")},
        {"disappearSlayers", Unknown(), Handles<M::DisappearSlayerNoti>("DisappearSlayers")},
        {"monsterSkill", Unknown(), Handles<M::MonsterDebuffResult>("MonsterSkill")},
        {"infraredDetectPlaces", Unknown(), Handles<M::UpdateTeamInfraredDetectNoti>("InfraredDetectPlaces")},
        {"revive", Unknown(), Handles<M::ReviveNoti>("Revive")},
        {"winTeam", Unknown(), Handles<M::WinTeamNoti>("WinTeam")},
        {"updateTeamSearchResult", Unknown(), ReadsAndDrops<M::UpdateTeamSearchResultNoti>()},
        {"reviveTeamPlayer", Unknown(), ReadsAndDrops<M::ReviveTeamPlayerNoti>()},
    });
}

// A team socket runs the match component's StartGame itself, not a copy; the team variants
// replace the match handlers of the same names; the observer shares the other match handlers
// ("userJoin" among them), has its own for the room's course it hears in its own way, and adds
// its start notice, which the other components do not know.
TEST_F(CatalogueTable, TheTeamAndObserverComponentsShareTheMatchHandlers)
{
    const engine::NamedCallTable* matchTable = match->NamedCalls();
    auto* observer = engine::SceneObject::Create("Observer")->AddComponent<Observer_Socket_Notification>();
    for (const char* handler : {"StartGame", "ReadyGame", "UserChat", "Exception", "RestrictField", "Win"})
        EXPECT_EQ(team->NamedCalls()->Find(handler), matchTable->Find(handler)) << handler;
    for (const char* handler : {"StartGame", "UserJoin", "RestrictField", "Win"})
        EXPECT_EQ(observer->NamedCalls()->Find(handler), matchTable->Find(handler)) << handler;
    for (const char* handler :
         {"ReadyGame", "UserChat", "UserLeft", "Exception", "Dead", "Hacked", "SystemShutdown"})
    {
        ASSERT_NE(observer->NamedCalls()->Find(handler), nullptr) << handler;
        EXPECT_NE(observer->NamedCalls()->Find(handler), matchTable->Find(handler)) << handler;
    }
    EXPECT_NE(observer->NamedCalls()->Find("StartObserve"), nullptr);
    EXPECT_EQ(matchTable->Find("StartObserve"), nullptr);
    EXPECT_EQ(team->NamedCalls()->Find("StartObserve"), nullptr);
    EXPECT_EQ(matchTable->Find("ReadyTeamGame"), nullptr);
    EXPECT_EQ(matchTable->Find("Revive"), nullptr);
}

// Every row has a payload on the test server, and the server has none the catalogue lacks.
TEST_F(CatalogueTable, TheTestServerHasAFixtureForEveryRowAndNoOther)
{
    std::set<std::string> rows;
    for (const NotificationTable* table : {&NotificationCatalogue::Match(), &NotificationCatalogue::Team(),
                                           &NotificationCatalogue::Observer()})
        for (const NotificationRow& row : table->Rows())
            rows.insert(row.wireName);
    std::set<std::string> fixtures;
    for (auto it = Fixtures().begin(); it != Fixtures().end(); ++it)
        fixtures.insert(it.key());
    EXPECT_EQ(rows, fixtures);
    EXPECT_EQ(rows.size(), 61u);
}

} // namespace
