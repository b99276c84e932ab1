// The waiting room's owner controls: who owns the room or watches it as its host, the room's
// description and code, and the invite, add-AI and start buttons with their rules, against the
// test server's match socket.
#include "RoomControlsFixture.h"

#include <gtest/gtest.h>

namespace
{

using namespace room_test;

class WaitingRoomOwner : public RoomControlsFixture
{
};

// Every row has exactly one host flag, on the player or on Bram. In the AI and tutorial rows it is
// Bram's, and the player must own the room all the same.
TEST_F(WaitingRoomOwner, TheButtonsFollowTheOwnerAndTheMode)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        bool meHost;
        bool inviteShown, aiShown, aiEnabled, startShown, swapShown;
    };
    // Shown and enabled are separate columns because of the owned team private room: its add-AI
    // button is visible but switched off.
    const Case cases[] = {
        {"a private room the player owns", PlayMode::HIDDEN, true, true, true, true, true, false},
        {"a private room another player owns", PlayMode::HIDDEN, false, false, false, false, false, false},
        // Rooms without an owner check are the player's own, without a host flag; no invitations.
        {"an AI room", PlayMode::AI, false, false, true, true, true, false},
        {"a tutorial room", PlayMode::TUTORIAL, false, false, true, true, true, false},
        {"a team private room the player owns", PlayMode::TEAM_PRIVATE, true, true, true, false, true, true},
        {"a team private room another player owns", PlayMode::TEAM_PRIVATE, false, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Player takes the host flag third and the team fourth here, unlike the cards fixture's
        // Player, whose third argument is the team.
        QeUIL_GameWaiting& room =
            Open(c.mode, {Player(7, "Bram", !c.meHost, 1), Player(kMe, "Wren", c.meHost, 2), Player(9, "Ilse", false, 1)});
        room.CheckOwnerBtn();
        EXPECT_EQ(room.p_isOwner(), c.meHost || c.mode == PlayMode::AI || c.mode == PlayMode::TUTORIAL);
        EXPECT_EQ(Shown("Button_Invite"), c.inviteShown);
        EXPECT_EQ(Shown("Button_InviteAI"), c.aiShown);
        EXPECT_EQ(Enabled("Button_InviteAI"), c.aiEnabled);
        EXPECT_EQ(Shown("Button_Start"), c.startShown);
        EXPECT_EQ(room.p_teamPart()->p_isSwapButtonShown(), c.swapShown);
        // No row names an observer, yet this getter must follow ownership, so a true value does
        // not prove that somebody is watching.
        EXPECT_EQ(room.p_isObserverPlayer(), room.p_isOwner());
    }
}

TEST_F(WaitingRoomOwner, TheFirstHostFlagDecidesTheOwnerAndEveryCellTakesItsPlayersFlag)
{
    QeUIL_GameWaiting& room = Open(PlayMode::HIDDEN, {});
    AddCells(room);
    // Two players carry the flag, Wren in cell 1 and Ilse in cell 2. If the last flag decided, the
    // owner would be Ilse and p_isOwner() would be false.
    room.SetData_UserList(std::vector<M::Character>{Player(7, "Bram"), Player(kMe, "Wren", true), Player(9, "Ilse", true)},
                          0, {}, {}, {});
    room.CheckOwnerBtn();
    EXPECT_TRUE(room.p_isOwner()) << "the first host flag is the player's";
    // The list is as long as the part's cells, so cells without a player are checked too and must
    // be false.
    std::vector<bool> expected(room.p_partNormal()->p_joinedUserItems().size(), false);
    expected[1] = expected[2] = true;
    EXPECT_EQ(CellOwnerFlags(room.p_partNormal()), expected);

    // Without any host flag the owner state stays as it was; the players' cells still take the
    // flags (a cell without a player is cleared when the roster hides it).
    room.SetData_UserList(std::vector<M::Character>{Player(7, "Bram"), Player(kMe, "Wren")}, 0, {}, {}, {});
    room.CheckOwnerBtn();
    EXPECT_TRUE(room.p_isOwner());
    const std::vector<bool> flags = CellOwnerFlags(room.p_partNormal());
    EXPECT_EQ(std::vector<bool>(flags.begin(), flags.begin() + 2), (std::vector<bool>{false, false}));

    // The host badge names the host; without one it hides and the owner state stays.
    room.SetOwner(true, "Bram", 7);
    EXPECT_TRUE(Shown("Sprite_ObserverOwner"));
    EXPECT_EQ(RoomText("Sprite_ObserverOwner", "Label_Nickname"), "Bram");
    // The player owned the room until this call; naming user 7 as host ends that. The next call
    // therefore starts from false and must leave it so.
    EXPECT_FALSE(room.p_isOwner());
    room.SetOwner(false, "", 0);
    EXPECT_FALSE(Shown("Sprite_ObserverOwner"));
    EXPECT_FALSE(room.p_isOwner());

    // Queued matches run no owner check.
    room.SetPlayMode(PlayMode::NORMAL);
    // The player carries the host flag here, so an owner check would turn the state to true; false
    // shows that none ran.
    room.SetData_UserList(std::vector<M::Character>{Player(kMe, "Wren", true)}, 0, {}, {}, {});
    room.CheckOwnerBtn();
    EXPECT_FALSE(room.p_isOwner());
}

