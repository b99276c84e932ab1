// The quest screen on the virtual clock against the test server's scripted answers: the three
// loads and what each tab shows of them, the countdown and its reload, receive-all's family, the
// pass tab's step, points, bonus and the receivable count of an unpaid pass, the weekly award
// track, the growth cards and the league help, and rows without their quest-table row.

#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/QuestDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/pass/PassComponents.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "lobby/quest/QeUIL_Quest.h"
#include "lobby/quest/QeUIL_QuestParts.h"
#include "lobby/quest/QuestComponents.h"
#include "model/TextRows.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUISlider.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

using json = nlohmann::json;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Varnholt::Model::QuestRenewalType;
using Varnholt::Model::QuestTarget;

constexpr const char* kDevice = "6f0b7d0e-2a2c-4d51-9a57-0c3e1f7a9b21";

// Builds one quest-table row. rt is the renewal type as a plain number, cast without a check: the
// tests use 1 for daily, 2 for weekly, 3 for growth, 4 for daily event and 100 for the pass. Every
// row gets the type Login, so these tests cannot tell rows apart by type. A row without a bonus
// keeps an empty optional, not goods of amount 0.
QuestData Row(int qid, int rt, int count, Goods reward, QuestTarget target = QuestTarget::NONE, int group = 0,
              std::optional<Goods> bonus = std::nullopt)
{
    QuestData row;
    row.questId = qid;
    row.groupId = group;
    row.type = Varnholt::Model::QuestType::Login;
    row.count = count;
    row.questRenewalType = static_cast<QuestRenewalType>(rt);
    row.questTarget = target;
    row.rewardGoods = std::move(reward);
    row.bonusGoods = std::move(bonus);
    return row;
}

