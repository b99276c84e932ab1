/*
 * Runs item use through the facade against a scripted server and checks what goes out and what the
 * HUD shows. A test picks the replies with Scenario or ScenarioFile, calls UseMyItem, moves time
 * with RunFor and lets the requests finish with Settle. Only then does it read the received
 * requests, the popup, the casting bar and the action log. Requests pile up over a whole test, so
 * loops count from a running total or an offset. The pass-code tests also change a win flag on a
 * singleton, which outlives the fixture.
 */
#include "UseActionFixture.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "engine/anim/Animator.h"
#include "match/presentation/effects/CheckHackStatus.h"

#include <gtest/gtest.h>

namespace
{

using namespace match_test;
using nlohmann::json;

// The popup accepts success or failure only while it is in CALL, so a test that checks the popup's
// outcome has to call PressUse before UseMyItem.
class IngameSocketUseTest : public UseActionFixture
{
protected:
    // The popup as its use button leaves it: waiting for the request.
    void PressUse() { popup->SetItemPopUpStatus(Ingame_ItemPopup::Status::CALL); }
    // With no argument the reply is a success that carries nothing to apply, enough for tests that
    // only count requests.
    static json UseReply(json result = json::object())
    {
        // The outer key is the method being answered. A refusal puts "code" where "result" stands
        // here, as in ARefusedUseFailsThePopup.
        return {{"useInventoryItem", {{"result", result}}}};
    }
};

// ---- Casting bars of ammunition, traps and item skills ----

struct AmmoCase
{
    const char* name;
    int32_t weapon;
    // Zero stands for no trinket, and likewise for no weapon in Equip.
    int32_t trinket;
    int32_t ammo;
    CastingType bar;
    // The full length of the bar: 1.0 s by itself, 1.5 s with the trinket that matches the
    // ammunition.
    double seconds;
};

TEST_F(IngameSocketUseTest, AmmunitionLoadsForItsWeaponWithTheTrinketsSeconds)
{
    const AmmoCase cases[] = {
        {"bullets, gun, +0.5 s trinket", kGun, kBulletTrinket, kBullets, CastingType::BULLET_LOAD, 1.5},
        {"bullets, gun, no trinket", kGun, 0, kBullets, CastingType::BULLET_LOAD, 1.0},
        {"bullets, gun, the arrows' trinket", kGun, kArrowTrinket, kBullets, CastingType::BULLET_LOAD, 1.0},
        {"arrows, bow, +0.5 s trinket", kBow, kArrowTrinket, kArrows, CastingType::ARROW_LOAD, 1.5},
    };
    // Counts the requests of all cases so far and also numbers the item codes, so a late request
    // of an earlier case cannot pass for the current one.
    int sent = 0;
    for (const AmmoCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scenario(UseReply());
        Equip(c.weapon, c.trinket);
        PressUse();
        facade->UseMyItem(Row(c.ammo), "fic-" + std::to_string(sent));
        EXPECT_EQ(casting->getCastingType(), c.bar);
        EXPECT_FALSE(popup->IsOpened());
        // Nothing goes out until the bar is full, then the use does at once.
        RunFor(c.seconds - 2 * kFrame);
        // The clock stands two frames short of the full bar, at 1.5 s minus two frames for the
        // first case, so the total must still be that of the earlier cases.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(ParamsOf("useInventoryItem").size(), static_cast<size_t>(sent));
        // Four frames lead from two before the end to two after it, which pins the bar's length to
        // that narrow window.
        RunFor(4 * kFrame);
        ASSERT_TRUE(Settle());
        ++sent;
        ASSERT_EQ(ParamsOf("useInventoryItem").size(), static_cast<size_t>(sent));
        // The counter has already moved on, so the code just sent is one lower: after the first
        // case it is 1 and the code is "fic-0".
        EXPECT_EQ(ParamsOf("useInventoryItem").back(),
                  (json{{"fieldItemCode", "fic-" + std::to_string(sent - 1)}}));
        EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    }
}

// The refusal comes inside the call: casting bar and popup are checked before any time passes.
TEST_F(IngameSocketUseTest, AmmunitionForAnotherWeaponIsRefusedWithoutSending)
{
    // The last pair has no weapon at all, which is refused like a wrong one.
    const std::pair<int32_t, int32_t> refused[] = {{kGun, kArrows}, {kBow, kBullets}, {0, kBullets}};
    for (const auto& [weapon, ammo] : refused)
    {
        Equip(weapon, 0);
        // The refusal of the previous pass left the popup OPENED, from where CALL is allowed
        // again.
        PressUse();
        facade->UseMyItem(Row(ammo), "fic");
        EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
        EXPECT_EQ(popup->p_status(), Ingame_ItemPopup::Status::OPENED);
        EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]아직 사용할 수 없어[-]");
    }
    // Two seconds outlast even the 1.5 s bar, so a load started by mistake would have sent its
    // request by now.
    RunFor(2.0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
}

// The request hangs on the bar filling up. Both ways of losing a bar are tried, ending it and
// replacing it, and neither may send the use later.
TEST_F(IngameSocketUseTest, ABarEndedEarlyNeverSendsItsUse)
{
    Equip(kGun, 0);
    facade->UseMyItem(Row(kBullets), "fic");
    RunFor(0.5);
    // EndRest also ends an ammunition bar, here halfway through its 1.0 s.
    facade->EndRest();
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    // A trap's bar replaced by another cast is gone too.
    facade->UseMyItem(Row(kSnare), "trap");
    EXPECT_EQ(casting->getCastingType(), CastingType::TRAP);
    // The new bar lasts 5 s, so the 2 s that follow pass the trap's 1.0 s but do not fill the
    // replacement.
    casting->ShowUI(CastingType::USE_ITEM, 5.0f, nullptr);
    RunFor(2.0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
}

TEST_F(IngameSocketUseTest, ItemSkillsAndTrapsCastForTheirOwnTimesOtherItemsGoAtOnce)
{
    // One scenario answers all three uses, which is why each event below carries the same 12.5
    // health.
    Scenario(UseReply({{"increaseHealth", 12.5}, {"increaseStamina", 3}}));
    std::vector<std::pair<int32_t, float>> used;
    // The handler writes into the vector by reference, so the vector is declared first and
    // outlives the token.
    auto token = Ingame::inst->eventManager().OnUseItem.Subscribe(
        [&](const ItemData* item, float health, float) { used.emplace_back(item->code, health); });

    facade->UseMyItem(Row(kSmokeBomb), "smoke");
    EXPECT_EQ(casting->getCastingType(), CastingType::USE_ITEM_SKILL);
    // The bar has to fill before the next use starts, since a new cast would replace it and its
    // request would never go out.
    RunFor(1.0 + 2 * kFrame);
    facade->UseMyItem(Row(kSnare), "snare");
    EXPECT_EQ(casting->getCastingType(), CastingType::TRAP);
    RunFor(1.0 + 2 * kFrame);
    facade->UseMyItem(Row(kBandage), "plain");
    ASSERT_TRUE(Settle());
    // The bandage has no bar: its request is there after Settle alone, with no time run for it.
    EXPECT_EQ(ParamsOf("useInventoryItem"),
              (std::vector<json>{
                  {{"fieldItemCode", "smoke"}}, {{"fieldItemCode", "snare"}}, {{"fieldItemCode", "plain"}}}));
    EXPECT_EQ(used, (std::vector<std::pair<int32_t, float>>{
                        {kSmokeBomb, 12.5f}, {kSnare, 12.5f}, {kBandage, 12.5f}}));
}

// A null row still has to release the popup from CALL, or it would go on waiting for a reply that
// cannot come.
TEST_F(IngameSocketUseTest, AMissingItemFailsThePopupAndSendsNothing)
{
    PressUse();
    facade->UseMyItem(nullptr, "gone");
    EXPECT_EQ(popup->p_status(), Ingame_ItemPopup::Status::OPENED);
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]통신에러발생[-]");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
}

// ---- The recovery block ----

TEST_F(IngameSocketUseTest, FoodDuringItsRecoveryDebuffIsBlockedWhereTheInventoryShows)
{
    M::StatusEffect debuff;
    debuff.skillId = kHealthDebuff;
    player().InitEffectContext(debuff);
    // Makes sure the debuff is really on the player, so that a failure further down points at the
    // block and not at the setup.
    ASSERT_TRUE(player().IsContainEffectAtLeast({kHealthDebuff}));

    // The inventory shows its second page: it shakes, the popup stays as it was.
    inventory->ChangeInventoryType(InventoryRotate::InventoryType::Quick);
    PressUse();
    facade->UseMyItem(Row(kBread), "bread");
    // Exactly one warning, and it goes to the inventory alone: the popup keeps both its CALL
    // status and its count of zero.
    EXPECT_EQ(inventory->p_warningCount(), 1);
    EXPECT_NE(inventory->p_lastWarning().find("log/potion_cooltime"), std::string::npos);
    EXPECT_EQ(popup->p_status(), Ingame_ItemPopup::Status::CALL);
    EXPECT_EQ(popup->p_warningCount(), 0);

    // On the first page the popup says it instead.
    RunFor(InventoryRotate::kSwitchSeconds + 2 * kFrame);
    // The popup is still in CALL from the press above, so the second try can drop it to OPENED
    // without another press.
    inventory->ChangeInventoryType(InventoryRotate::InventoryType::Normal);
    facade->UseMyItem(Row(kBread), "bread");
    EXPECT_EQ(popup->p_status(), Ingame_ItemPopup::Status::OPENED);
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]아직 사용할 수 없어[-]");
    EXPECT_TRUE(Played(QeE_SOUND_FX_TYPE::UI_CHAT));