TEST_F(WaitingRoomOwner, AnObservingHostOwnsTheControlsButNoCellAndSeesTheKickHint)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        int64_t observer;
        const char* desc;
        const char* firstLine;
    };
    // The descriptions read private / host watching / solo or team. The first row's chat line says
    // that touching a character slot kicks that user; the second row's is the ordinary "you can
    // chat".
    const Case cases[] = {
        {"the player watches a private room", PlayMode::HIDDEN, kMe, "비공개/방장 관전/개인전",
         "[DBA107]캐릭터 슬롯을 터치하면 해당 유저를 강퇴할 수 있습니다.[-]"},
        {"another host watches a team room", PlayMode::TEAM_PRIVATE, 90, "비공개/방장 관전/팀전", "대화를 할 수 있습니다."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QeUIL_GameWaiting& room = Open(c.mode, {});
        AddCells(room);
        room.SetObserver(true, "Host", c.observer);
        // Bram carries a host flag although an observer is set. It must neither mark his cell nor
        // decide the ownership, which follows the observer's number.
        room.SetData_UserList(std::vector<M::Character>{Player(7, "Bram", true, 1), Player(9, "Ilse", false, 2)}, 0, {},
                              {}, {});
        room.CheckOwnerBtn();
        // Team rooms keep their players in the team part, so the cells to check depend on the
        // mode.
        QeUIL_GameWaitingPart* shown = c.mode == PlayMode::TEAM_PRIVATE ? room.p_partTeam() : room.p_partNormal();
        EXPECT_EQ(CellOwnerFlags(shown), std::vector<bool>(shown->p_joinedUserItems().size(), false));
        EXPECT_EQ(room.p_isOwner(), c.observer == kMe);
        EXPECT_EQ(RoomText("Sprite_ObserverOwner", "Label_Nickname"), "Host");
        // This holds in the first row too, where the player owns the controls: owning a watched
        // room is not enough to add an AI player.
        room.UpdateButtonAI();
        EXPECT_FALSE(Enabled("Button_InviteAI")) << "no AI player for a watched room";
        room.UpdateObserverUI();
        EXPECT_EQ(RoomText("RoomInfo", "Label_Desc"), c.desc);
        ASSERT_FALSE(Chat()->p_chatQueue().empty());
        EXPECT_EQ(Chat()->p_chatQueue().back(), c.firstLine);
        // Emptied so that the next row cannot pass its chat check on a line left by this one.
        Chat()->ClearChat();
    }

    // A room the same player hosts while playing: the number of the last observing host stays,
    // yet this room has none, so the chat's first line is the ordinary one.
    QeUIL_GameWaiting& room = Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true)});
    room.SetObserver(false, "Wren", kMe);
    room.SetOwner(true, "Wren", kMe);
    room.UpdateObserverUI();
    EXPECT_EQ(RoomText("RoomInfo", "Label_Desc"), "비공개/방장 참가/개인전");
    EXPECT_EQ(Chat()->p_chatQueue().back(), "대화를 할 수 있습니다.");
    EXPECT_FALSE(room.IsObservingHost());
}

