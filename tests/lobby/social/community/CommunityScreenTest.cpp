// The community screen on the virtual clock against the test server's community routes and the
// "community" content set: the tabs, the shared display rules and code table, the friend list
// with its details box and five-friend delete list, the received requests and the invitation's
// way to the game-ready screen, and the search, recommendation and sent requests.

#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/text/Format.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/social/SocialComponents.h"
#include "lobby/social/community/CommunityShared.h"
#include "lobby/social/community/QeUIL_Community.h"
#include "lobby/social/community/QeUIL_CommunityPart_AddFriend.h"
#include "lobby/social/community/QeUIL_CommunityPart_Friend.h"
#include "lobby/social/community/QeUIL_CommunityPart_Request.h"
#include "model/TextRows.h"
#include "model/records/Character.h"
#include "model/records/LeagueExtension.h"
#include "model/state/QePlayerInfo.h"
#include "net/http/HttpUrl.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using json = nlohmann::json;
namespace M = Varnholt::Model;
using namespace std::chrono_literals;

constexpr const char* kDevice = "0d7e4c1b-5a2f-4e88-9b31-6c7d8e9fa0b1";
// These user numbers belong to the server's "community" content set. Tests compare them with
// request bodies, build addresses from them and name them in lists of their own, so they have to
// match that content.
constexpr int64_t kIlse = 900111;
constexpr int64_t kOdo = 900112;
constexpr int64_t kPell = 900113;
constexpr int64_t kRook = 900121;

// Each test opens a part through Open or Tab, taps its widgets directly and calls Settle until the
// server has answered. It then compares three places that may differ on purpose: the lists stored
// in QePlayerInfo, the rows on screen and the requests the server logged. Lists, Answer and Fail
// prepare the server's side and have to run before the action they are meant for.
class CommunityScreenTest : public vhtest::LobbyOnServerFixture
{
protected:
    // Components, templates, tables and texts are in place before the lobby is entered, because
    // the screens opened afterwards are built from them.
    void SetUp() override
    {
        SetUpLobby();
        RegisterSocialComponents();
        for (const char* name : {"UIL_Community", "UIL_Community_FriendItem", "UIL_Community_RequestItem",
                                 "UIL_Community_AddFriendItem"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        // The game-ready screen is only a bare test screen here. That is enough to see whether the
        // scene changes, but not what the real screen shows.
        AddTemplate("UIL_GameReady.prefab", {{"components", {{{"type", "TestScreen"}}}}});
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tables"));
        GameDB::league = std::make_shared<const LeagueDB>(LeagueDB::Model{});
        GameDB::product = std::make_shared<ProductDB>();
        // Gives the texts with placeholders a known English wording, so tests can expect whole
        // sentences such as "Friends (0)". Texts without a row here are compared through
        // LocalizationDB instead.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"HV_CM_010", "{0} invited you into a {1} room."},
            {"HV_CM_011", "{0} would like to be your friend."},
            {"HV_CM_016", "Friends ({0})"},
            {"HV_CM_029", "To delete ({0}/5)"},
            {"HV_CM_041", "Nobody goes by \"{0}\"."},
            {"HV_CM_062", "{0} min ago"},
            {"HV_CM_063", "{0} h ago"},
            {"HV_CM_065", "{0}'s friend list is full."}});
        // A failed entry ends the set-up here, with the log as the message, before the calls below
        // that need a player.
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}, {"content", {"community"}}}, kDevice))
            << logs->Text();
        server->Control("POST", "game/friend", json::object());
        // The search test types this same name to meet the rule about one's own nickname.
        QePlayerInfo::Instance().p_user()->nickname = "Fernwick";
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        // Whatever the entry into the lobby loaded is counted as settled, so the first Settle
        // waits for the requests of the test.
        settled = presenter->loading.size();
    }
    // The text rows and the two tables are shared beyond one test and are dropped before the base
    // fixture takes the lobby down.
    void TearDown() override
    {
        texts.reset();
        GameDB::league.reset();
        GameDB::product.reset();
        LobbyOnServerFixture::TearDown();
    }

    // The screen entered from the lobby on a part, once that part's list is in.
    QeUIL_Community* Open(QeE_UI_PART part = QeE_UI_PART::L_Community_Friend)
    {
        // Returns only after Settle, so callers can read the part's rows straight away. A missing
        // screen is reported here and returned as null.
        UI().ChangeScene(QeE_UI_SCENE::L_Community, part);
        Settle();
        QeUIL_Community* screen = UI().p_communityUI();
        EXPECT_NE(screen, nullptr) << logs->Text();
        return screen;
    }
    // Open without the screen lookup, for switches in the middle of a test. Going to the tab
    // already shown loads nothing, so a reload needs a detour over another tab.
    void Tab(QeE_UI_PART part)
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Community, part);
        Settle();
    }
    // Frames until the requests made since the last settling are answered: each shows the
    // loading overlay and its answer hides it, so the shows and hides balance again (the lobby
    // behind asks things of its own meanwhile). An action that asks nothing gets a moment to ask.
    void Settle()
    {
        (void)vhtest::PumpUntil([this] { return presenter->loading.size() > settled; }, [this] { Step(); },
                                std::chrono::milliseconds(300));
        (void)PumpUntil([this] { return Pending() == 0; });
        // The overlay being hidden says only that the answer came; these further frames let the
        // screen take it in before a test reads it.
        RunFrames(4);
        // The mark moves last. If it stayed behind, the old entries would satisfy the first wait
        // of the next Settle at once, before the new request had begun.
        settled = presenter->loading.size();
    }
    // Replays the whole overlay log, counting up for an entry other than "hide" and down for
    // "hide", but not below zero. For hide, show, show, hide the count runs 0, 1, 2, 1, so one
    // request is open. Without the floor the stray first hide would give 0 and the wait would end
    // too early.
    long Pending() const
    {
        long open = 0;
        for (const std::string& entry : presenter->loading)
            open = entry == "hide" ? std::max(0L, open - 1) : open + 1;
        return open;
    }
    // Length of the overlay log at the end of the last settling; longer entries since then mean
    // that a new request was made.
    size_t settled = 0;

    // A missing object or label gives a marker with its name instead of a crash, so a failed
    // comparison says which label was sought.
    static std::string Text(engine::SceneObject* root, std::string_view name)
    {
        engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
        auto* label = found != nullptr ? found->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + std::string(name) + ">";
    }
    // An object counts as shown only if its parents are active too. A name that is not found reads
    // as not shown, so an EXPECT_FALSE also passes for a misspelt name.
    static bool Shown(engine::SceneObject* root, std::string_view name)
    {
        engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
        return found != nullptr && found->ActiveInHierarchy();
    }
    static bool BoxShown() { return UI().p_messageBox() != nullptr && UI().p_messageBox()->IsShown(); }
    // The "<no box>" value lets the case tables state that no box is expected in the same column
    // as the box texts.
    static std::string Box()
    {
        return BoxShown() ? Text(UI().p_messageBox()->Owner(), "Label_Message") : "<no box>";
    }
    // Needs a message box, so tests look at Box or BoxShown first.
    static void BoxOk() { UI().p_messageBox()->_OnClick_OK(); }
    static void BoxCancel() { UI().p_messageBox()->OnClick_Cancel(); }
    // The community requests the server saw, by address, in arrival order.
    static std::vector<std::string> Calls(const std::string& part)
    {
        // The part is matched anywhere in the address, and the log is not emptied here, so counts
        // run over the whole test. Compare with an earlier count, or expect the total.
        std::vector<std::string> urls;
        const json log = server->Control("GET", "game/friend");
        for (const json& call : log.at("calls"))
            if (call.at("url").get<std::string>().find(part) != std::string::npos)
                urls.push_back(call.at("url"));
        return urls;
    }
    // The account's lists on the server, as the test wants them.
    void Lists(json lists)
    {
        // The user number is added here, so callers name only the lists they want: "received",
        // "sent" or "recommends". The client sees them when it next loads that list.
        lists["userNum"] = me;
        server->Control("POST", "game/community/lists", lists);
    }
    // The next request of the route answered with that "rst".
    void Answer(const std::string& route, const json& rst)
    {
        // The route is the server's pattern with its placeholders, such as {userNum}, not an
        // address with numbers filled in.
        server->Control("POST", "game/community/answer", {{"route", route}, {"rst", rst}});
    }
    // The answer carries either an HTTP "status" or a "cod" of the game's own. It is used up by
    // one request: tests repeat the same action afterwards and expect it to succeed.
    void Fail(const std::string& route, const json& answer)
    {
        json body = answer;
        body["route"] = route;
        server->Control("POST", "game/community/fail", body);
    }
    // Keeps the list's order, so comparisons cover the order as well.
    static std::vector<std::string> Nicknames(const std::vector<FriendInformation>& list)
    {
        std::vector<std::string> names;
        for (const FriendInformation& f : list)
            names.push_back(f.nickname);
        return names;
    }
    static QePlayerInfo& Player() { return QePlayerInfo::Instance(); }
    // Epoch milliseconds of the client's clock, `ago` before now.
    static int64_t ClientMs(std::chrono::milliseconds ago)
    {
        // Times are taken from the clock service that the client reads, so an age stays true on
        // the virtual clock. ClientMs(90min) lies 5,400,000 ms back and is shown as "1 h ago".
        const auto now = engine::Services::WallClock()->UtcNow();
        return std::chrono::duration_cast<std::chrono::milliseconds>((now - ago).time_since_epoch()).count();
    }

    // The test texts stay in force while this object lives; TearDown ends them by resetting it.
    std::unique_ptr<ScopedTextRows> texts;
};

