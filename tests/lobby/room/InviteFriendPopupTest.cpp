// The friend invitation popup against the test server's friend list and invitation routes: who is
// listed, the invitation with its repeated-invitation box, the row's league marks and the share.
#include "RoomControlsFixture.h"

#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "engine/platform/FakeAndroidPlatform.h"
#include "engine/ui/UISprite.h"
#include "ui/widgets/QeUIScrollView.h"
#include "model/records/LeagueExtension.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

namespace
{

using namespace room_test;

// Each test sets the server's answers, then opens the room, then the popup. That order matters:
// the popup asks for its friends when it is filled and leaves out those already in the room, so
// both must be in place by then.
class InviteFriendPopup : public RoomControlsFixture
{
protected:
    // Builds one friend record under the server's short keys. The defaults give a friend of league
    // 12, past placement and without a title, so a test spells out just what it is about.
    static json Friend(int64_t userNum, const std::string& nickname, int league = 12, bool placement = false,
                       int title = 0)
    {
        return {{"funm", userNum}, {"nnm", nickname}, {"leg", league}, {"bat", placement}, {"rtc", title}};
    }
    // No "times" is given here. Tests that close and reopen the popup rely on this one answer
    // serving both requests.
    void AnswerFriends(const json& friends)
    {
        server->Control("POST", "game/envelope",
                        {{"path", "/api/community/friend/list/501"}, {"cod", 200}, {"rst", {{"userFriendList", friends}}}});
    }
    // Opens the popup as the invite button does and waits for the friend list.
    QeUIL_InviteFriend_Popup& OpenPopup()
    {
        QeUIL_InviteFriend_Popup* popup = QeUIPopupManager::Instance().p_inviteFriend();
        EXPECT_NE(popup, nullptr);
        // The list's title is written once the answer is in.
        auto* title = popup->Owner()->FindDescendant("Label_Title_FriendList")->GetComponent<engine::ui::UILabel>();
        // A reopened popup still carries the title of its last filling. Without this reset the
        // wait below would end at once, before the new answer is in.
        title->SetText("");
        popup->SetData();
        // An EXPECT, since gtest's ASSERT macros need a function that returns void. After a
        // timeout the failure is recorded and the test goes on with a list that was not filled.
        EXPECT_TRUE(PumpUntil([&] { return !title->Text().empty(); }));
        return *popup;
    }
    // Parses the body of each invitation request the server received, in order of arrival. Refused
    // invitations count too, because the request is recorded whatever the answer was.
    std::vector<json> Invitations()
    {
        std::vector<json> out;
        for (const vhtest::ReceivedRequest& request : server->Requests())
            if (request.url == "/api/community/game/invite/")
                out.push_back(json::parse(request.body));
        return out;
    }
    // Reads the popup's own data, not the rows on screen. Tests compare it with Rows to see that
    // both agree.
    static std::vector<std::string> Nicknames(const QeUIL_InviteFriend_Popup& popup)
    {
        std::vector<std::string> names;
        for (const FriendInformation& info : popup.p_friendInformationList())
            names.push_back(info.nickname);
        return names;
    }
    // Collects the rows a player would see: active and holding a friend. The scroll view may also
    // keep rows that are not in use, and a view without an item list gives an empty result.
    static std::vector<QeUIL_InviteFrined_Item*> Rows(QeUIL_InviteFriend_Popup& popup)
    {
        std::vector<QeUIL_InviteFrined_Item*> rows;
        if (auto* view = popup.Owner()->FindDescendant("ScrollView")->GetComponent<QeUIScrollView>())
            for (QeUIL_InviteFrined_Item* row : view->GetItemList<QeUIL_InviteFrined_Item>().value_or(
                     std::vector<QeUIL_InviteFrined_Item*>{}))
                if (row->Owner()->ActiveSelf() && row->p_friendInformation())
                    rows.push_back(row);
        return rows;
    }
    // Finds a row by friend number, not by position. The result is null when no shown row holds
    // that friend, so check it before use.
    static QeUIL_InviteFrined_Item* RowOf(QeUIL_InviteFriend_Popup& popup, int64_t userNum)
    {
        for (QeUIL_InviteFrined_Item* row : Rows(popup))
            if (row->p_friendInformation()->friendUserNum == userNum)
                return row;
        return nullptr;
    }
    // Looks at the marker's sprite in the row. The list of invited friends in QePlayerInfo is
    // separate state, which the tests check on its own.
    static bool Inviting(QeUIL_InviteFrined_Item& row) { return row.Owner()->FindDescendant("Sprite_Inviting")->ActiveSelf(); }
    static bool EmptyMessageShown(QeUIL_InviteFriend_Popup& popup)
    {
        return popup.Owner()->FindDescendant("Label_EmptyMsg")->ActiveSelf();
    }
};

TEST_F(InviteFriendPopup, FriendsAlreadyInTheRoomAreNotListed)
{
    AnswerFriends(json::array({Friend(11, "Oda"), Friend(12, "Pim"), Friend(13, "Quill")}));
    struct Case
    {
        const char* name;
        PlayMode mode;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        // A private room: Oda has joined it.
        {"a private waiting room", PlayMode::HIDDEN, {"Pim", "Quill"}},
        // A team prepare room: Pim is a member; the waiting room's players do not count there.
        {"a team prepare room", PlayMode::TEAM, {"Oda", "Quill"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases fill both sources: Oda (11) sits in the waiting room and Pim (12) in the team
        // list. The play mode set next decides which source filters. HIDDEN drops 11 and leaves
        // Pim and Quill; TEAM drops 12 and leaves Oda and Quill.
        Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true), Player(11, "Oda")}, "ROOM-7");
        QePlayerInfo::Instance().p_PlayMode = c.mode;
        M::MatchingUser member;
        member.userNum = 12;
        QeNetworkManager::Instance().p_teamRoomUserList = {member};
        QeUIL_InviteFriend_Popup& popup = OpenPopup();
        EXPECT_EQ(Nicknames(popup), c.listed);
        // The title counts the friends left after filtering: three from the server less one in the
        // room gives 2.
        EXPECT_EQ(Text(popup.Owner(), "Label_Title_FriendList"), "친구 목록 (2)");
        EXPECT_EQ(Text(popup.Owner(), "Label_RoomCode"), "방 코드 : ROOM-7");
        EXPECT_FALSE(EmptyMessageShown(popup));
        EXPECT_EQ(Rows(popup).size(), 2u);
        popup.Close();
        // Gives the closing time to finish before the message is read and before the next case
        // opens the popup again.
        RunFrames(30);
        EXPECT_TRUE(EmptyMessageShown(popup)) << "closing shows the empty message again";
    }
}

