// The ready rooms against the test server: the list panel (made visible here, as nothing of the
// lobby opens it) with its order, marks, mode texts and selection, and the ready-room view in the
// big popup: the prize table, the host of a team room, the join's password check and the
// creation's checks, the creation sent at once for an observing host.
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIToggle.h"
#include "lobby/live/LiveFixture.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/panels/LobbyPanelComponents.h"
#include "lobby/panels/LobbyPanelManager.h"
#include "lobby/shell/BigPopupControl.h"
#include "observer/broadcast/BroadcastComponents.h"
#include "observer/broadcast/BroadcastPanel.h"
#include "observer/broadcast/BroadcastReadyView.h"
#include "observer/broadcast/BroadcastSettingView.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/ListComponents.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/kit/TessWrapContent.h"

#include <gtest/gtest.h>

namespace
{

using namespace livetest;
using Varnholt::Model::BroadcastReadyRoom;
using View = BroadcastReadyView;

// Makes one room as the server lists it. The prize map is filled in even when the prize flag is
// off, so a reward mark can come from the flag alone. The fixed counts 3 and 10 are what the rows
// show as "3/10".
json ReadyRoom(const std::string& key, int64_t createdAt, int mode, const std::string& password, bool prize,
               bool observer)
{
    return {{"rky", key},
            {"cat", createdAt},
            {"ttl", "Room " + key},
            {"hun", 900},
            {"hunk", "Host" + key},
            {"lrp", 500},
            {"bmd", mode},
            {"hobs", observer},
            {"enpz", prize},
            {"pzm", {{"0", 500}, {"1", 200}}},
            {"pwd", password},
            {"mc", 10},
            {"cc", 3},
            {"bsh", ""}};
}

// Puts the big popup and the ready-room view under the UI root for each test. A test first tells
// the server what to answer with ServeRooms, then opens the list or calls Show, and reads the
// results from the view's objects and from the managers.
class ReadyRoomTest : public LiveFixture
{
protected:
    void SetUp() override
    {
        LiveFixture::SetUp();
        // The managers and the button keep static state between tests, so they are reset before
        // any component is registered or any layout is built.
        LobbyPanelManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        RegisterLobbyPanelComponents();
        RegisterListComponents();
        RegisterBroadcastComponents();
        engine::SceneObject* camera = UI().p_goUIRoot();
        ASSERT_NE(camera, nullptr);
        camera->SetTag("MainCamera");
        control = Make<BigPopupControl>("UIL_BigPopupControl", camera);
        ASSERT_NE(control, nullptr) << logs->Text();
        view = Make<View>("UIL_BroadcastReadyView", control->Owner());
        ASSERT_NE(view, nullptr) << logs->Text();
        // Init follows the making of the view, which must already sit under the control; the
        // setting view's test adds a second view and calls Init again.
        control->Init();
        QeBroadcastManager::IsReadyRoomProgress = false;
    }
    void TearDown() override
    {
        // A static flag that outlives the fixture, so it is cleared here as well as in SetUp.
        QeBroadcastManager::IsReadyRoomProgress = false;
        // The join test leaves a room key in this manager; without the reset the next test would
        // start with it.
        QeNetworkManager::ResetInstanceForTests();
        LobbyPanelManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        LiveFixture::TearDown();
    }
    // Instantiates a layout and finds its T, inactive objects included, since a popup view may
    // start hidden. Gives null when the layout is missing, cannot be instantiated or holds no T,
    // so callers assert on the result.
    template <class T> T* Make(const std::string& name, engine::SceneObject* parent)
    {
        auto layout = QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
        if (layout == nullptr)
            return nullptr;
        engine::SceneObject* object = layout->Instantiate(parent);
        return object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
    }
    // Sets what the lobby answers from now on. With streamer false the player's own broadcast
    // entry is left out of the state.
    static void ServeRooms(const std::vector<json>& rooms, bool streamer = true)
    {
        json state = {{"prefix", "/api"}, {"openRooms", rooms}, {"broadcastRooms", json::object()}};
        if (streamer)
            state["broadcastInfo"] = {{"userNum", kMe}, {"grade", 1}};
        server->Control("POST", "game/lobby", state);
    }
    // Call ServeRooms first, as this loads what the server holds at that moment. The assertion
    // here ends this helper and not the test that calls it.
    void LoadStreamer()
    {
        bool done = false;
        QeBroadcastManager::Instance().LoadMyBroadcastRoom([&] { done = true; });
        ASSERT_TRUE(PumpUntil([&] { return done; }));
    }
    // The view shown for a room (or for creating), as the list opens it.
    void Show(const std::optional<BroadcastReadyRoom>& room, bool join)
    {
        // The room is set before the popup opens, so the view already knows what it shows; an
        // empty room with join false means a creation.
        view->SetRoomInformation(room, join);
        control->open(BigPopupCategory::BroadcastReadyView);
        RunFor(0.5);
        ASSERT_TRUE(view->Owner()->ActiveSelf()) << logs->Text();
    }
    // Takes a zero-based place, while the objects are numbered from one: index 0 is Place_1 and
    // index 9 is Place_10. The path must exist, as the found object is used without a check.
    engine::ui::UIInput* Place(int index) const
    {
        return view->Owner()
            ->Find("Reward/GemList/Place_" + std::to_string(index + 1) + "/Input")
            ->GetComponent<engine::ui::UIInput>();
    }
    // A place counts as open when its input's collider is enabled, since a disabled collider takes
    // no clicks.
    bool PlaceOpen(int index) const
    {
        return Place(index)->Owner()->GetComponent<engine::ui::UIBoxCollider>()->Enabled();
    }
    engine::ui::UIInput* Input(const char* path) const
    {
        return view->Owner()->Find(path)->GetComponent<engine::ui::UIInput>();
    }
    // Fills the client's room model directly, without the server, for tests that start from a room
    // already chosen. The default mode is the one the join test later expects in the player info.
    static BroadcastReadyRoom Room(const std::string& key, const std::string& password,
                                   PlayMode mode = PlayMode::HIDDEN)
    {
        BroadcastReadyRoom room;
        room.roomKey = key;
        room.title = "Room " + key;
        room.hostUserNick = "Host";
        room.password = password;
        room.playMode = mode;
        return room;
    }