TEST_F(WaitingRoomOwner, TheRoomCodeShowsTheKeyADashOrTheBoundReadyRoomsTitle)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        bool readyRoomInProgress;
        bool bound;
        const char* shown;
    };
    // Every row passes the same key, K-9. The AI and tutorial rooms show a dash in its place, and
    // the last row shows that the progress flag alone does not bring up a title: a bound room is
    // needed as well.
    const Case cases[] = {
        {"a private room", PlayMode::HIDDEN, false, false, "방 코드 : K-9"},
        {"a team private room", PlayMode::TEAM_PRIVATE, false, false, "방 코드 : K-9"},
        {"an AI room", PlayMode::AI, false, false, "방 코드 : -"},
        {"a tutorial room", PlayMode::TUTORIAL, false, false, "방 코드 : -"},
        {"a broadcast ready room", PlayMode::HIDDEN, true, true, "Friday brawl"},
        {"a ready room under way without a bound room", PlayMode::HIDDEN, true, false, "방 코드 : K-9"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QeUIL_GameWaiting& room = Open(c.mode, Players(2));
        // The flag is static and outlives a row, so each row sets it, to false as well as to true.
        // It is set before SetRoomCode, whose text depends on it.
        QeBroadcastManager::IsReadyRoomProgress = c.readyRoomInProgress;
        std::optional<M::BroadcastReadyRoom> bound;
        if (c.bound)
        {
            bound.emplace();
            bound->title = "Friday brawl";
            bound->enablePrize = true;
        }
        // An empty optional is passed on purpose in the rows without a ready room, which replaces
        // what an earlier row bound.
        QeBroadcastManager::Instance().p_bindJoinReadyRoom(bound);
        room.SetRoomCode("K-9");
        EXPECT_EQ(RoomText("RoomInfo", "Label_RoomCode"), c.shown);
        // The prize badge goes with a bound ready room that offers a prize.
        room.ActiveOwner(true);
        // The one bound room offers a prize, so the bound column also serves as the expected
        // badge.
        EXPECT_EQ(Shown("BroadcastReward"), c.bound);
    }
}

TEST_F(WaitingRoomOwner, AddAiIsBarredInTeamRoomsAndReadyRoomsAndByAFullRoom)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        int players;
        bool readyRoomInProgress;
        bool enabled;
    };
    // 9 and 10 players are the two sides of the limit. The two ready room rows differ only in
    // mode: the private room loses the button and the AI room keeps it.
    const Case cases[] = {
        {"a private room of 9", PlayMode::HIDDEN, 9, false, true},
        {"a private room of 10", PlayMode::HIDDEN, 10, false, false},
        {"a private room while a ready room is set up", PlayMode::HIDDEN, 3, true, false},
        {"an AI room while a ready room is set up", PlayMode::AI, 3, true, true},
        {"a team private room", PlayMode::TEAM_PRIVATE, 3, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QeUIL_GameWaiting& room = Open(c.mode, Players(c.players));
        QeBroadcastManager::IsReadyRoomProgress = c.readyRoomInProgress;
        // Each row asks for the button to be on, so where it ends up off, one of the room's rules
        // has overruled the call.
        room.EnableInviteAIButton(true);
        EXPECT_EQ(Enabled("Button_InviteAI"), c.enabled);
        // Fullness depends on the head count alone: the barred rooms with 3 players are not full.
        EXPECT_EQ(room.IsFullUser(), c.players >= 10);
    }
}

