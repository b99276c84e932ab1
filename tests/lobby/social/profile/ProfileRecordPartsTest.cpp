// The profile's record tabs and popups on the test server: each test gives the signed-in account
// records of its own (the lobby's `profileRecords`, which tools/testserver/lib/profile-records.js
// answers) and shows a part made from its shipped layout, as the profile screen shows it.
#include "core/QeColorUtil.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/json/Record.h"
#include "engine/platform/FakeDevice.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/social/SocialComponents.h"
#include "lobby/social/profile/LeagueComparisonTables.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "lobby/social/profile/RadarChart.h"
#include "lobby/social/profile/RankRecordPart.h"
#include "lobby/social/profile/RecentGamesPart.h"
#include "lobby/social/profile/SeasonReviewPopup.h"
#include "lobby/social/profile/SeasonStatisticsPart.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIScrollView.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using json = nlohmann::json;
namespace M = Varnholt::Model;

// SetUp signs in with this one device id for each test; what differs between tests is the records
// they post.
constexpr const char* kDevice = "6f0d1c2b-3a4e-4b5c-8d9e-0f1a2b3c4d5e";

// Builds one entry of recordDetailList. The defaults describe a class without plays or grade, and
// counts overwrites or adds fields: Detail(1, 20, {{"pcnt", 12}}) has 12 plays and still the grade
// NONE. In these tests a bmd of 30 is a rank game, 20 a normal and 40 a team game.
json Detail(int chc, int bmd, json counts = json::object())
{
    json entry = {{"chc", chc}, {"bmd", bmd}, {"pcnt", 0}, {"grd", "NONE"}};
    entry.update(counts);
    return entry;
}

json Game(json fields)
{
    json game = {{"skn", 101}, {"gmd", 30}, {"rak", 3}, {"pts", 600}, {"wep", 0}, {"hed", 0}, {"arm", 0},
                 {"cht", 0},   {"leg", 0},  {"trk", 0}, {"pla", 18},  {"tnm", 0}, {"rts", 0}, {"bts", 0}};
    // Game({}) passes a null value, not an empty object, and update would throw on it. The check
    // lets such a call return the plain defaults.
    if (fields.is_object())
        game.update(fields);
    return game;
}

// Names the path when the object or its label is missing, so a failed lookup cannot be mistaken
// for a label with an empty text.
std::string TextAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* found = root != nullptr ? root->Find(path) : nullptr;
    engine::ui::UILabel* label = found != nullptr ? found->GetComponent<engine::ui::UILabel>() : nullptr;
    return label != nullptr ? label->Text() : std::string("<no label at ") + std::string(path) + ">";
}

class ProfileRecordPartsTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override
    {
        SetUpLobby();
        RegisterSocialComponents();
        QeStatisticsManager::ResetInstanceForTests();
        for (const char* name : {"UIL_Profile_RankRecord", "UIL_Profile_RankRecord_CharacterItem",
                                 "UIL_Profile_RankRecord_Detail", "UIL_Profile_RecentGames",
                                 "UIL_Profile_RecentGamesItem", "UIL_Profile_RecentGamesItem_Equipment_Big",
                                 "UIL_Profile_RankStatistics", "UIL_RadarChart", "UIL_SeasonalReview"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        // The record summary cell belongs to the screen's own layouts; a bare one does here.
        AddTemplate("UIL_Profile_RecordItem.prefab",
                    {{"components", {{{"type", "QeUIL_ProfileRecordItem"}}}},
                     {"children",
                      {{{"name", "Label_Count"}, {"components", {{{"type", "UILabel"}}}}},
                       {{"name", "Label_Title"}, {"components", {{{"type", "UILabel"}}}}}}}});
        // The character table reads its skin rows from a bundle of its own.
        auto tables = std::make_shared<engine::MemoryAssetSource>("skinTables");
        // Skin 101 is the default skin of class 1 and also the skn that Game fills in.
        tables->AddText(
            "Data/CharacterSkinData.xml",
            "<CharacterSkinData><Skin_101 SkinCode=\"101\" CharacterType=\"Arden\" DefaultSkin=\"True\"/>"
            "</CharacterSkinData>");
        tables->AddText("Data/CharacterGradeData.xml",
                        "<CharacterGradeData><Grade_1 Code=\"1\"/></CharacterGradeData>");
        Resources().AddBundle(tables);
        // Classes 1, 9 and 31 have rows. Class 47 has none on purpose: the rank test uses it for a
        // record whose character is unknown to the client.
        auto characters = engine::json::ReadText<CharacterDB::Model>(
            R"({"characters": [{"cod": 1, "dcs": 101, "acs": [101]}, {"cod": 9, "dcs": 901, "acs": [901]},
                               {"cod": 31, "dcs": 3101, "acs": [3101]}]})");
        // A fatal failure in SetUp keeps the test body from running, so no test works without the
        // character table. TearDown still runs.
        ASSERT_TRUE(characters.HasValue());
        GameDB::character = std::make_shared<const CharacterDB>(std::move(characters.Value()));
        // Set before entering the lobby, because the version decides the season the client asks
        // for; the records below are stored under season 1 to match.
        services.Device().SetAppVersion("1.0.0");
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}}, kDevice)) << logs->Text();
        // The boot table as a run has it, then the rows the tests read formatted, in every
        // language's column.
        std::ifstream boot(std::string(VH_SOURCE_DIR) + "/assets/Text/StartGameText.txt", std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration. Binary mode above leaves the bytes of the table unchanged.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(boot)),
                                         std::istreambuf_iterator<char>());
        LocalizationDB::StartTextLoad(std::make_shared<engine::TextAsset>("StartGameText.txt", bytes));
        std::string rows;
        for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
                 {"{0}회", "{0}회"},
                 {"TOURNAMENT_11", "토너먼트 {0}"},
                 {"TOURNAMENT_FINAL", "결승"},
                 {"Rank_Record_Season_Review", "Season {0} in review"},
                 {"Rank_Record_No_Info_Txt", "No rank records of season {0}."}})
        {
            // A row is the key, then 15 times the separator with the text, then a line end. With
            // the same text in each column, the results do not depend on the chosen language.
            rows += key;
            for (int column = 0; column < 15; ++column)
                rows += "\xE2\x94\x83" + text;
            rows += "\n";
        }
        LocalizationDB::Merge(rows);
    }
    void TearDown() override
    {
        QeStatisticsManager::ResetInstanceForTests();
        // The boot table goes as well: its rows were the next test's texts.
        LocalizationDB::ResetForTests();
        LobbyOnServerFixture::TearDown();
        // The character table set up above is global, so it has to be dropped here or it would
        // carry over into the next test.
        GameDB::Clear();
    }

    // The account's records on the server: this season's and last season's (season 1 both, for a
    // client of version 1.0.0: the current one wins), and the recent games.
    void Records(json current, json histories = json::array())
    {
        // Changes the server's side alone. The client learns of it with its next fetch, so tests
        // call this before SetData, and a test that has already fetched calls
        // ClearRequestTimeTable as well.
        server->Control(
            "POST", "game/lobby/account",
            {{"userNum", me},
             {"profileRecords",
              {{"playCount", {{"t", 0}}}, {"seasons", {{"1", current}}}, {"histories", histories}}}});
    }
    void League(int league)
    {
        // Works on a copy of the user and hands that over through UpdateUserData, so the object
        // already in use is not altered in place. The tests use 25 for a herbivore and 33 for a
        // player whose rank records are asked for.
        auto user = std::make_shared<M::User>(*QePlayerInfo::Instance().p_user());
        user->league = static_cast<M::League>(league);
        QePlayerInfo::Instance().UpdateUserData(user);
        QePlayerInfo::Instance().p_carnivorousTenPlay = 10;
    }
    template <class T> T* Part(const char* templateName)
    {
        // Creates the part under the UI root and runs a step before the caller touches it. A
        // failed creation is reported with EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        T* part = UI().CreateUI<T>(UI().p_goUIRoot(), templateName);
        EXPECT_NE(part, nullptr) << logs->Text();
        Step();
        return part;
    }
    size_t RequestsTo(const std::string& fragment) const
    {
        size_t count = 0;
        // Counts the matching requests received so far and resets nothing, so a test that fetches
        // repeatedly has to expect the running total.
        for (const vhtest::ReceivedRequest& request : server->Requests())
            count += request.url.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }
    std::string BoxMessage() const
    {
        QeUIG_MessageBox* box = UI().p_messageBox();
        // An empty result means that no box is shown, which lets a test wait for a box by waiting
        // for a text.
        if (box == nullptr || !box->IsShown())
            return std::string();
        return TextAt(box->Owner(), "MessagePivot/Label_Message");
    }
};