    // Without the debuff the food is eaten.
    Scenario(UseReply());
    player().RemoveEffectContext(kHealthDebuff);
    // The popup is OPENED here, not in CALL, and the use is sent all the same. The single method
    // below also proves that the two blocked tries sent nothing.
    facade->UseMyItem(Row(kBread), "bread");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"useInventoryItem"}));
}

// ---- The use reply ----

TEST_F(IngameSocketUseTest, AUseReplyAppliesTheResultLogsTheEnhancementAndTheItemSkill)
{
    Equip(kGun, 0);
    // The result 2 leads to the success line in the log, and "me" is the character whose update is
    // counted below.
    Scenario(UseReply({{"weaponEnhanceResult", 2}, {"enhanceAmount", 3}, {"me", {{"unn", "Ansel"}}}}));
    M::FieldItem held;
    held.fieldItemCode = "whetstone";
    // The flag true makes this the single item in hand, which a successful use has to clear.
    popup->SetItemBasic(held, true);
    ASSERT_TRUE(popup->p_handOneItem().has_value());
    PressUse();
    backdrop->SetActiveMainCollider(true);
    // The row is a bandage, so no bar delays the request. The strengthening line in the log
    // therefore comes from the reply and not from the kind of item used.
    facade->UseMyItem(Row(kBandage), "whetstone");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(popup->p_status(), Ingame_ItemPopup::Status::SUCCESS);
    EXPECT_EQ(popup->p_handOneItem(), std::nullopt);
    EXPECT_FALSE(backdrop->IsShown());
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 1);
    ASSERT_EQ(actionLog.size(), 1u);
    EXPECT_EQ(actionLog[0], "useitem/strengthen_SUCCEED");
    EXPECT_TRUE(Played(QeE_SOUND_FX_TYPE::USE_BLACKIRON));
}

