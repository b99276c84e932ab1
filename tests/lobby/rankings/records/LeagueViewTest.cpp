// The record list and the league views on the virtual clock against the test server: the eight
// re-bound rows over 5, 20 and 500 battles, a battle kept open across re-binding, the summary's
// team and time texts, the big popup's league view and its two pages, the standing's points and
// leagues, the league badge in promotion, the card order and the top-100 row's places and colours.

#include "lobby/rankings/records/LeagueView.h"

#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/RecordName.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/panels/LobbyPanelComponents.h"
#include "lobby/panels/LobbyPanelManager.h"
#include "lobby/rankings/RankingComponents.h"
#include "lobby/rankings/records/CharacterRecordItem.h"
#include "lobby/rankings/records/LeagueButton.h"
#include "lobby/rankings/records/MasteryItem.h"
#include "lobby/rankings/records/RecordListManager.h"
#include "lobby/rankings/records/Top100Item.h"
#include "lobby/shell/BigPopupControl.h"
#include "model/TextRows.h"
#include "model/records/LeagueExtension.h"
#include "model/records/UpgradeLeagueInfo.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/ListComponents.h"
#include "ui/kit/TessLeagueTabButton.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using json = nlohmann::json;
namespace M = Varnholt::Model;

constexpr const char* kDevice = "3e9a7c51-2b4d-4a8e-b6f0-9c1d2e3f4a5b";

// The rank is one more than the index, so battle 0 has place 1. Mode 30 makes these solo battles,
// whose summary shows a place; mode 40 is the one that shows team scores.
std::vector<M::BattleHistory> Battles(int count)
{
    std::vector<M::BattleHistory> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        list[static_cast<size_t>(i)].rank = i + 1;
        list[static_cast<size_t>(i)].gameMode = 30;
        list[static_cast<size_t>(i)].players = i;
    }
    return list;
}

class LeagueViewTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override
    {
        SetUpLobby();
        // The panel manager and the tween button keep static state that outlives a test, so both
        // are reset here before anything is registered, and again in TearDown.
        LobbyPanelManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        RegisterLobbyPanelComponents();
        RegisterListComponents();
        RegisterRankingComponents();
        for (const char* name : {"UIL_BigPopupControl", "UIL_LeagueView", "RecordItem", "CharacterRecordItem",
                                 "UIL_LeagueButton", "UIL_Top100Item", "UIL_RadarChart"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tables"));
        // A default-made table is enough for the standing to ask for points and leagues. The
        // pointer is static, so TearDown has to drop it.
        GameDB::league = std::make_shared<const LeagueDB>(LeagueDB::Model{});
        services.Device().SetAppVersion("3.0.0");
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}, {"content", {"community"}}}, kDevice))
            << logs->Text();
        // A settled WOLF3 player: ten placement games mean that placement is over. Tests that need
        // a herbivore or a running placement change these values in their own body.
        QePlayerInfo::Instance().p_user()->league = M::League::WOLF3;
        QePlayerInfo::Instance().p_user()->leaguePoint = 3400;
        QePlayerInfo::Instance().p_carnivorousTenPlay = 10;
        engine::SceneObject* camera = UI().p_goUIRoot();
        ASSERT_NE(camera, nullptr);
        camera->SetTag("MainCamera");
        // The order matters to the tests: the control hangs under the UI root, the view is made
        // under the control's object, and Init runs last, when the view is already there to be
        // found.
        control = Make<BigPopupControl>("UIL_BigPopupControl", camera);
        ASSERT_NE(control, nullptr) << logs->Text();
        view = Make<LeagueView>("UIL_LeagueView", control->Owner());
        ASSERT_NE(view, nullptr) << logs->Text();
        control->Init();
    }
    void TearDown() override
    {
        GameDB::league.reset();
        LobbyPanelManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        LobbyOnServerFixture::TearDown();
    }
    // A layout that cannot be loaded or instantiated, or one without a T, gives null instead of a
    // crash, so callers assert on the result.
    template <class T> T* Make(const std::string& name, engine::SceneObject* parent)
    {
        auto layout = QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
        if (layout == nullptr)
            return nullptr;
        engine::SceneObject* object = layout->Instantiate(parent);
        return object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
    }
    // The league view open on its recent page, the list filled with `battles`.
    RecordListManager* RecentList(int battles)
    {
        control->open(BigPopupCategory::LeagueView);
        Step(0.5);
        ButtonProperty recent;
        recent.optionText = "RecentRecord";
        view->OnClickTab(recent);
        // Clicking the tab may start the page's own loading. Waiting for it to end before Init
        // keeps a server answer from replacing the test's battles afterwards.
        EXPECT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); }));
        RecordListManager* list = view->p_recentRecord()->p_recordManager();
        EXPECT_NE(list, nullptr);
        list->Init(Battles(battles));
        Step();
        return list;
    }
    // The battles the shown rows bind, in display order.
    static std::vector<int> Shown(const RecordListManager& list)
    {
        std::vector<int> battles;
        // The list keeps eight row objects whatever the number of battles, so the inactive ones
        // are left out: with 5 battles three of them are skipped. Walking p_objList gives display
        // order even after rows have been re-bound.
        for (const auto& row : list.p_objList())
            if (row.Get() != nullptr && row->Owner()->ActiveSelf())
                battles.push_back(list.BattleOf(row.Get()));
        return battles;
    }
    // Scrolls by `step` (content up for a positive step) up to `moves` times.
    static void Scroll(RecordListManager& list, float step, int moves)
    {
        // Many small moves instead of one jump let the list follow the scrolling row by row. Tests
        // ask for more moves than the content needs, so that the ends are reached and pushed
        // against.
        for (int i = 0; i < moves; ++i)
            list.p_scrollView()->MoveRelative({0, step, 0});
    }
    static std::string Text(engine::SceneObject* root, std::string_view path)
    {
        auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, path);
        return label != nullptr ? label->Text() : "<no label " + std::string(path) + ">";
    }

    // Both are plain pointers to components on scene objects made in SetUp; the fixture does not
    // delete them.
    BigPopupControl* control = nullptr;
    LeagueView* view = nullptr;
};