// ---- The screen, the display rules and the code table ----

TEST_F(CommunityScreenTest, TheBarOpensTheFriendTabAndOnlyAnotherTabLoadsItsList)
{
    QeUIL_Community* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Asserted because the row count and the later reload checks make sense only if the content's
    // four friends arrived.
    ASSERT_EQ(Nicknames(Player().p_listFriends), (std::vector<std::string>{"Ilse", "Odo", "Pell", "Quen"}))
        << logs->Text();
    EXPECT_EQ(screen->p_partFriend()->p_rows().size(), 4u);
    // Goes over the whole tab group, so a second tab left marked as selected fails as well as a
    // missing mark.
    for (QeUITabButton* tab : QeUITabButton::GroupTabs(QeE_TOOGLE_GROUP::L_Community))
        EXPECT_EQ(tab->p_selectUI()->ActiveSelf(), tab->Owner()->Name() == "Btn_TabFriend")
            << tab->Owner()->Name();
    EXPECT_EQ(Text(QeObjectFinder::FindChild(screen->Owner(), "Btn_TabAdd"), "Label_UnSelected"),
              LocalizationDB::Dynamic("HV_CM_032"));

    // Opening the screen has already loaded friends, so the later checks compare with this count
    // and not with a fixed number.
    const size_t lists = Calls("/friend/list/").size();
    Tab(QeE_UI_PART::L_Community_Friend);
    EXPECT_EQ(Calls("/friend/list/").size(), lists) << "the shown tab reloads nothing";
    Tab(QeE_UI_PART::L_Community_Request);
    EXPECT_EQ(Calls("/request/receiveList/").size(), 1u);
    // Another tab was shown in between, which is what makes this switch load where the one above
    // did not.
    Tab(QeE_UI_PART::L_Community_Friend);
    EXPECT_EQ(Calls("/friend/list/").size(), lists + 1) << "coming back loads the friends again";
    // False means that the screen did not use up the back key itself.
    EXPECT_FALSE(screen->_OnBack()) << "the back key leaves for the previous screen";
}