// The table built in SetUp and the rows scripted by each test meet through the quest id: goal,
// reward, group and target come from the table, progress and state from the answer. The id 20999
// is left out of the table on purpose of the missing-row check, so a new table row must not take
// it.
class QuestScreenTest : public vhtest::LobbyOnServerFixture
{
protected:
    // Components, prefabs and the quest table are in place before the lobby is entered and a scene
    // is chosen, since the screens are built from them. A failed ASSERT in here skips the test
    // body, but TearDown still runs.
    void SetUp() override
    {
        SetUpLobby();
        RegisterPassComponents();
        RegisterQuestComponents();
        for (const char* name : {"UIL_Quest", "UIL_Quest_Item", "UIL_Quest_Ilvenne_Item",
                                 "UIL_Quest_Help_Popup", "UIL_RewardPopup", "UIL_IlvennePass"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        // The manager is reached through one shared instance, so progress rows and clear flags
        // from an earlier test would otherwise still be there when this one opens the screen.
        QeLobbyQuestManager::ResetInstanceForTests();
        const Goods gold(GoodsType::ASSET, "GOLD", 100);
        const Goods points(GoodsType::ILVENNE_PASS, "POINT", 50);
        const Goods bonus(GoodsType::ILVENNE_PASS, "POINT", 20);
        QuestDB::Model model;
        // 1001, 1002 and 1003 are the weekly awards with goals 3, 6 and 10, and 1201 is the
        // ordinary weekly quest that is counted towards them. 1101 has a count of 0, which stands
        // for no goal. The pass rows differ in target and group, because the sorting test needs
        // both.
        model.questData = {Row(1001, 2, 3, gold),
                           Row(1002, 2, 6, gold),
                           Row(1003, 2, 10, gold),
                           Row(1101, 1, 0, gold),
                           Row(1102, 1, 3, gold),
                           Row(1104, 4, 2, gold),
                           Row(1201, 2, 1, gold),
                           Row(20501, 100, 1, points, QuestTarget::ILVENNE_PAID, 5, bonus),
                           Row(20601, 100, 1, points, QuestTarget::NONE, 2, bonus),
                           Row(20602, 100, 1, points, QuestTarget::NONE, 1, bonus),
                           Row(4101, 3, 1, gold, QuestTarget::MOUSE),
                           Row(4102, 3, 1, gold, QuestTarget::MOUSE),
                           Row(4103, 3, 1, gold, QuestTarget::MOUSE),
                           Row(4901, 3, 1, gold, QuestTarget::HERBIVOROUS)};
        // Where two daily quests are played: in every match (2), on one map (3).
        model.questData[4].questScenetype = Varnholt::Model::QuestSceneType::INGAME_TARSK;
        // The two scene types are set by position: index 3 is 1101 and index 4 is 1102. A row
        // inserted ahead of them would move the types to other quests and break the tag checks,
        // which expect Summary_Tag_Etc for 1101 and Summary_Tag_3 for 1102.
        model.questData[3].questScenetype = Varnholt::Model::QuestSceneType::LOBBY;
        GameDB::quest = std::make_shared<const QuestDB>(std::move(model));
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}}, kDevice)) << logs->Text();
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
    }
    // The quest table and the manager live outside the fixture object, so they are emptied here by
    // hand, before the base class takes the lobby down.
    void TearDown() override
    {
        GameDB::quest.reset();
        QeLobbyQuestManager::ResetInstanceForTests();
        LobbyOnServerFixture::TearDown();
    }

    long long InMs(std::chrono::seconds left)
    {
        // The base is the fake clock of the services, so an end time keeps its distance from what
        // the screen reads as now, whatever the machine's clock says. A negative span gives an end
        // already past: -5 s makes a row that is expired when it arrives.
        const auto at = services.WallClock().UtcNow() + left;
        return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    }
    // One progress row as the server sends it. The progress pg starts at 0 and a test that needs
    // another value overwrites the key afterwards. The default of 20 hours keeps a row far from
    // expiry, so only rows given a span of their own can drive the countdown or expire.
    json Quest(long long qpid, int qd, int rt, bool cleared, bool rewarded,
               std::chrono::seconds left = std::chrono::hours(20))
    {
        return {{"qpid", qpid},  {"qd", qd}, {"pg", 0},         {"c", cleared},
                {"r", rewarded}, {"rt", rt}, {"ed", InMs(left)}};
    }
    // The three loads' answers; `pass` the progress list (none: no episode).
    void Answer(json quests, json pass = json::array(), json flags = json::object())
    {
        // The script has to be in place before the screen is opened, because entering it sends the
        // requests.
        server->Control("POST", "game/envelope",
                        {{"method", "GET"},
                         {"path", "/api/quest/all"},
                         {"cod", 200},
                         {"rst", {{"isExistExpiredReward", false}, {"progressList", quests}}}});
        json check = {{"dailyQuestClear", false},
                      {"weeklyQuestClear", false},
                      {"tutorialQuestClear", false},
                      {"dailyEventQuestClear", false},
                      {"iPassQuestClear", false}};
        // The given flags replace the defaults key by key. With nothing given, the server says
        // false for every family, so a flag that is true afterwards can only have been worked out
        // from the rows.
        check.update(flags);
        server->Control(
            "POST", "game/envelope",
            {{"method", "GET"}, {"path", "/api/quest/clear/check"}, {"cod", 200}, {"rst", check}});
        // Matched by prefix, because the requested path goes on after the last slash.
        server->Control("POST", "game/envelope",
                        {{"method", "GET"},
                         {"pathPrefix", "/api/ilvenne/pass/progress/all/"},
                         {"cod", 200},
                         {"rst", {{"ilvennePassProgressList", pass}}}});
    }
    // A progress list with one episode, 14 days from its end. The points are the running total,
    // from which the screen derives the step's share: 250 shows as 50/100.
    json Running(int point, bool paid)
    {
        return json::array({{{"episode", 1},
                             {"point", point},
                             {"status", 1},
                             {"paid", paid},
                             {"expireDtm", InMs(std::chrono::hours(24 * 14))}}});
    }
    // The screen entered on the part, once its three loads have answered and the cover is down.
    QeUIL_Quest* Open(QeE_UI_PART part)
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Quest, part);
        // Until all three loads are shown: the loading cover spans only the quest list, and the
        // flags or the pass list may answer after it.
        EXPECT_TRUE(PumpUntil([&] { return UI().p_quest() != nullptr && UI().p_quest()->LoadsShown() > 0; }))
            << logs->Text();
        EXPECT_FALSE(presenter->LoadingShown());
        // A frame of zero seconds lets pending work run without using up time, so a test can still
        // read the countdown's starting value right after opening.
        Step(0.0);
        QeUIL_Quest* screen = UI().p_quest();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. The callers therefore check the pointer themselves before using it.
        EXPECT_NE(screen, nullptr) << logs->Text();
        return screen;
    }
    std::string Text(QeUIL_Quest* screen, std::string_view path)
    {
        // A missing object and an object without a label both give the placeholder text with the
        // path in it, so a wrong path fails as a readable mismatch and not as a null access.
        engine::SceneObject* object = QeObjectFinder::FindChildByPath(screen->Owner(), path);
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + std::string(path) + ">";
    }
    // As a member this is built with the test object, before SetUp runs, so the texts are there
    // when the first label is drawn. Some of the keys are the Korean phrases themselves.
    ScopedTextRows texts{{"{0} 남음", "{0} left"},
                         {"QUEST_TITLE_01", "Daily quests"},
                         {"HV_AP_48", "{0} points"},
                         {"획득", "Take"},
                         {"완료", "Done"},
                         {"만료", "Over"},
                         {"QUEST_BTN_CONDITION_01", "Going"}};

    bool Active(QeUIL_Quest* screen, std::string_view path)
    {
        // A path that finds nothing reads as not active, the same as a hidden object. A false
        // result says that nothing is shown there, not that the object exists.
        engine::SceneObject* object = QeObjectFinder::FindChildByPath(screen->Owner(), path);
        return object != nullptr && object->ActiveInHierarchy();
    }
};