// ---- Rank records ----

TEST_F(ProfileRecordPartsTest, AHerbivoreOrAPlayerWithoutRankGamesSeesNoRecordsAndNoRequestForTheFirst)
{
    League(25);
    auto* part = Part<QeUIL_ProfilePart_RankRecord>("UIL_Profile_RankRecord");
    part->Init(true, true, "Season");
    part->SetData();
    // A request that must not happen can only be checked after giving it some frames in which it
    // could have gone out.
    RunFrames(5);
    EXPECT_EQ(RequestsTo("/battle/record/detailAll/"), 0u) << "a herbivore is not asked about";
    EXPECT_FALSE(part->Owner()->Find("Record")->ActiveSelf());
    EXPECT_FALSE(part->p_scrollView()->Owner()->ActiveSelf());

    League(33);
    Records({{"recordDetailList", {Detail(1, 20, {{"pcnt", 12}}), Detail(9, 40, {{"pcnt", 3}})}},
             {"battleRecord", {{"blp", 3300}}}});
    // The first SetData hid this object. Showing it again makes the wait below depend on the
    // second SetData hiding it.
    part->Owner()->Find("Record")->SetActive(true);
    part->SetData();
    // Seeing the request is not enough, since the answer may still be on its way. The hidden
    // object shows that the part has handled it.
    ASSERT_TRUE(PumpUntil(
        [&] {
            return RequestsTo("/battle/record/detailAll/1/") == 1 &&
                   !part->Owner()->Find("Record")->ActiveSelf();
        }))
        << "normal and team games alone are no rank record";
    EXPECT_TRUE(part->p_characterRankItemList()->empty());
}