// Calls the display helpers directly, without opening the screen. Ages and dates are built from
// the service clock so that the expected texts do not depend on the day of the run.
TEST_F(CommunityScreenTest, TheDisplayRulesShowPointsLeaguesAndTimesAlike)
{
    const LeagueData* top = GameDB::league->Find(M::League::ELEPHANT1);
    ASSERT_NE(top, nullptr);
    // The limit is read from the league table, so the cases stay right when that table changes.
    const int32_t limit = top->p_rankPointUpperLimit();
    struct Case
    {
        const char* what;
        M::League league;
        bool isBatch;
        int32_t points;
        std::string shown;
        M::League icon;
    };
    // A shown number is the points minus the limit of ELEPHANT1: limit + 100 gives "100".
    // Placement games hide both points and league, even at limit + 700; the herbivore hides only
    // the points and keeps its league's icon.
    const Case cases[] = {
        {"a carnivore in placement games", M::League::WOLF3, true, limit + 700, "-", M::League::NONE},
        {"a herbivore", M::League::ELEPHANT1, false, limit, "-", M::League::ELEPHANT1},
        {"a carnivore 100 above ELEPHANT1", M::League::FOX5, false, limit + 100, "100", M::League::FOX5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(community::RankPointText(c.league, c.isBatch, c.points), c.shown);
        EXPECT_EQ(community::LeagueIconName(c.league, c.isBatch), M::LeagueExtension::GetIconName(c.icon));
    }
    const auto now = engine::Services::WallClock()->UtcNow();
    // At 59 seconds there is no full minute yet, so a text without a number is used. Ninety
    // minutes are cut down to one whole hour, not rounded up to two.
    EXPECT_EQ(community::ElapsedText(now - 59s), LocalizationDB::Dynamic("HV_CM_061"));
    EXPECT_EQ(community::ElapsedText(now - 90min), "1 h ago");

    const engine::LocalTime local = engine::Services::WallClock()->Zone().ToLocal(now);
    const auto day = std::chrono::floor<std::chrono::days>(local);
    // local - day is the time since local midnight, so taking it from now gives midnight as an
    // instant. At 15:20 local time, 15 h 20 min come off and 7 h 5 min go on. Before 07:05 the
    // result lies in the future, which does not matter for a printed date.
    const auto login = now - (local - day) + 7h + 5min; // 07:05 local time of today
    const std::chrono::year_month_day date{day};
    EXPECT_EQ(community::LastLoginText(login),
              engine::Format("{0}. {1:00}. {2:00} 07:05", static_cast<int>(date.year()),
                             static_cast<int>(static_cast<unsigned>(date.month())),
                             static_cast<int>(static_cast<unsigned>(date.day()))));
}

// A box needs two things at once: the code is in the shared table and the request lists it among
// those it answers. The first two calls each lack one of them.
TEST_F(CommunityScreenTest, OnlyTheCodesOfTheTableAnswerWithABox)
{
    Open();
    EXPECT_FALSE(community::ShowCodeBox(10163, {10163}));
    EXPECT_FALSE(BoxShown()) << "10163 is not a community code";
    EXPECT_FALSE(community::ShowCodeBox(10159, {10152})) << "a code the request does not answer";
    EXPECT_FALSE(BoxShown());
    // The nickname fills the placeholder of the text.
    ASSERT_TRUE(community::ShowCodeBox(10155, {10155}, "Rook"));
    EXPECT_EQ(Box(), "Rook's friend list is full.");
    BoxOk();

    // A friend list that fails to load shows the failure box, and the part stays empty.
    Fail("/community/friend/list/{userNum}", {{"status", 500}});
    // The friend tab is already shown and would not load again, so the way leads over the request
    // tab to reach the prepared failure.
    Tab(QeE_UI_PART::L_Community_Request);
    Tab(QeE_UI_PART::L_Community_Friend);
    QeUIL_CommunityPart_Friend* part = UI().p_communityUI()->p_partFriend();
    // The failure may come up through the presenter or as the screen's own message box; either one
    // counts.
    EXPECT_TRUE(presenter->boxes.size() + (BoxShown() ? 1 : 0) >= 1);
    EXPECT_TRUE(Shown(part->Owner(), "Label_ListNoData"));
    EXPECT_FALSE(part->p_scrollView()->Owner()->ActiveSelf());
}

// ---- The friend tab ----

TEST_F(CommunityScreenTest, TheDetailsBoxDeletesTheChosenFriendEvenWhenItsRowShowsAnotherByThen)
{
    // The details box has to remember the friend's number and not the row, because rows are kept
    // and bound to other friends when the list changes.
    QeUIL_Community* screen = Open();
    QeUIL_CommunityPart_Friend* part = screen->p_partFriend();
    QeUIL_Community_FriendInfoBox_InfoBox* details = part->p_infoBox()->p_infoBox();
    EXPECT_TRUE(Shown(details->Owner(), "Label_InfoNoData"));

    // Nothing chosen: the delete button sends nothing.
    details->OnClick_Btn_Delete();
    // There is nothing to wait for here; the settling gives a wrongly sent request the time to
    // reach the server's log.
    Settle();
    EXPECT_TRUE(Calls("/friend/delete/").empty());

    std::vector<QeUIL_Community_FriendItem*> rows = part->p_rows();
    ASSERT_EQ(rows.size(), 4u);
    // In the details tab a tap chooses one friend and replaces the choice before it, unlike the
    // delete tab, where taps add up.
    rows[0]->OnClick_Btn_Touch();
    rows[1]->OnClick_Btn_Touch();
    EXPECT_FALSE(rows[0]->p_selected()) << "the marker moves to the second row";
    EXPECT_TRUE(rows[1]->p_selected());
    ASSERT_EQ(rows[1]->p_info()->friendUserNum, kOdo);
    EXPECT_EQ(Text(details->Owner(), "Label_NicName"), "Odo");
    EXPECT_EQ(Text(details->Owner(), "Label_RPCount"), "-") << "Odo is in placement games";
    EXPECT_EQ(Text(details->Owner(), "Label_LvCount"), "9");

    // The list is bound again in another order: the kept row shows Pell now.
    std::reverse(Player().p_listFriends.begin(), Player().p_listFriends.end());
    // Reversed, the list is Quen, Pell, Odo, Ilse, so the second row object now holds Pell while
    // the box still shows Odo.
    part->SetUI();
    // If the row still held Odo, deleting by row and deleting by remembered number could not be
    // told apart.
    ASSERT_NE(rows[1]->p_info()->friendUserNum, kOdo);
    details->OnClick_Btn_Delete();
    Settle();
    const std::vector<std::string> deleted = Calls("/friend/delete/");
    ASSERT_EQ(deleted.size(), 1u);
    // Calls gives only addresses, so the body is looked up in the server's raw requests. The count
    // above is one, so there is a single match.
    std::string body;
    for (const vhtest::ReceivedRequest& request : server->Requests())
        if (request.url.find("/friend/delete/") != std::string::npos)
            body = request.body;
    EXPECT_EQ(json::parse(body), json::array({kOdo})) << "the chosen friend, not the row's";
    // The order is the server's. Removing Odo from the reversed local list would leave Quen, Pell,
    // Ilse, so the stored list was replaced by the answer.
    EXPECT_EQ(Nicknames(Player().p_listFriends), (std::vector<std::string>{"Ilse", "Pell", "Quen"}));
    EXPECT_EQ(part->p_rows().size(), 3u);
    EXPECT_EQ(Text(part->Owner(), "Label_ListTitle"), LocalizationDB::StringFormat("HV_CM_016", 3));
    // The number is optional and empty again, so another tap on delete has no friend to send.
    EXPECT_FALSE(details->p_friendUserNum()) << "the answer resets the box";
}

// Walks the delete list through its whole life: filled up to its limit, thinned out in two ways,
// dropped by a tab switch, refused by the server and finally carried out.
TEST_F(CommunityScreenTest, TheDeleteListHoldsFiveFriendsAndATabSwitchDropsThem)
{
    // Seven friends, 910000 to 910006, are two more than the delete list takes. They have to be on
    // the server before Open loads the friend list.
    json friends = json::array();
    for (int i = 0; i < 7; ++i)
        friends.push_back(
            {{"funm", 910000 + i}, {"nnm", "Friend" + std::to_string(i)}, {"leg", 30}, {"lrp", 3000}});
    server->Control("POST", "game/friend", {{"friends", friends}});
    QeUIL_Community* screen = Open();
    QeUIL_CommunityPart_Friend* part = screen->p_partFriend();
    QeUIL_Community_FriendInfoBox* box = part->p_infoBox();
    QeUIL_Community_FriendInfoBox_DeleteBox* deletion = box->p_deleteBox();
    // The first button of the box opens the delete list and the second the details, which changes
    // what a tap on a row does.
    box->OnClick_Btn_Tab_1();
    EXPECT_EQ(Text(deletion->Owner(), "Label_DeleteTitle"), LocalizationDB::StringFormat("HV_CM_029", 0));
    std::vector<QeUIL_Community_FriendItem*> rows = part->p_rows();
    ASSERT_EQ(rows.size(), 7u);
    // The taps go from top to bottom, so 910000 to 910004 are taken and the last two find the list
    // full.
    for (QeUIL_Community_FriendItem* row : rows)
        row->OnClick_Btn_Touch();
    ASSERT_EQ(deletion->p_selection().size(), 5u) << "a sixth friend is not taken";
    EXPECT_FALSE(rows[5]->p_selected());
    EXPECT_EQ(Text(deletion->Owner(), "Label_DeleteTitle"), LocalizationDB::StringFormat("HV_CM_029", 5));

    // Unselecting: a second tap on a row, and a fixed row's own button.
    rows[1]->OnClick_Btn_Touch();
    EXPECT_FALSE(rows[1]->p_selected());
    // The true asks for inactive children too; without it the unused fixed rows would be missing
    // from the count.
    std::vector<QeUIL_Community_RemoveUserItem*> fixed =
        deletion->Owner()->GetComponentsInChildren<QeUIL_Community_RemoveUserItem>(true);
    ASSERT_GE(fixed.size(), 5u);
    EXPECT_EQ(Text(fixed[0]->Owner(), "Label_NicName"), "Friend0");
    // With Friend1 gone the selection is 0, 2, 3, 4. The entries close up, so the second fixed row
    // shows Friend2 and the fifth has nothing to show.
    EXPECT_EQ(Text(fixed[1]->Owner(), "Label_NicName"), "Friend2") << "the fixed rows follow the selection";
    EXPECT_FALSE(fixed[4]->Owner()->ActiveSelf());
    // Removing through the fixed row must also clear the marker of the matching row in the friend
    // list.
    fixed[0]->OnClick_Btn_Delete();
    EXPECT_FALSE(rows[0]->p_selected());
    EXPECT_EQ(deletion->p_selection(), (std::vector<int64_t>{910002, 910003, 910004}));
    EXPECT_EQ(Text(deletion->Owner(), "Label_DeleteTitle"), LocalizationDB::StringFormat("HV_CM_029", 3));

    // The details tab drops the whole selection.
    box->OnClick_Btn_Tab_2();
    box->OnClick_Btn_Tab_1();
    EXPECT_TRUE(deletion->p_selection().empty());
    // The rows carry markers of their own, so an empty selection alone does not show that they
    // were cleared.
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](auto* row) { return row->p_selected(); }));
    deletion->OnClick_Btn_DeleteAll();
    Settle();
    EXPECT_TRUE(Calls("/friend/delete/").empty()) << "nothing selected, nothing sent";

    // Two chosen and refused with 10157: the box, and the list and selection as they were.
    rows[3]->OnClick_Btn_Touch();
    // Two rows that are not neighbours, and the second is one that the full list refused earlier:
    // the limit applies to the present selection only.
    rows[6]->OnClick_Btn_Touch();
    Fail("/community/friend/delete/{userNum}", {{"cod", 10157}});
    deletion->OnClick_Btn_DeleteAll();
    Settle();
    EXPECT_EQ(Box(), LocalizationDB::Dynamic("HV_CM_051"));
    BoxOk();
    // A refusal keeps the selection, so the player can try again without choosing anew.
    EXPECT_EQ(deletion->p_selection(), (std::vector<int64_t>{910003, 910006}));
    EXPECT_EQ(Player().p_listFriends.size(), 7u);
    // The prepared refusal is used up, so the same two go through and seven friends become five.
    deletion->OnClick_Btn_DeleteAll();
    Settle();
    EXPECT_EQ(Player().p_listFriends.size(), 5u);
    EXPECT_TRUE(deletion->p_selection().empty());
}

