// The operator popup on its shipped layout, opened as the lobby's admin button opens it, for a
// player signed in at the test server whose account the server marks as an operator (and, in the
// last test, one it does not). The clocks are virtual; while a test waits for the server, frames
// run without moving them.
#include "devtools/QeUIL_AdminPopup.h"

#include "../lobby/LobbyOnServerFixture.h"
#include "core/QeGameConfig.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "devtools/DevtoolsComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/json/Record.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UILabel.h"
#include "net/api/CharacterApi.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIComboBox.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// Each test starts in the lobby, signed in at the test server, with the popup's template and
// tables in place. Tests change the account with SetAccount, call Open, press a button, and then
// compare the box, the server's request log and the client's own state.
class AdminPopupTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override { Enter(true); }
    // The tables and both managers are static and would carry over into the next test, so they are
    // dropped before the base fixture takes down the rest.
    void TearDown() override
    {
        GameDB::Clear();
        QeTutorialManager::ResetInstanceForTests();
        QeUserConfig::ResetInstanceForTests();
        LobbyOnServerFixture::TearDown();
    }

    // The fatal assertions need a void function and leave only this one, but a fatal failure
    // during SetUp also keeps the test body from running. The order matters: the lobby and the
    // templates come before the sign-in, and what is posted for the account comes after it, since
    // it is keyed by the user number.
    void Enter(bool operatorAccount)
    {
        SetUpLobby();
        RegisterDevtoolsComponents();
        AddTemplate("UIL_AdminPopup.prefab", ReadTemplate("content/lobby/UI/UIL_AdminPopup"));
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tables"));
        GameDB::league = std::make_shared<const LeagueDB>(LeagueDB::Model{});
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/server/metaData/character.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto characters = engine::json::ReadText<CharacterDB::Model>(text);
        ASSERT_TRUE(characters.HasValue()) << characters.ErrorMessage();
        GameDB::character = std::make_shared<const CharacterDB>(std::move(characters.Value()));
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}}, "operator-device")) << logs->Text();
        server->Control("POST", "game/signin/account", {{"userNum", me}, {"operator", operatorAccount}});
        // The server's league bands are the client's table.
        json bands = json::array();
        // Sending the client's own rows keeps both sides agreed on which league a point value
        // falls in. The league test relies on this when it sends a limit and expects the matching
        // league back.
        for (const LeagueData& row : GameDB::league->leaguers)
            bands.push_back({{"Code", row.p_code()}, {"RankPointUpperLimit", row.p_rankPointUpperLimit()}});
        // The account's two characters (class 1 free, class 9 bought) and skins of class 1: the
        // default 101 and a sale skin 102.
        auto character = [this](int cls, int purchaseType)
        {
            // The character number is the user number times 100 plus the class, and the skin is
            // the class times 100 plus 1. Class 9 thus wears skin 901, and the active character
            // number posted below is that of class 1.
            return json{{"cnm", me * 100 + cls}, {"unm", me}, {"cls", cls},         {"crd", 1},
                        {"ast", cls * 100 + 1},  {"ctt", 1},  {"cpt", purchaseType}};
        };
        server->Control("POST", "game/lobby/account",
                        {{"userNum", me},
                         {"leagues", bands},
                         {"characters", json::array({character(1, 2), character(9, 3)})},
                         {"activeCharacterNum", me * 100 + 1},
                         {"skins", json::array({{{"unm", me}, {"cls", 1}, {"ckt", 101}, {"own", true}},
                                                {{"unm", me}, {"cls", 1}, {"ckt", 102}, {"own", false}}})}});
        // The quest list the league answers reload (the quest module is not set up here).
        vhtest::TestRoute quests;
        quests.method = "GET";
        quests.path = "/api/quest/all";
        quests.headers = {{"Content-Type", "application/json; charset=utf-8"}};
        quests.body = json{{"cod", 200}, {"msg", ""}, {"eac", 0}, {"rst", json::object()}}.dump();
        (void)server->SetRoute(quests);
        // The grade button edits the entry character, so this choice is why that test expects
        // class 1 in the path and ONE_STAR as the entry first shown.
        Varnholt::Model::Character entered;
        entered.characterClass = 1;
        entered.characterGrade = M::CharacterGrade::ONE_STAR;
        QePlayerInfo::Instance().p_enterCharacter = entered;
    }

    // Opens the popup as "Btn_Admin" does and waits until the opening's three tasks are in.
    QeUIL_AdminPopup& Open()
    {
        // The wait below needs at least one character, one owned character in the product manager
        // and one skin that is no default. An account without them never meets the condition. The
        // checks do not stop the test, because this method returns a reference.
        QeUIL_AdminPopup* popup = QeUIPopupManager::Instance().p_admin();
        EXPECT_NE(popup, nullptr) << logs->Text();
        presenter->loading.clear();
        popup->SetData();
        // The cover is hidden and shown again by the three requests themselves: the opening is
        // in once the lists and the catalogue's owned characters are, and the cover is down.
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                return !presenter->LoadingShown() && !popup->p_characters().empty() &&
                       !QeProductManager::Instance().GetOwnCharacterList().empty() &&
                       !popup->p_skins().empty();
            }))
            << logs->Text();
        // Runs one more frame without moving the clocks, so that the interface catches up with the
        // answers.
        Step(0.0);
        return *popup;
    }
    // A request after the action that is answered: whatever the action sent has been sent by then.
    void Settle()
    {
        // Called before a check that nothing was sent or shown. Without it, a count of 0 right
        // after a click would also pass while a request was still on its way.
        auto request = CharacterApi::activeCharacter();
        ASSERT_TRUE(request && PumpUntil([&] { return request->IsDone(); }));
        Step(0.0);
    }
    // Until a box shows (or the server's answers are all in).
    bool WaitBox()
    {
        return PumpUntil([] { return BoxShown(); });
    }
    static bool BoxShown()
    {
        QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
        return box != nullptr && box->IsShown();
    }
    // The marker texts stand in for a missing box or label, so a comparison fails with a readable
    // reason and no null pointer is followed.
    static std::string Box()
    {
        if (!BoxShown())
            return "<no box>";
        engine::SceneObject* label =
            QeUIManager::Instance().p_messageBox()->Owner()->FindDescendant("Label_Message");
        return label != nullptr ? label->GetComponent<engine::ui::UILabel>()->Text() : "<no label>";
    }
    // Reads and closes the box.
    std::string TakeBox(bool ok = true)
    {
        if (!WaitBox())
            return "<no box>";
        // The text is read before the button is pressed, because pressing closes this box and may
        // bring up the next one.
        const std::string text = Box();
        if (ok)
            QeUIManager::Instance().p_messageBox()->_OnClick_OK();
        else
            QeUIManager::Instance().p_messageBox()->OnClick_Cancel();
        Step(0.0);
        return text;
    }
    // A reference to the client's own copy of the user. Writing to it, as with gem or league,
    // leaves the server's account as it was. It follows the pointer unchecked, so it needs a
    // signed-in player.
    static M::User& User() { return *QePlayerInfo::Instance().p_user(); }
    // Adds the user number to the given members and posts them. Tests call it before Open, so that
    // the popup's first requests already get the changed account.
    void SetAccount(const json& members)
    {
        json body = members;
        body["userNum"] = me;
        server->Control("POST", "game/lobby/account", body);
    }
    std::string EditPath(const std::string& tail) const
    {
        return "/api/users/" + std::to_string(me) + "/edit/" + tail;
    }
    // How often the server got exactly that path.
    static size_t SentExactly(const std::string& method, const std::string& path)
    {
        // Compares the whole URL, so "edit/0" is not counted for "edit/10000". The count runs over
        // the server's whole request log, which is why a repeated action is expected to raise it
        // and not to start from 0 again.
        size_t count = 0;
        const json log = server->Control("GET", "requests");
        for (const json& request : log["requests"])
            if (request["method"] == method && request["url"].get<std::string>() == path)
                ++count;
        return count;
    }
    static const QeUIComboBox::DataList& Entries(QeUIComboBox* combo) { return *combo->p_listInfo(); }
    // Looks an entry up by its enum member name and not by the shown text, so it does not depend
    // on the text rows. A missing name throws, which fails the test at once.
    static const QeUIComboBox::QeDropDownData& Entry(QeUIComboBox* combo, const std::string& name)
    {
        for (const auto& entry : *combo->p_listInfo())
            if (entry->p_type.name == name)
                return *entry;
        throw std::runtime_error("no entry " + name);
    }
};

