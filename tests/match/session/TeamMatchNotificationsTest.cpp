/*
 * Hands notification records straight to the team component's handlers while a match is running,
 * and checks what they leave behind: events on the match's event manager, records in the team
 * context and enemy table, entries on the team panel, and lines in the two logs. Each test builds
 * a record, passes its address to a handler and reads the state afterwards. The fixture first
 * builds the lobby, the socket, the match root and the scene in that order, because the handlers
 * and the checks reach through all of them.
 */
#include "TeamNotificationFixture.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/TeamAlertRig.h"
#include "match/presentation/EffectManager.h"
#include "match/state/PlayerContext.h"
#include "model/TextRows.h"
#include "model/records/MatchSeams.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;
using M::TeamAlertType;

// Total health is fixed at 100, so hp reads as a percentage. A test that needs an area sets
// fieldType on the result itself.
TeamPlayer Status(const std::string& nickname, float hp)
{
    TeamPlayer member;
    member.nickName = nickname;
    member.hp = hp;
    member.totalHp = 100.0f;
    return member;
}

// Who the player is, as the match records ask.
class PlayerWren final : public IMatchContexts
{
public:
    // This is the nickname StartTeamMatch gives the local player, so code comparing a name with
    // the player's own takes Wren as the player.
    std::string GetMyNickname() const override { return "Wren"; }
    int32_t currentFieldType() const override { return 0; }
    PlayMode GetPlayMode() const override { return PlayMode::TEAM; }
    const M::EnemyInfomation* GetEnemyInfomation(std::string_view) const override { return nullptr; }
};

// The team match running in the match scene, its screen built, the team component on its socket.
class TeamMatchNotificationsTest : public match_test::TeamNotificationFixture
{
protected:
    void SetUp() override
    {
        TeamNotificationFixture::SetUp();
        // Installed before anything else is built, so that code asking who the player is while the
        // lobby and match come up already gets Wren.
        MatchSeams::InstallContexts(std::make_shared<PlayerWren>());
        EnterLobby();
        MakeSocket();
        // This also subscribes actionLog, so lines written while the scene loads land there and
        // have to be cleared at the end.
        StartTeamMatch();
        EnterMatchScene();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a scene
        // that did not load.
        ASSERT_TRUE(QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame));
        // What the unconnected socket said on the way is not these tests' business.
        actionLog.clear();
    }
    void TearDown() override
    {
        // The base is torn down while Wren is still installed. The contexts are global, so they
        // are cleared afterwards to keep them out of the next test.
        TeamNotificationFixture::TearDown();
        MatchSeams::InstallContexts(nullptr);
    }
};

TEST_F(TeamMatchNotificationsTest, StatusListsReachTheTeamMatesButAnEmptyOneChangesNothing)
{
    int teamUpdates = 0;
    // The handler holds a reference to the counter. Locals are destroyed in reverse order, so the
    // subscription goes before the counter does.
    auto subscription = Ingame::inst->eventManager().OnUpdateAllTeamPlayers.Subscribe([&] { ++teamUpdates; });
    M::UpdateTeamPlayerNoti noti;
    noti.teamPlayers = std::vector<TeamPlayer>{};
    team->UpdateTeamPlayer(&noti);
    EXPECT_EQ(teamUpdates, 0);

    noti.teamPlayers = std::vector<TeamPlayer>{Status("Brisk", 55.0f)};
    team->UpdateTeamPlayer(&noti);
    EXPECT_EQ(teamUpdates, 1);
    EXPECT_FLOAT_EQ(Context().GetTeamPlayer("Brisk")->hp, 55.0f);

    // Null stands for a payload that did not read. The search is for this exact text, so the
    // handler's message and this one have to change together.
    team->UpdateTeamPlayer(nullptr);
    EXPECT_TRUE(LogHas("[UpdateTeamPlayer] resulit is null"));
}

// While the match runs, one notification updates both the player and the team-mates. Under PLAYEND
// the player's half is skipped: the update count stays 1 and the kills stay 2 although 5 were
// sent, while Corvo's health still falls from 12 to 3.
TEST_F(TeamMatchNotificationsTest, ExperienceAfterTheDefeatUpdatesTheTeamMatesButNotThePlayer)
{
    M::UpdateTeamExpNoti noti;
    M::FieldCharacter me;
    me.userNickname = "Wren";
    me.characterKillCount = 2;
    noti.fieldCharacter = me;
    noti.teamPlayers = std::vector<TeamPlayer>{Status("Corvo", 12.0f)};

    team->UpdateTeamExp(&noti);
    EXPECT_EQ(Ingame::inst->player().p_fieldCharacterUpdates(), 1);
    // The player has a record in this table too, because StartTeamMatch stores everyone in it.
    EXPECT_EQ(Context().allEnemyInfomation.enemyInfos().Find("Wren")->characterKillCount, 2);

    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    me.characterKillCount = 5;
    // The notification holds its own copy, so it must be assigned again after me changes.
    noti.fieldCharacter = me;
    noti.teamPlayers = std::vector<TeamPlayer>{Status("Corvo", 3.0f)};
    team->UpdateTeamExp(&noti);
    EXPECT_EQ(Ingame::inst->player().p_fieldCharacterUpdates(), 1);
    EXPECT_EQ(Context().allEnemyInfomation.enemyInfos().Find("Wren")->characterKillCount, 2);
    EXPECT_FLOAT_EQ(Context().GetTeamPlayer("Corvo")->hp, 3.0f);
}