TEST_F(ProfileRecordPartsTest, RankRowsKeepTheServersOrderAndASecondRowRefillsTheOpenPopup)
{
    League(33);
    // Each entry covers one case: 9 is an ordinary rank record, 47 has no character row, 31 has
    // normal games only, and 1 is a rank record with no plays.
    Records(
        {{"recordDetailList",
          {Detail(9, 30,
                  {{"pcnt", 5}, {"wcnt", 1}, {"pkcnt", 7}, {"pdtm", 2750}, {"grd", "B_PLUS"}, {"grp", 1234}}),
           Detail(47, 30, {{"pcnt", 2}}), Detail(31, 20, {{"pcnt", 9}}), Detail(1, 30, {{"pcnt", 0}})}},
         {"battleRecord", {{"blp", 3300}, {"avg", 4}, {"ckl", 19}}}});
    auto* part = Part<QeUIL_ProfilePart_RankRecord>("UIL_Profile_RankRecord");
    part->Init(true, true, "Season");
    part->SetData();
    ASSERT_TRUE(PumpUntil([&] { return !part->p_characterRankItemList()->empty(); })) << logs->Text();
    std::vector<int32_t> classes;
    for (const CharacterRankEntry& entry : *part->p_characterRankItemList())
        classes.push_back(entry.record.characterClass);
    EXPECT_EQ(classes, (std::vector<int32_t>{9, 1})) << "rank games only, a class without a row left out";
    ASSERT_EQ(part->p_recordItems().size(), 5u);
    // 5 plays of class 9, 2 of class 47 and 0 of class 1 make 7. The 9 normal games of class 31
    // stay out; with them the sum would be 16.
    EXPECT_EQ(part->p_recordItems()[1]->p_count()->Text(), "7")
        << "the plays of every rank entry, the one without a character row too";
    Step();

    const auto rows = part->p_scrollView()->GetItemList<QeUIL_ProfileCharacterRankItem>();
    ASSERT_TRUE(rows.has_value());
    // Finds a row by the class of its bound record, so the test does not rely on a position in the
    // scroll view. Rows without a bound record are passed over.
    const auto rowOf = [&](int32_t characterClass) -> QeUIL_ProfileCharacterRankItem*
    {
        for (QeUIL_ProfileCharacterRankItem* row : *rows)
            if (row->p_bindRecordDetail() && row->p_bindRecordDetail()->characterClass == characterClass)
                return row;
        return nullptr;
    };
    ASSERT_NE(rowOf(9), nullptr);
    ASSERT_NE(rowOf(1), nullptr);
    rowOf(9)->OnClickItem();
    QeUIL_RecordDetailPopup* popup = Popups().p_recordDetail();
    ASSERT_NE(popup, nullptr);
    // Kept for the second click as well: reading the new values from the same object shows that
    // the open popup was refilled and not replaced.
    engine::SceneObject* shown = popup->Owner();
    EXPECT_EQ(TextAt(shown, "Label_ParticipationCount"), "5회");
    // 1 win in 5 plays is 20.0%, and the 7 kills below over the same 5 plays give 1.40.
    EXPECT_EQ(TextAt(shown, "Label_WinCount"), "1회 (20.0%)");
    EXPECT_EQ(TextAt(shown, "Label_ProficiencyRank"), "B+");
    EXPECT_EQ(TextAt(shown, "Label_KillCount"), "1.40");
    EXPECT_EQ(TextAt(shown, "Label_RPCount"), "1,234 RP");
    rowOf(1)->OnClickItem();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(TextAt(shown, "Label_ParticipationCount"), "0회");
    // Class 1 has 0 plays, so both the win rate and the kill average would divide by zero; they
    // have to read 0.0% and 0.00. Its grade NONE is shown as F.
    EXPECT_EQ(TextAt(shown, "Label_WinCount"), "0회 (0.0%)") << "no plays: no win rate";
    EXPECT_EQ(TextAt(shown, "Label_KillCount"), "0.00");
    EXPECT_EQ(TextAt(shown, "Label_ProficiencyRank"), "F");
}

// ---- Recent games ----

TEST_F(ProfileRecordPartsTest, RecentGameRowsShowTheirModeResultAndTheMinutesPartOfTheirSurvival)
{
    // The survival time is in seconds: 65 * 60 + 10 = 3910, which is 1 hour, 5 minutes and 10
    // seconds. The row shows minutes and seconds only, so the hour is dropped.
    Records(json::object(), {Game({{"pts", 65 * 60 + 10}, {"rak", 4}}),
                             Game({{"gmd", 40}, {"tnm", 1}, {"rts", 2}, {"bts", 2}}),
                             Game({{"gmd", 40}, {"tnm", 0}, {"rts", 3}, {"bts", 1}}),
                             Game({{"gmd", 40}, {"tnm", 2}, {"rts", 1}, {"bts", 3}}),
                             Game({{"gmd", 50}, {"ts", 2}}), Game({{"gmd", 20}, {"rak", 9}})});
    auto* part = Part<QeUIL_ProfilePart_RecentGames>("UIL_Profile_RecentGames");
    part->Init(false, false, "");
    part->SetData();
    ASSERT_TRUE(PumpUntil([&] { return part->p_items().size() == 6; })) << logs->Text();
    const auto row = [&](size_t i) { return part->p_items()[i].Get(); };
    EXPECT_EQ(row(0)->p_time()->Text(), "5분 10초 생존") << "65 minutes read 5";
    EXPECT_EQ(row(0)->p_rank()->Text(), "최종 4위");
    EXPECT_FALSE(row(0)->p_team()->Owner()->ActiveSelf()) << "a solo game has no score";
    EXPECT_EQ(row(1)->p_rank()->Text(), "무승부");
    EXPECT_EQ(row(1)->p_rank()->GetColor().ToRgba32(), QeColorUtil::DEFAULT_RANK_LABEL) << "a draw is no win";
    // Each score is padded to two digits and stands in its own colour tag, so 2 to 2 reads 02 :
    // 02.
    EXPECT_EQ(row(1)->p_team()->Text(), "[B24142]02[-] : [0D7B90]02[-]");
    // The scores differ, 3 to 1, but without a team for the player there is no winning or losing
    // side to name.
    EXPECT_EQ(row(2)->p_rank()->Text(), "???") << "team NONE";
    EXPECT_EQ(row(3)->p_rank()->Text(), "승리") << "blue scored more for a blue player";
    EXPECT_EQ(row(3)->p_rank()->GetColor().ToRgba32(), QeColorUtil::WIN_RANK_LABEL);
    EXPECT_TRUE(row(4)->p_team()->Owner()->ActiveSelf());
    // Two text rows are joined: "토너먼트 {0}" takes "결승" in place of {0}.
    EXPECT_EQ(row(4)->p_team()->Text(), "토너먼트 결승")
        << "stage 2 is the final without a tournament summary";
    EXPECT_FALSE(row(5)->p_team()->Owner()->ActiveSelf()) << "a normal game hides the score";
}