    // Both point to components owned by the scene and are set again by each SetUp.
    BigPopupControl* control = nullptr;
    View* view = nullptr;
};

TEST_F(ReadyRoomTest, TheListShowsTheRoomsNewestFirstWithTheirMarksAndOneSelectedRow)
{
    // Starts with no rooms, so that the empty list is checked before the refresh brings any.
    ServeRooms({});
    BroadcastPanel* panel = Make<BroadcastPanel>("UIL_BroadcastPanel", UI().p_goUIRoot());
    ASSERT_NE(panel, nullptr) << logs->Text();
    panel->open();
    RunFor(1.2);
    BroadcastReady* list = panel->p_ready();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list->IsListShown(); })) << logs->Text();
    EXPECT_TRUE(list->p_filteringItemList()->empty()) << "an empty answer, an empty list";
    EXPECT_EQ(LabelText(panel->Owner(), "Label_SubViewTitle"), "VHBC_CustomGameLobby_Main_Title");

    // The creation times 5, 9 and 7 give B, C, A as newest first, which matches neither the order
    // served nor the order of the keys, so a list left unsorted fails.
    ServeRooms({ReadyRoom("A", 5, 10, "", false, false), ReadyRoom("B", 9, 41, "x", true, false),
                ReadyRoom("C", 7, 12, "long password", false, true)});
    // Counted before the refresh, so the wait below needs a new request and cannot be met by the
    // one made on opening.
    const size_t asked = Count("/broadcast/openRoomList");
    panel->RefreshButton();
    RunFor(1.1);
    ASSERT_TRUE(PumpUntil(
        [&] { return Count("/broadcast/openRoomList") > asked && list->p_filteringItemList()->size() == 3; }))
        << logs->Text();
    Step(0.0);
    std::vector<std::string> keys;
    for (const BroadcastReadyRoom& room : *list->p_filteringItemList())
        keys.push_back(room.roomKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "C", "A"}));

    auto* content =
        panel->Owner()->Find("SubView/Ready/ScrollView/WrapContent")->GetComponent<TessWrapContent>();
    ASSERT_NE(content, nullptr);
    // Keyed by room, so the checks do not depend on where a row sits. Rows that are inactive or
    // have no room are skipped, and three entries then mean that each room has a row of its own.
    std::map<std::string, BroadcastReadyRoomItem*> rows;
    for (const auto& row : content->Rows())
        if (row && row->ActiveSelf())
            if (auto* item = row->GetComponent<BroadcastReadyRoomItem>();
                item != nullptr && item->p_bindRoom())
                rows[item->p_bindRoom()->roomKey] = item;
    ASSERT_EQ(rows.size(), 3u);
    struct Shown
    {
        const char* key;
        const char* mode;
        bool prize;
        bool observer;
        bool password;
    };
    // Mode 10 shows the first option's text and 41 the second's, while 12 has no text here and
    // leaves the label empty. Each mark is on for at least one room and off for another, so a mark
    // stuck either way is caught.
    for (const Shown& s : {Shown{"A", "VHBC_CustomGameLobby_CGCreate_Mode_Option1", false, false, false},
                           Shown{"B", "VHBC_CustomGameLobby_CGCreate_Mode_Option2", true, false, true},
                           Shown{"C", "", false, true, true}})
    {
        SCOPED_TRACE(s.key);
        BroadcastReadyRoomItem* row = rows.at(s.key);
        EXPECT_EQ(LabelText(row->Owner(), "Label_Mode"), s.mode);
        EXPECT_EQ(LabelText(row->Owner(), "Label_Personnel"), "3/10");
        EXPECT_EQ(row->IsMarkActive("Reward"), s.prize);
        EXPECT_EQ(row->IsMarkActive("Observer"), s.observer);
        EXPECT_EQ(row->IsMarkActive("Private"), s.password);
    }

    // A row's click selects only that row and shows its room for joining.
    list->OnClickReadyItem(&*rows.at("C")->p_bindRoom());
    RunFor(0.5);
    // Room C is second in B, C, A, hence index 1.
    EXPECT_EQ(list->p_currentRoomIndex(), 1);
    for (const auto& [key, row] : rows)
        EXPECT_EQ(row->p_bindRoom()->isSelect, key == "C") << key;
    const engine::Color selectedFont = engine::Color::FromRgba32({255, 255, 255, 255});
    EXPECT_EQ(rows.at("C")->Owner()->Find("Label_RoomTitle")->GetComponent<engine::ui::UILabel>()->GetColor(),
              selectedFont);
    // Without this second comparison a title that is white in every row would pass as selected.
    EXPECT_NE(rows.at("A")->Owner()->Find("Label_RoomTitle")->GetComponent<engine::ui::UILabel>()->GetColor(),
              selectedFont);
    EXPECT_TRUE(view->Owner()->ActiveSelf());
    EXPECT_TRUE(view->p_isRoomInformation());
    // Room C has both a password and an observing host, so both options read 1.
    EXPECT_EQ(view->p_option(View::PRIVATE), 1);
    EXPECT_EQ(view->p_option(View::OBSERVER), 1);
    // Asserted first because the next line reads through the optional.
    ASSERT_TRUE(QeBroadcastManager::Instance().p_bindJoinReadyRoom().has_value());
    EXPECT_EQ(QeBroadcastManager::Instance().p_bindJoinReadyRoom()->roomKey, "C");
    EXPECT_FALSE(logs->Contains("long password")) << "a listed password reaches no log line";
}