// The answer carries an empty object in place of a friend list. The screen treats that as no
// friends and does not fall back on the list it had.
TEST_F(CommunityScreenTest, ADeletionAnsweredWithoutAListLeavesNoFriends)
{
    QeUIL_Community* screen = Open();
    QeUIL_CommunityPart_Friend* part = screen->p_partFriend();
    // at() throws if fewer than three friends were loaded, where an index would read past the end.
    part->p_rows().at(2)->OnClick_Btn_Touch();
    Answer("/community/friend/delete/{userNum}", json::object());
    part->p_infoBox()->p_infoBox()->OnClick_Btn_Delete();
    Settle();
    EXPECT_TRUE(Player().p_listFriends.empty());
    EXPECT_TRUE(Shown(part->Owner(), "Label_ListNoData"));
    EXPECT_FALSE(part->p_scrollView()->Owner()->ActiveSelf());
    // The title is counted again too, from the emptied list.
    EXPECT_EQ(Text(part->Owner(), "Label_ListTitle"), "Friends (0)");
}

// ---- The request tab ----

TEST_F(CommunityScreenTest, RequestsShowTheirTextsAndAFullSenderListKeepsTheRowUntilTheListIsBound)
{
    // The content set's requests, timed by the client's clock for the first load.
    const json request = {{"run", me}, {"requestType", 1}, {"mode", 0}};
    // The times are set here and not taken from the content set, since the texts "1 min ago" and
    // "1 h ago" need exact ages.
    json list = json::array();
    list.push_back({{"index", 503},
                    {"sun", kIlse},
                    {"run", me},
                    {"requestType", 2},
                    {"mode", 40},
                    {"rstr", "ILSE-" + std::to_string(me)},
                    {"senderNickname", "Ilse"},
                    {"addDtm", ClientMs(30s)}});
    // The braces need tuples of one type, so the plain number is written as an int64_t to match
    // kRook.
    for (const auto& [index, sender, nickname, ago] :
         {std::tuple{501, kRook, "Rook", ClientMs(60s)},
          std::tuple{502, int64_t{900122}, "Saffa", ClientMs(90min)}})
    {
        json entry = request;
        entry["index"] = index;
        entry["sun"] = sender;
        entry["senderNickname"] = nickname;
        entry["addDtm"] = ago;
        list.push_back(entry);
    }
    Lists({{"received", list}});
    QeUIL_Community* screen = Open(QeE_UI_PART::L_Community_Request);
    QeUIL_CommunityPart_Request* part = screen->p_partRequest();
    std::vector<QeUIL_Community_RequestItem*> rows = part->p_rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(part->p_rejectAllEnabled());
    // Newest first: Ilse's invitation (30 s), Rook (a minute), Saffa (90 minutes).
    EXPECT_EQ(Text(rows[0]->Owner(), "Label_Desc"),
              "Ilse invited you into a " + PlayModeLookups::GetName(PlayMode::TEAM) + " room.");
    EXPECT_EQ(Text(rows[0]->Owner(), "Label_Tag"), LocalizationDB::Dynamic("HV_CM_008"));
    EXPECT_EQ(Text(rows[1]->Owner(), "Label_Desc"), "Rook would like to be your friend.");
    EXPECT_EQ(Text(rows[1]->Owner(), "Label_Tag"), LocalizationDB::Dynamic("HV_CM_009"));
    // Exactly 60 seconds is the first age shown in minutes; one second less gives the text without
    // a number.
    EXPECT_EQ(Text(rows[1]->Owner(), "Label_Time"), "1 min ago");
    EXPECT_EQ(Text(rows[2]->Owner(), "Label_Time"), "1 h ago");

    // Prepared for one accept only, so the second accept further down reaches the server's normal
    // handling.
    Fail("/community/friend/accept/{userNum}/{senderNum}", {{"cod", 10155}});
    rows[1]->OnClick_Btn_Y();
    Settle();
    EXPECT_EQ(Box(), "Rook's friend list is full.");
    BoxOk();
    // The stored list and the rows part ways here: the request leaves the first at once, while the
    // rows wait for the next binding.
    EXPECT_EQ(Player().p_listReceiveRequests.size(), 2u) << "gone from the stored list";
    EXPECT_EQ(part->p_rows().size(), 3u) << "the row stays until the list is bound again";

    // Accepted: the server's list without it, bound again.
    Tab(QeE_UI_PART::L_Community_Friend);
    // The refused accept left the request on the server, so loading the tab again brings back
    // three rows, Rook's among them.
    Tab(QeE_UI_PART::L_Community_Request);
    rows = part->p_rows();
    ASSERT_EQ(rows.size(), 3u);
    rows[1]->OnClick_Btn_Y();
    Settle();
    ASSERT_EQ(part->p_rows().size(), 2u);
    // With Rook gone, Saffa moves up to the second place.
    EXPECT_EQ(part->p_rows()[1]->p_info()->senderNickname, "Saffa");
    // Both taps used the same address: the refused one and the accepted one.
    EXPECT_EQ(Calls("/friend/accept/" + std::to_string(me) + "/" + std::to_string(kRook)).size(), 2u);
}