TEST_F(WaitingRoomOwner, AddAiAsksOnceAndAFailedAnswerGivesTheButtonBack)
{
    // The two answers are used in order: the first request gets the 500, the second the 200.
    Ingame_Socket* socket = ConnectSocket({{"requestAi", json::array({{{"code", 500}, {"msg", "no AI"}}, {{"code", 200}}})}});
    ASSERT_NE(socket, nullptr);
    QeUIL_GameWaiting& room = Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true), Player(7, "Bram")});
    room.CheckOwnerBtn();
    ASSERT_TRUE(Enabled("Button_InviteAI"));

    room.OnClick_Btn_InviteAI();
    // Checked before Settle(), while the answer is still outstanding; afterwards the refusal has
    // already switched the button on again.
    EXPECT_FALSE(Enabled("Button_InviteAI")) << "off while the request is under way";
    EXPECT_TRUE(presenter->LoadingShown());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received("requestAi").size(), 1u);
    EXPECT_TRUE(Enabled("Button_InviteAI")) << "the refusal gives the button back";
    EXPECT_FALSE(presenter->LoadingShown());
    EXPECT_EQ(presenter->loading.front(), "show 10");

    // Granted: the button waits for the AI player's join.
    room.OnClick_Btn_InviteAI();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received("requestAi").size(), 2u);
    EXPECT_FALSE(Enabled("Button_InviteAI"));
    EXPECT_FALSE(presenter->LoadingShown());

    // A full room, a start under way and the countdown send nothing.
    room.SetData_UserList(Players(10), 0, {}, {}, {});
    // The handler is called directly rather than through the button, so its own checks have to
    // stop the request.
    room.OnClick_Btn_InviteAI();
    // Back to three players, so that the next press is stopped by the start under way and not by a
    // full room.
    room.SetData_UserList(Players(3), 0, {}, {}, {});
    room.EnableBtnsForMatchingStart(true);
    room.OnClick_Btn_InviteAI();
    // Lifted again, so that only the countdown is left to stop the last press.
    room.EnableBtnsForMatchingStart(false);
    room.p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
    room.OnClick_Btn_InviteAI();
    ASSERT_TRUE(Settle());
    // The count runs from the connection on: still the refused and the granted request, and
    // nothing from the three presses above.
    EXPECT_EQ(Received("requestAi").size(), 2u);
}

TEST_F(WaitingRoomOwner, ATeamPrivateRoomStartsOnlyThreeAgainstThree)
{
    // One granted answer is enough, because only the last row may reach the server.
    ASSERT_NE(ConnectSocket({{"startRoom", {{"code", 200}}}}), nullptr);
    struct Case
    {
        const char* name;
        std::vector<int32_t> teams;
        bool sent;
    };
    // Each refused row defeats a simpler rule. 4 against 2 has the right total of six, and 3 of 5
    // has one full team but only two players in the other, so both teams must be counted.
    const Case cases[] = {
        {"4 against 2", {1, 1, 1, 1, 2, 2}, false},
        {"3 red of 5", {1, 1, 1, 2, 2}, false},
        {"3 against 3", {1, 2, 1, 2, 1, 2}, true},
    };
    // Received() returns the starts of all rows so far, so the expected total is carried along: 0,
    // 0, then 1.
    size_t sent = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<M::Character> players;
        for (size_t index = 0; index < c.teams.size(); ++index)
            players.push_back(Player(100 + static_cast<int64_t>(index), "P" + std::to_string(index), index == 0, c.teams[index]));
        QeUIL_GameWaiting& room = Open(PlayMode::TEAM_PRIVATE, players, "TEAM-3");
        room.EnableBtnsForMatchingStart(false);
        // The presenter is shared by the rows. Without this the second refusal could find the
        // first row's box as well and miss the expected count of 1.
        presenter->boxes.clear();
        room.OnClick_Btn_Start();
        ASSERT_TRUE(Settle());
        if (c.sent)
            ++sent;
        const std::vector<json> starts = Received("startRoom");
        ASSERT_EQ(starts.size(), sent);
        if (c.sent)
        {
            // The key sent is the one given to Open as its third argument.
            EXPECT_EQ(starts.back()["param"]["roomKey"], "TEAM-3");
            EXPECT_TRUE(presenter->boxes.empty());
            EXPECT_TRUE(room.p_isClickedStart()) << "stays set after a granted start";
        }
        else
        {
            ASSERT_EQ(presenter->boxes.size(), 1u);
            // Compared through the text's key, so a change of wording in the table does not break
            // the test.
            EXPECT_EQ(presenter->boxes[0].message, LocalizationDB::Dynamic("HV_FM_020"));
            EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK);
            EXPECT_FALSE(room.p_isClickedStart());
        }
    }
}