// The text row is looked up as monster_debuff_ plus the index, and the damage part follows only
// when Wren is among those hit. Index 3 has a row and raises BEAR_70. Index 42 has none, so the
// key itself appears in the line and the effect raised is NONE.
TEST_F(TeamMatchNotificationsTest, AMonsterSkillWritesItsLineAndOnlyAHitRaisesTheEffect)
{
    // In the damage row {0} is the amount and {1} the colour, so 14 becomes "damage
    // [FF4500]14[-]".
    ScopedTextRows texts({{"monster_debuff_3", "A bear roars"}, {"피해 [{1}]{0}[-]", "damage [{1}]{0}[-]"}});
    std::vector<M::MonsterDebuffResult::MonsterDebuff> effects;
    auto subscription = Ingame::inst->eventManager().OnMonsterEffectActivate.Subscribe(
        [&](M::MonsterDebuffResult::MonsterDebuff debuff) { effects.push_back(debuff); });
    struct Case
    {
        std::vector<std::string> hit;
        int32_t index;
        std::string line;
        std::vector<M::MonsterDebuffResult::MonsterDebuff> effects;
    };
    using D = M::MonsterDebuffResult::MonsterDebuff;
    for (const Case& c : {Case{{"Brisk"}, 3, "A bear roars", {}},
                          Case{{"Brisk", "Wren"}, 3, "A bear roars [b](damage [FF4500]14[-])", {D::BEAR_70}},
                          Case{{"Wren"}, 42, "monster_debuff_42 [b](damage [FF4500]14[-])", {D::NONE}}})
    {
        // Both recorders are emptied for each case, so the comparisons see what a single call
        // produced: one line, and no effect or one.
        actionLog.clear();
        effects.clear();
        M::MonsterDebuffResult result;
        result.index = c.index;
        result.damage = 14;
        result.userList = c.hit;
        team->MonsterSkill(&result);
        EXPECT_EQ(actionLog, (std::vector<std::string>{c.line}));
        EXPECT_EQ(effects, c.effects) << c.line;
    }
    actionLog.clear();
    team->MonsterSkill(nullptr);
    EXPECT_TRUE(actionLog.empty());
}

TEST_F(TeamMatchNotificationsTest, InfraredPlacesAreNamedInViolet)
{
    ScopedTextRows texts({{"actionlog/skill_field/2509", "Heat found at {0}."},
                          {"Concept/Map_Name/SLUM", "Slum"},
                          {"Concept/Map_Name/LABORATORY", "Laboratory"}});
    M::UpdateTeamInfraredDetectNoti noti;
    // Areas 3 and 11 get their names from the SLUM and LABORATORY rows. Each name is wrapped in
    // the colour on its own, and the wrapped names are joined with a comma and a space before they
    // fill {0}.
    noti.infraredDetectPlaces = std::vector<int32_t>{3, 11};
    team->InfraredDetectPlaces(&noti);
    EXPECT_EQ(actionLog, (std::vector<std::string>{"Heat found at [EE82EE]Slum[-], [EE82EE]Laboratory[-]."}));

    noti.infraredDetectPlaces = std::vector<int32_t>{};
    team->InfraredDetectPlaces(&noti);
    team->InfraredDetectPlaces(nullptr);
    // Still the one line from the first call, so neither the empty list nor null wrote another.
    EXPECT_EQ(actionLog.size(), 1u);
    EXPECT_TRUE(LogHas("[Notification.UpdateTeamInfraredDetectNoti] result is null"));
}