TEST_F(ReadyRoomTest, ThePrizeTableOffersTenPlacesSoloAndTwoTeamAndKeepsEachPlaceInBounds)
{
    ServeRooms({});
    LoadStreamer();
    Show(std::nullopt, false);
    // A creation brings no prizes to fill in, and the view logs that.
    EXPECT_TRUE(logs->Contains("[BroadcastReadyView.SetRewardList] rewardList is Null or Count 0"));
    // Prize off: every place shows "-", the map holds 0 for every place object.
    EXPECT_EQ(Place(0)->Value(), "-");
    EXPECT_FALSE(PlaceOpen(0));
    // The keys are zero-based places, and a dash counts as 0 instead of dropping the place from
    // the map.
    EXPECT_EQ(*view->MakeRewardList(),
              (std::map<int32_t, int32_t>{
                  {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}));

    // No mode has been chosen yet, so the table still has the ten places of a solo room.
    view->SelectOption(View::REWARD, 1);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_TRUE(PlaceOpen(i)) << i;
        EXPECT_EQ(Place(i)->Value(), "0") << "a shown dash becomes 0";
    }
    struct Typed
    {
        int place;
        const char* text;
        const char* shown;
    };
    // 5000 is cut to 1000, "12-" ends up as 0, 250 stays and an empty text is left empty. The
    // total is then 1000 + 0 + 250 + 0 = 1250, with the six untouched places at 0.
    for (const Typed& t :
         {Typed{0, "5000", "1000"}, Typed{1, "12-", "0"}, Typed{2, "250", "250"}, Typed{3, "", ""}})
    {
        Place(t.place)->SetValue(t.text);
        EXPECT_EQ(Place(t.place)->Value(), t.shown) << t.text;
    }
    EXPECT_EQ(view->p_total(), 1250);
    EXPECT_EQ(LabelText(view->Owner(), "Reward/Label_TotalJam"), "1250");
    const auto solo = *view->MakeRewardList();
    EXPECT_EQ(solo.size(), 10u);
    EXPECT_EQ(solo.at(0), 1000);
    EXPECT_EQ(solo.at(3), 0) << "an empty place counts 0";

    // Team: two places; the others empty out to "-"; the host must play.
    view->SelectOption(View::OBSERVER, 1);
    // Watching was switched on just before, so the 0 expected below can come only from the change
    // of mode.
    view->SelectOption(View::MODE, 1);
    EXPECT_EQ(view->p_option(View::OBSERVER), 0) << "a team room's host plays";
    EXPECT_FALSE(view->Owner()
                     ->Find("ComboBox_Observer/SeletedBox")
                     ->GetComponent<engine::ui::UIBoxCollider>()
                     ->Enabled());
    EXPECT_TRUE(PlaceOpen(1));
    for (int i = 2; i < 10; ++i)
    {
        EXPECT_FALSE(PlaceOpen(i)) << i;
        EXPECT_EQ(Place(i)->Value(), "-") << i;
    }
    // The 250 typed into the third place goes with that place: the map shrinks to two entries and
    // the total falls from 1250 to 1000.
    EXPECT_EQ(*view->MakeRewardList(), (std::map<int32_t, int32_t>{{0, 1000}, {1, 0}}));
    EXPECT_EQ(view->p_total(), 1000);
}

