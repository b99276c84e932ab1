// The profile screen, its card and its league info on the virtual clock against the test server:
// the tabs and the shared title, the record cells (sums, the rates with nothing to divide by, the
// placement icon), the level and reward rules at the top of the table, the nickname ticket's boxes,
// the league standing in each league kind, and the nickname change popup with the server's checks.

#include "core/QeGlobalObject.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/ResearchLevelDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/json/RecordRead.h"
#include "engine/text/Format.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/social/SocialComponents.h"
#include "lobby/social/filter/QeNickCheckManager.h"
#include "lobby/social/nickname/QeUIL_NickChangePopup.h"
#include "lobby/social/profile/ProfileButton.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "lobby/social/profile/QeUIL_Profile.h"
#include "lobby/social/profile/QeUIL_ProfilePart_LeagueInfo.h"
#include "lobby/social/profile/QeUIL_ProfilePart_Profile.h"
#include "model/TextRows.h"
#include "model/records/Goods.h"
#include "model/records/LeagueExtension.h"
#include "model/records/UpgradeLeagueInfo.h"
#include "model/state/QeInvenManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUITabButton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{
using json = nlohmann::json;
namespace M = Varnholt::Model;
using Cell = QeUIL_ProfileRecordItem::Data;

constexpr const char* kDevice = "6c1f0e2a-93d4-4b7e-a5c8-1e2f3a4b5c6d";

json Detail(int battleMode, int characterClass, int plays, int wins, int kills, int assists, int deaths)
{
    return {{"bmd", battleMode}, {"chc", characterClass}, {"pcnt", plays}, {"wcnt", wins},
            {"pkcnt", kills},    {"ascnt", assists},      {"dcnt", deaths}};
}

BattleRecordDetail Row(int plays, int wins, int kills, int assists, int deaths)
{
    BattleRecordDetail row;
    row.playCount = plays;
    row.winCount = wins;
    row.playerKillCount = kills;
    row.assistCount = assists;
    row.deadCount = deaths;
    return row;
}

class ProfileScreenTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override
    {
        SetUpLobby();
        RegisterSocialComponents();
        for (const char* name :
             {"UIL_Profile", "UIL_Profile_Profile", "UIL_Profile_LeagueInfo", "UIL_Profile_RecordItem",
              "UIL_Profile_LeagueItem", "UIL_NickChangePopup", "UIL_Profile_RecentGames",
              "UIL_Profile_RankRecord", "UIL_Profile_RankStatistics"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tables"));
        GameDB::league = std::make_shared<const LeagueDB>(LeagueDB::Model{});
        GameDB::product = std::make_shared<ProductDB>();
        auto levels = engine::json::ReadText<ResearchLevelDB::Model>(
            R"({"researcherLevels": [{"l": 1, "e": 0, "r": {"c": "1-GOLD", "a": 0}},
                {"l": 2, "e": 100, "r": {"c": "1-GOLD", "a": 300}}, {"l": 3, "e": 300, "r": {"c": "1-GEM", "a": 30}},
                {"l": 4, "e": 600, "r": {"c": "1-GEM", "a": 50}}]})");
        ASSERT_TRUE(levels.HasValue());
        GameDB::researcherLevel = std::make_shared<const ResearchLevelDB>(std::move(levels.Value()));
        auto characters = engine::json::ReadText<CharacterDB::Model>(
            R"({"characters": [{"cod": 1, "dcs": 101, "acs": [101, 102]}, {"cod": 9, "dcs": 901, "acs": [901]}]})");
        ASSERT_TRUE(characters.HasValue());
        GameDB::character = std::make_shared<const CharacterDB>(std::move(characters.Value()));
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"{0}회", "{0}회"},
            {"{0}(은)는 사용 가능한 닉네임입니다. 변경할까요?",
             "{0}(은)는 사용 가능한 닉네임입니다. 변경할까요?"}});
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}, {"content", {"profile"}}}, kDevice))
            << logs->Text();
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        settled = presenter->loading.size();
        QeStatisticsManager::Instance().ClearCaching();
        QeStatisticsManager::Instance().ClearRequestTimeTable();
        QePlayer().p_characters = std::vector<M::Character>{};
        M::Character own;
        own.characterClass = 1;
        own.activeCharacterSkinType = 102;
        QePlayer().p_characters->push_back(own);
        QePlayer().p_enterCharacter = own;
        User().nickname = "Fernwick";
        User().researcherExp = 50;
        User().league = M::League::WOLF3;
        User().leaguePoint = 3400;
        QePlayer().p_carnivorousTenPlay = 10;
        QePlayer().p_upgradeLeagueInfo.reset();
        Own(1);
    }
    void TearDown() override
    {
        texts.reset();
        GameDB::league.reset();
        GameDB::product.reset();
        GameDB::researcherLevel.reset();
        GameDB::character.reset();
        QeStatisticsManager::Instance().ClearCaching();
        LobbyOnServerFixture::TearDown();
    }

    static QePlayerInfo& QePlayer() { return QePlayerInfo::Instance(); }
    static M::User& User() { return *QePlayerInfo::Instance().p_user(); }
    // The player's inventory: nickname tickets of that amount (none for a negative amount).
    static void Own(int tickets)
    {
        std::vector<M::InvenGoods> goods;
        if (tickets >= 0)
            goods.emplace_back(M::GoodsType::CHANGE_TICKET, "NICKNAME_CHANGE_TICKET", tickets, 0);
        QePlayer().p_invenManager()->Replace(goods);
    }
    // The records the server answers for the player: play counts and this season's records.
    void Records(const json& playCount, const json& details, const json& battleRecord)
    {
        const json season = {{"recordDetailList", details},
                             {"userRadarInfoList", json::array()},
                             {"myRadarInfoList", json::array()},
                             {"battleRecord", battleRecord}};
        server->Control(
            "POST", "game/lobby/account",
            {{"userNum", me},
             {"profileRecords",
              {{"playCount", playCount}, {"seasons", {{"0", season}}}, {"histories", json::array()}}}});
    }
    void DefaultRecords()
    {
        Records({{"t", 20}, {"m", 12}, {"c", 1}, {"w", 4}},
                {Detail(30, 9, 5, 1, 7, 2, 4), Detail(30, 1, 7, 2, 12, 3, 5), Detail(20, 1, 8, 1, 5, 0, 7),
                 Detail(40, 9, 4, 2, 3, 6, 0)},
                {{"cbt", 12}, {"blp", 3300}, {"avg", 4}, {"ckl", 19}});
    }
    // The profile opened on the card, as the navigation bar opens it, once its answers are in.
    QeUIL_Profile* Open(QeE_UI_PART part = QeE_UI_PART::L_Profile_Profile)
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Profile, part);
        Step();
        QeUIL_Profile* screen = UI().p_profileUI();
        EXPECT_NE(screen, nullptr) << logs->Text();
        if (screen != nullptr && part == QeE_UI_PART::L_Profile_Profile)
        {
            EXPECT_TRUE(PumpUntil([&] { return Cells(*screen->p_partProfile()).size() == 4; }))
                << logs->Text();
        }
        return screen;
    }
    // Frames until the requests made since the last settling have been answered and shown: a
    // request shows the loading overlay, which its answer hides. An action that asks nothing is
    // given a moment of real time to ask.
    void Settle()
    {
        (void)vhtest::PumpUntil([this] { return presenter->loading.size() > settled; }, [this] { Step(); },
                                std::chrono::milliseconds(300));
        (void)PumpUntil([this] { return !presenter->LoadingShown(); });
        RunFrames(4);
        settled = presenter->loading.size();
    }
    size_t settled = 0;
    static std::string Text(engine::ui::UILabel* label)
    {
        return label != nullptr ? label->Text() : "<no label>";
    }
    static std::string Text(engine::SceneObject* root, std::string_view name)
    {
        engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
        auto* label = found != nullptr ? found->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + std::string(name) + ">";
    }
    static std::vector<Cell> Cells(QeUIL_ProfilePart_Profile& card)
    {
        std::vector<Cell> cells;
        for (const auto& item : card.p_recordItems())
            if (item && item->Owner()->ActiveInHierarchy())
                cells.emplace_back(
                    item->p_rankIcon()->Owner()->ActiveSelf() ? item->p_rankIcon()->SpriteName() : "",
                    item->p_rankNumber()->Owner()->ActiveSelf() ? item->p_rankNumber()->SpriteName() : "",
                    item->p_count()->Text(), item->p_title()->Text());
        return cells;
    }
    static bool BoxShown() { return UI().p_messageBox() != nullptr && UI().p_messageBox()->IsShown(); }
    static std::string Box(const char* label = "Label_Message")
    {
        if (!BoxShown())
            return "<no box>";
        return Text(UI().p_messageBox()->Owner(), label);
    }
    static void BoxOk() { UI().p_messageBox()->_OnClick_OK(); }
    static void BoxCancel() { UI().p_messageBox()->OnClick_Cancel(); }
    static QeUIL_NickChangePopup* Popup() { return QeUIPopupManager::Instance().p_nickChange(); }
    static bool PopupOpen()
    {
        QeUIL_NickChangePopup* popup = Popup();
        return popup != nullptr && popup->Owner()->ActiveInHierarchy();
    }
    static void Type(const std::string& name)
    {
        Popup()->Owner()->FindDescendant("NameInput")->GetComponent<engine::ui::UIInput>()->SetValue(name);
    }
    static std::string TabShown(QeE_TOOGLE_GROUP group)
    {
        for (QeUITabButton* tab : QeUITabButton::GroupTabs(group))
            if (engine::SceneObject* marker = tab->p_selectUI(); marker != nullptr && marker->ActiveSelf())
                return tab->Owner()->Name();
        return "<none>";
    }

    std::unique_ptr<ScopedTextRows> texts;
};

