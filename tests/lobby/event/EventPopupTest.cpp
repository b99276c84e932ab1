/*
 * Runs the lobby's event popup on its real templates against a test server, with a wall clock that
 * stands still unless a test moves it. A test first hands event records and quests to the account
 * and the server, then opens the popup, which makes its tabs from the account's data and asks the
 * server for the event list. The answer replaces the account's records and starts any queued
 * reward announcement. Account, quest manager, tables and request settings are shared state, so
 * they are reset around each test, and records have to be given before the popup opens.
 */
#include "core/QeTimer.h"
#include "data/GameDB.h"
#include "data/tables/AttendanceEventDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/QuestDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/json/Record.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/event/EventComponents.h"
#include "lobby/event/QeUIL_EventPopup.h"
#include "lobby/event/QeUIL_EventPopup_Attendance.h"
#include "lobby/event/QeUIL_EventPopup_Attendance_Item.h"
#include "lobby/event/QeUIL_EventPopup_Attendance_Repeat.h"
#include "lobby/event/QeUIL_EventPopup_FirstInapp.h"
#include "lobby/event/QeUIL_EventPopup_FirstInapp_Item.h"
#include "lobby/event/QeUIL_EventPopup_UseGem.h"
#include "lobby/event/QeUIL_EventPopup_UseGem_Item.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "model/TextRows.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ApiOnTestServer.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Varnholt::Model::AttendanceEventRecord;
using Varnholt::Model::QuestProgress;
using EventID = AttendanceEventRecord::EventID;

// 2026-01-05 12:00 UTC, 21:00 in Seoul: three hours before the daily reset.
const engine::UtcTime kNow = std::chrono::sys_days(std::chrono::year(2026) / 1 / 5) + 12h;

// The wire carries times as whole milliseconds since the epoch, so instants such as kNow + 168h
// pass through here before they go into a record.
int64_t Millis(engine::UtcTime instant)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

nlohmann::json ContentTemplate(const std::string& name)
{
    // The templates are read from the source tree's content folder, so a renamed child in a prefab
    // shows up in these tests. A missing file makes the parser throw.
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return nlohmann::json::parse(in);
}

template <class Table> std::shared_ptr<const Table> MakeTable(const nlohmann::json& rows)
{
    // The rows are written out as text and read back through the record reader, so a test table
    // goes through the same wire keys as real data. The table is shared as const and is replaced
    // as a whole, never edited.
    auto model = engine::json::ReadText<typename Table::Model>(rows.dump());
    EXPECT_TRUE(model.HasValue()) << model.ErrorMessage();
    return std::make_shared<const Table>(std::move(model.Value()));
}

// A record as the server writes it, ending in a week.
nlohmann::json Record(int eventId, int count, bool activatedNow, bool rewarded = false)
{
    // The count is the number of days counted so far. With atv set, today's visit has just been
    // counted and its reward is still to be announced: count 3 with atv means that days 1 and 2
    // are settled and day 3 is pending.
    return {{"eid", eventId},
            {"cnt", count},
            {"atv", activatedNow},
            {"sd", Millis(kNow - 48h)},
            {"ed", Millis(kNow + 168h)},
            {"rwd", rewarded}};
}

// Cleared and rewarded together give the state of a row: neither is in progress, cleared alone can
// be claimed, both is claimed. A negative time left makes the quest expired. The first id names
// the progress and is the one a claim sends; the second names the quest in the table.
nlohmann::json Quest(int64_t qpid, int questId, bool cleared, bool rewarded, int renewalType = 10,
                     std::chrono::hours left = 168h)
{
    return {{"qpid", qpid},
            {"qd", questId},
            {"pg", 0},
            {"c", cleared},
            {"r", rewarded},
            {"rt", renewalType},
            {"ed", Millis(kNow + left)}};
}