TEST_F(LeagueViewTest, ThePopupShowsTheViewWithoutAskingForData)
{
    control->open(BigPopupCategory::LeagueView);
    Step(0.5);
    EXPECT_TRUE(view->Owner()->ActiveSelf()) << logs->Text();
    // Opening the popup selects no page. The requests belong to the tabs, which is why both counts
    // are still zero and both pages are hidden.
    EXPECT_EQ(Sent("GET", "/histories"), 0u);
    EXPECT_EQ(Sent("GET", "/battle/record/all/"), 0u);
    EXPECT_FALSE(view->p_recentRecord()->Owner()->ActiveSelf());
    EXPECT_FALSE(view->p_totalRecord()->Owner()->ActiveSelf());
}

TEST_F(LeagueViewTest, FiveBattlesShowFiveRowsAndNeverRebind)
{
    RecordListManager* list = RecentList(5);
    // Five battles fit into the eight rows, so there is nothing to wrap. The 40 moves of 20 below
    // would be far enough to shift the index if wrapping were on.
    EXPECT_FALSE(list->p_needWraping());
    EXPECT_EQ(list->p_objList().size(), 8u);
    EXPECT_EQ(Shown(*list), (std::vector<int>{0, 1, 2, 3, 4}));
    Scroll(*list, 20, 40);
    EXPECT_EQ(list->p_index(), 0);
    EXPECT_EQ(Shown(*list), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(LeagueViewTest, TwentyBattlesScrollToTheEndAndBackOnEightRows)
{
    RecordListManager* list = RecentList(20);
    EXPECT_TRUE(list->p_needWraping());
    EXPECT_EQ(Shown(*list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The first battle opened: its row keeps the state while it shows other battles.
    RecordListItem* first = list->p_objList()[0].Get();
    first->p_tabButton()->PushButton();
    EXPECT_TRUE(first->IsOpend());
    EXPECT_EQ(first->p_detailFills(), 1);
    Scroll(*list, 20, 400);
    // The index is the battle in the top row, and it stops where the last eight battles fill the
    // rows: 20 - 8 = 12, which shows 12 to 19.
    EXPECT_EQ(list->p_index(), 12);
    EXPECT_EQ(Shown(*list), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19}));
    // The open state is stored with the battle in p_itemList, not in the row object. That lets a
    // row drop it when it moves on to another battle, and lets whichever row shows battle 0 later
    // take it up again.
    EXPECT_TRUE(list->p_itemList()[0].isExtened) << "the open state went with the battle";
    Scroll(*list, -20, 400);
    EXPECT_EQ(list->p_index(), 0);
    EXPECT_EQ(Shown(*list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Fetched anew because the row objects change places while scrolling: the object now at the
    // top need not be the one that was opened.
    RecordListItem* again = list->p_objList()[0].Get();
    EXPECT_TRUE(again->IsOpend()) << "the first battle is open again";
    EXPECT_TRUE(again->p_isInitDetail()) << "with its detail";
    EXPECT_FALSE(list->p_objList()[1]->IsOpend());
}

TEST_F(LeagueViewTest, FiveHundredBattlesCostEightRows)
{
    RecordListManager* list = RecentList(500);
    std::vector<const engine::SceneObject*> rows;
    for (const auto& row : list->p_objList())
        rows.push_back(row->Owner());
    Scroll(*list, 25, 8000);
    // 500 battles less the eight rows give 492 as the last index, with 499 in the bottom row.
    EXPECT_EQ(list->p_index(), 492);
    EXPECT_EQ(Shown(*list).front(), 492);
    EXPECT_EQ(Shown(*list).back(), 499);
    ASSERT_EQ(list->p_objList().size(), 8u);
    size_t same = 0;
    // Adds one for every current row whose object was among those noted before scrolling. A sum of
    // 8 means that none was swapped for a new object; the child count below also rules out extra
    // ones.
    for (const auto& row : list->p_objList())
        same += std::count(rows.begin(), rows.end(), row->Owner());
    EXPECT_EQ(same, 8u) << "the same eight rows, re-bound";
    EXPECT_EQ(list->Owner()->Children().size(), 8u) << "no row was made while scrolling";
}

TEST_F(LeagueViewTest, TheSummaryTellsTeamResultsPlacesAndSurvival)
{
    // The keys are the Korean texts the code looks up, mapped to short English ones so that the
    // expected strings are easy to read. The numbers go into {0} and {1}.
    ScopedTextRows texts{{"승리", "won"},
                         {"패배", "lost"},
                         {"무승부", "draw"},
                         {"{0}분 {1}초 생존", "{0}m {1}s"},
                         {"최종 {0}위", "#{0}"}};
    RecordListManager* list = RecentList(1);
    RecordListItem* row = list->p_objList()[0].Get();
    M::BattleHistory team;
    team.gameMode = 40;
    // Team 2 is the blue side, so 3 to 5 is a win, and a win takes the colour of first place.
    // Scores are padded to two digits, each inside its side's colour code.
    team.teamNumber = 2;
    team.redTeamScore = 3;
    team.blueTeamScore = 5;
    // 3725 seconds are one hour and 125 seconds; the text gives the minutes and seconds within the
    // hour, so 2m 5s.
    team.playTimeSeconds = 3725;
    row->LoadData(team, false);
    EXPECT_EQ(Text(row->Owner(), "TabButton/Summary/TeamScore"), "[B24142]03[-] : [0D7B90]05[-]");
    EXPECT_EQ(Text(row->Owner(), "TabButton/Summary/Rank"), "won");
    auto* place = QeObjectFinder::FindComponent<engine::ui::UILabel>(row->Owner(), "TabButton/Summary/Rank");
    EXPECT_EQ(place->GetColor(), RecordListItem::RANK_LABEL_1_COLOR);
    EXPECT_EQ(Text(row->Owner(), "TabButton/Summary/GameTime/LiveTime"), "2m 5s");
    struct Case
    {
        int32_t team, red, blue;
        const char* shown;
    } cases[] = {{1, 3, 5, "lost"}, {1, 4, 4, "draw"}, {0, 3, 5, "???"}, {3, 5, 3, "???"}};
    for (const Case& c : cases)
        EXPECT_EQ(RecordListItem::TeamRankLabel(c.team, c.red, c.blue), c.shown) << c.team << c.red << c.blue;
    M::BattleHistory solo;
    solo.gameMode = 30;
    solo.rank = 4;
    // The same row is loaded again on purpose: a solo battle has to clear the team score that the
    // team battle left behind.
    row->LoadData(solo, false);
    EXPECT_EQ(Text(row->Owner(), "TabButton/Summary/Rank"), "#4");
    EXPECT_EQ(Text(row->Owner(), "TabButton/Summary/TeamScore"), "");
    EXPECT_EQ(place->GetColor(), RecordListItem::RANK_LABEL_4_COLOR);
    EXPECT_EQ(RecordeNameExtension::GetName(RecordName::NONE), "");
}

TEST_F(LeagueViewTest, TheStandingTellsXpBelow2550AndRpFromIt)
{
    ScopedTextRows texts{{"배치중", "placing"}, {"배치중 ({0}판 남음)", "{0} to go"}};
    control->open(BigPopupCategory::LeagueView);
    Step(0.5);
    engine::SceneObject* info = view->Owner()->FindDescendant("MyInfo");
    auto* standing = info->GetComponent<LeagueViewMyInfo>();
    const LeagueDB& table = GameDB::TableOf(GameDB::league);
    // 2549 and 2550 are the two sides of the limit. Below it the points are shown as they are;
    // from it on the label turns to RP and the number is the league table's conversion, which the
    // expected text asks from the same table.
    standing->SetInfo(2549);
    EXPECT_EQ(Text(info, "League/RP"), "XP : 2549");
    standing->SetInfo(2550);
    EXPECT_EQ(Text(info, "League/RP"), "RP : " + std::to_string(table.GetPointFromServer(true, 2550)));
    // Points that no league's range holds fall back to MOUSE5, and the next league's icon is then
    // worked out from MOUSE5 as well.
    standing->SetInfo(999999);
    auto* icon = QeObjectFinder::FindComponent<engine::ui::UISprite>(info, "League/Icon");
    EXPECT_EQ(icon->SpriteName(), M::LeagueExtension::GetIconName(M::League::MOUSE5))
        << "no league holds the points";
    auto* next = QeObjectFinder::FindComponent<engine::ui::UISprite>(info, "NextLeague/Icon");
    EXPECT_EQ(next->SpriteName(),
              M::LeagueExtension::GetIconName(M::LeagueExtension::NextLeague(M::League::MOUSE5)));
    // Four of the ten placement games are played, so 10 - 4 = 6 are left.
    QePlayerInfo::Instance().p_carnivorousTenPlay = 4;
    standing->HideInfo();
    EXPECT_EQ(Text(info, "League/RP"), "placing");
    EXPECT_EQ(Text(info, "League/Range"), "6 to go");
}

TEST_F(LeagueViewTest, TheTotalPageOrdersItsCardsAndSkipsCharactersWithoutPlays)
{
    // Builds one character's record in the server's short keys. The costume number is derived from
    // the class, so class 7 gets 701 and no two characters share one.
    const auto detail = [](int cls, int plays, int wins) {
        return json{{"chc", cls}, {"bmd", 30}, {"pcnt", plays}, {"wcnt", wins}, {"cst", cls * 100 + 1}};
    };
    json season = {
        {"recordDetailList", {detail(7, 3, 3), detail(4, 10, 2), detail(9, 10, 5), detail(2, 0, 0)}},
        {"userRadarInfoList", json::array()},
        {"myRadarInfoList", json::array()},
        {"battleRecord", {{"bct", 23}, {"rw", 10}, {"ckl", 7}, {"hss", 2}, {"avg", 3.5}, {"blp", 0}}}};
    // The records must be at the server before the tab is clicked, because the click sends the
    // request. Season key "3" and mode 30 match the path checked below.
    server->Control(
        "POST", "game/lobby/account",
        {{"userNum", me}, {"profileRecords", {{"seasons", {{"3", season}}}, {"histories", json::array()}}}});
    control->open(BigPopupCategory::LeagueView);
    Step(0.5);
    ButtonProperty total;
    total.optionText = "TotalRecord";
    view->ForceClickTab(total);
    ASSERT_TRUE(PumpUntil([&] { return !view->p_totalRecord()->p_shownClasses().empty(); })) << logs->Text();
    EXPECT_EQ(Sent("GET", "/battle/record/all/3/" + std::to_string(me) + "/30"), 1u);
    // More plays come first and wins settle a tie: 9 and 4 both have 10 plays, but 9 has 5 wins
    // against 2. Class 7 won all of its 3 games and still comes last. Class 2 has no plays and is
    // left out, though a card was made for it.
    EXPECT_EQ(view->p_totalRecord()->p_shownClasses(), (std::vector<int32_t>{9, 4, 7}));
    EXPECT_EQ(view->p_totalRecord()->p_cards().size(), 4u) << "a card a detail, reused later";
    EXPECT_FALSE(view->p_recentRecord()->Owner()->ActiveSelf());
    EXPECT_TRUE(view->p_totalRecord()->Owner()->ActiveSelf());

    // A herbivore sees the refusal instead.
    QePlayerInfo::Instance().p_user()->league = M::League::ELEPHANT1;
    view->OnClickTab(total);
    // The request goes out for a herbivore too, so the count rises to 2 before the refusal is
    // looked for. The prefix without season and user counts both requests.
    ASSERT_TRUE(
        PumpUntil([&] { return Sent("GET", "/battle/record/all/") == 2 && !presenter->LoadingShown(); }));
    Step();
    EXPECT_TRUE(view->Owner()->FindDescendant("DenyLabel")->ActiveSelf());
}

TEST_F(LeagueViewTest, TheLeagueBadgeShowsMaxForDragonOnePromotionAndPlacement)
{
    ScopedTextRows texts{{"배치중", "placing"}, {"{0}판 남음", "{0} left"}};
    LeagueButton* badge = Make<LeagueButton>("UIL_LeagueButton", UI().p_goUIRoot());
    ASSERT_NE(badge, nullptr);
    M::UpgradeLeagueInfo promotion;
    promotion.getTotalGainPoint = 120;
    QePlayerInfo::Instance().p_upgradeLeagueInfo = promotion;
    // With a promotion under way the RP label shows the points gained in it, 120, and not the 9000
    // passed in. DRAGON1 shows "MAX" in the promotion label.
    badge->UpdateLeague(M::League::DRAGON1, 9000, false);
    EXPECT_EQ(Text(badge->Owner(), "Table_RP/Label_PromotionRP"), "MAX");
    EXPECT_TRUE(badge->Owner()->FindDescendant("Label_PromotionRP")->ActiveSelf());
    EXPECT_EQ(Text(badge->Owner(), "Table_RP/Label_RP"), "RP : 120");
    // The promotion is dropped first so that it cannot reach into the placement case. Seven of ten
    // games leave 3, and while placement runs the league number and the promotion label stay
    // hidden.
    QePlayerInfo::Instance().p_upgradeLeagueInfo.reset();
    QePlayerInfo::Instance().p_carnivorousTenPlay = 7;
    badge->UpdateLeague(M::League::WOLF3, 3400, true);
    EXPECT_EQ(Text(badge->Owner(), "Label_League"), "placing");
    EXPECT_EQ(Text(badge->Owner(), "Table_RP/Label_RP"), "3 left");
    EXPECT_FALSE(badge->Owner()->FindDescendant("Label_PromotionRP")->ActiveSelf());
    EXPECT_FALSE(badge->Owner()->FindDescendant("Sprite_LeagueNumber")->ActiveSelf());
}

TEST_F(LeagueViewTest, ATop100RowTellsPlacesByLeagueAndColoursTransparentOnABadText)
{
    Top100Item* row = Make<Top100Item>("UIL_Top100Item", UI().p_goUIRoot());
    ASSERT_NE(row, nullptr);
    M::Ranking ranking;
    ranking.rank = 57;
    ranking.rankPoint = 500;
    ranking.nickname = "Ansel";
    struct Case
    {
        M::League league;
        bool current;
        const char* shown;
    } cases[] = {
        {M::League::WOLF1, true, "??"}, {M::League::LION5, true, "57"}, {M::League::WOLF1, false, "57"}};
    for (const Case& c : cases)
    {
        ranking.league = c.league;
        row->SetLeagueTop100Info(&ranking, c.current);
        EXPECT_EQ(Text(row->Owner(), "RankIcon/RankNumLabel"), c.shown);
    }
    ranking.rank = 0;
    row->SetLeagueTop100Info(&ranking, false);
    EXPECT_EQ(Text(row->Owner(), "RankIcon/RankNumLabel"), "??");

    auto* name = QeObjectFinder::FindComponent<engine::ui::UILabel>(row->Owner(), "NickNameLabel");
    row->TryParseColor(9);
    EXPECT_EQ(name->GetColor(), engine::Color::White()) << "set 0 for a place past the medals";
    // Index 0 reads colour set 0, so breaking that set's text is enough to reach the failed parse.
    // The name then turns transparent and does not keep the white from the call before.
    row->p_colorList()[0].HighRankerColor = "#NOTACOLR";
    row->TryParseColor(0);
    EXPECT_EQ(name->GetColor(), engine::Color::Clear()) << "a text that does not parse";
    // With no colour sets left there is nothing to index, and the call has to log that and return.
    // The log is cleared first so that the message can only come from this call.
    row->ClearColorsForTests();
    logs->Clear();
    row->TryParseColor(1);
    EXPECT_TRUE(logs->Contains("[Top100Item.TryParseColor] colorList is null"));
}

TEST_F(LeagueViewTest, ACardWritesItsFiguresAndABadgeWithoutItsPartsIsRefused)
{
    ScopedTextRows texts{{"{0}회", "{0} games"}, {"우승 {0}회({1:F0}%)", "{0} wins ({1:F0}%)"}};
    CharacterRecordItem* card = Make<CharacterRecordItem>("CharacterRecordItem", UI().p_goUIRoot());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Text(card->Owner(), "Grid/ProficiencyLabel/Label"), "F") << "a fresh card";
    EXPECT_EQ(Text(card->Owner(), "Grid/KillGameLabel/Label"), "0");
    EXPECT_EQ(Text(card->Owner(), "Grid/RPLabel/Label"), "0 RP");
    BattleRecordDetail detail;
    // Three plays with one win are 33.3 percent, written without decimals as 33%. Five kills over
    // three plays are 1.67 a game, 1234 points get a thousands separator, and "A_PLUS" is turned
    // into "A+".
    detail.playCount = 3;
    detail.winCount = 1;
    detail.playerKillCount = 5;
    detail.gainRankPoint = 1234;
    detail.getMasteryRank = "A_PLUS";
    card->SetCharacterRecordItem(detail);
    EXPECT_EQ(Text(card->Owner(), "Grid/PlayLabel/Label"), "3 games");
    EXPECT_EQ(Text(card->Owner(), "Grid/WinLabel/Label"), "1 wins (33%)");
    EXPECT_EQ(Text(card->Owner(), "Grid/ProficiencyLabel/Label"), "A+");
    EXPECT_EQ(Text(card->Owner(), "Grid/KillGameLabel/Label"), "1.67");
    EXPECT_EQ(Text(card->Owner(), "Grid/RPLabel/Label"), "1,234 RP");

    // The parts are added one at a time to the same object, so each refusal can be put down to the
    // one part still missing: first the sprite on the object itself, then a child named Label with
    // a label component.
    engine::SceneObject* bare = engine::SceneObject::Create("Badge");
    EXPECT_EQ(MasteryItem::Create(bare), nullptr) << "no sprite of its own";
    bare->AddComponent<engine::ui::UISprite>();
    EXPECT_EQ(MasteryItem::Create(bare), nullptr) << "no Label";
    engine::SceneObject::Create("Label", bare)->AddComponent<engine::ui::UILabel>();
    // The unique_ptr owns the badge but not the scene object, which was created without a parent
    // and is therefore destroyed by hand at the end.
    const std::unique_ptr<MasteryItem> badge = MasteryItem::Create(bare);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(bare->ActiveSelf()) << "made hidden";
    // Create leaves the object hidden, and setting the mastery is what shows it, even with both
    // numbers at 0.
    badge->SetMasteryInfo(QeE_WEAPON_TYPE::GUN, 0, 0);
    EXPECT_TRUE(bare->ActiveSelf());
    engine::Destroy(bare, 0.0);
}

} // namespace