TEST_F(ProfileScreenTest, TheCardShowsTheMostPlayedCharacterTheLevelTheNicknameAndTheSoloCells)
{
    DefaultRecords();
    QeUIL_Profile* screen = Open();
    ASSERT_NE(screen, nullptr);
    QeUIL_ProfilePart_Profile* card = screen->p_partProfile();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Cells(*card).size() == 4; })) << logs->Text();
    EXPECT_EQ(TabShown(QeE_TOOGLE_GROUP::L_Profile), "BTN_Profile");
    EXPECT_TRUE(screen->p_title()->ActiveSelf());
    EXPECT_FALSE(screen->p_tipButton()->ActiveSelf());
    EXPECT_EQ(Text(screen->p_titleLabel()), "RANKING_TAB_01");

    const std::string name = GameDB::character->Find(1)->Name();
    EXPECT_EQ(Text(card->p_nameLabel()), name);
    EXPECT_EQ(Text(card->p_playCharacterName()), name);
    EXPECT_EQ(Text(card->p_playCharacterCount()), "12회");
    EXPECT_EQ(Text(card->p_levelLabel()), "1") << logs->Text();
    EXPECT_EQ(Text(card->p_exLabel()), "50/100");
    EXPECT_FLOAT_EQ(card->p_promotion()->Value(), 0.5f);
    EXPECT_EQ(Text(card->p_rewardCount()), "300");
    EXPECT_EQ(card->p_rewardIcon()->SpriteName(), "Common_Icon_Gold");
    EXPECT_EQ(Text(card->p_nickNameLabel()), "Fernwick");
    EXPECT_EQ(TabShown(QeE_TOOGLE_GROUP::L_Profile_Record), "UIL_SmallTab_Classic");

    // Solo counts the rank and the normal games: 20 games, 4 wins, 24 kills.
    const M::League best = GameDB::league->GetLeagueByPoint(3300);
    const std::vector<Cell> solo = {
        {M::LeagueExtension::GetIconName(best), GameDB::league->GetLevelMarkSprite(best), "",
         "Rank_Record_Top_Tier_1"},
        {"", "", "20", "Rank_Record_Character_Total"},
        {"", "", "4\n(20.00%)", "우승(Season_Review_Win_Rate)"},
        {"", "", "1.2", "RANKING_INFO_01"},
    };
    EXPECT_EQ(Cells(*card), solo) << logs->Text();

    // Team games only, three cells: the fourth is hidden. Never killed: the KDA divides by one.
    card->OnClickTabButton(QeE_PROFILE_GAME_MODE::TEAM);
    ASSERT_TRUE(PumpUntil([&] { return Cells(*card).size() == 3; }));
    const std::vector<Cell> team = {
        {"", "", "4", "Rank_Record_Character_Total"},
        {"", "", "2\n(50.00%)", "우승(Season_Review_Win_Rate)"},
        {"", "", "9.0", "KDA"},
    };
    EXPECT_EQ(Cells(*card), team);
    EXPECT_EQ(card->p_recordItems().size(), 4u);
}