// A refused rejection is silent, unlike a refused accept. It still takes the request out of the
// stored list, without binding the rows again.
TEST_F(CommunityScreenTest, AFailedRejectionTakesTheRequestFromTheStoredListOnly)
{
    QeUIL_Community* screen = Open(QeE_UI_PART::L_Community_Request);
    QeUIL_CommunityPart_Request* part = screen->p_partRequest();
    std::vector<QeUIL_Community_RequestItem*> rows = part->p_rows();
    ASSERT_EQ(rows.size(), 3u);
    // Looked up by name, so the test does not depend on where the content set's times put this
    // request.
    const auto saffa = std::find_if(rows.begin(), rows.end(),
                                    [](auto* row) { return row->p_info()->senderNickname == "Saffa"; });
    // Stops the test before an end iterator would be used as a row.
    ASSERT_NE(saffa, rows.end());
    Fail("/community/friend/reject/{userNum}/{senderNum}", {{"cod", 10154}});
    (*saffa)->OnClick_Btn_N();
    Settle();
    EXPECT_FALSE(BoxShown()) << "a refused rejection shows nothing";
    EXPECT_EQ(Player().p_listReceiveRequests.size(), 2u);
    EXPECT_TRUE(std::none_of(Player().p_listReceiveRequests.begin(), Player().p_listReceiveRequests.end(),
                             [](const RequestInformation& r) { return r.senderNickname == "Saffa"; }));
    EXPECT_EQ(part->p_rows().size(), 3u) << "the list on screen is not bound again";
}