TEST_F(TeamMatchNotificationsTest, SlayersAreAnnouncedInTheirTeamsColour)
{
    // Here {0} is the colour and {1} the nickname, the reverse of the damage row in the monster
    // skill test.
    ScopedTextRows texts({{"[{0}]{1}[-](이)가 실험체를 학살하고 있습니다.", "[{0}]{1}[-] is slaying"},
                          {"학살자 [{0}]{1}[-](이)가 사망했습니다.", "slayer [{0}]{1}[-] fell"}});
    std::vector<std::string> notices;
    auto subscription = Ingame::inst->eventManager().OnSendNotiMsg.Subscribe(
        [&](std::string text) { notices.push_back(std::move(text)); });
    M::AppearNewSlayerNoti appear;
    // Dace is on team 2 and the player on team 1, and both notices carry the colour 3380E8. The
    // first call sets the flag on Dace's stored record and the second clears it, so the two must
    // run in this order.
    appear.newSlayerNickName = "Dace";
    team->AppearNewSlayer(&appear);
    EXPECT_TRUE(Context().allEnemyInfomation.enemyInfos().Find("Dace")->isSlayer);
    M::DisappearSlayerNoti gone;
    gone.disableSlayerNickName = "Dace";
    team->DisappearSlayers(&gone);
    EXPECT_FALSE(Context().allEnemyInfomation.enemyInfos().Find("Dace")->isSlayer);
    EXPECT_EQ(notices, (std::vector<std::string>{"[3380E8]Dace[-] is slaying", "slayer [3380E8]Dace[-] fell"}));
}

TEST_F(TeamMatchNotificationsTest, TeamAlertsReachTheSendersEntry)
{
    PanelAllTeamPlayers* panel = PanelAllTeamPlayers::Instance();
    EffectManager* effects = EffectManager::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(effects, nullptr);
    match_test::GiveTeamPanelAlerts(*panel, 3);
    // Sends an alert with the same skin and area each time; only the type, the sender and option2
    // vary. For a revive, option2 carries the time as text.
    auto alert = [&](TeamAlertType type, const std::string& nickname, const std::string& option2 = "")
    {
        M::AlertTeamNoti noti;
        noti.alertType = static_cast<int32_t>(type);
        noti.nickName = nickname;
        noti.activeSkinType = 30101;
        noti.fieldType = 6;
        noti.option2 = option2;
        team->AlertTeam(&noti);
    };
    alert(TeamAlertType::Help, "Brisk");
    // The text is read as 7.45 and kept in Corvo's reviveTimes. It does not take the place of an
    // alert, so the Enemy alert sent next is the one shown on that entry.
    alert(TeamAlertType::ReviveStart, "Corvo", "7.45");
    alert(TeamAlertType::Enemy, "Corvo");
    // Not a time: logged, no countdown.
    alert(TeamAlertType::ReviveStart, "Corvo", "7,45");
    // This reads as a number but is below zero, and is turned down like the text before it. That
    // leaves 7.45 as the only time stored.
    alert(TeamAlertType::ReviveStart, "Corvo", "-2");
    // An assist ends up as a count on the effect manager, which is checked last.
    alert(TeamAlertType::Assist, "Wren");
    alert(TeamAlertType::Enemy, "Dace");

    const TeamViewParent& view = panel->GetView();
    ASSERT_NE(view.FindEntry("Brisk"), nullptr);
    const M::TeamPlayerLog* help = match_test::ShownAlert(view.FindEntry("Brisk")->alert.Get());
    ASSERT_NE(help, nullptr) << "beside its sender";
    EXPECT_EQ(help->alertType, TeamAlertType::Help);
    EXPECT_EQ(help->actvieSkinType, 30101);
    EXPECT_EQ(help->fieldType, 6);
    ASSERT_NE(view.FindEntry("Corvo"), nullptr);
    const M::TeamPlayerLog* enemy = match_test::ShownAlert(view.FindEntry("Corvo")->alert.Get());
    ASSERT_NE(enemy, nullptr) << "each team-mate's alert beside its own sender";
    EXPECT_EQ(enemy->alertType, TeamAlertType::Enemy);
    EXPECT_EQ(view.FindEntry("Corvo")->reviveTimes, (std::vector<float>{7.45f})) << "the revive is no line";
    EXPECT_TRUE(LogHas("not a revive time: \"7,45\""));
    EXPECT_TRUE(LogHas("not a revive time: \"-2\""));
    EXPECT_EQ(view.FindEntry("Dace"), nullptr) << "only team-mates have entries";
    EXPECT_EQ(effects->p_assistCount(), 1);
}