TEST_F(InviteFriendPopup, WithNoFriendLeftTheListIsEmptyAndSaysSo)
{
    // The server does send a friend, but she is already in the room. The list is thus emptied by
    // the filter, 1 - 1 = 0, and not by an empty answer.
    AnswerFriends(json::array({Friend(11, "Oda")}));
    Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true), Player(11, "Oda")});
    QeUIL_InviteFriend_Popup& popup = OpenPopup();
    EXPECT_TRUE(popup.p_friendInformationList().empty());
    EXPECT_EQ(Text(popup.Owner(), "Label_Title_FriendList"), "친구 목록 (0)");
    EXPECT_TRUE(EmptyMessageShown(popup));
    EXPECT_EQ(Text(popup.Owner(), "Label_EmptyMsg"), "초대할 수 있는 친구가 없습니다.");
    EXPECT_TRUE(Rows(popup).empty());
}

TEST_F(InviteFriendPopup, AFailedFriendListShowsItsBoxAndLeavesThePopupAsItWas)
{
    // "times" 1 uses this answer up on the first opening, so the second request falls to the
    // status 500 set below.
    server->Control("POST", "game/envelope",
                    {{"path", "/api/community/friend/list/501"}, {"cod", 200},
                     {"rst", {{"userFriendList", json::array({Friend(11, "Oda"), Friend(12, "Pim")})}}}, {"times", 1}});
    server->Control("POST", "game/envelope", {{"path", "/api/community/friend/list/501"}, {"status", 500}});
    Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true)}, "ROOM-7");
    QeUIL_InviteFriend_Popup& popup = OpenPopup();
    ASSERT_EQ(Nicknames(popup), (std::vector<std::string>{"Oda", "Pim"}));
    popup.Close();
    RunFrames(30);

    // Not OpenPopup, which blanks the title and waits for a new one. A failed request writes no
    // title, so that wait would time out, and the old title checked below would be lost.
    popup.SetData();
    // The error box is the sign that the failure has arrived. The extra frames after it let a late
    // change to the list or title show up before the checks.
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); }));
    RunFrames(2);
    EXPECT_EQ(Nicknames(popup), (std::vector<std::string>{"Oda", "Pim"}));
    EXPECT_EQ(Text(popup.Owner(), "Label_Title_FriendList"), "친구 목록 (2)");
    EXPECT_FALSE(presenter->LoadingShown());
}