// The box tells the player that the character cannot enter, but what the invitation brought stays
// set for later.
TEST_F(CommunityScreenTest, AnAcceptedInvitationKeepsItsValuesWhenTheEntryCharacterIsDead)
{
    // The invitation is expected in the first row; the check of its type stops the test if the
    // content's order changes.
    QeUIL_Community* screen = Open(QeE_UI_PART::L_Community_Request);
    QeUIL_Community_RequestItem* invitation = screen->p_partRequest()->p_rows().at(0);
    ASSERT_EQ(invitation->p_info()->requestType, RequestType::GAME_INVITE);
    M::Character dead;
    dead.characterClass = 1;
    dead.characterStatus = M::CharacterStatus::DEAD;
    // A dead character as the one to enter with is what holds up the way to the game-ready screen.
    Player().p_enterCharacter = dead;
    invitation->OnClick_Btn_Y();
    Settle();
    // The text is looked up by the Korean sentence itself, in which the line break is written as a
    // backslash and an n, two characters.
    EXPECT_EQ(Box(), LocalizationDB::Dynamic("회복 단계부터\\n출전이 가능합니다."));
    // The room key, the invited flag and the region are all kept although the scene does not
    // change.
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "ILSE-" + std::to_string(me));
    EXPECT_TRUE(Player().p_Invited);
    EXPECT_EQ(Player().p_invitationRegion, std::optional<std::string>(""));
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Community) << "the game-ready screen does not open";
}

// Uses one row for all cases. Only the stored list is put back between them, as the row stays on
// screen after a refusal.
TEST_F(CommunityScreenTest, AnInvitationRefusedByTheServerSaysWhyAndLeavesTheStoredListOnly)
{
    QeUIL_Community* screen = Open(QeE_UI_PART::L_Community_Request);
    QeUIL_Community_RequestItem* invitation = screen->p_partRequest()->p_rows().at(0);
    ASSERT_EQ(invitation->p_info()->requestType, RequestType::GAME_INVITE);
    struct Case
    {
        const char* what;
        int code;
        bool readyRoomEntered;
        std::string box;
        bool logged;
    };
    // The same code 10161 stands twice: the ready-room flag alone changes its text and keeps it
    // out of the log.
    const Case cases[] = {
        {"a room that is gone", 10160, false, LocalizationDB::Dynamic("HV_CM_012"), true},
        {"a full room", 10161, false, LocalizationDB::Dynamic("HV_CM_012"), true},
        {"a full room while a broadcast ready room is entered", 10161, true,
         LocalizationDB::Dynamic("대기방이 가득 찼습니다"), false},
        {"a code the screen only logs", 10163, false, "<no box>", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A case that removes the request leaves the stored list empty, so the invitation is put
        // back before the next one.
        Player().p_listReceiveRequests = {*invitation->p_info()};
        QeBroadcastManager::IsReadyRoomProgress = c.readyRoomEntered;
        Fail("/community/game/accept/{roomKey}/{userNum}", {{"cod", c.code}});
        // Cleared for each case, or a log line from an earlier one would satisfy the check below.
        logs->Clear();
        invitation->OnClick_Btn_Y();
        Settle();
        // The flag is static and would carry over into later cases and tests.
        QeBroadcastManager::IsReadyRoomProgress = false;
        EXPECT_EQ(Box(), c.box);
        EXPECT_EQ(logs->Contains("[QeUIL_Community_RequestItem.RequestAcceptInvite]"), c.logged);
        // Gives true for the first two cases and false for the others: the ready-room case shows a
        // box of its own and 10163 shows none. Only where it is true does the request leave the
        // stored list.
        const bool answered = c.code != 10163 && !c.readyRoomEntered;
        if (BoxShown())
            BoxOk();
        EXPECT_EQ(Player().p_listReceiveRequests.empty(), answered) << "only the box of the table removes it";
        EXPECT_EQ(screen->p_partRequest()->p_rows().size(), 3u) << "the list on screen is not bound again";
        EXPECT_FALSE(Player().p_Invited);
    }
}

// Follows an accepted invitation to its end: play mode, room key and region are handed over and
// the scene changes.
TEST_F(CommunityScreenTest, AnInvitationOfAModeOutsideTheTableOpensTheGameReadyScreenOnItsMultiPlayPart)
{
    const std::string key = "NORMAL-ROOM";
    Lists({{"received", json::array({{{"index", 7},
                                      {"sun", kIlse},
                                      {"run", me},
                                      {"requestType", 2},
                                      {"mode", 20},
                                      {"rstr", key},
                                      {"senderNickname", "Ilse"},
                                      {"region", "kr"},
                                      {"addDtm", 0}}})}});
    // Requests under this path prefix get this answer, code 200 with isPossible true, so the check
    // does not keep the player out.
    server->Control("POST", "game/envelope",
                    {{"pathPrefix", "/api/gameplay/check/"}, {"cod", 200}, {"rst", {{"isPossible", true}}}});
    QeUIL_Community* screen = Open(QeE_UI_PART::L_Community_Request);
    ASSERT_EQ(screen->p_partRequest()->p_rows().size(), 1u);
    screen->p_partRequest()->p_rows()[0]->OnClick_Btn_Y();
    Settle();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_GameReady) << logs->Text();
    // The mode is compared as a cast number, since the request carries it as the plain value 20.
    EXPECT_EQ(Player().p_PlayMode, static_cast<PlayMode>(20));
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, key);
    EXPECT_EQ(Player().p_invitationRegion, std::optional<std::string>("kr"));
}