// Confirming compares the password and stores the room, the typed password and the player's mode
// for the enter button; it sends no join itself.
TEST_F(ReadyRoomTest, AJoinChecksThePasswordAndLeavesTheRequestToTheEnterButton)
{
    ServeRooms({});
    struct Case
    {
        const char* name;
        std::string roomPassword;
        std::string typed;
        bool joins;
    };
    // Blanks do not count as a password on either side: three spaces typed for "4321" are refused,
    // while a room whose password is two spaces is open to an empty entry.
    const std::vector<Case> cases = {
        {"wrong", "4321", "1234", false}, {"blank", "4321", "   ", false}, {"empty", "4321", "", false},
        {"right", "4321", "4321", true},  {"open room", "", "", true},     {"blank room", "  ", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share the managers, so the flag, the chosen room and the popup are put back
        // before each one; otherwise a case could pass on what the last one left.
        QeBroadcastManager::IsReadyRoomProgress = false;
        QeBroadcastManager::Instance().p_bindJoinReadyRoom(std::nullopt);
        control->close();
        RunFor(0.5);
        Show(Room("R1", c.roomPassword), true);
        EXPECT_FALSE(QeBroadcastManager::IsReadyRoomProgress) << "opening clears the flags";
        Input("PrivatePass/Input_Pass")->SetValue(c.typed);
        // Cleared after the typing, so the log checks below see what confirming writes and nothing
        // earlier.
        logs->Clear();
        view->OnClickConfirmButton();
        Step(0.0);
        if (!c.joins)
        {
            ASSERT_TRUE(BoxShown());
            EXPECT_EQ(BoxText(), "VHBC_CustomGameLobby_CGJoin_Popup_Wrong_Password");
            // Closed here, so that a box seen in the next case is that case's own.
            BoxOK();
            EXPECT_FALSE(QeBroadcastManager::Instance().p_enterReadyRoom());
            continue;
        }
        EXPECT_FALSE(BoxShown());
        EXPECT_TRUE(QeBroadcastManager::Instance().p_enterReadyRoom());
        EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "R1");
        EXPECT_EQ(QePlayerInfo::Instance().p_PlayMode, PlayMode::HIDDEN);
        EXPECT_TRUE(QePlayerInfo::Instance().p_Invited);
        // The typed text is kept as it was entered, which for the two open rooms is the empty
        // string.
        EXPECT_EQ(QeBroadcastManager::Instance().p_joinRoomPass(), c.typed);
        // No view answers the game-ready category here: the control says so.
        EXPECT_TRUE(logs->Contains("[BigPopUpControl.open] view is null")) << logs->Text();
        EXPECT_EQ(Count("/ingame/joinOpen"), 0u) << "the enter button sends the join";
        EXPECT_FALSE(logs->Contains("4321"));
    }
}