TEST_F(ProfileScreenTest, TheSelectedTabAsksNothingAndEveryOtherPartSetsItsOwnTitle)
{
    DefaultRecords();
    QeUIL_Profile* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Cells(*screen->p_partProfile()).size() == 4; }));
    const size_t asked = Sent("GET", "/users/playCount");
    EXPECT_EQ(asked, 1u);
    screen->OnClickTabButton(QeE_UI_PART::L_Profile_Profile, "BTN_Profile");
    Settle();
    EXPECT_EQ(Sent("GET", "/users/playCount"), asked);

    // The recent games keep no title: the label keeps its text but is hidden.
    screen->OnClickTabButton(QeE_UI_PART::L_Profile_RecentGames, "BTN_RecentGames");
    Settle();
    EXPECT_FALSE(screen->p_title()->ActiveSelf());
    EXPECT_EQ(Text(screen->p_titleLabel()), "RANKING_TAB_01");
    screen->OnClickTabButton(QeE_UI_PART::L_Profile_RankRecord, "BTN_RankRecord");
    Settle();
    EXPECT_TRUE(screen->p_title()->ActiveSelf());
    EXPECT_TRUE(screen->p_tipButton()->ActiveSelf());
    EXPECT_EQ(Text(screen->p_titleLabel()), "PROFILE_CHARACTER_RECODE_01");

    // A part's no-data label goes when the next part shows, before its data arrives.
    screen->SetNoData(true, "nothing");
    EXPECT_TRUE(screen->p_noDataLabel()->Owner()->ActiveSelf());
    EXPECT_FALSE(screen->p_title()->ActiveSelf());
    screen->OnClickTabButton(QeE_UI_PART::L_Profile_LeagueInfo, "BTN_LeagueInfo");
    EXPECT_FALSE(screen->p_noDataLabel()->Owner()->ActiveSelf());

    // The tip reaches its listeners while their tokens live.
    std::vector<engine::SceneObject*> tapped;
    {
        engine::Subscription token =
            screen->AddOnShowToolTip([&](engine::SceneObject* target) { tapped.push_back(target); });
        screen->OnClickTitleTipButton();
    }
    screen->OnClickTitleTipButton();
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], screen->p_tipButton());
    EXPECT_EQ(screen->p_toolTipHandlerCount(), 0u);
}