TEST_F(AdminPopupTest, TheCombosListEveryLeagueFromNoneAndTheFiveGrades)
{
    QeUIL_AdminPopup& popup = Open();
    const QeUIComboBox::DataList& leagues = Entries(popup.p_comboLeague());
    // NONE at index 0 and fifty leagues after it, which puts WOLF1 at 35 and DRAGON1 at 50.
    ASSERT_EQ(leagues.size(), 51u);
    EXPECT_EQ(leagues.front()->p_type.As<M::League>(), M::League::NONE);
    EXPECT_EQ(leagues.front()->p_text, "NONE");
    EXPECT_EQ(leagues[35]->p_type.As<M::League>(), M::League::WOLF1);
    EXPECT_EQ(leagues[35]->p_text, M::LeagueLookups::GetLocalizationName(M::League::WOLF1));
    EXPECT_EQ(leagues.back()->p_type.As<M::League>(), M::League::DRAGON1);
    // The combo opens on the player's current league, as the grade combo does on the entry
    // character's grade.
    EXPECT_EQ(popup.p_comboLeague()->p_selectType().As<M::League>(), User().league);

    std::vector<std::string> grades;
    for (const auto& entry : Entries(popup.p_comboGrade()))
        grades.push_back(entry->p_text);
    EXPECT_EQ(grades,
              (std::vector<std::string>{"ONE_STAR", "TWO_STAR", "THREE_STAR", "FOUR_STAR", "FIVE_STAR"}));
    EXPECT_EQ(popup.p_comboGrade()->p_selectType().As<M::CharacterGrade>(), M::CharacterGrade::ONE_STAR);
    // The opening kept the characters and the skins that are no class's default.
    EXPECT_FALSE(popup.p_characters().empty());
    for (const M::CharacterSkin& skin : popup.p_skins())
        EXPECT_FALSE(GameDB::character->IsDefaultSkin(skin.characterSkinType)) << skin.characterSkinType;
}