// An error code takes the popup from CALL back to OPENED, and the single method received shows
// that the use is not tried again.
TEST_F(IngameSocketUseTest, ARefusedUseFailsThePopup)
{
    Scenario({{"useInventoryItem", {{"code", 4034}}}});
    PressUse();
    facade->UseMyItem(Row(kBandage), "x");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(popup->p_status(), Ingame_ItemPopup::Status::OPENED);
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"useInventoryItem"}));
}

// ---- Hacking ----

struct HackRoad
{
    const char* name;
    PlayMode mode;
    // The request expected when the gauge has run out; it differs by mode.
    const char* successMethod;
    double hackSeconds;
};

// The laptop needs three requests in a fixed order: status check, use, and the mode's success
// request. The 2 s bar lies between the first two and the hacking gauge between the last two.
TEST_F(IngameSocketUseTest, TheLaptopRoadRunsFromTheStatusCheckToTheHacksEnd)
{
    const HackRoad roads[] = {{"solo", PlayMode::NORMAL, "unlockMap", 70.0},
                              {"team", PlayMode::TEAM, "killEnemy", 10.0}};
    for (const HackRoad& road : roads)
    {
        SCOPED_TRACE(road.name);
        // The second road adds to the requests of the first, so its own begin at this index.
        const size_t before = Received().size();
        ScenarioFile("use-hacking.json");
        InitMatch(road.mode);
        // The counter is compared as a difference, so its value before the road does not matter:
        // solo adds one, team adds none.
        const int32_t successesBefore = result->p_successHackingCount();
        // At night the hack warns the area once its warning time (35 s) has passed.
        game().SetNight(true);

        PressUse();
        facade->UseMyItem(Row(kLaptop), "laptop");
        ASSERT_TRUE(Settle());
        // The status check's reply opens the 2 s bar in a field cast.
        ASSERT_EQ(popup->p_status(), Ingame_ItemPopup::Status::SUCCESS) << AllLogs();
        EXPECT_EQ(casting->getCastingType(), CastingType::USE_ITEM_SKILL);
        EXPECT_EQ(game().gameStatus, IngameStatus::FieldCasting);
        RunFor(2.0 + 2 * kFrame);
        EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
        ASSERT_TRUE(Settle());
        // The use's hack success opens the hacking gauge for the mode's time.
        ASSERT_TRUE(hacking->isEnable());
        // Stops one second early, at 69 s for solo and 9 s for team, where the gauge must still
        // run.
        RunFor(road.hackSeconds - 1.0);
        EXPECT_TRUE(hacking->isEnable());
        RunFor(1.0 + 2 * kFrame);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(hacking->isEnable());
        // Closed once its fade-out has run: the next laptop starts from the status check again.
        RunFor(Ingame_PanelBase::FADE_OUT_DURATION + 0.05);
        EXPECT_FALSE(hacking->IsOpened());

        std::vector<std::string> methods;
        std::vector<json> chats;
        const std::vector<json> received = Received();
        for (size_t i = before; i < received.size(); ++i)
        {
            // Chats are kept apart because they go out while the gauge runs and would break up the
            // order of the methods compared below.
            const std::string method = received[i].value("method", "");
            if (method == "chat")
                chats.push_back(received[i].value("param", json::object()));
            else
                methods.push_back(method);
        }
        EXPECT_EQ(methods,
                  (std::vector<std::string>{"checkHackingStatus", "useInventoryItem", road.successMethod}));
        EXPECT_TRUE(Played(QeE_SOUND_FX_TYPE::USE_LAPTOP_OK));
        if (road.mode == PlayMode::TEAM)
        {
            // The team hears of the hack once, and the level comes from the reply.
            // The team hears of the hack; a 10 s hack ends before it would warn.
            EXPECT_EQ(chats,
                      (std::vector<json>{{{"message", "HackMsg1"}, {"chatType", 7}, {"chatSubType", 0}}}));
            EXPECT_EQ(player().GetLevel(), 4);
            EXPECT_EQ(result->p_successHackingCount(), successesBefore);
        }
        else
        {
            // The solo hack runs 70 s and so passes its 35 s warning time. The message carries the
            // area as its sub type, where the team's carries 0.
            EXPECT_EQ(chats, (std::vector<json>{
                                 {{"message", "HackMsg1"}, {"chatType", 7}, {"chatSubType", kArea}}}));
            EXPECT_EQ(result->p_successHackingCount(), successesBefore + 1);
            EXPECT_EQ(actionLog.back(), "useitem/hacking_success");
        }
    }
}