TEST_F(WaitingRoomOwner, AStartNeedsTwoPlayersAKeyAndASocketAndIsSentOnce)
{
    // Without a socket nothing happens.
    QeUIL_GameWaiting& room = Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true), Player(7, "Bram")});
    // The press must leave no trace: a clicked state left behind would look like a start under
    // way.
    room.OnClick_Btn_Start();
    EXPECT_FALSE(room.p_isClickedStart());
    EXPECT_TRUE(presenter->boxes.empty());

    // The socket is connected after the room was opened, and the same room uses it from here on.
    // The second answer, a grant, stays unused unless a press sends a start it should not.
    ASSERT_NE(ConnectSocket({{"startRoom", json::array({{{"code", 500}, {"msg", "refused"}}, {{"code", 200}}})}}), nullptr);
    // Alone in the room.
    room.SetData_UserList(std::vector<M::Character>{Player(kMe, "Wren", true)}, 0, {}, {}, {});
    // One player is refused with a box saying that a start alone is not possible. Its kind is
    // ERROR_OK, where the uneven teams get a plain OK box.
    room.OnClick_Btn_Start();
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "혼자서는 시작할 수 없습니다.");
    EXPECT_EQ(presenter->boxes[0].title, "시작 불가");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::ERROR_OK);

    // No room key: silent.
    room.SetData_UserList(std::vector<M::Character>{Player(kMe, "Wren", true), Player(7, "Bram")}, 0, {}, {}, {});
    // The roster is back to two players, which leaves the missing key as the only obstacle.
    QeNetworkManager::Instance().secretRoomKey.clear();
    room.OnClick_Btn_Start();
    EXPECT_FALSE(room.p_isClickedStart());

    // A refused start gives start, invite and add-AI back.
    room.CheckOwnerBtn();
    QeNetworkManager::Instance().secretRoomKey = "ROOM-7";
    room.OnClick_Btn_Start();
    EXPECT_TRUE(room.p_isClickedStart());
    EXPECT_FALSE(Enabled("Button_Start"));
    EXPECT_FALSE(Enabled("Button_Invite"));
    EXPECT_FALSE(Enabled("Button_InviteAI"));
    // Pressed again before Settle(), while the first request has no answer yet.
    room.OnClick_Btn_Start();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received("startRoom").size(), 1u) << "a second press while the first is under way sends nothing";
    EXPECT_FALSE(room.p_isClickedStart());
    EXPECT_TRUE(Enabled("Button_Start"));
    EXPECT_TRUE(Enabled("Button_Invite"));
    EXPECT_TRUE(Enabled("Button_InviteAI"));

    // In the countdown the start is not asked for again.
    room.p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
    room.OnClick_Btn_Start();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received("startRoom").size(), 1u);
}

TEST_F(WaitingRoomOwner, TheButtonsCarryTheirTextsAndTheInviteButtonOpensTheInvitation)
{
    QeUIL_GameWaiting& room = Open(PlayMode::HIDDEN, {Player(kMe, "Wren", true), Player(7, "Bram")});
    EXPECT_EQ(RoomText("Button_Invite", "Label"), "초대");
    EXPECT_EQ(RoomText("Button_InviteAI", "Label"), "AI초대");
    EXPECT_EQ(RoomText("Button_Start", "Label"), "시작");
    // The friend list answer, an empty list, is handed to the server before the press that opens
    // the popup.
    server->Control("POST", "game/envelope",
                    {{"path", "/api/community/friend/list/501"}, {"cod", 200}, {"rst", {{"userFriendList", json::array()}}}});
    room.OnClick_Btn_Invite();
    QeUIL_InviteFriend_Popup* popup = QeUIPopupManager::Instance().p_inviteFriend();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    // A popup that merely exists is not enough: its object must be active, and the manager must
    // find it by type among the active ones.
    EXPECT_TRUE(QeUIPopupManager::Instance().GetActivePopup<QeUIL_InviteFriend_Popup>());
}

} // namespace