TEST_F(AdminPopupTest, ALeagueIsSentAsItsUpperLimitAndNothingWithoutARow)
{
    QeUIL_AdminPopup& popup = Open();
    QeUIComboBox* combo = popup.p_comboLeague();
    // NONE has no row in the league table: nothing goes out.
    combo->SelectItem(Entry(combo, "NONE"));
    // The two checks after this expect nothing, so any request caused by the pick must have had
    // time to arrive.
    Settle();
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(Sent("GET", "/edit/"), 0u);

    // A pick, and the same pick again while it is the one shown: both are sent.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        combo->SelectItem(Entry(combo, "FOX5"));
        EXPECT_EQ(TakeBox(), M::LeagueLookups::GetLocalizationName(M::League::FOX5) + "로 리그 변경 완료.");
        // Rises from 1 to 2 over the rounds, which proves that picking the entry already shown
        // still sends a request.
        EXPECT_EQ(SentExactly("GET", EditPath("2648")), static_cast<size_t>(round + 1));
        EXPECT_EQ(User().league, M::League::FOX5);
        EXPECT_EQ(combo->p_selectType().As<M::League>(), M::League::FOX5);
    }

    // The quick wolf league is WOLF1's upper limit, not WOLF5's.
    popup.OnClick_Btn_LeagueWolf();
    EXPECT_EQ(TakeBox(), M::LeagueLookups::GetLocalizationName(M::League::WOLF1) + "로 리그 변경 완료.");
    EXPECT_EQ(SentExactly("GET", EditPath("3648")), 1u);
    EXPECT_EQ(SentExactly("GET", EditPath("3168")), 0u);
    EXPECT_EQ(User().league, M::League::WOLF1);
    // The points become the very limit that was sent, so the player stands at the top of WOLF1.
    EXPECT_EQ(User().leaguePoint, 3648);
}