// A confirmed creation goes one of two ways: with a playing host it is stored until the enter
// button, with an observing host the request leaves at once. A refused one does neither and shows
// a box.
TEST_F(ReadyRoomTest, ACreationIsCheckedAndSentAtOnceOnlyForAnObservingHost)
{
    ServeRooms({});
    server->Control("POST", "game/room", {{"prefix", "/api"}});
    LoadStreamer();
    struct Refusal
    {
        const char* name;
        std::string title;
        int isPrivate;
        std::string pass;
        const char* box;
    };
    // Each case has a single reason to be refused: the untitled room is not private, and the two
    // private rooms have a title. Three spaces are treated as no password.
    for (const Refusal& r :
         {Refusal{"no title", "", 0, "", "VHBC_CustomGameLobby_CGCreate_Popup_Rejected_Title"},
          Refusal{"private without a password", "Friday", 1, "",
                  "VHBC_CustomGameLobby_CGCreate_Private_Password_Guide"},
          Refusal{"private with a blank password", "Friday", 1, "   ",
                  "VHBC_CustomGameLobby_CGCreate_Private_Password_Guide"}})
    {
        SCOPED_TRACE(r.name);
        control->close();
        RunFor(0.5);
        Show(std::nullopt, false);
        Input("Title/Input_Title")->SetValue(r.title);
        view->SelectOption(View::PRIVATE, r.isPrivate);
        Input("PrivatePass/Input_Pass")->SetValue(r.pass);
        view->OnClickConfirmButton();
        Step(0.0);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), r.box);
        BoxOK();
        // Checked after the box is closed, so dismissing the refusal does not let the creation
        // through either.
        EXPECT_FALSE(QeBroadcastManager::Instance().p_createReadyRoom());
    }

    // The host plays: the creation waits for the enter button; an open room keeps no password.
    control->close();
    RunFor(0.5);
    Show(std::nullopt, false);
    Input("Title/Input_Title")->SetValue("Friday");
    view->SelectOption(View::PRIVATE, 1);
    // One dash is enough to empty the whole text, not just to lose the dash.
    Input("PrivatePass/Input_Pass")->SetValue("typed-then-dropped");
    EXPECT_EQ(Input("PrivatePass/Input_Pass")->Value(), "") << "a password with - is emptied";
    // A valid password is typed before the room is made open again, so the empty password stored
    // below shows that confirming drops it.
    Input("PrivatePass/Input_Pass")->SetValue("kept");
    view->SelectOption(View::PRIVATE, 0);
    view->OnClickConfirmButton();
    Step(0.0);
    EXPECT_TRUE(QeBroadcastManager::Instance().p_createReadyRoom());
    EXPECT_EQ(QeBroadcastManager::Instance().GetReadyRoom().pass, "");
    EXPECT_EQ(QeBroadcastManager::Instance().GetReadyRoom().title, "Friday");
    // No request has left yet, which also gives the observing case below a count that starts from
    // zero.
    EXPECT_EQ(Count("/ingame/createOpen"), 0u);

    // The host watches: sent at once.
    control->close();
    RunFor(0.5);
    Show(std::nullopt, false);
    Input("Title/Input_Title")->SetValue("Watched");
    view->SelectOption(View::OBSERVER, 1);
    view->OnClickConfirmButton();
    // The sending is asynchronous, so the count is awaited; it must be exactly one.
    ASSERT_TRUE(PumpUntil([&] { return Count("/ingame/createOpen/10") == 1; })) << logs->Text();
    EXPECT_TRUE(QeBroadcastManager::Instance().GetReadyRoom().isObserver);
}

} // namespace