// The lobby scene with the event popup's own templates, on a wall clock standing at kNow in
// Seoul's zone, against the test server holding the test's events. Tables: a seven-day welcome
// event (1), a seven-day winter event (2), the first purchase (3: characters 31, 33, 34) and a
// ten-day repeat event (5).
class EventPopupTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        // A fixed offset of nine hours has no daylight saving, so the daily reset stays at 15:00
        // UTC whatever the date or the zone of the machine.
        clock = std::make_shared<engine::FakeWallClock>(kNow, engine::TimeZone::FixedOffset(9h));
        engine::Services::SetWallClock(clock);
        // The request factory and the API settings outlive a test, so both are reset before the
        // API is pointed at this test's server.
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        vhtest::UseApiOn(server);
        engine::RegisterAnimComponents();
        RegisterWidgetComponents();
        RegisterEventComponents();
        // The popup builds its panels, cells and rows from these templates by name, so the parts
        // are registered along with the popup itself, and the reward popup with them.
        for (const char* name :
             {"UIL_EventPopup", "UIL_EventPopup_Attendance", "UIL_EventPopup_Attendance_Item",
              "UIL_EventPopup_Attendance_Repeat", "UIL_EventPopup_FirstInapp", "UIL_EventPopup_UseGem",
              "UIL_EventPopup_UseGem_Item", "UIL_RewardPopup"})
            AddTemplate(std::string(name) + ".prefab", ContentTemplate(name));
        Register();

        auto goods = [](const std::string& code, int amount) {
            return nlohmann::json{{"c", code}, {"a", amount}};
        };
        // Days 1 to 6 give 100 to 600 gold. Day 7 gives another kind of goods and is the one shown
        // in the large last cell.
        nlohmann::json week = nlohmann::json::object();
        for (int day = 1; day <= 6; ++day)
            week[std::to_string(day)] = goods("1-GOLD", day * 100);
        week["7"] = goods("4-101", 1);
        nlohmann::json tenDays = nlohmann::json::object();
        for (int day = 1; day <= 10; ++day)
            tenDays[std::to_string(day)] = goods("1-GEM", day);
        // The first purchase event uses the same numbered rewards as the daily ones, but its three
        // entries are a choice of character and not days. Event 4 has no row here, which the test
        // of the popup that closes itself makes use of.
        GameDB::attendanceEvent = MakeTable<AttendanceEventDB>(
            {{"attendanceEvent",
              {{{"eid", 1}, {"rwd", week}},
               {{"eid", 2}, {"rwd", week}},
               {{"eid", 3},
                {"rwd", {{"1", goods("2-31", 1)}, {"2", goods("2-33", 1)}, {"3", goods("2-34", 1)}}}},
               {{"eid", 5}, {"rwd", tenDays}}}}});
        // Quest 30 has renewal type 12 and the others have 10, the type of the gem event. Quest
        // 7's 50 gems are what the claim test hears announced.
        GameDB::quest =
            MakeTable<QuestDB>({{"questData",
                                 {{{"qid", 7}, {"rt", 10}, {"cnt", 100}, {"rgs", goods("1-GEM", 50)}},
                                  {{"qid", 12}, {"rt", 10}, {"cnt", 300}, {"rgs", goods("1-GEM", 80)}},
                                  {{"qid", 20}, {"rt", 10}, {"cnt", 900}, {"rgs", goods("1-GOLD", 9)}},
                                  {{"qid", 30}, {"rt", 12}, {"cnt", 5}, {"rgs", goods("1-GEM", 5)}}}}});

        // The singletons start anew before the lobby is entered, so the lobby finds an account
        // without records or quests from an earlier test.
        QePlayerInfo::ResetInstanceForTests();
        QeLobbyQuestManager::ResetInstanceForTests();
        EnterLobby();
    }
    void TearDown() override
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        // Pooled connections lead to this test's server, so they are closed before the fixture and
        // its server are destroyed.
        engine::HttpTransport::ClosePooledConnections();
        // A test may have installed screens of its own; taking them out here keeps them from being
        // called in the next test.
        AccountSeams::Reset();
        // The screens come down before the tables and singletons they read from are cleared.
        ScreenFrameworkFixture::TearDown();
        GameDB::Clear();
        QePlayerInfo::ResetInstanceForTests();
        QeLobbyQuestManager::ResetInstanceForTests();
    }

    // The account's records (as the lobby load left them) and the server's, the same unless given.
    using Rows = std::vector<nlohmann::json>;
    // With one list the account and the server agree; a second list lets the server know more than
    // the account, as when a day was counted after the lobby loaded. No records at all are allowed
    // too.
    void GiveRecords(const Rows& accountRows, std::optional<Rows> servedRows = std::nullopt,
                     const Rows& questRows = {})
    {
        const nlohmann::json account(accountRows);
        const nlohmann::json served(servedRows.value_or(accountRows));
        const nlohmann::json quests(questRows);
        // The account's records are parsed from the same JSON the server would send, so both sides
        // start from equal data.
        auto records = engine::json::ReadText<std::vector<AttendanceEventRecord>>(account.dump());
        ASSERT_TRUE(records.HasValue()) << records.ErrorMessage();
        QePlayerInfo::Instance().p_attendanceEventRecords = std::move(records.Value());
        // The reward under key 7 matches quest 7 in the table, 50 gems, so a claim of that quest
        // brings the same goods by either source.
        server.Control("POST", "game/events",
                       {{"attendanceEventRecords", served},
                        {"quests", quests},
                        {"rewards", {{"7", {{"c", "1-GEM"}, {"a", 50}}}}}});
    }
    void GiveGemEvents(const Rows& rows)
    {
        auto list = engine::json::ReadText<std::vector<QuestProgress>>(nlohmann::json(rows).dump());
        ASSERT_TRUE(list.HasValue()) << list.ErrorMessage();
        // Fills the quest manager directly, without a request. One quest in its list is enough for
        // the popup to get its SEASON_VOTE tab, even if the account has no event records.
        QeLobbyQuestManager::Instance().Refresh(list.Value());
    }

    template <class Done> bool PumpUntil(Done done)
    {
        // Each round steps by zero seconds, so waiting for the server handles replies without
        // running countdowns, fades or click guards forward.
        return vhtest::PumpUntil([&] { return done(); }, [this] { Step(0.0); });
    }
    size_t EventListRequests()
    {
        // The server's log covers the whole test, so callers compare with an earlier count or, for
        // a popup that must not ask, with zero.
        size_t count = 0;
        const nlohmann::json state = server.Control("GET", "game/events");
        for (const auto& url : state["requests"])
            count += url.get<std::string>().find("/event/list") != std::string::npos ? 1 : 0;
        return count;
    }
    // How many event-list answers the client has taken: their result lines, logged as each
    // answer is handed to the popup.
    size_t EventListAnswers() const
    {
        const std::vector<engine::LogRecord> records = logs->Records();
        return std::count_if(records.begin(), records.end(), [](const engine::LogRecord& record)
                             {
                                 // Both texts have to be in the line: the first marks a result
                                 // taken by the client, the second tells the event list from other
                                 // answers.
                                 return record.text.find("[RequestDelegate] RESULT: ") != std::string::npos &&
                                        record.text.find("\"attendanceEventRecords\"") != std::string::npos;
                             });
    }
    // Opens the popup and waits until it has taken the event list's answer (none when the popup
    // closed itself). A reused popup still shows its last tab, so only the answer tells.
    QeUIL_EventPopup* Open(std::any data = {})
    {
        auto* popup = Popups().p_event<QeUIL_EventPopup>();
        EXPECT_NE(popup, nullptr);
        // Counted before the data is set, since that call sends the request; an answer counted any
        // later could be missed by the wait.
        const size_t before = EventListAnswers();
        popup->SetData(std::move(data));
        // Without tabs the popup closes itself and sends no request, so waiting for an answer here
        // would run into the time limit.
        if (popup->p_tabOrder().empty())
            return popup;
        EXPECT_TRUE(PumpUntil([&] { return EventListAnswers() > before; }));
        // A few frames for what the answer starts (the announcement of a queued reward).
        RunFrames(3);
        return popup;
    }
    // The tab whose panel shows.
    static EventID Shown(QeUIL_EventPopup* popup)
    {
        // A listed tab may have no panel yet, so the pointer is tested before its owner is asked.
        // NONE means that no panel is visible.
        for (EventID id : popup->p_tabOrder())
            if (QeEventPopupBase* panel = popup->GetPart(id); panel && panel->Owner()->ActiveSelf())
                return id;
        return EventID::NONE;
    }
    // Open and seen: on the open stack and not hidden.
    bool RewardShown()
    {
        return Popups().GetActivePopup<QeUIL_RewardPopup>() && Popups().p_reward()->Owner()->ActiveSelf();
    }
    std::string RewardText(const char* name)
    {
        // The popup and the named label have to exist, so tests check that the reward is shown
        // before they read its text.
        return Popups()
            .p_reward()
            ->Owner()
            ->FindDescendant(name)
            ->GetComponent<engine::ui::UILabel>()
            ->Text();
    }
    void Click(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* button = root->FindDescendant(name);
        ASSERT_NE(button, nullptr) << name;
        // Tabs and plain buttons are different components with their own click handling, so the
        // tab button is looked for first and anything else is taken as a plain button.
        if (auto* tab = button->GetComponent<QeUITabButton>())
            tab->OnClick();
        else
            button->GetComponent<QeUIButton>()->OnClick();
    }
    // OK on the reward popup, then frames past its fade-out and the frame after it.
    void ConfirmReward()
    {
        Click(Popups().p_reward()->Owner(), "BTN_OK");
        RunFor(0.4);
    }
    static std::vector<bool> Marks(const std::vector<engine::Ref<QeUIL_EventPopup_Attendance_Item>>& cells)
    {
        std::vector<bool> marks;
        // One flag for each cell in the order of the days, so a single comparison shows which day
        // is wrong. The daily event's seventh day is not in its list and is checked by itself.
        for (const auto& cell : cells)
            marks.push_back(cell->IsComplete());
        return marks;
    }
    template <class T> T* Panel(QeUIL_EventPopup* popup, EventID id)
    {
        // Gives null when the popup has no such panel or the panel is of another type.
        return dynamic_cast<T*>(popup->GetPart(id));
    }

    vhtest::TestServer server;
    // The same clock object is installed in the services, so a test that sets or advances it here
    // moves the time the popup sees.
    std::shared_ptr<engine::FakeWallClock> clock;
};