TEST_F(AdminPopupTest, AGradePickEditsTheEntryCharacterAndKeepsTheShownEntry)
{
    QeUIL_AdminPopup& popup = Open();
    QeUIComboBox* combo = popup.p_comboGrade();
    combo->SelectItem(Entry(combo, "THREE_STAR"));
    EXPECT_EQ(TakeBox(), "THREE_STAR로 캐릭터 등급 변경 완료.");
    // The path carries the class of the entry character, 1, and the number of the grade, 3.
    EXPECT_EQ(SentExactly("GET", "/api/characters/1/characterEdit/3"), 1u);
    // Unlike the league combo, this one stays on its old entry after the edit, although the owned
    // character below does have the new grade.
    EXPECT_EQ(combo->p_selectType().As<M::CharacterGrade>(), M::CharacterGrade::ONE_STAR);
    const M::Character* own = QeProductManager::Instance().FindOwnCharacter(1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->characterGrade, M::CharacterGrade::THREE_STAR);
}

TEST_F(AdminPopupTest, CurrenciesAreGrantedAndResetWithoutAUserNumberInTheResetPath)
{
    QeUIL_AdminPopup& popup = Open();
    const int32_t gems = User().gem;
    popup.OnClick_Btn_Currency();
    EXPECT_EQ(TakeBox(), "재화 충전 완료");
    // The grant goes out on the same edit path as a league change, with 0 where the league's upper
    // limit would be.
    EXPECT_EQ(SentExactly("GET", EditPath("0")), 1u);
    EXPECT_EQ(User().gem, gems + 10000);

    popup.OnClick_Btn_ResetCurrency();
    EXPECT_EQ(TakeBox(), "재화 초기화 완료");
    // Only this path comes without the user number, so the server has to know the account from the
    // signed-in session.
    EXPECT_EQ(SentExactly("DELETE", "/api/users/assets"), 1u);
    EXPECT_EQ(User().gem, 0);
    EXPECT_EQ(User().gold, 0);
}

TEST_F(AdminPopupTest, TheGemDrawNeedsTwoThousandGemsAndWithoutAProductLeavesTheCoverUp)
{
    QeUIL_AdminPopup& popup = Open();
    struct Case
    {
        int32_t gems;
        bool starts;
    };
    // The two values sit on either side of the limit: 1999 must do nothing at all, and 2000 is
    // just enough to start.
    for (const Case& c : {Case{1999, false}, Case{2000, true}})
    {
        SCOPED_TRACE(c.gems);
        User().gem = c.gems;
        presenter->loading.clear();
        popup.OnClick_Btn_Gacha();
        if (!c.starts)
        {
            EXPECT_TRUE(presenter->loading.empty());
            EXPECT_FALSE(BoxShown());
            continue;
        }
        // No gem roulette of eleven is on sale here: the box says so and the cover closes itself.
        EXPECT_EQ(presenter->loading, std::vector<std::string>{"show 10"});
        EXPECT_EQ(TakeBox(), "가챠를 할 수 없으요");
        // The list of loading calls held a show and no hide, so the cover is still up after the
        // box has been closed.
        EXPECT_TRUE(presenter->LoadingShown());
    }
    EXPECT_EQ(Sent("GET", "/products/purchase"), 0u);
}