TEST_F(QuestScreenTest, TheDailyTabCountsDownToTheFirstRowAheadAndReloadsAtZero)
{
    // An expired daily-event row sorts first; the countdown takes the first row still ahead, the
    // cleared one before the open one.
    Answer(json::array({Quest(1, 1101, 1, true, false, std::chrono::seconds(90)),
                        Quest(2, 1102, 1, false, false),
                        Quest(3, 1104, 4, false, false, std::chrono::seconds(-5))}));
    QeUIL_Quest* screen = Open(QeE_UI_PART::L_Quest_Daily);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen, "Title/Label_Title"), LocalizationDB::Dynamic("QUEST_TITLE_01"));
    ASSERT_TRUE(screen->CountdownTarget().has_value());
    // The expected text goes through the same formatter and text row as the screen, so these
    // checks pin the number of seconds and not the wording.
    const auto left = [](int seconds) {
        return LocalizationDB::StringFormat("{0} 남음",
                                            QeTimer::GetTimeToString_AutoUseTwoUnit(seconds, false));
    };
    EXPECT_EQ(Text(screen, "Title/Label_Time"), left(90));
    RunFor(1.0, 0.1);
    EXPECT_EQ(Text(screen, "Title/Label_Time"), left(89)) << "redrawn every second";
    // The scripted flag was false. Row 1 is cleared and not yet received, which is enough to turn
    // it on.
    EXPECT_TRUE(QeLobbyQuestManager::Instance().p_DailyQuestClear) << "the rows decide the flag";
    EXPECT_TRUE(Active(screen, "Tab_Daily/Sprite_RedDot"));
    EXPECT_FALSE(Active(screen, "Tab_Weekly/Sprite_RedDot"));

    // At zero everything is asked for again.
    const size_t lists = Sent("GET", "/api/quest/all");
    const size_t checks = Sent("GET", "/api/quest/clear/check");
    // With the second already run this makes 89.5 of the 90 seconds, so no request may have gone
    // out yet. The next two seconds carry the count past zero.
    RunFor(88.5, 0.1);
    EXPECT_EQ(Sent("GET", "/api/quest/clear/check"), checks) << "not before its time";
    RunFor(2.0, 0.1);
    // The two requests go out together and may reach the server in either order: wait for the
    // reload to be shown, then count both.
    ASSERT_TRUE(PumpUntil([&] { return screen->LoadsShown() > 1; })) << Text(screen, "Title/Label_Time");
    EXPECT_EQ(Sent("GET", "/api/quest/clear/check"), checks + 1);
    EXPECT_EQ(Sent("GET", "/api/quest/all"), lists + 1);
}