TEST_F(ProfileRecordPartsTest, ARowUnfoldsAndFoldsOnItsStatesFillingItsPanelOnce)
{
    Records(json::object(), {Game({{"inventoryItems", {1, 2, 3, 4, 5, 6, 7}}}), Game({})});
    auto* part = Part<QeUIL_ProfilePart_RecentGames>("UIL_Profile_RecentGames");
    part->Init(false, false, "");
    part->SetData();
    ASSERT_TRUE(PumpUntil([&] { return part->p_items().size() == 2; })) << logs->Text();
    QeUIL_ProfileRecentItem* row = part->p_items()[0].Get();
    QeUIL_ProfileRecentItemExtension* detail = row->p_detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->Owner()->ActiveSelf()) << "folded at first";

    row->OnClickItem();
    EXPECT_TRUE(row->p_isSelected());
    EXPECT_EQ(detail->p_fillCount(), 1);
    EXPECT_TRUE(row->Owner()->GetComponent<engine::Animator>()->IsInState("Select"));
    EXPECT_EQ(detail->p_bagCells().size(), 6u) << "a bag of seven shows six cells";
    // The Select state is entered at once, but the panel's active state and scale are checked only
    // after the animation has had time to play.
    RunFor(0.5);
    EXPECT_TRUE(detail->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(detail->Owner()->LocalScale().x, 1.0f) << "unfolded to its full size";

    row->OnClickItem();
    EXPECT_FALSE(row->p_isSelected());
    RunFor(0.5);
    EXPECT_FALSE(detail->Owner()->ActiveSelf()) << "folded away after DeSelect";
    row->OnClickItem();
    // The third click unfolds the row again. The count staying at 1 shows that the panel kept its
    // cells from the first unfolding.
    EXPECT_EQ(detail->p_fillCount(), 1) << "filled once until the part is left";

    // Leaving the part clears both the selection and the mark that the panel has been filled.
    part->_ClosePart();
    EXPECT_FALSE(row->p_isSelected());
    EXPECT_FALSE(row->p_isDetailInit());

    // A longer list on the next showing shows every row, those the shorter list made too.
    Records(json::object(), {Game({}), Game({}), Game({})});
    // Needed before the repeated SetData so that the part asks the server again and gets the three
    // new games, not the two it already has.
    QeStatisticsManager::Instance().ClearRequestTimeTable();
    part->SetData();
    ASSERT_TRUE(PumpUntil([&] { return part->p_items().size() == 3; }));
    // Two of the three rows can come from the shorter list, which _ClosePart put away, so each row
    // is checked for being shown again.
    for (const auto& item : part->p_items())
        EXPECT_TRUE(item->Owner()->ActiveSelf());
}