// The records are given as 5, 2, 1, 3 on purpose: the buttons keep the order in which they were
// made, while the tab order is sorted by event. The two lists compared below therefore differ.
TEST_F(EventPopupTest, TabsAreMadeOnceSortedByEventForTheDefaultAndCompletedEventsGetNone)
{
    // The winter event's seventh day was counted now: it is done and gets neither tab nor reward.
    GiveRecords({Record(5, 2, false), Record(2, 7, true), Record(1, 3, false), Record(3, 0, false)});
    // One quest in progress brings the SEASON_VOTE tab. It is made after the record tabs but is
    // sorted between the first purchase and the repeat event.
    GiveGemEvents({Quest(71, 7, false, false)});
    QeUIL_EventPopup* popup = Open();
    EXPECT_EQ(popup->p_tabOrder(), (std::vector<EventID>{EventID::NEW_USER, EventID::FIRST_INAPP,
                                                         EventID::SEASON_VOTE, EventID::REPEAT}));
    EXPECT_EQ(popup->p_rewardQueueSize(), 0u);
    EXPECT_EQ(Shown(popup), EventID::NEW_USER) << "without a choice the first sorted tab shows";

    // The buttons stand in the order they were made; the template is hidden.
    std::vector<std::string> buttons;
    engine::SceneObject* grid = popup->Owner()->FindDescendant("Grid_Tab");
    // The hidden template button is a child of the same grid, so inactive children are passed
    // over.
    for (engine::SceneObject* child : grid->Children())
        if (child->ActiveSelf())
            buttons.push_back(child->Name());
    EXPECT_EQ(buttons,
              (std::vector<std::string>{"Tab_REPEAT", "Tab_NEW_USER", "Tab_FIRST_INAPP", "Tab_SEASON_VOTE"}));
    const auto label = [&](const char* tab) {
        return grid->FindDescendant(tab)
            ->FindDescendant("Label")
            ->GetComponent<engine::ui::UILabel>()
            ->Text();
    };
    EXPECT_EQ(label("Tab_REPEAT"), "AttendanceEvent/Name/5");
    EXPECT_EQ(label("Tab_SEASON_VOTE"), "HV_GA_004");

    // Tapping a tab shows its panel; a later opening with a choice shows the chosen one.
    Click(grid, "Tab_REPEAT");
    EXPECT_EQ(Shown(popup), EventID::REPEAT);
    popup->Close();
    // Closing takes some time, so the popup is given half a second to be gone before it is opened
    // again.
    RunFor(0.5);
    EXPECT_EQ(Open(QeUIL_EventPopup::PopupInfo{EventID::FIRST_INAPP}), popup) << "the same popup is reused";
    EXPECT_EQ(Shown(popup), EventID::FIRST_INAPP);
    EXPECT_EQ(popup->p_tabOrder().size(), 4u) << "tabs are not made again";
}

