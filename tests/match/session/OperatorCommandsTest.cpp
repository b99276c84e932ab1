/*
 * Sends each operator command through the facade to the test server and checks the request, the
 * action log line and the update of the player's state. SetUp creates the match state, subscribes
 * to its action log and then connects. A test scripts the server's answer, sends a command, waits
 * with Settle, and then compares what the server received with what the client logged and applied.
 */
#include "MatchActionFixture.h"
#include "data/lookups/MatchEnumLookups.h"
#include "match/Ingame.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchEnumExtensions.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using match_test::MatchActionFixture;
namespace M = Varnholt::Model;
using nlohmann::json;

// The operator's commands against the match socket: what each sends, the line its good reply logs
// and the state it applies.
class OperatorCommandsTest : public MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        // The same name as in the scripted reply of AnswerAll.
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        data.fieldCharacter = me;
        Ingame::Init(data);
        // Subscribed after Init, because the event manager belongs to the match state that Init
        // creates. Only the line itself is kept; the log type and the last string are ignored.
        logSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { actionLog.push_back(std::move(line)); });
        ConnectMatch();
    }
    void TearDown() override
    {
        // The handler writes into this fixture's actionLog, so it is cut off before the rest is
        // torn down.
        logSubscription.Cancel();
        MatchActionFixture::TearDown();
    }
    // Every command answers with a record of the player.
    static void AnswerAll(const std::string& method)
    {
        Scenario({{method, {{"result", {{"me", {{"unn", "Ansel"}, {"wwd", "nine"}}}}}}}});
    }

    // The lines logged since the last clear, in order.
    std::vector<std::string> actionLog;
    engine::Subscription logSubscription;
};

TEST_F(OperatorCommandsTest, EachCommandSendsItsValueLogsItsLineAndAppliesTheReply)
{
    // One command with the method and exact parameters the server must receive, and the line that
    // a good reply must log.
    struct Case
    {
        const char* method;
        std::function<void(Ingame_Socket&)> send;
        json param;
        std::string line;
    };
    // Some commands log a change and others a new value: level 2 reads as "+2", while health 80
    // reads as set to 80. Both kinds send the plain number as changePoint.
    const std::vector<Case> cases{
        {"freeFamiliarity", [](Ingame_Socket& f) { f.SendAdminFamiliarty(QeE_WEAPON_TYPE::BOW, 3); },
         {{"weaponType", static_cast<int32_t>(QeE_WEAPON_TYPE::BOW)}, {"incrPt", 3}},
         "[Admin] " + WeaponTypeLookups::GetName(QeE_WEAPON_TYPE::BOW) + " 숙련도 +3 증가!"},
        // Zero is the decrease form.
        {"freeFamiliarity", [](Ingame_Socket& f) { f.SendAdminFamiliarty(QeE_WEAPON_TYPE::BOW, 0); },
         {{"weaponType", static_cast<int32_t>(QeE_WEAPON_TYPE::BOW)}, {"incrPt", 0}},
         "[Admin] " + WeaponTypeLookups::GetName(QeE_WEAPON_TYPE::BOW) + " 숙련도 0 감소"},
        {"freeControlLevel", [](Ingame_Socket& f) { f.SendAdminLevel(2); }, {{"changePoint", 2}},
         "[Admin] 레벨 +2 증가!"},
        {"freeControlHealth", [](Ingame_Socket& f) { f.SendAdminHp(80); }, {{"changePoint", 80}},
         "[Admin] HP를 80로 변경"},
        {"freeControlExp", [](Ingame_Socket& f) { f.SendAdminExp(15); }, {{"changePoint", 15}},
         "[Admin] 경험치 +15 증가!"},
        {"freeControlStamina", [](Ingame_Socket& f) { f.SendAdminStamina(40); }, {{"changePoint", 40}},
         "[Admin] 스테미너를 40로 변경"},
        {"freeControlCooltime", [](Ingame_Socket& f) { f.SendAdminResetCooltime(1); }, {{"changePoint", 1}},
         "[Admin] Cooltime +1 reset!"},
        {"freeControlStatusEffectDuration", [](Ingame_Socket& f) { f.SendAdminStatusEffectDuration(4); },
         {{"changePoint", 4}}, "[Admin] Duration +4 reset!"},
        // The five weapon-condition commands share one method and differ in changeWeapon.
        {"freeControlBrokenWeapon", [](Ingame_Socket& f) { f.SendAdminHalfBrokenWeapon(); }, {{"changeWeapon", 1}},
         "[Admin] 무기반파 적용"},
        {"freeControlBrokenWeapon", [](Ingame_Socket& f) { f.SendAdminRemoveHalfBrokenWeapon(); },
         {{"changeWeapon", 2}}, "[Admin] 무기반파 취소"},
        {"freeControlBrokenWeapon", [](Ingame_Socket& f) { f.SendAdminBrokenWeapon(); }, {{"changeWeapon", 3}},
         "[Admin] 무기파괴"},
        {"freeControlBrokenWeapon", [](Ingame_Socket& f) { f.SendAdminEnchantWeapon(); }, {{"changeWeapon", 4}},
         "[Admin] 무기강화!"},
        {"freeControlBrokenWeapon", [](Ingame_Socket& f) { f.SendAdminWeakenWeapon(); }, {{"changeWeapon", 5}},
         "[Admin] 무기약화"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // All cases share one match, so the lines of the case before must go, or the exact
        // comparison below would fail.
        actionLog.clear();
        AnswerAll(c.method);
        // The counter runs on through the cases, so each one is measured against its own start:
        // the first goes from 0 to 1, the second from 1 to 2.
        const int32_t updates = Ingame::inst->player().p_fieldCharacterUpdates();
        c.send(*facade);
        ASSERT_TRUE(Settle());
        const std::vector<json> received = Received();
        ASSERT_FALSE(received.empty());
        // The server's list also grows from case to case; the last entry belongs to the command
        // just sent.
        EXPECT_EQ(received.back().value("method", ""), c.method);
        EXPECT_EQ(received.back().value("param", json::object()), c.param);
        // Comparing the whole list also proves that the command logged its line once and nothing
        // besides.
        EXPECT_EQ(actionLog, std::vector<std::string>{c.line});
        EXPECT_EQ(Ingame::inst->player().p_fieldCharacterUpdates(), updates + 1) << "the returned state applies";
    }
}

TEST_F(OperatorCommandsTest, ARefusedCommandLogsNothingAndAddingAWoundSendsNothing)
{
    // A code with a message and no result makes the reply a refusal, so there is no player record
    // to apply.
    Scenario({{"freeControlLevel", {{"code", 4100}, {"msg", "operator only"}}}});
    facade->SendAdminLevel(2);
    ASSERT_TRUE(Settle());
    // The refusal's own message may reach the log; the command's line does not.
    for (const std::string& line : actionLog)
        EXPECT_EQ(line.rfind("[Admin]", 0), std::string::npos) << line;
    // SetUp made a fresh match state, so zero means that no reply has updated the character at
    // all.
    EXPECT_EQ(Ingame::inst->player().p_fieldCharacterUpdates(), 0);

    // The refused command is already in the server's list, so the check is that the count stays
    // the same, not that it is zero.
    const size_t sent = Received().size();
    facade->AdminAddWound();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received().size(), sent);
}

} // namespace