TEST_F(ProfileScreenTest, RecordCellsDivideSafelyAndAPlacementPlayerSeesTheNoneIcon)
{
    const std::vector<BattleRecordDetail> none;
    const std::vector<BattleRecordDetail> noPlays = {Row(0, 0, 0, 0, 0), Row(0, 0, 0, 0, 0)};
    const std::vector<BattleRecordDetail> neverDied = {Row(3, 1, 4, 2, 0)};
    struct Case
    {
        const char* what;
        Cell got;
        Cell expected;
    };
    const Case cases[] = {
        {"plays of an empty list",
         QeUIL_ProfilePart::RenderPlay(none),
         {"", "", "0", "Rank_Record_Character_Total"}},
        {"wins of an empty list",
         QeUIL_ProfilePart::RenderWin(none),
         {"", "", "0\n(0.00%)", "우승(Season_Review_Win_Rate)"}},
        {"wins of entries without plays",
         QeUIL_ProfilePart::RenderWin(noPlays),
         {"", "", "0\n(0.00%)", "우승(Season_Review_Win_Rate)"}},
        {"kills of entries without plays",
         QeUIL_ProfilePart::RenderAverageKill(noPlays),
         {"", "", "0.0", "RANKING_INFO_01"}},
        {"KDA of entries without deaths", QeUIL_ProfilePart::RenderKDA(neverDied), {"", "", "6.0", "KDA"}},
        {"KDA of nothing at all", QeUIL_ProfilePart::RenderKDA(noPlays), {"", "", "0.0", "KDA"}},
        {"average rank without a record",
         QeUIL_ProfilePart::RenderAverageRank(std::nullopt),
         {"", "", "0.0", "Rank_Record_Total_Play_3"}},
        {"total kills without a record",
         QeUIL_ProfilePart::RenderTotalKill(std::nullopt),
         {"", "", "0", "Rank_Record_Player_Kill_1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    M::BattleRecord best;
    best.bestLeaguePoint = 3300;
    QePlayer().p_carnivorousTenPlay = 3;
    ASSERT_TRUE(QePlayer().IsAssigningLeague());
    EXPECT_EQ(std::get<0>(QeUIL_ProfilePart::RenderTopRank(best)),
              M::LeagueExtension::GetIconName(M::League::NONE));
    EXPECT_EQ(std::get<1>(QeUIL_ProfilePart::RenderTopRank(best)), "");
    QePlayer().p_carnivorousTenPlay = 10;
    ASSERT_FALSE(QePlayer().IsAssigningLeague());
    best.bestLeaguePoint = 0;
    EXPECT_EQ(std::get<0>(QeUIL_ProfilePart::RenderTopRank(best)),
              M::LeagueExtension::GetIconName(M::League::WOLF3))
        << "no best point: the current league";
}

TEST_F(ProfileScreenTest, AtTheTopLevelTheCardShowsNoProgressAndNoReward)
{
    Records({{"t", 0}, {"m", 0}, {"c", 0}, {"w", 0}}, json::array(), {{"cbt", 12}});
    struct Case
    {
        const char* what;
        int exp;
        const char* level;
    };
    // 400 reaches level 3 whose next row is the last: the top. 900 is past the last row, which has
    // no level of its own: it shows the last row's.
    const Case cases[] = {{"the level below the last row", 400, "3"}, {"past the last row", 900, "4"}};
    QeUIL_Profile* screen = Open();
    ASSERT_NE(screen, nullptr);
    QeUIL_ProfilePart_Profile* card = screen->p_partProfile();
    ASSERT_NE(card, nullptr);
    // Nothing played: the entry character's default skin, no character name, "0회".
    ASSERT_TRUE(PumpUntil([&] { return Text(card->p_playCharacterCount()) == "0회"; })) << logs->Text();
    EXPECT_EQ(Text(card->p_nameLabel()), "");
    EXPECT_EQ(Text(card->p_playCharacterCount()), "0회");
    for (const Case& c : cases)
    {
        User().researcherExp = c.exp;
        QeStatisticsManager::Instance().ClearRequestTimeTable();
        card->SetData();
        EXPECT_TRUE(PumpUntil([&] { return Text(card->p_levelLabel()) == c.level; })) << c.what;
        EXPECT_EQ(Text(card->p_exLabel()), "0/0") << c.what;
        EXPECT_FLOAT_EQ(card->p_promotion()->Value(), 1.0f) << c.what;
        EXPECT_FALSE(card->p_rewardIcon()->Owner()->ActiveSelf()) << c.what;
        EXPECT_EQ(Text(card->p_rewardCount()), "없음") << c.what;
    }
}

TEST_F(ProfileScreenTest, TheTicketBoxesLeadToThePopupOrToTheShop)
{
    DefaultRecords();
    QeUIL_Profile* screen = Open();
    ASSERT_NE(screen, nullptr);
    QeUIL_ProfilePart_Profile* card = screen->p_partProfile();
    ASSERT_NE(card, nullptr);

    // No ticket: the shortage box at once; Yes asks for the shop (the test keeps the profile).
    std::vector<QeE_UI_SCENE> asked;
    UI().Hooks().checkChangeScene = [&asked](QeE_UI_SCENE target)
    {
        asked.push_back(target);
        return true;
    };
    Own(-1);
    card->OnClickNickChangeButton();
    Step();
    EXPECT_EQ(Box(), "use_nickname_change_ticket_insufficent_popup");
    EXPECT_EQ(Box("Label_TitleMessage"), "알림");
    BoxOk();
    Step();
    EXPECT_EQ(asked, std::vector<QeE_UI_SCENE>{QeE_UI_SCENE::L_Shop});
    asked.clear();

    // A ticket of amount 0 still shows the quantity box; OK leads to the shortage box.
    Own(0);
    card->OnClickNickChangeButton();
    Step();
    EXPECT_EQ(Box(), "GoodsDesc/CHANGE_TICKET/NICKNAME_CHANGE_TICKET\nLobby_LUI/Shop/Current_Quantity : 0");
    BoxOk();
    Step();
    EXPECT_EQ(Box(), "use_nickname_change_ticket_insufficent_popup");
    BoxCancel();
    Step();
    EXPECT_TRUE(asked.empty()) << "No goes nowhere";
    EXPECT_FALSE(PopupOpen());
    UI().Hooks().checkChangeScene = nullptr;

    // One ticket: OK opens the popup with it.
    Own(1);
    card->OnClickNickChangeButton();
    Step();
    EXPECT_EQ(Box(), "GoodsDesc/CHANGE_TICKET/NICKNAME_CHANGE_TICKET\nLobby_LUI/Shop/Current_Quantity : 1");
    BoxOk();
    Step();
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->p_bindGoods()->amount, 1);
}

TEST_F(ProfileScreenTest, ThePopupTestsTheNameAsksTheServerAndChangesItWithTheTicket)
{
    DefaultRecords();
    QeUIL_Profile* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->p_partProfile()->OnClickNickChangeButton();
    Step();
    BoxOk();
    Step();
    ASSERT_TRUE(PopupOpen());

    // The empty input: the rule's box over a closed popup, then the popup again.
    Popup()->OnClickButton();
    RunFor(0.5);
    EXPECT_EQ(Box(), "불가능한 닉네임 설명");
    EXPECT_FALSE(PopupOpen());
    BoxOk();
    RunFor(0.5);
    EXPECT_TRUE(PopupOpen());

    // The current nickname: refused without a request.
    Type("Fernwick");
    Popup()->OnClickButton();
    RunFor(0.5);
    EXPECT_EQ(Box(), "사용하고 있는 닉네임입니다.");
    EXPECT_EQ(Box("Label_TitleMessage"), "존재하는 닉네임");
    EXPECT_EQ(Sent("POST", "/nickname/duplicationCheck"), 0u);
    BoxOk();
    RunFor(0.5);
    ASSERT_TRUE(PopupOpen());

    // A name another player holds: the server refuses; the popup comes back empty.
    Type("Brisk");
    Popup()->OnClickButton();
    ASSERT_TRUE(PumpUntil([] { return Box() == "사용하고 있는 닉네임입니다."; })) << logs->Text();
    EXPECT_EQ(Sent("POST", "/nickname/duplicationCheck"), 1u);
    BoxOk();
    RunFor(0.5);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->p_inputText(), "");

    // A free name, then Cancel: the popup stays with the name typed. The particle fits the
    // name's last syllable (a final consonant takes 은).
    Type("하늘");
    Popup()->OnClickButton();
    ASSERT_TRUE(PumpUntil([] { return Box() != "<no box>"; }));
    EXPECT_EQ(Box(), "하늘은 사용 가능한 닉네임입니다. 변경할까요?");
    EXPECT_EQ(Box("Label_TitleMessage"), "닉네임 변경 확인");
    BoxCancel();
    RunFor(0.5);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->p_inputText(), "하늘");
    EXPECT_EQ(Sent("POST", "/nickname"), 2u) << "two checks, no change yet";

    // Again and OK: the change, its box, the card's new name at once, and the inventory asked.
    const size_t inventories = Sent("GET", "/inven");
    Popup()->OnClickButton();
    ASSERT_TRUE(PumpUntil([] { return Box() != "<no box>"; }));
    BoxOk();
    ASSERT_TRUE(PumpUntil([] { return Box() == "닉네임 변경 성공"; })) << logs->Text();
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return Sent("GET", "/inven") == inventories + 1 &&
                   QePlayer().p_invenManager()->GetInvenGoods(M::GoodsType::CHANGE_TICKET,
                                                              ProductName::NICKNAME_CHANGE_TICKET) == nullptr;
        }));
    EXPECT_EQ(User().nickname, "하늘");
    EXPECT_EQ(Text(screen->p_partProfile()->p_nickNameLabel()), "하늘");
    EXPECT_EQ(Box(), "닉네임 변경 성공");
    EXPECT_EQ(Sent("GET", "/inven"), inventories + 1);
    RunFor(0.5);
    EXPECT_FALSE(PopupOpen());
    ASSERT_EQ(QePlayer().p_invenManager()->GetInvenGoods(M::GoodsType::CHANGE_TICKET,
                                                         ProductName::NICKNAME_CHANGE_TICKET),
              nullptr)
        << "the server's inventory holds the ticket no more";
}