TEST_F(QuestScreenTest, ReceiveAllOnTheDailyTabNamesTheDailyFamilyOnly)
{
    // Both families appear on this tab and each has a row ready to receive, so a request for
    // family 4 would have had something to collect.
    Answer(json::array({Quest(1, 1101, 1, true, false), Quest(3, 1104, 4, true, false)}));
    server->Control("POST", "game/envelope",
                    {{"method", "GET"},
                     {"path", "/api/quest/allClear/1"},
                     {"cod", 200},
                     {"rst", {{"isExistExpiredReward", false}, {"progressList", json::array()}}}});
    QeUIL_Quest* screen = Open(QeE_UI_PART::L_Quest_Daily);
    ASSERT_NE(screen, nullptr);
    screen->OnClick_Btn_AllReceive();
    // The wait uses the path without the family number, so it ends on a request for either family
    // and the exact counts below decide which one was sent.
    ASSERT_TRUE(PumpUntil([&] { return Sent("GET", "/api/quest/allClear/") > 0; }));
    EXPECT_EQ(Sent("GET", "/api/quest/allClear/1"), 1u);
    EXPECT_EQ(Sent("GET", "/api/quest/allClear/4"), 0u);
}

TEST_F(QuestScreenTest, AnUnpaidPassCountsItsReceivableRowsByTheFreeTierAndShowsStepPointsAndBonus)
{
    // Receivable: the paid tier's 20501 and the free 20601 (above 20600): 2 - 1 = 1, the dot on.
    Answer(json::array({Quest(1, 20501, 100, true, false), Quest(2, 20601, 100, true, false),
                        Quest(3, 20602, 100, false, false), Quest(4, 20999, 100, false, false)}),
           Running(250, false));
    QeUIL_Quest* screen = Open(QeE_UI_PART::L_Quest_Ilvenne);
    ASSERT_NE(screen, nullptr);
    QeUIL_QuestPart_Ilvenne* pass = screen->p_partIlvenne();
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(QeUIL_Quest::GetQuestClearCount(QeE_UI_PART::L_Quest_Ilvenne, &pass->p_questProgressList()), 1);
    EXPECT_TRUE(QeLobbyQuestManager::Instance().p_IPassQuestClear);
    // 250 points are two full steps of 100 and 50 into the third.
    EXPECT_EQ(Text(screen, "Part_Ilvenne/Info/Btn_IpassInfo/Label_Progress"), "50/100");
    // The paid-tier row first, then by state; the row without a table row is logged and sorts as
    // an unpaid row of group 0, before the open row of group 1.
    std::vector<int32_t> order;
    for (const auto& row : pass->p_questProgressList())
        order.push_back(row->questId);
    // 20601 is in group 2 and still comes before the rows of groups 0 and 1, because it is cleared
    // and they are open: state is compared before group.
    EXPECT_EQ(order, (std::vector<int32_t>{20501, 20601, 20999, 20602}));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "20999"));
    // The first row's bonus of 20 times four rows.
    EXPECT_EQ(pass->BonusText(), "80");
    // The arrow is the unpaid pass's button. The last test, with a paid pass, expects the tip in
    // its place.
    EXPECT_TRUE(Active(screen, "Part_Ilvenne/Info/VHPass/Btn_Arrow"));
    EXPECT_FALSE(Active(screen, "Part_Ilvenne/Info/VHPass/Btn_Tip"));

    // Only the paid tier's row receivable: nothing counts for an unpaid pass; at 300 points the bar
    // starts again.
    pass->AddPassPoint(50);
    // Brings the total to 300, whose remainder by 100 is 0, hence the label 0/100 below.
    auto paidOnly = std::make_shared<Varnholt::Model::QuestProgress>();
    paidOnly->questId = 20501;
    paidOnly->renewalType = QuestRenewalType::ILVENNE_PASS;
    paidOnly->cleared = true;
    // The end is set ahead because an expired row could not be received anyway. With it in the
    // future, the paid tier is the only reason left for the row not to count.
    paidOnly->expireDtm = services.WallClock().UtcNow() + std::chrono::hours(5);
    pass->SetData(QuestRows{paidOnly});
    // The flag was true for the first list, so SetData has to write it in both directions. With
    // one row left, the bonus drops from 80 to 20.
    EXPECT_FALSE(QeLobbyQuestManager::Instance().p_IPassQuestClear);
    EXPECT_EQ(Text(screen, "Part_Ilvenne/Info/Btn_IpassInfo/Label_Progress"), "0/100");
    EXPECT_EQ(pass->BonusText(), "20");
}