// The room key becomes part of the address path, so characters with a meaning there have to be
// encoded or the server would see another path.
TEST_F(CommunityScreenTest, RoomKeysTravelAsOneEncodedSegment)
{
    struct Case
    {
        std::string key;
        std::string segment;
    };
    // A slash would split the key into two segments and a question mark would begin the query. Two
    // dots would mean the parent directory, so they are encoded although a dot is otherwise
    // allowed in an address.
    const Case cases[] = {{"a/b", "a%2Fb"}, {"x?y=1", "x%3Fy%3D1"}, {"..", "%2E%2E"}};
    json list = json::array();
    // The times fall by one, 1000, 999, 998, so the newest-first order shows the keys in the order
    // of the table.
    for (size_t i = 0; i < std::size(cases); ++i)
        list.push_back({{"index", 40 + static_cast<int>(i)},
                        {"sun", kIlse},
                        {"run", me},
                        {"requestType", 2},
                        {"mode", 40},
                        {"rstr", cases[i].key},
                        {"senderNickname", "Ilse"},
                        {"addDtm", 1000 - static_cast<int>(i)}});
    Lists({{"received", list}});
    QeUIL_Community* screen = Open(QeE_UI_PART::L_Community_Request);
    ASSERT_EQ(screen->p_partRequest()->p_rows().size(), 3u);
    // Each rejection names its room to the server, which finds it by the decoded key and answers
    // the list without it.
    for (int left = 3; left > 0; --left)
    {
        // Fetched again in each round, because the answer binds the list anew and rows from the
        // round before may show other requests.
        std::vector<QeUIL_Community_RequestItem*> rows = screen->p_partRequest()->p_rows();
        ASSERT_EQ(rows.size(), static_cast<size_t>(left));
        rows.front()->OnClick_Btn_N();
        Settle();
    }
    EXPECT_TRUE(Player().p_listReceiveRequests.empty());
    EXPECT_TRUE(Shown(screen->p_partRequest()->Owner(), "Label_NoData"));
    for (const Case& c : cases)
    {
        // Looks for the encoded form in the logged address, so a key that was sent raw or encoded
        // twice gives a count of zero.
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Calls("/community/game/reject/" + c.segment + "/" + std::to_string(me)).size(), 1u);
    }
}

// Two rounds: cancelling the question must send nothing, and confirming it must empty the list.
TEST_F(CommunityScreenTest, RejectAllAsksFirstAndEmptiesTheListWhateverTheAnswerHolds)
{
    QeUIL_Community* screen = Open(QeE_UI_PART::L_Community_Request);
    QeUIL_CommunityPart_Request* part = screen->p_partRequest();
    part->OnClick_Btn_Delete();
    EXPECT_EQ(Box(), LocalizationDB::Dynamic("HV_CM_055"));
    // The settling after the cancel gives a request sent in spite of it the time to show up in the
    // log.
    BoxCancel();
    Settle();
    EXPECT_TRUE(Calls("clearReceiveList").empty()) << "cancel sends nothing";

    // The prepared answer still holds a request from Rook. The list has to end up empty all the
    // same, so it is not filled from this answer.
    Answer(
        "/community/request/clearReceiveList/{userNum}",
        {{"userRequestList", json::array({{{"index", 9}, {"requestType", 1}, {"senderNickname", "Rook"}}})}});
    part->OnClick_Btn_Delete();
    BoxOk();
    Settle();
    EXPECT_TRUE(Player().p_listReceiveRequests.empty());
    EXPECT_TRUE(Shown(part->Owner(), "Label_NoData"));
    // With no requests left there is nothing to reject, so the button goes off together with the
    // list.
    EXPECT_FALSE(part->p_rejectAllEnabled());
}

// ---- The add-friend tab ----