TEST_F(ProfileScreenTest, AFailedConnectionAddsNoInUseBoxAndTheTakenNameAtTheChangeReopensThePopup)
{
    DefaultRecords();
    QeUIL_Profile* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->p_partProfile()->OnClickNickChangeButton();
    Step();
    BoxOk();
    Step();
    ASSERT_TRUE(PopupOpen());

    server->Control("POST", "game/profile/fail",
                    {{"route", "/users/{n}/nickname/duplicationCheck"}, {"status", 503}});
    Type("Quillon");
    const size_t central = presenter->boxes.size();
    Popup()->OnClickButton();
    ASSERT_TRUE(PumpUntil([&] { return presenter->boxes.size() > central; })) << logs->Text();
    RunFrames(8);
    EXPECT_EQ(Box(), "<no box>") << "the central handling had its say: no false \"in use\" box";
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->p_inputText(), "Quillon");

    // The gorrin-point shortage code reaches the central box first; handed to the popup, it shows
    // the taken-name box and opens the popup again, empty.
    RequestDelegateError taken(RequestDelegateError::Type::server, "taken");
    taken.errorType = 9133;
    Popup()->OnChangeNickName(nullptr, &taken);
    Step();
    EXPECT_EQ(Box(), "닉네임이 이미 존재합니다.");
    EXPECT_TRUE(logs->Contains("[QeUIG_MessageBox_Nickname.BuyNickName]taken"));
    BoxOk();
    RunFor(0.5);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->p_inputText(), "");
    EXPECT_EQ(User().nickname, "Fernwick");
}