namespace
{

// The big popup's form of the live room setting: what differs from the popup.
TEST_F(ReadyRoomTest, TheSettingViewDiffersFromThePopupAsItsFormAsks)
{
    // The namespace is spelled out because inside the test body the fixture's own Room would be
    // found first. The room is built here but served later, so the first opening finds none.
    json mine = livetest::Room(kMe, "Mine", "ja", std::chrono::minutes(30), "Cam,Rank");
    json state = {{"prefix", "/api"},
                  {"broadcastRooms", json::object()},
                  {"broadcastInfo", {{"userNum", kMe}, {"grade", 1}}}};
    server->Control("POST", "game/lobby", state);
    auto* settings = Make<BroadcastSettingView>("UIL_BroadcastSettingView", control->Owner());
    ASSERT_NE(settings, nullptr) << logs->Text();
    // SetUp's Init ran before this view existed, so the control is initialised again to take it
    // in.
    control->Init();
    control->open(BigPopupCategory::BroadcastSettingView);
    auto value = [&](const char* name)
    { return settings->Owner()->Find(name)->GetComponent<engine::ui::UIInput>()->Value(); };
    // Shown once its own room has loaded.
    RunFor(0.5);
    ASSERT_TRUE(PumpUntil(
        [&] { return settings->isOpend && value("Input_Title") == "VHBC_VHLive_BCSetting_Title_Guide"; }))
        << logs->Text();
    EXPECT_EQ(value("Input_Address"), "") << "no scheme to start from";
    EXPECT_EQ(value("Input_Title"), "VHBC_VHLive_BCSetting_Title_Guide");
    EXPECT_EQ(settings->p_languageCode(), 2) << "the text language";
    // With no room of the player's own there is nothing to release, so the button is disabled; it
    // is enabled further down, once the room is listed.
    EXPECT_FALSE(
        settings->Owner()->Find("Button_Release")->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
    EXPECT_EQ(settings->MakeConceptList(), "");

    // Five toggles on: the fifth goes back off.
    auto toggle = [&](int number)
    {
        return settings->Owner()
            ->Find("Concept/Grid/Toggle_" + std::to_string(number))
            ->GetComponent<engine::ui::UIToggle>();
    };
    // Switched on out of order on purpose. Toggle 1 comes fifth and goes back off, leaving 2, 3, 5
    // and 8, and the concept list follows those numbers and not the order of the clicks.
    for (int number : {8, 2, 5, 3, 1})
        toggle(number)->Set(true);
    EXPECT_FALSE(toggle(1)->Value());
    EXPECT_TRUE(logs->Contains("[BroadcastSettingView.OnChangeConceptToggle] Check Over ==> Max 5"));
    EXPECT_EQ(settings->MakeConceptList(), "Normal,Team,Walkthrough,Cam") << "in toggle order";

    // The saved room fills the fields; "other" is stored as "etc".
    server->Control("POST", "game/lobby",
                    {{"prefix", "/api"},
                     {"broadcastRooms", {{std::to_string(kMe), mine}}},
                     {"broadcastInfo", {{"userNum", kMe}, {"grade", 1}}}});
    control->close();
    RunFor(0.5);
    bool listed = false;
    // The new server state reaches the client by this request; it is awaited so that the manager
    // knows the saved room before the view opens again.
    QeBroadcastManager::Instance().RequestBroadcastListAll(0.0f, [&] { listed = true; });
    ASSERT_TRUE(PumpUntil([&] { return listed; }));
    control->open(BigPopupCategory::BroadcastSettingView);
    ASSERT_TRUE(PumpUntil([&] { return settings->isOpend && value("Input_Title") == "Mine"; }))
        << logs->Text();
    RunFor(0.5);
    ASSERT_TRUE(QeBroadcastManager::Instance().IsExistMyRoom());
    EXPECT_EQ(settings->p_languageCode(), 3) << "ja";
    // The room's "Cam,Rank" stands for toggles 8 and 1. Toggle 1 was off before, so finding it on
    // shows that the saved room was read.
    EXPECT_TRUE(toggle(8)->Value());
    EXPECT_TRUE(toggle(1)->Value());
    EXPECT_TRUE(
        settings->Owner()->Find("Button_Release")->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
    // 99 picks the "other" entry, replacing the "ja" that was loaded.
    settings->SelectLanguage(99);
    settings->OnClickRegistRoomButton();
    ASSERT_TRUE(PumpUntil([&] { return BoxShown(); })) << logs->Text();
    EXPECT_EQ(BoxText(), "VHBC_VHLive_BCSetting_Popup_ConfirmB");
    // Read back from the server and not from the view, so it shows what was sent and stored.
    // Waiting for the box first makes sure that the registration has been answered.
    EXPECT_EQ(server->Control("GET", "game/lobby")["broadcastRooms"][std::to_string(kMe)]["lanc"], "etc");
}

} // namespace