// ---- Season statistics and the review ----

TEST_F(ProfileRecordPartsTest, TheDetailButtonNeedsARankGameAndTheBackKeyClosesTheOpenPanel)
{
    const json radar = {{"leg", 0}, {"chc", 0}, {"alv", 10.0}, {"grd", "A"}};
    Records({{"recordDetailList", {Detail(1, 20, {{"pcnt", 4}})}},
             {"userRadarInfoList", json::array()},
             {"myRadarInfoList", {radar}},
             {"battleRecord", {{"blp", 0}}}});
    auto* part = Part<QeUIL_ProfilePart_SeasonRankStatistics>("UIL_Profile_RankStatistics");
    part->Init(true, false, "Season");
    EXPECT_EQ(TextAt(part->Owner(), "Btn_Main/Label"), "Season 1 in review")
        << "in season 1 the previous season is season 1 too";
    part->SetData();
    // The detail button decides by the fetched records, so the click has to wait until the answer
    // is stored.
    ASSERT_TRUE(PumpUntil([&] { return part->p_cachingMyInfo().has_value(); })) << logs->Text();
    part->OnClickDetailButton();
    EXPECT_FALSE(part->p_leagueDetail()->IsShowing());
    EXPECT_EQ(BoxMessage(), "No rank records of season 1.")
        << "normal games alone give the current season's box";
    // The box expected next carries the same text as this one. If this one stayed open, the wait
    // for the next would end at once without proving anything.
    UI().p_messageBox()->Close();
    RunFor(0.5);

    // A failed fetch of the previous season gives that season's box, and no review.
    server->Control("POST", "game/profile-records/fail",
                    {{"route", "records"}, {"cod", 9300}, {"msg", "refused"}});
    part->OnClickSeasonReviewButton();
    // The server's own message "refused" may be shown first. The wait passes over it and ends at
    // the box that names the season.
    ASSERT_TRUE(PumpUntil([&] { return !BoxMessage().empty() && BoxMessage() != "refused"; }))
        << logs->Text();
    EXPECT_EQ(BoxMessage(), "No rank records of season 1.");
    EXPECT_FALSE(Popups().GetActivePopup<QeUIL_SeasonReviewPopup>());
    UI().p_messageBox()->Close();
    RunFor(0.5);

    // The same class and number of plays as before, but with bmd 30 in place of 20: that alone
    // makes them rank games and lets the detail panel open.
    Records({{"recordDetailList", {Detail(1, 30, {{"pcnt", 4}})}},
             {"userRadarInfoList", json::array()},
             {"myRadarInfoList", {radar}},
             {"battleRecord", {{"blp", 0}}}});
    QeStatisticsManager::Instance().ClearRequestTimeTable();
    part->SetData();
    // A running total: the first SetData, the refused fetch for the review, which asks for season
    // 1 too, and this SetData make three.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/battle/record/detailAll/1/") == 3; }));
    // The server counts a request before the client has its answer, so a few frames are left for
    // the part to take the new records in.
    RunFrames(3);
    part->OnClickDetailButton();
    EXPECT_TRUE(part->p_leagueDetail()->IsShowing());
    // The return value tells whether the key was used up: true while a panel was there to close,
    // false once nothing is left for the part to do.
    EXPECT_TRUE(part->_OnBack()) << "the back key closes the panel";
    EXPECT_FALSE(part->p_leagueDetail()->IsShowing());
    EXPECT_FALSE(part->_OnBack()) << "and then goes on to the screen";
}