TEST_F(ProfileScreenTest, TheDuplicationCheckReportsRefusalsAndFailedConnectionsToItsCaller)
{
    struct Case
    {
        const char* what;
        json failure;
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {"a free name", json(), "Quillon", true},
        {"a scripted player's name", json(), "Bram", false},
        {"a failed connection",
         {{"route", "/users/{n}/nickname/duplicationCheck"}, {"status", 502}},
         "Quillon",
         false},
    };
    // The check runs on the global object, which the app makes at its start.
    if (QeGlobalObject::Instance() == nullptr)
    {
        engine::SceneObject::Create("Global")->AddComponent<QeGlobalObject>();
        Step();
    }
    ASSERT_NE(QeGlobalObject::Instance(), nullptr);
    for (const Case& c : cases)
    {
        if (!c.failure.is_null())
            server->Control("POST", "game/profile/fail", c.failure);
        const size_t boxes = presenter->boxes.size();
        int accepted = 0;
        std::vector<std::string> refused;
        QeNickCheckManager::Instance().CheckNicknameProgress(
            c.name, [&accepted] { ++accepted; },
            [&refused](const RequestDelegateError&, const std::string& nickname)
            { refused.push_back(nickname); });
        EXPECT_TRUE(PumpUntil([&] { return accepted + refused.size() > 0; })) << c.what;
        EXPECT_EQ(accepted, c.accepted ? 1 : 0) << c.what;
        EXPECT_EQ(refused, c.accepted ? std::vector<std::string>{} : std::vector<std::string>{c.name})
            << c.what;
        if (!c.failure.is_null())
        {
            EXPECT_EQ(presenter->boxes.size(), boxes) << "the failed connection is the caller's alone";
        }
    }
}