TEST_F(AdminPopupTest, PlacementIsForTheCarnivoreLeaguesOnly)
{
    QeUIL_AdminPopup& popup = Open();
    // The league is changed only on the client, which is enough: the button decides from it and
    // must refuse before any request goes out.
    User().league = M::League::ELEPHANT1;
    popup.OnClick_Btn_HideLeague();
    EXPECT_EQ(TakeBox(), "육식만 사용 가능");
    Settle();
    EXPECT_EQ(SentExactly("GET", EditPath("hideLeague")), 0u);

    User().league = M::League::FOX5;
    // A value other than 0, so that the 0 expected after the answer can only come from a reset.
    QePlayerInfo::Instance().p_carnivorousTenPlay = 4;
    presenter->loading.clear();
    popup.OnClick_Btn_HideLeague();
    EXPECT_EQ(TakeBox(), "배치 상태로 변경 완료.");
    EXPECT_EQ(SentExactly("GET", EditPath("hideLeague")), 1u);
    EXPECT_EQ(QePlayerInfo::Instance().p_carnivorousTenPlay, 0);
    // One show and one hide in that order: here the cover is taken down again, unlike in the gem
    // draw without a product.
    EXPECT_EQ(presenter->loading, (std::vector<std::string>{"show 10", "hide"}));
}

TEST_F(AdminPopupTest, TheBulkButtonsBuyWhatHasAProductAndSkipTheRest)
{
    // Class 1 owned, class 9 on trial, class 5 not at all. Skins of class 1: 102 missing with a
    // product, 103 missing without one, 104 owned.
    auto character = [this](int cls, int purchaseType)
    {
        return json{{"cls", cls},          {"crd", 1}, {"ast", cls * 100 + 1}, {"ctt", 1},
                    {"cpt", purchaseType}, {"unm", me}};
    };
    auto skin = [this](int cls, int type, bool owned) {
        return json{{"unm", me}, {"cls", cls}, {"ckt", type}, {"own", owned}};
    };
    auto product = [](const std::string& id, const std::string& goods)
    {
        // The goods code joins a kind and an id with a dash: 4-102 is skin 102, and 2-9 is the
        // character of class 9.
        return json{{"pid", id}, {"iap", ""}, {"pm", 3},
                    {"pri", 10}, {"scp", 0},  {"gs", {{"c", goods}, {"a", 1}}}};
    };
    // The same rows go to the server's account and to the client's product table, so whatever the
    // popup finds to buy is also known to the server.
    const json products = json::array({product("SKIN_102", "4-102"), product("CHARACTER_9", "2-9")});
    SetAccount({{"characters", json::array({character(1, 2), character(9, 1), character(5, 0)})},
                {"skins", json::array({skin(1, 102, false), skin(1, 103, false), skin(1, 104, true)})},
                {"products", products},
                {"balances", {{"gem", 500}}}});
    auto table = std::make_shared<ProductDB>();
    for (const json& row : products)
    {
        auto read = engine::json::ReadText<M::Product>(row.dump());
        ASSERT_TRUE(read.HasValue()) << read.ErrorMessage();
        table->products.push_back(read.Value());
    }
    GameDB::product = table;
    QeUIL_AdminPopup& popup = Open();
    // Matches the balance posted above and covers both prices of 10. With too few gems the
    // purchase would be refused on the client and the run would not finish, as the next test
    // shows.
    User().gem = 500;
    // Class 5 is listed although it is not owned: the popup keeps every character the server
    // names, which lets it find the missing ones.
    ASSERT_EQ(popup.p_characters().size(), 3u);

    popup.OnClick_Btn_Skins();
    // The purchase's own presentation may come first; the routine's message ends the run.
    std::string text;
    // The limit of four boxes ends the loop when the message never comes; the comparison after it
    // then fails with the last text seen.
    for (int box = 0; box < 4 && text != "미보유 스킨 구매 완료"; ++box)
        text = TakeBox();
    EXPECT_EQ(text, "미보유 스킨 구매 완료") << logs->Text();
    EXPECT_EQ(SentExactly("GET", "/api/products/purchase/normal/SKIN_102"), 1u);
    EXPECT_TRUE(logs->Contains("[어드민] : 구매스킨")) << "the skin without a product is named, then skipped";

    popup.OnClick_Btn_Characters();
    text.clear();
    for (int box = 0; box < 4 && text != "미보유 캐릭터 구매 완료"; ++box)
        text = TakeBox();
    EXPECT_EQ(text, "미보유 캐릭터 구매 완료") << logs->Text();
    EXPECT_TRUE(logs->Contains("[어드민] 총 캐릭터 개수 : 2"));
    // A character on trial counts as missing and is bought. Class 5 has no product and is passed
    // over without ending the run.
    EXPECT_EQ(SentExactly("GET", "/api/products/purchase/normal/CHARACTER_9"), 1u);
}