TEST_F(IngameSocketUseTest, HackingOutcomesLogAndSoundByMode)
{
    struct Outcome
    {
        int32_t hackResult;
        PlayMode mode;
        const char* line;
    };
    // The mode decides whether a result is logged: 3 and 4 write a line in NORMAL and nothing in
    // TEAM, while 2 writes the same line in both.
    const Outcome outcomes[] = {
        {2, PlayMode::NORMAL, "useitem/hacking_broken"},   {2, PlayMode::TEAM, "useitem/hacking_broken"},
        {3, PlayMode::NORMAL, "useitem/hacking_killed"},   {3, PlayMode::TEAM, ""},
        {4, PlayMode::NORMAL, "useitem/hacking_failed"},   {4, PlayMode::TEAM, ""},
        {5, PlayMode::NORMAL, "useitem/hacking_coolTime"},
    };
    for (const Outcome& outcome : outcomes)
    {
        SCOPED_TRACE(outcome.hackResult);
        InitMatch(outcome.mode);
        // The failure sound of the previous case would otherwise satisfy the check of this one.
        sound->ClearLog();
        Scenario(UseReply({{"hackResult", outcome.hackResult}, {"hackCoolTime", 40}}));
        // Asks for the use directly, past the status check and the 2 s bar, so only the handling
        // of the reply is under test.
        facade->RequestUseItem(*Row(kLaptop), "laptop");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(actionLog, outcome.line[0] == '\0' ? std::vector<std::string>{}
                                                     : std::vector<std::string>{outcome.line});
        EXPECT_TRUE(Played(QeE_SOUND_FX_TYPE::USE_LAPTOP_FAIL));
        EXPECT_FALSE(hacking->IsOpened());
    }
}