TEST_F(QuestScreenTest, TheWeeklyAwardsFollowTheReceivedWeeklyQuestsIntoTheManagersRecords)
{
    // Goals 3, 6 and 10 with four received weekly quests.
    json quests = json::array({Quest(11, 1001, 2, false, false), Quest(12, 1002, 2, false, false),
                               Quest(13, 1003, 2, false, false)});
    // Four progress rows share the quest id 1201 and differ in their progress id, 20 to 23. What
    // counts towards the awards is the number of received rows, not of different quests.
    for (int i = 0; i < 4; ++i)
        quests.push_back(Quest(20 + i, 1201, 2, true, true));
    // A fifth weekly quest, still open. If it were counted, the bar would stand at 0.5 and not at
    // 0.4.
    quests.push_back(Quest(30, 1201, 2, false, false));
    Answer(quests);
    QeUIL_Quest* screen = Open(QeE_UI_PART::L_Quest_Weekly);
    ASSERT_NE(screen, nullptr);
    // Four received quests reach the goal of 3 but not 6 or 10, so only the first award can be
    // taken. The bar runs to the last goal: 4 of 10 is 0.4.
    EXPECT_TRUE(Active(screen, "Part_Weekly/Award/Award_01/Btn_Receive"));
    EXPECT_FALSE(Active(screen, "Part_Weekly/Award/Award_02/Btn_Receive"));
    EXPECT_FALSE(Active(screen, "Part_Weekly/Award/Award_03/Btn_Receive"));
    auto* slider = QeObjectFinder::FindComponent<QeUISlider>(screen->Owner(),
                                                             std::string_view("Part_Weekly/Slider_Progress"));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
    // The award's cleared flag is written into the manager's own record.
    const auto& list = *QeLobbyQuestManager::Instance().questProgresses();
    const auto award =
        std::find_if(list.begin(), list.end(), [](const auto& q) { return q->questId == 1001; });
    ASSERT_NE(award, list.end());
    // The server sent 1001 as not cleared, so this true was set by the screen when it worked out
    // the track. The award is now cleared and not received, the state that lights the dot for
    // ordinary quests, which is why the weekly flag is checked next.
    EXPECT_TRUE((*award)->cleared);
    EXPECT_FALSE(QeLobbyQuestManager::Instance().p_WeeklyQuestClear) << "awards never raise the weekly dot";
}