TEST_F(ProfileScreenTest, LeagueInfoShowsTheStandingOfEachLeagueKind)
{
    QeUIL_Profile* screen = Open();
    ASSERT_NE(screen, nullptr);
    struct Case
    {
        const char* what;
        M::League league;
        int serverPoints;
        int carnivoreGames;
        bool promoting;
        const char* currentCaption;
        std::string current;
        const char* targetCaption;
        std::string target;
        bool placementIcon;
    };
    const LeagueDB& leagues = *GameDB::league;
    const int elephantTop = leagues.Find(M::League::ELEPHANT1)->UpperLimitPoint();
    const int wolfPoints = leagues.GetPointFromServer(true, 3400);
    const int wolfTop = leagues.Find(M::League::WOLF3)->UpperLimitPoint();
    const Case cases[] = {
        {"the top herbivore league", M::League::ELEPHANT1, elephantTop - 40, 0, false,
         "RANKING_MYPOINT_STATUS_01", engine::Format("{0:N0}", elephantTop - 40), "RANKING_MYPOINT_STATUS_05",
         "", false},
        {"no carnivore game yet", M::League::WOLF3, 3400, 0, false, "RANKING_MYPOINT_STATUS_04", "0",
         "RANKING_MYPOINT_STATUS_05", "10", true},
        {"exactly ten carnivore games", M::League::WOLF3, 3400, 10, false, "RANKING_MYPOINT_STATUS_02",
         engine::Format("{0:N0}", wolfPoints), "RANKING_MYPOINT_STATUS_03",
         std::to_string(wolfTop - wolfPoints), false},
        {"promotion matches under way", M::League::WOLF3, 3400, 12, true, "RANKING_MYPOINT_STATUS_02",
         engine::Format("{0:N0}", wolfPoints), "Promotion_System_01", std::to_string(wolfTop - wolfPoints),
         false},
        {"the top league", M::League::DRAGON1, 9000, 12, false, "RANKING_MYPOINT_STATUS_02",
         engine::Format("{0:N0}", leagues.GetPointFromServer(true, 9000)), "RANKING_MYPOINT_STATUS_03", "-",
         false},
    };
    for (const Case& c : cases)
    {
        User().league = c.league;
        User().leaguePoint = c.serverPoints;
        if (c.promoting)
            QePlayer().p_upgradeLeagueInfo = M::UpgradeLeagueInfo{};
        else
            QePlayer().p_upgradeLeagueInfo.reset();
        Records({{"t", 0}, {"m", 0}, {"c", 0}, {"w", 0}}, json::array(), {{"cbt", c.carnivoreGames}});
        QeStatisticsManager::Instance().ClearRequestTimeTable();
        screen->OnClickTabButton(QeE_UI_PART::L_Profile_Profile, "BTN_Profile");
        Settle();
        screen->OnClickTabButton(QeE_UI_PART::L_Profile_LeagueInfo, "BTN_LeagueInfo");
        QeUIL_ProfilePart_LeagueInfo* part = screen->p_partLeagueInfo();
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(PumpUntil([&] { return Text(part->p_currentValue()) == c.current; })) << c.what;
        EXPECT_EQ(Text(part->p_currentCaption()), c.currentCaption) << c.what;
        EXPECT_EQ(Text(part->p_currentValue()), c.current) << c.what;
        EXPECT_EQ(Text(part->p_targetCaption()), c.targetCaption) << c.what;
        if (!c.target.empty())
        {
            EXPECT_EQ(Text(part->p_targetValue()), c.target) << c.what;
        }
        EXPECT_EQ(part->p_rankIcon()->SpriteName(),
                  M::LeagueExtension::GetIconName(c.placementIcon ? M::League::NONE : c.league))
            << c.what;
        EXPECT_EQ(part->p_number()->Owner()->ActiveSelf(), !c.placementIcon) << c.what;
        EXPECT_EQ(Text(part->p_percent()),
                  engine::Format("+{0}%", leagues.Find(c.league)->GetWinGoldPercent()))
            << c.what;
        const M::LeagueType own = M::LeagueExtension::IsHerbivoreLeague(c.league)
                                      ? M::LeagueType::HERBIVOROUS
                                      : M::LeagueType::CARNIVOROUS;
        size_t shown = 0;
        for (const auto& item : part->p_leagueItems())
            shown += item && item->Owner()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, leagues.Find(own).size()) << c.what;
    }

    // A failed record request shows "-" for both values; the other tab lists the other kind.
    QeUIL_ProfilePart_LeagueInfo* part = screen->p_partLeagueInfo();
    server->Control("POST", "game/profile-records/fail", {{"route", "records"}, {"cod", 500}});
    QeStatisticsManager::Instance().ClearRequestTimeTable();
    part->SetData();
    ASSERT_TRUE(PumpUntil([&] { return Text(part->p_currentValue()) == "-"; }));
    EXPECT_EQ(Text(part->p_targetValue()), "-");
    part->OnClickTabButton(M::LeagueType::HERBIVOROUS);
    EXPECT_EQ(TabShown(QeE_TOOGLE_GROUP::L_Profile_League), "UIL_SmallTab_HerbivoreLeague");
    EXPECT_EQ(Text(part->p_leagueItems()[0]->p_caption()), "PROFILE_LEAGUE_INFO_03");
    EXPECT_EQ(Text(part->p_currentValue()), "-") << "the standing is left as it was";
}

TEST_F(ProfileScreenTest, TheBadgeShowsTheNicknameAndTheLevelBandTwice)
{
    engine::SceneObject* root = engine::SceneObject::Create("Badge");
    const nlohmann::json layout = {{"components",
                                    {{{"type", "ProfileButton"},
                                      {"nickNameLabel", "Name"},
                                      {"level", "Level"},
                                      {"rightLevelIcon", "Right"},
                                      {"leftLevelIcon", "Left"}}}},
                                   {"children",
                                    {{{"name", "Name"}, {"components", {{{"type", "UILabel"}}}}},
                                     {{"name", "Level"}, {"components", {{{"type", "UILabel"}}}}},
                                     {{"name", "Right"}, {"components", {{{"type", "UISprite"}}}}},
                                     {{"name", "Left"}, {"components", {{{"type", "UISprite"}}}}}}}};
    AddTemplate("ProfileBadge.prefab", layout);
    Register();
    auto badgeTemplate = Resources().LoadPrefab("ProfileBadge", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(badgeTemplate, nullptr);
    auto* badge = badgeTemplate->Instantiate(root)->GetComponent<ProfileButton>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->p_nickNameLabel()->Text(), "") << "made, it shows nothing";
    badge->UpdateProfile("Wren", 31);
    EXPECT_EQ(badge->p_nickNameLabel()->Text(), "Wren");
    EXPECT_EQ(badge->p_level()->Text(), "31");
    EXPECT_EQ(badge->p_rightLevelIcon()->SpriteName(), ResearchLevelDB::GetLevelIconName(31));
    EXPECT_EQ(badge->p_leftLevelIcon()->SpriteName(), ResearchLevelDB::GetLevelIconName(31));
}

} // namespace