TEST_F(InviteFriendPopup, ARepeatedInviteShowsItsBoxAndKeepsTheMarker)
{
    AnswerFriends(json::array({Friend(11, "Oda"), Friend(12, "Pim")}));
    // Accepts the first invitation once. Later ones get code 10159 from the next answer.
    server->Control("POST", "game/envelope",
                    {{"method", "POST"}, {"path", "/api/community/game/invite/"}, {"cod", 200}, {"rst", json::object()},
                     {"times", 1}});
    server->Control("POST", "game/envelope",
                    {{"method", "POST"}, {"path", "/api/community/game/invite/"}, {"cod", 10159}, {"msg", "sent already"}});
    Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true)}, "ROOM-7");
    QeUIL_InviteFriend_Popup& popup = OpenPopup();
    QeUIL_InviteFrined_Item* row = RowOf(popup, 11);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(Inviting(*row));

    row->OnClick_Btn_Invite();
    ASSERT_TRUE(PumpUntil([&] { return Inviting(*row); }));
    // The marker and the invited list must agree as soon as the marker is on.
    EXPECT_EQ(QePlayerInfo::Instance().p_listInvitedFriends, (std::vector<int64_t>{11}));
    ASSERT_EQ(Invitations().size(), 1u);
    // The body carries the room code, the inviting player, the invited friend and the play mode as
    // its number.
    EXPECT_EQ(Invitations()[0]["rk"], "ROOM-7");
    EXPECT_EQ(Invitations()[0]["hunm"], kMe);
    EXPECT_EQ(Invitations()[0]["tunm"], 11);
    EXPECT_EQ(Invitations()[0]["bm"], static_cast<int>(PlayMode::HIDDEN));

    // The second invitation is refused as sent already: its box, then the marker stays.
    row->OnClick_Btn_Invite();
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); }));
    ASSERT_EQ(presenter->boxes.size(), 1u);
    // The box has its own wording for code 10159. The server's "sent already" text is not shown.
    EXPECT_EQ(presenter->boxes[0].message, "이미 초대를 보낸 친구입니다.");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK);
    // The presenter just records the box, so the test calls the handler itself to stand in for a
    // tap on OK.
    presenter->boxes[0].handler(ApiBoxAnswer::OK);
    EXPECT_TRUE(Inviting(*row));
    EXPECT_EQ(QePlayerInfo::Instance().p_listInvitedFriends, (std::vector<int64_t>{11})) << "listed once";
    // Two requests went out, so the popup does not hold back a repeated invitation itself; the
    // server's answer decides. The invited list still has one entry.
    EXPECT_EQ(Invitations().size(), 2u);

    // Opened again in the same room, the invited friend keeps the marker; the other has none.
    popup.Close();
    RunFrames(30);
    QeUIL_InviteFriend_Popup& again = OpenPopup();
    // The rows are looked up afresh, because refilling the list need not put a friend in the same
    // row as before.
    ASSERT_NE(RowOf(again, 11), nullptr);
    EXPECT_TRUE(Inviting(*RowOf(again, 11)));
    EXPECT_FALSE(Inviting(*RowOf(again, 12)));
}