TEST_F(QuestScreenTest, GrowthCardsCountTheirLeaguesRowsAndTheElephantHelpShowsThePlacement)
{
    Answer(json::array({Quest(41, 4101, 3, true, true), Quest(42, 4102, 3, true, false),
                        Quest(43, 4103, 3, false, false), Quest(49, 4901, 3, true, false)}));
    QeUIL_Quest* screen = Open(QeE_UI_PART::L_Quest_Growth);
    ASSERT_NE(screen, nullptr);
    const std::string cards = "Part_Growth/Home/ScrollView/Table/";
    // Of the three MOUSE rows, 4101 is received, 4102 cleared and 4103 open. Received and cleared
    // rows both count as done, giving 2/3. The dot comes from 4102, still to be received, and the
    // clear mark stays off while 4103 is open.
    EXPECT_EQ(Text(screen, cards + "League_01/Label_Progress"), "2/3");
    EXPECT_TRUE(Active(screen, cards + "League_01/Sprite_RedDot"));
    EXPECT_FALSE(Active(screen, cards + "League_01/Sprite_Clear"));
    EXPECT_EQ(Text(screen, cards + "League_02/Label_Progress"), "0/0") << "a herbivore quest is on no card";
    EXPECT_FALSE(Active(screen, "Title/Label_Time"));
    // Hidden although 4102 could be received: this tab offers neither receive-all nor a countdown.
    EXPECT_FALSE(Active(screen, "Button_AllReceive"));

    QeUIL_QuestPart_Growth* growth = screen->p_partGrowth();
    ASSERT_NE(growth, nullptr);
    QeUIL_QuestGrowth_Item::ItemInfo fox;
    fox.league = Varnholt::Model::LeagueTypeDetail::FOX;
    // Makes the optional list present but empty, so the detail view gets a league with no quests
    // and not one without a list.
    fox.questProgresses.emplace();
    growth->SetData_Detail(fox);
    EXPECT_FALSE(Active(screen, "Part_Growth/Detail/Btn_Next"));
    EXPECT_TRUE(Active(screen, "Part_Growth/Detail/Btn_Prev"));
    // The two calls depend on their order. The first closes the detail and reports the key as
    // used, and the second then finds the home view and reports it as unused.
    EXPECT_TRUE(growth->_OnBack()) << "back closes the detail";
    EXPECT_FALSE(growth->_OnBack()) << "and is left to the screen on the home view";

    QeUIL_Quest_Help_Popup* help = QeUIPopupManager::Instance().p_questHelp();
    ASSERT_NE(help, nullptr);
    help->SetData(Varnholt::Model::LeagueTypeDetail::ELEPHANT);
    // The popup is not part of the quest screen's tree, so its labels are looked up from its own
    // root and the fixture's Text cannot be used.
    const auto label = [&](std::string_view path)
    {
        auto* found =
            QeObjectFinder::FindComponent<engine::ui::UILabel>(help->Owner(), std::string_view(path));
        return found != nullptr ? found->Text() : std::string("<none>");
    };
    using Varnholt::Model::League;
    using Varnholt::Model::LeagueLookups;
    // The slots run from the lowest division to the highest, 5 down to 1.
    EXPECT_EQ(label("Promotion/Grid/Sprite_Rank_01/Label"),
              LeagueLookups::GetLocalizationName(League::ELEPHANT5));
    EXPECT_EQ(label("Promotion/Grid/Sprite_Rank_05/Label"),
              LeagueLookups::GetLocalizationName(League::ELEPHANT1));
    EXPECT_EQ(label("Entry/Grid/Cur/Label"), LeagueLookups::GetLocalizationName(League::ELEPHANT1));
    // ELEPHANT has no next league to name, so the second entry slot shows a text of its own and
    // the placement icon.
    EXPECT_EQ(label("Entry/Grid/Next/Label"), LocalizationDB::Dynamic("QUEST_GROWTH_HELP_03"));
    auto* next = QeObjectFinder::FindComponent<engine::ui::UISprite>(
        help->Owner(), std::string_view("Entry/Grid/Next/Sprite_Rank_02"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->SpriteName(), "Common_Main_League_Loading_Result_Icon_Placement");
}

TEST_F(QuestScreenTest, RowsShowTheirGoalTagAndStateAndPassRowsTheirBonusOnceThePassIsPaid)
{
    // 1101 has no goal, 1102 a goal of 3 passed; 1104 is a daily event quest.
    json over = Quest(2, 1102, 1, true, false);
    // Past the goal of 3, to show that the label prints the real figures, 5/3, while the bar stops
    // at full.
    over["pg"] = 5;
    Answer(json::array({Quest(1, 1101, 1, false, false), over, Quest(3, 1104, 4, true, true),
                        Quest(4, 1102, 1, true, false, std::chrono::seconds(-1)),
                        Quest(5, 20601, 100, true, false)}),
           Running(250, true));
    QeUIL_Quest* screen = Open(QeE_UI_PART::L_Quest_Daily);
    ASSERT_NE(screen, nullptr);
    // Rows are addressed by their place on screen, so every check below also depends on the sort
    // order. The pass row 20601 is in the same answer but gets no place on this tab.
    const auto row = [](int index) { return "ScrollView/Grid/UIL_Quest_Item" + std::to_string(index) + "/"; };
    // Daily event first (received), then the cleared 1102, the open 1101, the expired one.
    EXPECT_TRUE(Active(screen, row(0) + "Sprite_Event"));
    EXPECT_EQ(Text(screen, row(0) + "Btn_Receive/Label"), "Done");
    EXPECT_TRUE(Active(screen, row(0) + "Clear"));
    EXPECT_EQ(Text(screen, row(1) + "Label_Progress"), "5/3");
    auto* bar = QeObjectFinder::FindComponent<QeUISlider>(screen->Owner(),
                                                          std::string_view(row(1) + "Slider_Progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f) << "a passed goal fills the bar";
    EXPECT_EQ(Text(screen, row(1) + "Btn_Receive/Label"), "Take");
    EXPECT_TRUE(Active(screen, row(1) + "Btn_Receive/Sprite_RedDot"));
    EXPECT_FALSE(Active(screen, row(1) + "Sprite_Event"));
    const auto tag = [&](int index)
    {
        // The view points into a temporary string that lives until the call is over. Kept in a
        // variable, it would dangle.
        auto* sprite = QeObjectFinder::FindComponent<engine::ui::UISprite>(
            screen->Owner(), std::string_view(row(index) + "Sprite_Tag"));
        return sprite != nullptr ? sprite->SpriteName() : std::string("<none>");
    };
    EXPECT_EQ(tag(1), "Summary_Tag_3");
    EXPECT_EQ(Text(screen, row(2) + "Label_Progress"), "0/1") << "no goal: an open quest at 0 of 1";
    EXPECT_EQ(Text(screen, row(2) + "Btn_Receive/Label"), "Going");
    EXPECT_EQ(tag(2), "Summary_Tag_Etc");
    EXPECT_EQ(Text(screen, row(3) + "Btn_Receive/Label"), "Over") << "cleared but expired";
    EXPECT_FALSE(Active(screen, row(3) + "Btn_Receive/Sprite_RedDot"));

    // A paid pass shows the paid tier's bonus beside the reward, in its colour.
    UI().ChangeScene(QeE_UI_SCENE::L_Quest, QeE_UI_PART::L_Quest_Ilvenne);
    // Polls the label itself, because LoadsShown is already above 0 from the daily tab and would
    // end the wait at once. The expected text is the reward of 50, then the bonus of 20 inside
    // colour markup, set into the row "{0} points".
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return Text(screen, "Part_Ilvenne/Info/ScrollView/Grid/UIL_Quest_Ilvenne_Item0/Label_Count") ==
                   "50[FFD05FFF]+20[-] points";
        }))
        << Text(screen, "Part_Ilvenne/Info/ScrollView/Grid/UIL_Quest_Ilvenne_Item0/Label_Count");
    EXPECT_TRUE(Active(screen, "Part_Ilvenne/Info/VHPass/Btn_Tip"));
    EXPECT_FALSE(Active(screen, "Part_Ilvenne/Info/VHPass/Btn_Arrow"));
}

} // namespace