// Starts with the account at two days and the server at three, which shows whose count stands
// after the answer. The second half repeats the opening with a refused list.
TEST_F(EventPopupTest, AChoiceWithoutItsTabShowsTheFirstAndAFailedListKeepsRecordsAndTabs)
{
    GiveRecords({Record(5, 2, false)}, Rows{Record(5, 3, false)});
    QeUIL_EventPopup* popup = Open(QeUIL_EventPopup::PopupInfo{EventID::FIRST_INAPP});
    EXPECT_EQ(Shown(popup), EventID::REPEAT);
    EXPECT_EQ(QePlayerInfo::Instance().p_attendanceEventRecords->at(0).attendanceCount, 3)
        << "the answer replaces the account's records";
    popup->Close();
    RunFor(0.5);

    server.Control("POST", "game/events/fail", {{"route", "/event/list"}, {"cod", 500}});
    // Nine comes from neither the account's rows nor the server's, so finding it unchanged proves
    // that the failed request left the records alone.
    QePlayerInfo::Instance().p_attendanceEventRecords->at(0).attendanceCount = 9;
    // A reused popup still shows its last panel. With that panel hidden first, a tab chosen in
    // spite of the failure would become visible again.
    popup->GetPart(EventID::REPEAT)->Owner()->SetActive(false);
    // Open() waits for a logged result, which a refused request does not give, so the popup is set
    // by hand and the request itself is waited for. The half second after it leaves time for the
    // failure to arrive.
    const size_t before = EventListRequests();
    popup->SetData();
    ASSERT_TRUE(PumpUntil([&] { return EventListRequests() > before; }));
    RunFor(0.5);
    EXPECT_EQ(QePlayerInfo::Instance().p_attendanceEventRecords->at(0).attendanceCount, 9);
    EXPECT_EQ(Shown(popup), EventID::NONE) << "without an answer no tab is chosen";
    EXPECT_TRUE(popup->Owner()->ActiveSelf()) << "the popup stays open for the player to close";
}

TEST_F(EventPopupTest, WithoutEventsThePopupClosesAtEachOpeningAndHandsOnToTheRewardCheck)
{
    // Stands in for the account's screens. It notes the key of each game text box and closes it at
    // once, so whatever follows the box runs without a player.
    struct Screens final : IAccountScreens
    {
        std::vector<std::string> boxes;
        void ShowGameTextBox(const std::string& key, std::function<void()> onClose) override
        {
            boxes.push_back(key);
            if (onClose)
                onClose();
        }
        void ShowTextBox(const std::string&, const std::string&, QeE_MESSAGE_BOX_TYPE,
                         std::function<void()>) override
        {
        }
        bool IsLobbyScreenShown() const override { return true; }
        void UpdateLobbyEventPopup() override {}
        void RefreshLobbyRedDots() override {}
    };
    auto screens = std::make_shared<Screens>();
    AccountSeams::InstallScreens(screens);
    // Event 1 is finished, with its seventh day counted now, and event 4 has no row in the table.
    // Neither gets a tab, and with no quests given the popup has nothing to show.
    GiveRecords({Record(1, 7, true), Record(4, 1, false)});
    // The flag of an expired reward is what the check after the popup looks for; the text box
    // expected below shows that closing the popup led there.
    QePlayerInfo::Instance().p_isExistExpiredReward = true;
    QeUIL_EventPopup* popup = Open();
    EXPECT_TRUE(popup->p_tabOrder().empty());
    RunFor(0.5);
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
    EXPECT_EQ(screens->boxes, (std::vector<std::string>{"미수령 보상을 획득했습니다."}));
    EXPECT_EQ(EventListRequests(), 0u) << "nothing to refresh";
}