TEST_F(AdminPopupTest, ARefusedBulkPurchaseWaitsUntilThePopupClosesAndEndsWithoutItsMessage)
{
    auto product = json{{"pid", "SKIN_102"}, {"iap", ""}, {"pm", 3},
                        {"pri", 10},         {"scp", 0},  {"gs", {{"c", "4-102"}, {"a", 1}}}};
    auto read = engine::json::ReadText<M::Product>(product.dump());
    ASSERT_TRUE(read.HasValue()) << read.ErrorMessage();
    auto table = std::make_shared<ProductDB>();
    table->products.push_back(read.Value());
    // The product has to be in the client's table, or the routine would skip the skin and never
    // reach the refusal.
    GameDB::product = table;
    QeUIL_AdminPopup& popup = Open();
    // No gems: the purchase manager refuses with its shortage box and never calls back.
    User().gem = 0;
    popup.OnClick_Btn_Skins();
    const std::string shortage = TakeBox();
    // The wording of the shortage box belongs to the purchase manager, so the test only makes sure
    // that it is not the completion message.
    EXPECT_NE(shortage, "미보유 스킨 구매 완료");
    RunFrames(10);
    EXPECT_FALSE(BoxShown()) << "the routine still waits";
    popup.Close();
    // Gives the popup time to finish closing before its object is expected to be inactive.
    RunFor(0.5);
    EXPECT_FALSE(popup.Owner()->ActiveSelf());
    RunFrames(10);
    EXPECT_FALSE(BoxShown()) << "closing ended the routine: no completion message";
    EXPECT_EQ(Sent("GET", "/products/purchase"), 0u);
}

TEST_F(AdminPopupTest, TheSkinButtonWithoutAnOwnedCharacterDoesNothing)
{
    // The only character is on trial, which does not count as owned for this button.
    SetAccount(
        {{"characters", json::array({{{"cls", 1}, {"crd", 1}, {"ast", 101}, {"cpt", 1}, {"unm", me}}})}});
    QeUIL_AdminPopup& popup = Open();
    // Drops what the opening logged, so that the search for the tag below sees only what the
    // button did.
    logs->Clear();
    popup.OnClick_Btn_Skins();
    RunFrames(5);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(logs->Contains("[어드민]"));
}