TEST_F(InviteFriendPopup, ARowShowsTitleLeagueAndTierAndAPlacementFriendTheLeagueZeroIcon)
{
    Resources().AddBundle(std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tables"));
    GameDB::league = std::make_shared<const LeagueDB>(LeagueDB::Model{});
    auto products = std::make_shared<ProductDB>();
    // The one title known to the product table has number 4, which Oda carries. Pim carries 0, so
    // his title sprite has to be hidden.
    products->researcherTitles.push_back({4, "EXPLORER", "Title_Explorer"});
    GameDB::product = products;
    // Both friends have league 12. A difference in their league icons can therefore come from the
    // placement flag alone.
    AnswerFriends(json::array({Friend(11, "Oda", 12, false, 4), Friend(12, "Pim", 12, true, 0)}));
    Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true)});
    QeUIL_InviteFriend_Popup& popup = OpenPopup();
    // Also works for a hidden sprite, since the lookup finds inactive objects; the last title
    // check depends on that.
    const auto sprite = [](QeUIL_InviteFrined_Item& row, const std::string& name)
    { return row.Owner()->FindDescendant(name)->GetComponent<engine::ui::UISprite>(); };

    QeUIL_InviteFrined_Item* ranked = RowOf(popup, 11);
    QeUIL_InviteFrined_Item* placement = RowOf(popup, 12);
    ASSERT_TRUE(ranked != nullptr && placement != nullptr);
    const std::string tier = GameDB::league->GetLevelMarkSprite(M::League::HORSE4);
    // Without this guard the tier checks below could pass by comparing two empty names.
    ASSERT_FALSE(tier.empty());
    EXPECT_EQ(Text(ranked->Owner(), "Label_Nickname"), "Oda");
    EXPECT_EQ(sprite(*ranked, "Sprite_League")->SpriteName(), M::LeagueExtension::GetIconName(M::League::HORSE4));
    EXPECT_EQ(sprite(*ranked, "Sprite_LeagueNumber")->SpriteName(), tier);
    EXPECT_TRUE(sprite(*ranked, "Sprite_TournamentTitle")->Owner()->ActiveSelf());
    EXPECT_EQ(sprite(*ranked, "Sprite_TournamentTitle")->SpriteName(), "Title_Explorer");

    // Placement changes the league icon to that of NONE, while the tier mark still follows league
    // 12.
    EXPECT_EQ(sprite(*placement, "Sprite_League")->SpriteName(), M::LeagueExtension::GetIconName(M::League::NONE));
    EXPECT_EQ(sprite(*placement, "Sprite_LeagueNumber")->SpriteName(), tier) << "the tier mark keeps the league";
    EXPECT_FALSE(sprite(*placement, "Sprite_TournamentTitle")->Owner()->ActiveSelf());
    // Searching from the button keeps another label in the row from being matched.
    EXPECT_EQ(Text(placement->Owner()->FindDescendant("Btn_Invite"), "Label"), "초대");
}

TEST_F(InviteFriendPopup, TheShareSendsTheCodeWithASubjectOnlyForPrivateAndTeamRooms)
{
    engine::ScopedFakeAndroidPlatform android;
    AnswerFriends(json::array());
    // The popup is opened once and the mode changes afterwards, so the share has to read the mode
    // when the button is pressed.
    Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true)}, "ROOM-7");
    QeUIL_InviteFriend_Popup& popup = OpenPopup();
    struct Case
    {
        PlayMode mode;
        const char* subject;
    };
    for (const Case& c : {Case{PlayMode::HIDDEN, "비공개 방으로 초대합니다"}, Case{PlayMode::TEAM_PRIVATE, "비공개 방으로 초대합니다"},
                          Case{PlayMode::TEAM, "팀 대기실로 초대합니다"}, Case{PlayMode::NORMAL, ""},
                          Case{PlayMode::RANK, ""}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Drops the previous case's share, so the comparison below also proves that one press
        // makes exactly one call.
        android->ClearCalls();
        QePlayerInfo::Instance().p_PlayMode = c.mode;
        popup.OnClick_Btn_Share();
        // Title and code text are the same in all five modes. For NORMAL and RANK the subject is
        // passed as an empty string, and the code is still sent.
        EXPECT_EQ(android->CallsOf("share"),
                  (std::vector<engine::AndroidCall>{{"share", {"친구에게 방코드 전송", c.subject, "입장코드: ROOM-7"}}}));
    }
}

} // namespace