TEST_F(ProfileRecordPartsTest, TheReviewSumsTheSeasonKeepsTheEarliestBestAndItsBackKeyHidesTheTipFirst)
{
    // 3 wins in 8 games; classes 31 and 1 tie on games (31, earlier, is the best).
    Records({{"recordDetailList",
              {Detail(31, 30,
                      {{"pcnt", 3},
                       {"wcnt", 1},
                       {"pkcnt", 4},
                       {"tpkcnt", 3},
                       {"tasc", 2},
                       {"tasf", 1},
                       {"phdam", 1200}}),
               Detail(1, 30,
                      {{"pcnt", 3},
                       {"wcnt", 1},
                       {"pkcnt", 6},
                       {"tpkcnt", 5},
                       {"tasc", 1},
                       {"tasf", 2},
                       {"phdam", 300}}),
               Detail(9, 30, {{"pcnt", 2}, {"wcnt", 1}})}},
             {"userRadarInfoList", json::array()},
             {"myRadarInfoList", {{{"leg", 0}, {"chc", 0}}}},
             {"battleRecord", {{"blp", 3300}}}});
    auto* part = Part<QeUIL_ProfilePart_SeasonRankStatistics>("UIL_Profile_RankStatistics");
    part->Init(true, false, "Season");
    // No SetData comes before this click, so the review has to fetch the season's records by
    // itself.
    part->OnClickSeasonReviewButton();
    QeUIL_SeasonReviewPopup* popup = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // The pointer is set only while the popup is active, so the wait ends with a popup
            // that is open and not merely created.
            popup = Popups().GetActivePopup<QeUIL_SeasonReviewPopup>() ? Popups().p_seasonReview() : nullptr;
            return popup != nullptr;
        }))
        << logs->Text();
    EXPECT_EQ(popup->Value(0, 1)->Text(), "8회");
    // Wins are 1 + 1 + 1 = 3 and games 3 + 3 + 2 = 8, so the rate is 37.5%, shown as 38%. The
    // damage below is 1200 + 300 = 1,500.
    EXPECT_EQ(popup->Value(1, 0)->Text(), "38%");
    EXPECT_EQ(popup->Value(1, 1)->Text(), "1,500");
    EXPECT_EQ(popup->Value(2, 0)->Text(), "3회");
    EXPECT_EQ(popup->Value(3, 0)->Text(), GameDB::character->GetCharacterName(31)) << "the earlier of a tie";
    // Class 1 leads with 6 against 4 in pkcnt and with 5 against 3 in tpkcnt, so this name differs
    // from the best class above and the two cells cannot be confused.
    EXPECT_EQ(popup->Value(3, 1)->Text(), GameDB::character->GetCharacterName(1)) << "most player kills";
    // Class 31 has 2 + 1 and class 1 has 1 + 2, both 3. Taking either kind of skill alone would
    // give 2, and the tie goes to class 31, which comes first in the list.
    EXPECT_EQ(popup->Value(2, 3)->Text(), "3회")
        << "skills of combat and field together, the earlier of a tie";
    EXPECT_EQ(popup->Value(3, 3)->Text(), GameDB::character->GetCharacterName(31));

    popup->OnClick_Btn_Tip();
    EXPECT_TRUE(popup->IsTipShown());
    EXPECT_TRUE(popup->OnBack()) << "the first back key is taken";
    EXPECT_FALSE(popup->IsTipShown());
    EXPECT_TRUE(popup->Owner()->ActiveSelf()) << "and leaves the popup open";
    EXPECT_TRUE(popup->OnBack());
    // Closing takes time, so the object is checked for being inactive only after the popup has had
    // half a second to go.
    RunFor(0.5);
    EXPECT_FALSE(popup->Owner()->ActiveSelf()) << "the second closes it";
}

// Calls the static WinRateText directly, so it needs neither the server nor the fixture. 2 of 3 is
// 66.7% and must read 67%, which cutting off the fraction would miss; 4 wins in 0 games must read
// 0% and not divide by zero.
TEST(SeasonReviewWinRate, ThirdsAndEighthsRoundHalvesAwayFromZero)
{
    const struct
    {
        int64_t wins;
        int64_t games;
        const char* shown;
    } cases[] = {{1, 3, "33%"}, {2, 3, "67%"}, {3, 8, "38%"}, {0, 5, "0%"}, {4, 0, "0%"}, {5, 5, "100%"}};
    for (const auto& c : cases)
        EXPECT_EQ(QeUIL_SeasonReviewPopup::WinRateText(c.wins, c.games), c.shown) << c.wins << "/" << c.games;
}

} // namespace