TEST_F(AdminPopupTest, TheDeletionAsksFirstAndOnOkForgetsTheAccountOnTheDevice)
{
    QeUIL_AdminPopup& popup = Open();
    // A finished tutorial and a stored number are put in place first; otherwise their absence at
    // the end would prove nothing.
    QeTutorialManager::Instance().SaveDB(2, true);
    QeGameConfig::Set("EncryptedUserNum", std::string_view("stored-number"));
    ASSERT_EQ(QeUserConfig::Instance().GetEncryptedUserNum(), "stored-number");
    const std::string leave = "/api/users/" + std::to_string(me) + "/leave";

    popup.OnClick_Btn_UserInit();
    ASSERT_TRUE(WaitBox());
    // The text holds a backslash followed by an n, two characters and no line break, so the
    // expected string escapes the backslash.
    EXPECT_EQ(Box(), "모든 데이터를\\n초기화 하시겠습니까?") << "the text row of the question";
    (void)TakeBox(false);
    Settle();
    EXPECT_EQ(SentExactly("POST", leave), 0u) << "cancelled: nothing is sent";

    popup.OnClick_Btn_UserInit();
    (void)TakeBox(true);
    // The question has been answered by now, so this is a second box, which shows the result of
    // the deletion.
    ASSERT_TRUE(WaitBox());
    EXPECT_EQ(Box(), "계정 초기화 완료.\\n 타이틀로 돌아갑니다.");
    EXPECT_EQ(SentExactly("POST", leave), 1u);
    EXPECT_FALSE(QeTutorialManager::Instance().IsCompleteTutorial(2));
    // The account is gone already, but the scene changes only once this second box is confirmed.
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
    // The three flags are set to the opposite of what the return to the title must leave, so each
    // check at the end can fail.
    QePlayerInfo::Instance().isFirstLobby = false;
    QePlayerInfo::Instance().p_isAdmin = true;
    QeTutorialManager::Instance().p_finishLoginOpenEvent = true;

    (void)TakeBox(true);
    // The scene asked for by the click is active only after a further frame.
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), static_cast<int>(QeE_GAMESCENE_TYPE::StartScene));
    EXPECT_EQ(QeUserConfig::Instance().GetEncryptedUserNum(), "") << "the deleted account's number is gone";
    EXPECT_TRUE(QePlayerInfo::Instance().isFirstLobby);
    EXPECT_FALSE(QePlayerInfo::Instance().p_isAdmin) << "the next account's summary decides";
    EXPECT_FALSE(QeTutorialManager::Instance().p_finishLoginOpenEvent);
}

TEST_F(AdminPopupTest, ForgettingTheUserNumberWhenNoneIsStoredChangesNothing)
{
    QeUIL_AdminPopup& popup = Open();
    popup.OnClick_Btn_RemoveUserNumber();
    EXPECT_EQ(TakeBox(), "로컬 유저 넘버가 존재하지 않습니다.");
    // Without a stored number the player stays in the lobby, even after confirming the box.
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));

    QeGameConfig::Set("EncryptedUserNum", std::string_view("stored-number"));
    popup.OnClick_Btn_RemoveUserNumber();
    // Checked while the box is still open: the number is removed by the click itself, and
    // confirming the box only restarts the game.
    EXPECT_EQ(QeUserConfig::Instance().GetEncryptedUserNum(), "");
    EXPECT_EQ(TakeBox(), "로컬 유저 넘버가 제거 됐습니다.\\n게임을 재시작 하겠습니다.");
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), static_cast<int>(QeE_GAMESCENE_TYPE::StartScene));
}

// Has the same lobby, tables and account as its base, except that the server is told the player is
// no operator.
class UnmarkedAdminPopupTest : public AdminPopupTest
{
protected:
    void SetUp() override { Enter(false); }
};

TEST_F(UnmarkedAdminPopupTest, TheServersRefusalIsOnlyLogged)
{
    QeUIL_AdminPopup& popup = Open();
    const int32_t gems = User().gem;
    // Ensures that the refusal found below comes from this click and not from the opening.
    logs->Clear();
    popup.OnClick_Btn_Currency();
    // Both conditions are needed: the server counts the request when it arrives, while the client
    // can log the refusal only after the answer.
    ASSERT_TRUE(PumpUntil([&] { return Sent("GET", "/edit/0") == 1u && logs->Contains("NO_SUCH_ADMIN"); }))
        << logs->Text();
    Settle();
    EXPECT_FALSE(BoxShown());
    // No message may appear by either way, neither in the game's own box nor through the
    // presenter, and the gems stay as they were.
    EXPECT_TRUE(presenter->boxes.empty());
    EXPECT_EQ(User().gem, gems);
}

} // namespace