// Areas travel with the status update, so the update has to come before the marking. Asked for
// area 4, the view marks Brisk, who is in 4, and leaves Corvo, who is in 9.
TEST_F(TeamMatchNotificationsTest, TheTeamMatesInThePlayersAreaAreMarked)
{
    M::UpdateTeamPlayerNoti noti;
    TeamPlayer brisk = Status("Brisk", 50.0f);
    brisk.fieldType = 4;
    TeamPlayer corvo = Status("Corvo", 50.0f);
    corvo.fieldType = 9;
    noti.teamPlayers = std::vector<TeamPlayer>{brisk, corvo};
    team->UpdateTeamPlayer(&noti);
    TeamViewParent& view = PanelAllTeamPlayers::Instance()->GetView();
    view.UpdateTeamSameField(4);
    EXPECT_TRUE(view.FindEntry("Brisk")->isSameField);
    EXPECT_FALSE(view.FindEntry("Corvo")->isSameField);
}

// Runs several handlers one after another in the same match, so their order counts. PLAYEND is set
// only after the calls that must take effect, and the null calls come last because they add the
// very log records that are first checked to be absent.
TEST_F(TeamMatchNotificationsTest, EveryPlayersInformationScoresEquipmentInventoryAndHurtTeamMates)
{
    // Starts without a value, so an event that never came cannot pass for a score. The 99 below
    // does the same for the inventory, where 0 could be a real size.
    std::optional<std::pair<int32_t, int32_t>> score;
    size_t inventorySize = 99;
    auto scores = Ingame::inst->eventManager().OnUpdateTeamScore.Subscribe(
        [&](int32_t mine, int32_t other) { score = {mine, other}; });
    auto boxes = Ingame::inst->eventManager().OnUpdateTeamInventory.Subscribe(
        [&](const std::vector<M::TeamInvenBox>& items) { inventorySize = items.size(); });

    M::UpdateTeamScoreNoti points;
    // The player is on the red team, so red's 4 arrives as the player's own score and blue's 6 as
    // the other side's.
    points.scoreRed = 4;
    points.scoreBlue = 6;
    team->UpdateTeamScore(&points);
    EXPECT_EQ(score, (std::pair<int32_t, int32_t>{4, 6}));

    M::UpdateTeamInventoryResultNoti inventory;
    inventory.teamInventory = M::TeamInventory{{M::TeamInvenBox(kMe), M::TeamInvenBox(502)}};
    team->UpdateTeamInventory(&inventory);
    EXPECT_EQ(inventorySize, 2u);

    M::UpdateTeamEquipmentsNoti gear;
    gear.nickName = "Brisk";
    gear.weaponType = 4;
    gear.veteranGrade = VeteranGrade::D;
    team->UpdateTeamEquipments(&gear);
    EXPECT_EQ(Context().GetTeamPlayer("Brisk")->weaponType, 4);

    // One record feeds two places: the health is written to the team-mate's status as hp and to
    // the enemy table as health, so both checks expect 8.
    M::DamagedTeamPlayerNoti hurt;
    M::EnemyInfomation corvo;
    corvo.userNickname = "Corvo";
    corvo.teamNumber = 1;
    corvo.health = 8.0f;
    hurt.enemyInformation = corvo;
    team->DamagedTeamPlayer(&hurt);
    EXPECT_FLOAT_EQ(Context().GetTeamPlayer("Corvo")->hp, 8.0f);
    EXPECT_FLOAT_EQ(Context().allEnemyInfomation.enemyInfos().Find("Corvo")->health, 8.0f);

    M::InformationAllNoti all;
    M::EnemyInfomation dace;
    dace.userNickname = "Dace";
    dace.teamNumber = 2;
    dace.characterKillCount = 3;
    all.enemyInfomationList = std::vector<M::EnemyInfomation>{dace};
    team->InformationAll(&all);
    EXPECT_EQ(Context().allEnemyInfomation.enemyInfos().Find("Dace")->characterKillCount, 3);

    // Once the match has ended every player's information is ignored.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    dace.characterKillCount = 9;
    all.enemyInfomationList = std::vector<M::EnemyInfomation>{dace};
    team->InformationAll(&all);
    // Still the 3 from the first call, not the 9 just sent.
    EXPECT_EQ(Context().allEnemyInfomation.enemyInfos().Find("Dace")->characterKillCount, 3);

    // Checked before the null calls, so the records found afterwards can only come from those and
    // not from the valid notifications above.
    for (const char* line : {"[Notification.UpdateTeamEquipments] result is null",
                             "[Notification.UpdateTeamInventory] result is null",
                             "[Notification.DamagedTeamPlayer] result is null"})
        EXPECT_FALSE(LogHas(line)) << line;
    team->UpdateTeamEquipments(nullptr);
    team->UpdateTeamInventory(nullptr);
    team->DamagedTeamPlayer(nullptr);
    for (const char* line : {"[Notification.UpdateTeamEquipments] result is null",
                             "[Notification.UpdateTeamInventory] result is null",
                             "[Notification.DamagedTeamPlayer] result is null"})
        EXPECT_TRUE(LogHas(line)) << line;
}

} // namespace