// Events 1 and 5 both have a day counted now, so two announcements are queued. The choice of the
// repeat tab is given only to show that the queue comes before it.
TEST_F(EventPopupTest, TwoRewardsCountedNowAreAnnouncedInTurnAndEachMarksItsDayHalfASecondAfterItsClose)
{
    GiveRecords({Record(1, 3, true), Record(5, 4, true)});
    QeUIL_EventPopup* popup = Open(QeUIL_EventPopup::PopupInfo{EventID::REPEAT});
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(Shown(popup), EventID::NEW_USER) << "a pending announcement overrides the choice";
    EXPECT_EQ(RewardText("Label_Title"), "AttendanceEvent/Name/1");
    // The comparison starts at the line break. The first line names the goods and depends on text
    // data; the second is the fixed sentence about the mailbox.
    EXPECT_EQ(RewardText("Label_Desc").substr(RewardText("Label_Desc").find('\n')),
              "\n우편함으로 아이템을 보냈습니다.");
    auto* daily = Panel<QeUIL_EventPopup_Attendance>(popup, EventID::NEW_USER);
    // Count 3 counted now marks days 1 and 2, and day 3 stays open. The list has six cells because
    // the seventh day is a cell of its own.
    EXPECT_EQ(Marks(daily->p_listItem()), (std::vector<bool>{true, true, false, false, false, false}))
        << "today's cell waits for the announcement";

    // The first close moves on to the repeat tab at once, which hides the daily one: its day is
    // marked on hiding. The repeat day waits the half second of its completion routine.
    ConfirmReward();
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(Shown(popup), EventID::REPEAT);
    EXPECT_EQ(RewardText("Label_Title"), "AttendanceEvent/Name/5");
    EXPECT_TRUE(daily->p_listItem()[2]->IsComplete());
    auto* repeat = Panel<QeUIL_EventPopup_Attendance_Repeat>(popup, EventID::REPEAT);
    RunFor(0.2); // past the buttons' click guard
    Click(Popups().p_reward()->Owner(), "BTN_OK");
    // The frames are stepped one at a time until the popup is hidden, so the half second is
    // measured from the close and not from the click. The limit of 60 frames ends the loop if it
    // never hides.
    for (int frame = 0; frame < 60 && Popups().p_reward()->Owner()->ActiveSelf(); ++frame)
        Step();
    ASSERT_FALSE(Popups().p_reward()->Owner()->ActiveSelf());
    // 0.4 seconds after the close are still short of the half second, and 0.2 more make 0.6 and
    // pass it. Index 3 is day 4, the day counted now.
    RunFor(0.4);
    EXPECT_FALSE(repeat->p_items()[3]->IsComplete()) << "marked only half a second after the close";
    RunFor(0.2);
    EXPECT_TRUE(repeat->p_items()[3]->IsComplete());
    EXPECT_EQ(Marks(repeat->p_items()),
              (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
    EXPECT_EQ(popup->p_rewardQueueSize(), 0u);
}

// Record 3 has a purchase counted and no character claimed, and it stands before the daily event.
// Its tab is shown without a reward popup, since the player has to choose there, and the daily
// reward stays in the queue.
TEST_F(EventPopupTest, AQueuedFirstPurchaseStopsTheChainOnItsTabUntilTheNextOpening)
{
    GiveRecords({Record(3, 1, false), Record(1, 3, true)});
    QeUIL_EventPopup* popup = Open();
    EXPECT_EQ(Shown(popup), EventID::FIRST_INAPP);
    EXPECT_FALSE(RewardShown());
    // The one entry left is the daily event's. The next opening takes it out and announces it.
    EXPECT_EQ(popup->p_rewardQueueSize(), 1u);
    popup->Close();
    RunFor(0.5);
    Open();
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(Shown(popup), EventID::NEW_USER);
    EXPECT_EQ(popup->p_rewardQueueSize(), 0u);
}

// Days up to the count are marked, except for today when it has just been counted. So 3 marks
// three cells, 3 counted now marks two, and 7 counted now fills the six small cells but leaves the
// large one open.
TEST_F(EventPopupTest, DailyCellsMarkTheDaysBeforeTheCountAndTodayByTheVisitsCount)
{
    struct Case
    {
        int count;
        bool activatedNow;
        std::vector<bool> cells; // days 1 to 6
        bool last;               // day 7, the large cell
    };
    const Case cases[] = {
        {3, false, {true, true, true, false, false, false}, false},
        {3, true, {true, true, false, false, false, false}, false},
        {0, false, {false, false, false, false, false, false}, false},
        {7, false, {true, true, true, true, true, true}, true},
        {7, true, {true, true, true, true, true, true}, false},
    };
    for (const Case& c : cases)
    {
        // The panel is made straight under the UI root, without the popup or a request, so the
        // marks come from the record alone.
        auto* panel =
            UI().CreateUI<QeUIL_EventPopup_Attendance>(UI().p_goUIRoot(), "UIL_EventPopup_Attendance");
        ASSERT_NE(panel, nullptr);
        auto record =
            engine::json::ReadText<AttendanceEventRecord>(Record(1, c.count, c.activatedNow).dump());
        panel->SetData(record.Value());
        SCOPED_TRACE(testing::Message() << "count " << c.count << (c.activatedNow ? ", counted now" : ""));
        EXPECT_EQ(Marks(panel->p_listItem()), c.cells);
        EXPECT_EQ(panel->p_lastItem()->IsComplete(), c.last);
        EXPECT_EQ(panel->p_lastItem()->p_Count(), 7);
        panel->Owner()->SetActive(false);
        // The counts 3 and 7 have a current day to look at: index 2 for day 3, the large cell for
        // day 7. When the day was counted now, it is the hiding that has marked it.
        if (c.count == 3 || c.count == 7)
        {
            EXPECT_TRUE(c.count == 3 ? panel->p_listItem()[2]->IsComplete()
                                     : panel->p_lastItem()->IsComplete())
                << "hiding the panel marks today";
        }
        // The panel goes before the next case so that two panels of the same kind never stand
        // under the root together.
        engine::Destroy(panel->Owner());
    }
}

TEST_F(EventPopupTest, TheRepeatEventsLastDayIsAnOrdinaryCellAndTheResetCountdownAimsAt1500Utc)
{
    auto* panel = UI().CreateUI<QeUIL_EventPopup_Attendance_Repeat>(UI().p_goUIRoot(),
                                                                    "UIL_EventPopup_Attendance_Repeat");
    auto record = engine::json::ReadText<AttendanceEventRecord>(Record(5, 10, true).dump());
    panel->SetData(record.Value());
    ASSERT_EQ(panel->p_items().size(), 10u);
    // The lookup goes by day, starting at 1, while the list starts at 0, so day 10 is the cell at
    // index 9.
    EXPECT_EQ(panel->Find_AttendanceItem(10), panel->p_items()[9].Get());
    EXPECT_FALSE(panel->p_items()[9]->IsComplete()) << "counted now: the announcement marks it";
    EXPECT_TRUE(panel->p_items()[8]->IsComplete());
    EXPECT_EQ(panel->Owner()->FindDescendant("LastAttendanceItem"), nullptr);

    // Short unit texts make the countdown readable in a failure, and they are in force for the
    // rest of this test.
    ScopedTextRows texts{
        {{"몇시간남음", "{0}h"}, {"몇분남음", "{0}m"}, {"몇초남음", "{0}s"}, {"{0} 남음", "{0} left"}}};
    auto* timer = panel->Owner()->FindDescendant("Label_ResetTimer")->GetComponent<QeUIL_ExpiredTimeLabel>();
    EXPECT_TRUE(timer->IsCounting());
    // The expected text is built by the timer's own formatter, so the check is about the time left
    // and not about how it is written.
    const auto expected = [](std::chrono::seconds left)
    {
        return QeTimer::GetTimeToString_AutoUseTwoUnit(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(left), false);
    };
    struct Case
    {
        engine::UtcTime now;
        std::chrono::seconds left;
    };
    const engine::UtcTime day = std::chrono::sys_days(std::chrono::year(2026) / 1 / 5);
    // 15:00 UTC is midnight in Seoul. At 14:59 one minute is left; at 15:00:30 the reset has just
    // passed, so the target is the next day's and 24 hours less 30 seconds remain.
    for (const Case& c : {Case{day + 14h + 59min, 60s}, Case{day + 15h + 30s, 24h - 30s}})
    {
        // The clock is moved before the new panel gets its record, because the countdown's target
        // is worked out from the time at that moment.
        clock->SetUtcNow(c.now);
        auto again = engine::json::ReadText<AttendanceEventRecord>(Record(5, 10, true).dump());
        auto* fresh = UI().CreateUI<QeUIL_EventPopup_Attendance_Repeat>(UI().p_goUIRoot(),
                                                                        "UIL_EventPopup_Attendance_Repeat");
        fresh->SetData(again.Value());
        // The label writes its text while frames run, so it is read after two of them.
        RunFrames(2);
        auto* label =
            fresh->Owner()->FindDescendant("Label_ResetTimer")->GetComponent<QeUIL_ExpiredTimeLabel>();
        EXPECT_EQ(label->TimeLabel()->Text(), expected(c.left) + " left");
    }
}

TEST_F(EventPopupTest, FirstPurchaseCellsFollowTheRecordAndAClaimOfTheSecondSendsItsCharacter)
{
    // Waiting for a purchase: three greyed buttons, the countdown running, no overlay.
    GiveRecords({Record(3, 0, false)});
    QeUIL_EventPopup* popup = Open();
    auto* panel = Panel<QeUIL_EventPopup_FirstInapp>(popup, EventID::FIRST_INAPP);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->p_itemList().size(), 3u);
    // Read anew at each call, because the cells are refilled during the test and a stored list
    // would go stale.
    const auto claims = [&]
    {
        std::vector<bool> shown;
        for (const auto& cell : panel->p_itemList())
            shown.push_back(cell->IsClaimShown());
        return shown;
    };
    EXPECT_EQ(claims(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(panel->IsCompleteShown());
    EXPECT_TRUE(
        panel->Owner()->FindDescendant("Label_Time")->GetComponent<QeUIL_ExpiredTimeLabel>()->IsCounting());
    std::vector<std::string> subTypes;
    for (const auto& cell : panel->p_itemList())
        subTypes.push_back(cell->p_goods() ? cell->p_goods()->subType() : "-");
    // The cells keep the order of the table's rewards, and the part of the code after the dash is
    // the character: "2-33" gives 33, the one claimed further down.
    EXPECT_EQ(subTypes, (std::vector<std::string>{"31", "33", "34"}));

    // A purchase counted: the account's record reaches the panel when its tab is chosen again.
    QePlayerInfo::Instance().p_attendanceEventRecords->at(0).attendanceCount = 1;
    server.Control("POST", "game/events",
                   {{"attendanceEventRecords", nlohmann::json::array({Record(3, 1, false)})}});
    popup->ChangePart(EventID::FIRST_INAPP);
    EXPECT_EQ(claims(), (std::vector<bool>{true, true, true}));

    // A refused claim calls nobody back: the panel and the records stay.
    server.Control("POST", "game/events/fail", {{"route", "/users/firstInAppEvent/{sub}"}, {"cod", 500}});
    Click(panel->p_itemList()[1]->Owner(), "Btn_Get");
    ASSERT_TRUE(PumpUntil([&] { return server.Control("GET", "game/events")["requests"].size() >= 2; }));
    // Some time for the refusal to be handled. Otherwise the checks below could pass simply
    // because nothing had happened yet.
    RunFor(0.3);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(claims(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(QePlayerInfo::Instance().p_attendanceEventRecords->at(0).rewarded);

    // The same button is pressed again, so its click guard has to run out first; otherwise the
    // second claim would not be sent.
    RunFor(0.6);
    Click(panel->p_itemList()[1]->Owner(), "Btn_Get");
    ASSERT_TRUE(PumpUntil([&] { return RewardShown(); }));
    const auto requests = server.Control("GET", "game/events")["requests"];
    // The second cell was pressed, and its character 33 ends the address. A claim sent by position
    // would end in 2 or 1.
    EXPECT_EQ(requests.back(), "/api/users/firstInAppEvent/33");
    EXPECT_EQ(RewardText("Label_Desc"), "HV_FP_008");
    // The record counts as rewarded as soon as the answer is in, while the cells change only after
    // the popup is confirmed. The two checks after this one hold that order.
    EXPECT_TRUE(QePlayerInfo::Instance().p_attendanceEventRecords->at(0).rewarded);
    EXPECT_EQ(claims(), (std::vector<bool>{true, true, true})) << "refilled only once the popup closes";
    RunFor(0.6); // past the buttons' click guard
    ConfirmReward();
    EXPECT_EQ(claims(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(panel->IsCompleteShown());
}

TEST_F(EventPopupTest, FirstPurchaseWithoutAThirdCharacterLeavesItsCellEmptyAndTheEndRevealsTheOverlay)
{
    // The table is replaced before the popup opens by one with two characters, so the panel's
    // third cell finds no goods and must come up empty.
    GameDB::attendanceEvent = MakeTable<AttendanceEventDB>(
        {{"attendanceEvent",
          {{{"eid", 3}, {"rwd", {{"1", {{"c", "2-31"}, {"a", 1}}}, {"2", {{"c", "2-33"}, {"a", 1}}}}}}}}});
    nlohmann::json ending = Record(3, 1, false);
    ending["ed"] = Millis(kNow + 2s);
    GiveRecords(Rows{ending});
    QeUIL_EventPopup* popup = Open();
    auto* panel = Panel<QeUIL_EventPopup_FirstInapp>(popup, EventID::FIRST_INAPP);
    EXPECT_FALSE(panel->p_itemList()[2]->p_goods().has_value());
    EXPECT_EQ(panel->p_itemList()[2]
                  ->Owner()
                  ->FindDescendant("Label_Name")
                  ->GetComponent<engine::ui::UILabel>()
                  ->Text(),
              "");
    EXPECT_FALSE(panel->IsCompleteShown());
    // The wall clock and the scene's time are separate, so both are moved by a tenth of a second
    // in each round. The event ends after 2 seconds, and 40 rounds allow 4.
    for (int i = 0; i < 40 && !panel->IsCompleteShown(); ++i)
    {
        clock->Advance(100ms);
        Step(0.1);
    }
    EXPECT_TRUE(panel->IsCompleteShown());
}

TEST_F(EventPopupTest, GemRowsSortClaimableFirstThenByIdAndTheLaterListWins)
{
    // The server holds five quests in mixed order and the manager only one, which is there to make
    // the tab. The list shown must come from the server's reply.
    GiveRecords({}, std::nullopt,
                {Quest(201, 20, true, true), Quest(202, 12, true, false), Quest(203, 7, true, false),
                 Quest(204, 30, false, false), Quest(205, 31, false, false, 10, -1h)});
    GiveGemEvents({Quest(201, 20, true, true)});
    QeUIL_EventPopup* popup = Open();
    auto* panel = Panel<QeUIL_EventPopup_UseGem>(popup, EventID::SEASON_VOTE);
    ASSERT_NE(panel, nullptr);
    // The list stays null until a reply has filled the panel, so this is the sign that the rows
    // can be read.
    ASSERT_TRUE(PumpUntil([&] { return panel->p_shownList() != nullptr; }));
    std::vector<int32_t> ids;
    for (const QuestProgress& quest : *panel->p_shownList())
        ids.push_back(quest.questId);
    // Quests 7 and 12 can be claimed and are ordered by id, 30 is in progress and 20 is claimed.
    // Quest 31 is not cleared either, but its end lies an hour back, so it goes last.
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 12, 30, 20, 31})) << "claimable, in progress, claimed, expired";
    EXPECT_EQ(panel->p_shownType(), Varnholt::Model::QuestRenewalType::GEM_EVENT);
    EXPECT_EQ(panel->Owner()->FindDescendant("Label_Contents")->GetComponent<engine::ui::UILabel>()->Text(),
              "HV_GA_002");

    RunFrames(2);
    auto rows = panel->Owner()
                    ->FindDescendant("ScrollView")
                    ->GetComponent<QeUIScrollView>()
                    ->GetItemList<QeUIL_EventPopup_UseGem_Item>();
    ASSERT_TRUE(rows.has_value());
    // Three things tell a row's state: its button text, whether the button can be seen, and the
    // received mark. The checks below take one row of each state; row 1 is claimable like row 0.
    const auto state = [&](size_t index)
    {
        engine::SceneObject* row = (*rows)[index]->Owner();
        return std::make_tuple(
            row->FindDescendant("Label_ConfirmButton")->GetComponent<engine::ui::UILabel>()->Text(),
            row->FindDescendant("Btn_ConfirmButton")->ActiveSelf(),
            row->FindDescendant("Clear")->ActiveSelf());
    };
    EXPECT_EQ(state(0), std::make_tuple(std::string("획득"), true, false));
    EXPECT_EQ(state(2), std::make_tuple(std::string("진행중"), false, false));
    EXPECT_EQ(state(3), std::make_tuple(std::string("완료"), false, true));
    EXPECT_EQ(state(4), std::make_tuple(std::string("만료"), false, false));
}

// Claims one quest with success and one with a refusal, then shows the tab again. The rows on
// screen and the manager's list are compared separately because a claim changes the list first.
TEST_F(EventPopupTest, AClaimGoesThroughTheQuestManagerAndShowsWhenTheTabIsShownAgain)
{
    // The repeat event is there to give the popup a second tab, which the test needs in order to
    // leave the gem tab and come back.
    GiveRecords({Record(5, 2, false)}, std::nullopt,
                {Quest(201, 20, true, true), Quest(202, 12, true, false), Quest(203, 7, true, false),
                 Quest(204, 30, false, false)});
    GiveGemEvents({Quest(201, 20, true, true), Quest(202, 12, true, false), Quest(203, 7, true, false)});
    QeLobbyQuestManager& quests = QeLobbyQuestManager::Instance();
    std::vector<std::string> heard;
    auto onRewards = quests.AddOnGetRewards(
        [&](bool expired, const std::optional<Varnholt::Model::Goods>& reward)
        {
            // Each call is kept as one line of text in the order it came, so the test can check
            // the order of the two events as well as their content. A missing reward is written as
            // a dash.
            heard.push_back((expired ? "expired " : "reward ") +
                            (reward ? reward->subType() + " " + std::to_string(reward->amount) : "-"));
        });
    auto onGemEvent = quests.AddOnUpdateGemEvent([&] { heard.push_back("gem list"); });

    QeUIL_EventPopup* popup = Open(QeUIL_EventPopup::PopupInfo{EventID::SEASON_VOTE});
    auto* panel = Panel<QeUIL_EventPopup_UseGem>(popup, EventID::SEASON_VOTE);
    ASSERT_TRUE(PumpUntil([&] { return panel->p_shownList() != nullptr; }));
    RunFrames(2);
    auto* view = panel->Owner()->FindDescendant("ScrollView")->GetComponent<QeUIScrollView>();
    // The rows are fetched from the view at each use, since a refill may give the same place
    // another quest.
    const auto rows = [&] { return *view->GetItemList<QeUIL_EventPopup_UseGem_Item>(); };
    const auto requests = [&]
    {
        std::vector<std::string> clears;
        const nlohmann::json state = server.Control("GET", "game/events");
        // The server logs list requests as well, so the claims are picked out by their route.
        for (const auto& url : state["requests"])
            if (url.get<std::string>().find("/quest/clear/") != std::string::npos)
                clears.push_back(url.get<std::string>());
        return clears;
    };

    // A row under way asks nothing, even when its button is pressed.
    ASSERT_EQ(rows()[2]->p_info()->questId, 30);
    rows()[2]->OnClick_Btn_Confirm();
    RunFor(0.2);
    EXPECT_TRUE(requests().empty());

    // Quest 7 is claimed: the listeners hear the reward, then the list change; the answer's record
    // takes the place of the old one at the end of the list. The rows stay as they were.
    ASSERT_EQ(rows()[0]->p_info()->questId, 7);
    Click(rows()[0]->Owner(), "Btn_ConfirmButton");
    ASSERT_TRUE(PumpUntil([&] { return heard.size() >= 2; }));
    // The claim is sent with the progress id 203 and not with the quest id 7.
    EXPECT_EQ(requests(), (std::vector<std::string>{"/api/quest/clear/203"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"reward GEM 50", "gem list"}));
    std::vector<std::pair<int32_t, bool>> list;
    for (const QuestProgress& quest : *quests.gemEventList())
        list.emplace_back(quest.questId, quest.rewarded);
    EXPECT_EQ(list, (std::vector<std::pair<int32_t, bool>>{{20, true}, {12, false}, {7, true}}));
    // The button is still there because a claim does not refill the rows; the panel catches up
    // when its tab is shown again.
    EXPECT_TRUE(rows()[0]->Owner()->FindDescendant("Btn_ConfirmButton")->ActiveSelf());

    // Refused as already received: the quest leaves the list (the box needs the lobby's overlay).
    heard.clear();
    server.Control("POST", "game/events/fail", {{"route", "/quest/clear/{qpid}"}, {"cod", 9113}});
    RunFor(0.6);
    Click(rows()[1]->Owner(), "Btn_ConfirmButton");
    ASSERT_TRUE(PumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"gem list"}));
    list.clear();
    for (const QuestProgress& quest : *quests.gemEventList())
        list.emplace_back(quest.questId, quest.rewarded);
    // Quest 12 is dropped and not marked as rewarded, and quests 20 and 7 keep their order.
    EXPECT_EQ(list, (std::vector<std::pair<int32_t, bool>>{{20, true}, {7, true}}));

    // Shown again, the tab asks for the lists anew; a row that showed a received quest and now
    // shows one under way has no received mark.
    server.Control(
        "POST", "game/events",
        {{"quests", nlohmann::json::array({Quest(301, 7, false, false), Quest(302, 12, false, false),
                                           Quest(303, 20, false, false), Quest(304, 30, false, false)})}});
    // Row 3 holds the claimed quest 20 at this point, so its received mark is on. In the new list
    // all four quests are in progress and sorted by id, which puts quest 30 into this row.
    ASSERT_TRUE(rows()[3]->Owner()->FindDescendant("Clear")->ActiveSelf());
    Click(popup->Owner(), "Tab_REPEAT");
    RunFor(0.6);
    Click(popup->Owner(), "Tab_SEASON_VOTE");
    // The old list is still there until the reply comes, so the wait looks for the new progress id
    // 301 at its front.
    ASSERT_TRUE(PumpUntil([&] { return panel->p_shownList()->front().questProgressId == 301; }));
    RunFrames(2);
    EXPECT_EQ(rows()[3]->p_info()->questId, 30);
    EXPECT_FALSE(rows()[3]->Owner()->FindDescendant("Clear")->ActiveSelf());
    EXPECT_EQ(rows()[3]
                  ->Owner()
                  ->FindDescendant("Label_ConfirmButton")
                  ->GetComponent<engine::ui::UILabel>()
                  ->Text(),
              "진행중");
}

TEST_F(EventPopupTest, WhenBothListsHoldQuestsTheLaterReplyDecidesTextsAndRows)
{
    // The server has one quest for each of the two lists: quest 7 of type 10 and quest 30 of type
    // 12. The first quest shown therefore tells which reply was used.
    GiveRecords({Record(5, 2, false)}, std::nullopt,
                {Quest(201, 7, true, false), Quest(202, 30, false, false, 12)});
    GiveGemEvents({Quest(201, 7, true, false)});
    struct Case
    {
        const char* delayed;
        Varnholt::Model::QuestRenewalType shown;
        const char* tabTitle;
        const char* contents;
        int32_t questId;
    };
    const Case cases[] = {
        {"/quest/gemEvent", Varnholt::Model::QuestRenewalType::GEM_EVENT, "HV_GA_004", "HV_GA_002", 7},
        {"/quest/voteEvent", Varnholt::Model::QuestRenewalType::VOTE_SPEND_EVENT, "BN_VU_002", "HV_VU_002",
         30},
    };
    // The popup opens on the repeat tab so that the first click in the loop is a real change of
    // tab and sends both requests.
    QeUIL_EventPopup* popup = Open(QeUIL_EventPopup::PopupInfo{EventID::REPEAT});
    auto* panel = Panel<QeUIL_EventPopup_UseGem>(popup, EventID::SEASON_VOTE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delayed);
        // Holding one route back for 300 ms makes its reply the later one, and that is the list
        // each case expects to see.
        server.Control("POST", "game/events/delay", {{"route", c.delayed}, {"ms", 300}});
        const size_t before = server.Control("GET", "game/events")["requests"].size();
        RunFor(0.6);
        Click(popup->Owner(), "Tab_SEASON_VOTE");
        ASSERT_TRUE(PumpUntil([&] { return panel->p_shownType() == c.shown; }));
        // Both replies are in once the server has seen both requests and the delayed one answered.
        ASSERT_TRUE(
            PumpUntil([&] { return server.Control("GET", "game/events")["requests"].size() >= before + 2; }));
        // The delay runs in real time, so real time has to pass: 40 rounds of 10 ms are 400 ms,
        // more than the 300 ms of delay. The zero steps let a reply that has come in be handled
        // without moving the scene's time.
        for (int i = 0; i < 40; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step(0.0);
        }
        EXPECT_EQ(panel->p_shownType(), c.shown);
        EXPECT_EQ(panel->p_shownList()->front().questId, c.questId);
        EXPECT_EQ(panel->Owner()->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text(),
                  c.tabTitle);
        EXPECT_EQ(
            panel->Owner()->FindDescendant("Label_Contents")->GetComponent<engine::ui::UILabel>()->Text(),
            c.contents);
        // Leaving the tab makes the next round's click show it afresh, with new requests under the
        // other delay.
        Click(popup->Owner(), "Tab_REPEAT");
    }
}
} // namespace