TEST_F(IngameSocketUseTest, TheLaptopWhileAHackRunsIsRefused)
{
    // Started by hand, without a request, so the empty list at the end shows that not even the
    // status check was sent.
    hacking->StartProgress(70.0f, 35.0f, false, "HackMsg2", kArea, nullptr);
    PressUse();
    facade->UseMyItem(Row(kLaptop), "laptop");
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]현재 해킹을 진행중입니다.[-]");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
}

// ---- The pass-code scene ----

TEST_F(IngameSocketUseTest, ThePassCodeSceneEntersTheCodeAndWins)
{
    LoadMatchBundle();
    ScenarioFile("use-passcode.json");
    // The flag lives on a singleton and may still be set from elsewhere; cleared here, it can only
    // become true through this scene.
    QeNetworkManager::Instance().isGameWin = false;
    basic->openPopup();
    facade->ShowPassCodeEnter();
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PASSCODE);
    RunFor(0.2);
    EXPECT_FALSE(basic->IsOpened());
    CheckHackStatus* scene = facade->p_CheckHackStatus();
    ASSERT_NE(scene, nullptr) << AllLogs();
    EXPECT_EQ(scene->Owner()->Parent(), hackObject);
    ASSERT_NE(scene->p_HackCam(), nullptr) << AllLogs();

    // The scene's animation checks the player, sends the code, then enters it.
    RunFor(scene->p_HackCam()->StateLength("Hacking") + 2 * kFrame);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"enterPasscode"}));
    EXPECT_TRUE(Played(QeE_SOUND_FX_TYPE::USE_PASSWORD));
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYING);
    // The facade has let go of the scene by now, so the local pointer is not used after the long
    // run above.
    EXPECT_EQ(facade->p_CheckHackStatus(), nullptr);
    EXPECT_TRUE(QeNetworkManager::Instance().isGameWin);
}

TEST_F(IngameSocketUseTest, HackSceneAfterARecordedWinOnlyRemovesTheScene)
{
    LoadMatchBundle();
    facade->ShowPassCodeEnter();
    ASSERT_NE(facade->p_CheckHackStatus(), nullptr);
    // Set only after the scene is up, so that HackScene finds both a scene to remove and a win
    // already recorded.
    QeNetworkManager::Instance().isGameWin = true;
    logs->Clear();
    facade->HackScene(true);
    EXPECT_EQ(facade->p_CheckHackStatus(), nullptr);
    // The facade forgets the scene at once, but the children of the parent object are counted only
    // after one more step.
    Step();
    EXPECT_EQ(hackObject->ChildCount(), 0u);
    EXPECT_FALSE(LogHas("[Ingame_Socket.WinStart]"));
    // Put back for later tests, which share the singleton.
    QeNetworkManager::Instance().isGameWin = false;
}

TEST_F(IngameSocketUseTest, ADeadPlayersSceneEntersNoCode)
{
    LoadMatchBundle();
    facade->ShowPassCodeEnter();
    CheckHackStatus* scene = facade->p_CheckHackStatus();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->p_HackCam(), nullptr);
    // The run that follows is as long as in the winning test, so the missing request is due to the
    // dead status and not to a shorter wait.
    scene->SetDeadStatus(true);
    RunFor(scene->p_HackCam()->StateLength("Hacking") + 2 * kFrame);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
}

// ---- Operations with no request ----

TEST_F(IngameSocketUseTest, FreeFieldItemAndMakeWoundSendNothing)
{
    client->FreeFieldItem("fic");
    client->MakeWound();
    RunFor(0.5);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
    // Nothing may be left waiting either, as a queued request would not show among the received
    // ones yet.
    EXPECT_TRUE(client->PendingRequests().empty());
}

} // namespace