TEST_F(CommunityScreenTest, SearchesSendNothingForARuleBrokenAndSayWhenNobodyIsFound)
{
    // The first searches are stopped by the client's own rules, the next finds nobody, and the
    // last finds a player and goes on to send a request.
    QeUIL_Community* screen = Open(QeE_UI_PART::L_Community_AddFriend);
    QeUIL_CommunityPart_AddFriend* part = screen->p_partAddFriend();
    auto* input = part->Owner()->FindDescendant("Input")->GetComponent<engine::ui::UIInput>();
    struct Case
    {
        const char* what;
        std::string typed;
        std::string box;
    };
    // Too short an input is ignored without a word, while the player's own name is answered with a
    // box. SetUp gave the player that name.
    const Case cases[] = {
        {"an empty input", "", "<no box>"},
        {"one letter", "Z", "<no box>"},
        {"the player's own nickname", "Fernwick", LocalizationDB::Dynamic("HV_CM_058")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        input->SetValue(c.typed);
        part->OnClick_Btn_Search();
        Settle();
        EXPECT_EQ(Box(), c.box);
        if (BoxShown())
            BoxOk();
    }
    // Checked once after the three cases, since none of them may have reached the server.
    EXPECT_TRUE(Calls("/friend/find/").empty());

    input->SetValue("Nobody");
    part->OnClick_Btn_Search();
    Settle();
    EXPECT_EQ(Box(), "Nobody goes by \"Nobody\".");
    BoxOk();
    // Kept after a miss so that the player can correct the name; a hit clears it.
    EXPECT_EQ(input->Value(), "Nobody") << "the input keeps the text";
    EXPECT_TRUE(Shown(part->Owner(), "Label_Empty"));

    input->SetValue("Zinnia");
    part->OnClick_Btn_Search();
    Settle();
    ASSERT_TRUE(part->p_searchInfo()->Owner()->ActiveSelf());
    EXPECT_EQ(Text(part->p_searchInfo()->Owner(), "Label_NicName"), "Zinnia");
    EXPECT_EQ(input->Value(), "");
    EXPECT_FALSE(Shown(part->Owner(), "Label_Empty"));
    // Sending the request closes the search result, so the same player cannot be asked twice from
    // it.
    part->p_searchInfo()->OnClick_Btn_Request();
    Settle();
    EXPECT_FALSE(part->p_searchInfo()->Owner()->ActiveSelf());
    EXPECT_TRUE(Shown(part->Owner(), "Label_Empty"));
    // One request was already in the content set; the new one is added in front of it.
    ASSERT_EQ(part->p_rows().size(), 2u);
    EXPECT_EQ(part->p_rows()[0]->p_info()->nickname, "Zinnia");
}

// A recommendation is drawn from the stored recommended players, leaving out friends, senders of
// received requests and players already asked.
TEST_F(CommunityScreenTest, TheRecommendationLeavesOutFriendsSendersAndRequestedAndIsDrawnAgainAfterARequest)
{
    // The friend and received lists are those of the other tabs, loaded first.
    Open(QeE_UI_PART::L_Community_Friend);
    // The add-friend tab is opened last, because leaving out friends and senders needs those two
    // lists to be loaded.
    Tab(QeE_UI_PART::L_Community_Request);
    Tab(QeE_UI_PART::L_Community_AddFriend);
    QeUIL_CommunityPart_AddFriend* part = UI().p_communityUI()->p_partAddFriend();
    // Four players remain in the stored list, which is also the most rounds the loop below makes.
    EXPECT_EQ(Nicknames(Player().p_listRecommends),
              (std::vector<std::string>{"Umber", "Vale", "Wick", "Yarrow"}));
    ASSERT_TRUE(part->p_recommendFriend());
    EXPECT_EQ(part->p_rows().size(), 1u);
    EXPECT_EQ(part->p_rows()[0]->p_info()->nickname, "Tamsin");

    // Requests to the recommended players until none is left; Yarrow's friend list is full.
    for (int sent = 0; sent < 4 && part->p_recommendFriend(); ++sent)
    {
        // Copied before the tap, since a request that goes through replaces or clears the
        // recommendation.
        const std::string nickname = part->p_recommendFriend()->nickname;
        part->OnClick_Btn_Apply();
        Settle();
        if (nickname == "Yarrow")
        {
            EXPECT_EQ(Box(), "Yarrow's friend list is full.");
            BoxOk();
            // The player on show changes only after a request that was accepted.
            EXPECT_EQ(part->p_recommendFriend()->nickname, "Yarrow") << "a refusal keeps the recommendation";
            std::erase_if(Player().p_listRecommends,
                          [](const FriendInformation& f) { return f.nickname == "Yarrow"; });
            part->OnClick_Btn_Apply(); // refused again: Yarrow stays shown but is out of the draw
            Settle();
            BoxOk();
            continue;
        }
        ASSERT_FALSE(BoxShown()) << Box();
        // After the last player has been asked there may be none left to draw, so the name is
        // compared only if there is one.
        if (part->p_recommendFriend())
        {
            EXPECT_NE(part->p_recommendFriend()->nickname, nickname) << "drawn from the rest";
        }
    }
    // Every recommended player a friend (Pell), a sender (Rook) or asked already (Umber): none.
    Lists({{"sent", json::array({{{"index", 3}, {"run", 900131}, {"nickname", "Umber"}}})},
           {"recommends", json::array({{{"funm", 900131}, {"nnm", "Umber"}},
                                       {{"funm", kPell}, {"nnm", "Pell"}},
                                       {{"funm", kRook}, {"nnm", "Rook"}}})}});
    // The new lists are known only to the server so far. Going over all three tabs loads each of
    // them again, the add-friend tab last as before.
    Tab(QeE_UI_PART::L_Community_Friend);
    Tab(QeE_UI_PART::L_Community_Request);
    Tab(QeE_UI_PART::L_Community_AddFriend);
    // Each of the three fails for a different reason, so missing any one of the exclusions would
    // leave a player to show here.
    EXPECT_FALSE(part->p_recommendFriend());
    EXPECT_TRUE(Shown(part->Owner(), "Label_RecommendEmpty"));
    EXPECT_FALSE(Shown(part->Owner(), "Recommend_Item"));
}

// The first cancel comes too late and the second goes through, on the same request.
TEST_F(CommunityScreenTest, ACancelTheReceiverAcceptedMeanwhileSaysSoAndKeepsTheRowOnScreen)
{
    QeUIL_Community* screen = Open(QeE_UI_PART::L_Community_AddFriend);
    QeUIL_CommunityPart_AddFriend* part = screen->p_partAddFriend();
    ASSERT_EQ(part->p_rows().size(), 1u);
    // This code tells that the receiver accepted in the meantime, and it has a text of its own in
    // the shared table.
    Fail("/community/friend/cancel/{userNum}/{targetNum}", {{"cod", 10153}});
    part->p_rows()[0]->OnClick_Btn_Cancel();
    Settle();
    EXPECT_EQ(Box(), LocalizationDB::Dynamic("HV_CM_060"));
    BoxOk();
    // The stored request is gone at once while its row stays, as with refused answers in the
    // request tab.
    EXPECT_TRUE(Player().p_listSendRequests.empty());
    EXPECT_EQ(part->p_rows().size(), 1u) << "the row stays until the list is next bound";

    // A cancel that goes through: the list shows nothing open.
    Tab(QeE_UI_PART::L_Community_Friend);
    // The prepared failure changed nothing on the server, so loading again brings the request back
    // for the second cancel.
    Tab(QeE_UI_PART::L_Community_AddFriend);
    ASSERT_EQ(part->p_rows().size(), 1u);
    part->p_rows()[0]->OnClick_Btn_Cancel();
    Settle();
    // After a cancel that succeeds the list is bound at once, without a tab switch, and the empty
    // text replaces the scroll view.
    EXPECT_TRUE(Shown(part->Owner(), "Label_NoData"));
    EXPECT_FALSE(part->p_scrollView()->Owner()->ActiveSelf());
}

} // namespace
