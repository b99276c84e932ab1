// The mailbox screen, its rows and its popup against the test server's mail store, on the virtual
// clock: the list's order and the new-mail flag, reading, deleting and receiving, the grants
// applied to the account and announced, the busy guard, and the menu entry that opens the screen.
// The lobby overlay is the shipped one; the player is signed in at the server, whose session goes
// with every request. While a test waits for the server, frames run without moving the clock.
#include "core/SupportLanguage.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/decoration/DecorationComponents.h"
#include "lobby/mail/MailComponents.h"
#include "lobby/mail/QeUIL_MailBox.h"
#include "lobby/mail/QeUIL_MailBoxRewardPopup.h"
#include "lobby/mail/QeUIL_MailBox_Item.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/TextRows.h"
#include "model/records/Mail.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/WidgetComponents.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using json = nlohmann::json;
using namespace std::chrono_literals;
namespace M = Varnholt::Model;
using Info = QeUIL_MailBoxRewardPopup::QeMailBoxRewardInfo;

// Passed to the sign-in by SetUp, so the tests of this fixture all enter the lobby under the same
// device id.
constexpr const char* kDevice = "0c6a43e2-51f8-4c1b-9e57-3d2b1a0f9e88";
// Prefix of the log line the tests take as proof that a grant was applied. It has to match the
// mailbox's wording exactly: the nested-grants test cuts it off and compares the rest of the line,
// and the failed-receive test counts lines containing it and expects none.
constexpr const char* kGrantLine = "[QeUIL_MailBox] applied a grant:";

// The mail fields cdt and epd are sent to the test server as whole milliseconds since the epoch; a
// finer part of the clock's time is cut off by the cast.
int64_t EpochMs(engine::UtcTime time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// A test usually puts mails in the box, opens the screen, clicks a row with Confirm and a popup
// button with Tap, then calls Settle wherever a request was started. Mails have to be put in
// before the list is asked for, since the screen shows what the last answer held.
class MailBoxTest : public vhtest::LobbyOnServerFixture
{
protected:
    // The mail components and templates are in place before the first scene change. A fatal
    // failure here makes gtest skip the test body but still run TearDown, so TearDown must cope
    // with a setup that stopped halfway.
    void SetUp() override
    {
        SetUpLobby();
        RegisterMailComponents();
        for (const char* name :
             {"UIL_MailBox", "UIL_MailBox_Item", "UIL_MailBox_RewardPopup", "UIL_RewardPopup"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        // An empty object clears the store, so a test starts with no mails whatever the server
        // held before. Later tests use the same call to get an empty list.
        server->Control("POST", "game/mail", json::object());
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}}, kDevice)) << logs->Text();
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        overlay = UI().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        ASSERT_NE(overlay, nullptr);
        // The lobby's own first request (the free draw's time) holds the cover too.
        Settle();
    }
    void TearDown() override
    {
        // The language is static and outlives the fixture. The patch-link test switches it to
        // Chinese and Korean, and without this line the tests run after it would inherit that.
        LocalizationDB::language = SupportLanguage::English;
        LobbyOnServerFixture::TearDown();
    }

    // Waits until the requests started since the last wait have their answers applied: the cover
    // went up at least once and is down again (a request an answer starts raises it at once).
    void Settle()
    {
        // The presenter records each raising and lowering of the cover as an entry. With settled
        // at 2, a request adds "show 10" (3 entries, cover up, wait goes on) and its answer adds
        // "hide" (4 entries, cover down, wait ends). The size check stops the wait from ending
        // before the request has raised the cover. Call this only when a request has been started
        // since the last call; otherwise it runs into the timeout and fails. The assertion leaves
        // only this helper, not the test.
        ASSERT_TRUE(
            PumpUntil([&] { return presenter->loading.size() > settled && !presenter->LoadingShown(); }))
            << logs->Text();
        // Moves the mark past the entries just seen, so the next wait can't be satisfied by them.
        settled = presenter->loading.size();
        Step(0.0);
    }

    // Mails put in the player's box; times are minutes before the game's wall clock.
    json Put(json mails)
    {
        // Taken from the game's wall clock and not the system's, because the rows work out ages
        // and remaining time against the game's clock.
        const int64_t now = EpochMs(services.WallClock().UtcNow());
        for (json& mail : mails)
        {
            // Turns the helper key into a creation time: agoMin 300 gives now minus 18,000,000 ms.
            // A mail with neither agoMin nor cdt goes to the server without a creation time.
            if (mail.contains("agoMin"))
                mail["cdt"] = now - mail["agoMin"].get<int64_t>() * 60000;
            // The helper key is not part of a mail and must not reach the server. Erasing a key
            // that is absent does nothing.
            mail.erase("agoMin");
            // Gives seven days of validity (604,800,000 ms) to a mail that names no expiry. An
            // explicit epd is kept, which lets a test list a mail that has already expired.
            if (!mail.contains("epd"))
                mail["epd"] = now + 7LL * 24 * 3600 * 1000;
        }
        return server->Control("POST", "game/mail/account", {{"userNum", me}, {"mails", mails}})["mails"];
    }
    // Makes the server refuse a route with the given code. The route is a pattern, in which {n}
    // takes the place of a mail's number.
    void Fail(const std::string& route, int cod)
    {
        server->Control("POST", "game/mail/fail", {{"route", route}, {"cod", cod}});
    }

    // The mailbox shown with the list it asked for.
    QeUIL_MailBox* Open()
    {
        // Showing the screen starts the list request by itself, so a test needs no RequestMailData
        // after this. The null check is an EXPECT because gtest's fatal assertions can't be used
        // in a function that returns a value; the caller has to check before it uses the pointer.
        UI().ChangeScene(QeE_UI_SCENE::L_MailBox);
        Settle();
        QeUIL_MailBox* mailbox = UI().p_mailbox();
        EXPECT_NE(mailbox, nullptr) << logs->Text();
        return mailbox;
    }
    static std::vector<std::string> Titles(const std::vector<M::Mail>& mails)
    {
        std::vector<std::string> titles;
        for (const M::Mail& mail : mails)
            titles.push_back(mail.title);
        return titles;
    }
    // The row showing the mail of that title.
    QeUIL_MailBox_Item* Row(const std::string& title)
    {
        // Inactive rows and rows holding no mail are skipped before the title is compared. The
        // first match wins, so titles must be unique within a test. A miss is recorded as a
        // failure and gives null, which lets the test go on.
        auto* view = In(UI().p_mailbox()->Owner(), "ScrollView")->GetComponent<QeUIScrollView>();
        for (QeUIL_MailBox_Item* row :
             view->GetItemList<QeUIL_MailBox_Item>().value_or(std::vector<QeUIL_MailBox_Item*>{}))
            if (row->Owner()->ActiveSelf() && row->p_info() && row->p_info()->title == title)
                return row;
        ADD_FAILURE() << "no row shows " << title;
        return nullptr;
    }
    void Confirm(const std::string& title)
    {
        // Calls the row's handler directly instead of going through its button, and runs one frame
        // without moving the clock. If the click starts a request, the test still has to call
        // Settle.
        if (QeUIL_MailBox_Item* row = Row(title))
            row->OnClick_Btn_Confirm();
        Step(0.0);
    }
    size_t Logged(const std::string& text) const
    {
        // Counts records, not occurrences: a record holding the text twice adds one. Records from
        // before the test's own steps count too, unless the test clears the log first.
        size_t count = 0;
        for (const engine::LogRecord& record : logs->Records())
            count += record.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // The open popup of that kind, or null.
    template <class T> static T* Open_()
    {
        // Looks only at popups that are active, so null also means the popup has closed. The tests
        // rely on this after pressing a button.
        for (QeUIPopup* popup : Popups().ActivePopups())
            if (auto* typed = dynamic_cast<T*>(popup))
                return typed;
        return nullptr;
    }
    // This popup shows a mail and asks what to do with it; the reward popup below comes afterwards
    // and announces what was received. A receive passes through both.
    static QeUIL_MailBoxRewardPopup* MailPopup() { return Open_<QeUIL_MailBoxRewardPopup>(); }
    static QeUIL_RewardPopup* RewardPopup() { return Open_<QeUIL_RewardPopup>(); }
    engine::SceneObject* In(engine::SceneObject* root, const std::string& name) const
    {
        // The name must exist under the root: the helpers below use the result at once, and the
        // expectation only records which name was missing.
        engine::SceneObject* found = root->FindDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string Text(engine::SceneObject* root, const std::string& name) const
    {
        return In(root, name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    bool Shown(engine::SceneObject* root, const std::string& name) const
    {
        return In(root, name)->ActiveSelf();
    }
    std::string Sprite(engine::SceneObject* root, const std::string& name) const
    {
        return In(root, name)->GetComponent<engine::ui::UISprite>()->SpriteName();
    }
    void Tap(QeUIPopup* popup, const std::string& button)
    {
        // One second passes before the click and half a second after it, so a Tap moves the
        // virtual clock by 1.5 seconds. Any Settle belongs after it, when the button's action has
        // run.
        Step(1.0);
        In(popup->Owner(), button)->GetComponent<QeUIButton>()->OnClick();
        RunFor(0.5); // past the close fade
    }
    void Back(QeUIPopup* popup)
    {
        // The popup must report the back key as handled even when it has two buttons and the key
        // runs neither action.
        EXPECT_TRUE(popup->OnBack());
        RunFor(0.5);
    }
    bool NewPost() const { return QePlayerInfo::Instance().p_user()->newPostArrived; }

    // The values differ from their keys so that a test can tell a looked-up text from a raw key.
    // "{0}개" gives "100장" for an amount of 100, and "Got {0}(을)를" then becomes "Got 금화 100장을": the
    // particle is chosen by the final consonant of the word before it.
    ScopedTextRows texts{{"LOBBY_COLLAPSED_03", "Mailbox"},
                         {"우편함이 비었습니다.", "Empty"},
                         {"확인", "OK"},
                         {"삭제", "Delete"},
                         {"메일공지", "Notice"},
                         {"선물상자", "Gift"},
                         {"금화", "금화"},
                         {"{0}개", "{0}장"},
                         {"상품을받았습니다", "Got {0}(을)를"},
                         {"Lobby_LUI/Mail/Arrived_Day", "d"},
                         {"Lobby_LUI/Mail/Arrived_Hour", "h"},
                         {"Lobby_LUI/Mail/Arrived_Min", "m"},
                         {"Lobby_LUI/Mail/Arrived_Soon", "now"},
                         {"Lobby_LUI/Mail/Expired_Day", "{0} days"},
                         {"Lobby_LUI/Mail/Expired_Hour", "{0} hours"},
                         {"Lobby_LUI/Mail/Expired_Min", "{0} minutes"},
                         {"Lobby_LUI/Mail/Expired_Soon", "soon"},
                         {"Lobby_LUI/Mail/Reward", "Reward"},
                         {"Lobby_LUI/Mail/GM", "GM"},
                         {"Lobby_LUI/Mail/Get_Gold", "Gold coins"}};
    // Set once the lobby scene is up; SetUp fails if it is still null, so test bodies can use it
    // unchecked.
    QeUIL_LobbyGlobalUI* overlay = nullptr;
    // Number of cover entries already accounted for by Settle.
    size_t settled = 0;
};

// ---- The list ----

TEST_F(MailBoxTest, TheListShowsUnreadMailsFirstNewestOnTopAndKeepsTheNewMailFlag)
{
    struct Case
    {
        const char* name;
        json mails;
        std::vector<std::string> order;
        bool flag;
    };
    // The order is by status first and by creation time second, newest on top. In the first case
    // the read mail is the newest, at 1 minute, yet comes last, and 30 minutes goes above 300. In
    // the third, status 0 comes before status 1 although it is 60 minutes old against 1.
    const Case cases[] = {
        {"one read and two unread",
         {{{"typ", 3}, {"tit", "read, newest"}, {"sts", 2}, {"agoMin", 1}},
          {{"typ", 3}, {"tit", "unread, older"}, {"sts", 1}, {"agoMin", 300}},
          {{"typ", 3}, {"tit", "unread, newer"}, {"sts", 1}, {"agoMin", 30}}},
         {"unread, newer", "unread, older", "read, newest"},
         true},
        {"read only",
         {{{"typ", 3}, {"tit", "old"}, {"sts", 2}, {"agoMin", 90}},
          {{"typ", 3}, {"tit", "new"}, {"sts", 2}, {"agoMin", 5}}},
         {"new", "old"},
         false},
        {"a mail of no status before the unread",
         {{{"typ", 3}, {"tit", "unread"}, {"sts", 1}, {"agoMin", 1}},
          {{"typ", 3}, {"tit", "none"}, {"sts", 0}, {"agoMin", 60}}},
         {"none", "unread"},
         true},
    };
    QeUIL_MailBox* mailbox = Open();
    ASSERT_NE(mailbox, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Empties the box between cases, so the expected order holds this case's mails and no
        // others.
        server->Control("POST", "game/mail", json::object());
        Put(c.mails);
        // Starts the flag at the opposite of the expected value, so the later check passes only if
        // the list's answer really set or cleared it.
        QePlayerInfo::Instance().SetNewPostArrived(!c.flag);
        mailbox->RequestMailData();
        Settle();
        EXPECT_EQ(Titles(mailbox->p_mailList()), c.order);
        EXPECT_EQ(NewPost(), c.flag);
        EXPECT_FALSE(Shown(mailbox->Owner(), "Label_Empty"));
        // Each row shows its mail, marked new unless read.
        for (const std::string& title : c.order)
        {
            if (QeUIL_MailBox_Item* row = Row(title))
            {
                // New means anything but READ, so the mail with status 0 carries the mark as well.
                EXPECT_EQ(Shown(row->Owner(), "Sprite_IsNew"), row->p_info()->status != M::MailStatus::READ)
                    << title;
            }
        }
    }
    EXPECT_EQ(presenter->loading.back(), "hide");
    // The last request left exactly this pair at the end of the record: the cover raised with
    // "show 10", then hidden.
    EXPECT_EQ(presenter->loading[presenter->loading.size() - 2], "show 10");
}

TEST_F(MailBoxTest, AnEmptyListShowsTheEmptyLabelAndClearsTheFlagAndAFailedOneKeepsTheRows)
{
    // Each inner list of key and value pairs becomes a JSON object and the list around it an
    // array, so even a single mail needs the extra pair of braces.
    Put({{{"typ", 3}, {"tit", "kept"}, {"sts", 1}}});
    QeUIL_MailBox* mailbox = Open();
    ASSERT_NE(mailbox, nullptr);
    EXPECT_EQ(Text(mailbox->Owner(), "Label_Title"), "Mailbox");
    // The label has its text even while the list holds a mail; only its visibility tells whether
    // the box is empty.
    EXPECT_EQ(Text(mailbox->Owner(), "Label_Empty"), "Empty");
    EXPECT_TRUE(NewPost()) << logs->Text();

    // A failed request changes nothing but the empty label, which shows over the rows.
    Fail("/mails", 500);
    mailbox->RequestMailData();
    Settle();
    EXPECT_TRUE(Shown(mailbox->Owner(), "Label_Empty"));
    EXPECT_EQ(Titles(mailbox->p_mailList()), std::vector<std::string>{"kept"});
    EXPECT_NE(Row("kept"), nullptr);
    EXPECT_TRUE(NewPost()) << "a failed request leaves the flag";

    // With the store emptied the request succeeds and returns no mails. Unlike the failure above,
    // this does replace the list and clear the flag.
    server->Control("POST", "game/mail", json::object());
    mailbox->RequestMailData();
    Settle();
    EXPECT_TRUE(Shown(mailbox->Owner(), "Label_Empty"));
    EXPECT_TRUE(mailbox->p_mailList().empty());
    EXPECT_FALSE(NewPost());
    // Exactly one in the whole test: the empty answer logs this line, while the list with a mail
    // and the failed request do not.
    EXPECT_EQ(Logged("[UpdateMails] mailList is null"), 1u);
}

// ---- Notices ----

TEST_F(MailBoxTest, AnUnreadNoticeIsReadThenShownAndOnceReadItShowsWithoutARequest)
{
    Put({{{"typ", 2},
          {"tit", "Patch 1.2"},
          {"ctt", "New areas"},
          {"sbt", "Notes"},
          {"sts", 1},
          {"wlnk", "https://example.com/patch"}}});
    Open();
    Confirm("Patch 1.2");
    // One Settle covers the whole chain of the read request, its answer and the new list, because
    // each following request raises the cover as soon as the answer before it is applied.
    Settle();
    EXPECT_EQ(Sent("PUT", "/read"), 1u);
    QeUIL_MailBoxRewardPopup* popup = MailPopup();
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* root = popup->Owner();
    EXPECT_EQ(Text(root, "Label_Title"), "Patch 1.2");
    EXPECT_EQ(Text(root, "Label_Desc"), "New areas");
    EXPECT_EQ(Text(root, "Label_RewardCount"), "Notes");
    EXPECT_EQ(Sprite(root, "Sprite_RewardIcon"), QeUIL_MailBox::COMMON_ICON_DOCUMENT);
    EXPECT_TRUE(Shown(root, "BTN_OK"));
    EXPECT_TRUE(Shown(root, "BTN_Cancel"));
    EXPECT_EQ(Text(In(root, "BTN_Cancel"), "Label"), "Delete");
    // The list came again and shows the notice read.
    EXPECT_EQ(UI().p_mailbox()->p_mailList().at(0).status, M::MailStatus::READ);
    Back(popup);

    Confirm("Patch 1.2");
    // No Settle here: a read notice sends nothing, so the cover would never go up and the wait
    // would time out.
    RunFor(0.1);
    EXPECT_NE(MailPopup(), nullptr);
    EXPECT_EQ(Sent("PUT", "/read"), 1u) << "a read notice shows without a request";
}

TEST_F(MailBoxTest, APatchNoticeLinkOpensThroughTheShellOnlyInSimplifiedChineseAndOnlyForWebAddresses)
{
    struct Case
    {
        SupportLanguage language;
        const char* link;
        std::vector<std::string> opened;
    };
    // Only the http and https links are opened. Another scheme or an empty link opens nothing, yet
    // the button still closes the popup, as the last check of the loop shows.
    const Case cases[] = {
        {SupportLanguage::ChineseSimplified, "https://example.com/patch", {"https://example.com/patch"}},
        {SupportLanguage::ChineseSimplified, "http://example.com/patch", {"http://example.com/patch"}},
        {SupportLanguage::ChineseSimplified, "javascript:alert(1)", {}},
        {SupportLanguage::ChineseSimplified, "file:///etc/passwd", {}},
        {SupportLanguage::ChineseSimplified, "", {}},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link);
        // A fresh title for each case keeps Row from finding the notice of an earlier one.
        const std::string title = "Patch " + std::to_string(index++);
        // Status 2 is read, so the click shows the popup at once without a request to wait for.
        Put({{{"typ", 2}, {"tit", title}, {"sts", 2}, {"wlnk", c.link}}});
        if (UI().p_mailbox() == nullptr)
            Open();
        else
        {
            UI().p_mailbox()->RequestMailData();
            Settle();
        }
        // Forgets the addresses opened so far, so the comparison sees this case's link alone.
        services.Shell().Reset();
        LocalizationDB::language = c.language;
        Confirm(title);
        ASSERT_NE(MailPopup(), nullptr);
        Tap(MailPopup(), "BTN_OK");
        EXPECT_EQ(services.Shell().OpenedUrls(), c.opened);
        EXPECT_EQ(MailPopup(), nullptr);
    }
    // In any other language the button leads to the customer-service page, never to the link.
    Put({{{"typ", 2}, {"tit", "Elsewhere"}, {"sts", 2}, {"wlnk", "https://example.com/patch"}}});
    UI().p_mailbox()->RequestMailData();
    Settle();
    services.Shell().Reset();
    LocalizationDB::language = SupportLanguage::Korean;
    Confirm("Elsewhere");
    Tap(MailPopup(), "BTN_OK");
    for (const std::string& url : services.Shell().OpenedUrls())
    {
        // The customer-service page is recognised by this parameter instead of by its full
        // address.
        EXPECT_NE(url.find("&roleId="), std::string::npos) << url;
        EXPECT_NE(url, "https://example.com/patch");
    }
}

TEST_F(MailBoxTest, APatchNoticesDeleteButtonAsksToReceiveAndAReadRefusedFor9240DeletesTheMail)
{
    Put({{{"typ", 2}, {"tit", "Patch"}, {"sts", 2}}, {{"typ", 3}, {"tit", "Gone"}, {"sts", 1}}});
    Open();
    Confirm("Patch");
    Tap(MailPopup(), "BTN_Cancel");
    Settle();
    // The notice has no attachment, so the server refuses it and the mail stays.
    EXPECT_EQ(Sent("PUT", "/received"), 1u);
    EXPECT_EQ(Sent("DELETE", "/mails/"), 0u);
    // The refused receive leaves one log line and no reward popup.
    EXPECT_EQ(Logged("[QeUIL_MailBox.RecvAttachment]"), 1u);
    EXPECT_EQ(RewardPopup(), nullptr);

    // The refusal with 9240 makes the mailbox send the delete itself and load the list again.
    // Settle waits through all of it, which leaves "Patch" as the only mail.
    Fail("/mails/{n}/read", 9240);
    Confirm("Gone");
    Settle();
    EXPECT_EQ(Sent("DELETE", "/mails/"), 1u);
    EXPECT_EQ(Titles(UI().p_mailbox()->p_mailList()), std::vector<std::string>{"Patch"});
    EXPECT_EQ(MailPopup(), nullptr) << "no popup for a mail that had to go";
}

// ---- Rewards ----

TEST_F(MailBoxTest, AMailWithoutAttachmentOffersOnlyItsDeletionWhichTheBackKeyAlsoRuns)
{
    Put({{{"typ", 1}, {"tit", "Letter"}, {"ctt", "Thanks"}, {"sbt", "From the station"}, {"sts", 1}}});
    Open();
    Confirm("Letter");
    // Although the mail is unread, the popup is there right after the click, with no Settle
    // between: a mail of typ 1 is not marked read first, as a notice is.
    QeUIL_MailBoxRewardPopup* popup = MailPopup();
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* root = popup->Owner();
    EXPECT_TRUE(Shown(root, "BTN_OK"));
    EXPECT_FALSE(Shown(root, "BTN_Cancel"));
    EXPECT_FALSE(Shown(root, "Sprite_RewardIcon"));
    // With no attachment to count, this line carries the mail's sbt text.
    EXPECT_EQ(Text(root, "Label_RewardCount"), "From the station");
    Back(popup);
    Settle();
    // The back key ran the single button's action, so closing the popup this way removes the mail
    // just as OK would.
    EXPECT_EQ(Sent("DELETE", "/mails/"), 1u);
    EXPECT_TRUE(UI().p_mailbox()->p_mailList().empty());
    EXPECT_EQ(Sent("PUT", "/received"), 0u);
}

TEST_F(MailBoxTest, ReceivedGoodsAreAppliedAndAnnouncedByTheirKind)
{
    struct Case
    {
        const char* goods;
        int amount;
        std::string popupIcon;
        std::string announced;
    };
    // In a goods code the part before the dash is the kind and the rest the id within it. Gold is
    // announced with its amount, the other goods by name alone, which is why the second case has
    // no expected text here.
    const Case cases[] = {
        {"1-GOLD", 100, "Common_Icon_Gold", "Got 금화 100장을"},
        {"4-1002", 1, "Lobby_Shop_Characterpack_Icon", ""},
    };
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.goods);
        // Read anew in each round, so the check measures only what this mail added.
        const int32_t goldBefore = QePlayerInfo::Instance().p_user()->gold;
        Put({{{"typ", 1},
              {"tit", c.goods},
              {"sts", 1},
              {"attachement", {{"gs", {{"c", c.goods}, {"a", c.amount}}}}}}});
        UI().p_mailbox()->RequestMailData();
        Settle();
        Confirm(c.goods);
        ASSERT_NE(MailPopup(), nullptr);
        Tap(MailPopup(), "BTN_OK");
        // The reward popup opens on the receive's answer. The Settle after it is for the refreshed
        // list, which has to be in place before the test checks that the mail is gone.
        ASSERT_TRUE(PumpUntil([&] { return RewardPopup() != nullptr; })) << logs->Text();
        Settle();
        engine::SceneObject* root = RewardPopup()->Owner();
        EXPECT_EQ(Sprite(root, "Sprite_RewardIcon"), c.popupIcon);
        if (std::string(c.goods) == "1-GOLD")
        {
            EXPECT_EQ(Text(root, "Label_Desc"), c.announced);
            EXPECT_EQ(QePlayerInfo::Instance().p_user()->gold, goldBefore + 100) << "the balance header";
        }
        else
        {
            EXPECT_EQ(Text(root, "Label_Desc").find("1장"), std::string::npos) << "the name alone";
        }
        EXPECT_TRUE(UI().p_mailbox()->p_mailList().empty());
        // Must close before the next round: a popup left open would satisfy the next wait for a
        // reward popup at once.
        Back(RewardPopup());
    }
    EXPECT_EQ(Sent("PUT", "/received"), 2u);
}

TEST_F(MailBoxTest, TwoNestedGrantsAreAppliedFirstAndRefreshTheCurrencyCellsThreeTimes)
{
    // The attachment names one ICE_BOX, but what gets applied comes from "provide": its own goods
    // plus the two entries nested in "prt".
    Put({{{"typ", 1},
          {"tit", "Pack"},
          {"sts", 1},
          {"attachement", {{"gs", {{"c", "10-ICE_BOX"}, {"a", 1}}}}},
          {"provide",
           {{"igs", {{"c", "10-LIGHT_LUNCH_BOX"}, {"a", 2}, {"n", 7}}},
            {"prt",
             {{{"igs", {{"c", "10-ICE_BOX"}, {"a", 3}, {"n", 8}}}},
              {{"cs", {{"cls", 10}, {"ckt", 1002}, {"own", true}}}}}}}}}});
    Open();
    // Cleared after the screen has opened, so the lines collected below come from this receive.
    logs->Clear();
    Confirm("Pack");
    Tap(MailPopup(), "BTN_OK");
    ASSERT_TRUE(PumpUntil([&] { return RewardPopup() != nullptr; })) << logs->Text();
    // Keeps only records that begin with the prefix and stores the rest, leading space included,
    // which is why the expected texts start with a space.
    std::vector<std::string> lines;
    for (const engine::LogRecord& record : logs->Records())
        if (record.text.rfind(kGrantLine, 0) == 0)
            lines.push_back(record.text.substr(std::string(kGrantLine).size()));
    // The nested grants first, in order, then the outer one; each refreshes the cells.
    EXPECT_EQ(lines, (std::vector<std::string>{" goods 10-ICE_BOX x3", " skin 1002",
                                               " goods 10-LIGHT_LUNCH_BOX x2"}));
    const QeInvenManager& inventory = *QePlayerInfo::Instance().p_invenManager();
    ASSERT_NE(inventory.GetInvenGoods(M::GoodsType::SUPPLY_BOX, "ICE_BOX"), nullptr);
    // Three and not four: the grant in "prt" counts, and the attachment's single box is not added
    // on top.
    EXPECT_EQ(inventory.GetInvenGoods(M::GoodsType::SUPPLY_BOX, "ICE_BOX")->amount, 3);
    EXPECT_EQ(inventory.GetInvenGoods(M::GoodsType::SUPPLY_BOX, "LIGHT_LUNCH_BOX")->amount, 2);
}

TEST_F(MailBoxTest, AFailedReceiveChangesNothingAndShowsNoRewardPopup)
{
    Put({{{"typ", 1},
          {"tit", "Gold"},
          {"sts", 1},
          {"attachement", {{"gs", {{"c", "1-GOLD"}, {"a", 100}}}}}}});
    Open();
    const int32_t goldBefore = QePlayerInfo::Instance().p_user()->gold;
    // Set after opening, with the mail already listed, so the refusal meets the receive itself.
    Fail("/mails/{n}/received", 9221);
    logs->Clear();
    Confirm("Gold");
    Tap(MailPopup(), "BTN_OK");
    Settle();
    // Gives a reward popup time to appear before the test states that there is none.
    RunFor(0.5);
    EXPECT_EQ(RewardPopup(), nullptr);
    EXPECT_EQ(Logged(kGrantLine), 0u);
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->gold, goldBefore);
    // The one request is the list asked for on opening.
    EXPECT_EQ(Sent("GET", "/mails"), 1u) << "no refresh after a failure";
}

// ---- The busy guard and the menu ----

TEST_F(MailBoxTest, WhileQueuedForAMatchARowShowsTheBlockingNoticeAndNothingElse)
{
    Put({{{"typ", 2}, {"tit", "Patch"}, {"sts", 1}},
         {{"typ", 1}, {"tit", "Gold"}, {"sts", 1}, {"attachement", {{"gs", {{"c", "1-GOLD"}, {"a", 1}}}}}}});
    Open();
    QeUIL_MatchingUI* matching = overlay->p_matchingUI();
    ASSERT_NE(matching, nullptr);
    // From here the player counts as queued, and both kinds of mail must be held back: the notice
    // that would send a read request and the gift that would open its popup.
    matching->StartWaiting(PlayMode::NORMAL);
    for (const char* title : {"Patch", "Gold"})
    {
        Confirm(title);
        // Time simply runs on, as no request is expected and Settle would wait in vain.
        RunFor(0.1);
        EXPECT_TRUE(UI().p_messageBox()->IsShown()) << title;
        // Closed in each round, so that the next title has to raise the message box again.
        UI().p_messageBox()->Close();
        EXPECT_EQ(MailPopup(), nullptr) << title;
    }
    // Leaves room for a request that was wrongly started to reach the server before the count is
    // taken.
    RunFor(0.2);
    EXPECT_EQ(Sent("PUT", "/mails/"), 0u);
    matching->StopWaiting();
}

TEST_F(MailBoxTest, TheMenusMailboxEntryOpensTheListAndLeavingRefreshesTheRedDot)
{
    Put({{{"typ", 3}, {"tit", "Hello"}, {"sts", 1}}});
    QeUIL_LobbyGlobalUI_NaviBar* bar = overlay->p_lobbyNaviBar();
    ASSERT_NE(bar, nullptr);
    Step(1.0);
    bar->Owner()->FindDescendant("BTN_Hamburger")->GetComponent<QeUIButton>()->OnClick();
    Step(1.0);
    bar->Owner()->FindDescendant("BTN_MailBox")->GetComponent<QeUIButton>()->OnClick();
    Settle();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_MailBox);
    ASSERT_NE(UI().p_mailbox(), nullptr);
    EXPECT_EQ(Titles(UI().p_mailbox()->p_mailList()), std::vector<std::string>{"Hello"});
    EXPECT_TRUE(bar->MenuRedDot("BTN_MailBox") != nullptr);
    // Leaving the screen refreshes the dot within the scene change itself; no frame runs before
    // the check below.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_TRUE(bar->MenuRedDot("BTN_MailBox")->ActiveSelf()) << "the list's unread mail lights the dot";
}

// ---- The row's texts ----

TEST_F(MailBoxTest, ARowTellsTheAgeAndTheTimeLeftInTheirLargestUnit)
{
    const auto now = services.WallClock().UtcNow();
    struct Case
    {
        std::chrono::seconds since;
        const char* text;
    };
    // Units are cut down, not rounded: 90 s gives "1m" and 49 h gives "2d". Exactly 60 s is still
    // "now", as is a creation time five minutes in the future. Two spaces separate the age from
    // the label.
    const Case ages[] = {
        {30s, "now  Gift"},     {60s, "now  Gift"},  {90s, "1m  Gift"},
        {59min, "59m  Gift"},   {61min, "1h  Gift"}, {24h, "0h  Gift"},
        {24h + 1s, "1d  Gift"}, {49h, "2d  Gift"},   {-5min, "now  Gift"},
    };
    for (const Case& c : ages)
        EXPECT_EQ(QeUIL_MailBox_Item::CreateTimeToText(now - c.since, "Gift"), c.text) << c.since.count();
    // A mail without a creation time reads as just arrived.
    EXPECT_EQ(QeUIL_MailBox_Item::CreateTimeToText(std::nullopt, "Gift"), "now  Gift");
    // Here the duration is the time left, so a negative one has already run out. It reads "soon",
    // the same as anything under a minute, while 25 h gives "1 days".
    const Case left[] = {
        {-1h, "soon"},          {30s, "soon"},   {90s, "1 minutes"},
        {2h + 5min, "2 hours"}, {25h, "1 days"}, {24h, "0 hours"},
    };
    for (const Case& c : left)
        EXPECT_EQ(QeUIL_MailBox_Item::ExpiredTimeToText(now + c.since), c.text) << c.since.count();
    // Without an expiry the text is empty and not "soon", so such a mail doesn't look about to
    // vanish.
    EXPECT_EQ(QeUIL_MailBox_Item::ExpiredTimeToText(std::nullopt), "");
}

TEST_F(MailBoxTest, ARowShowsKindTitleIconAndTheNewMarkOfAnyMailNotRead)
{
    const int64_t now = EpochMs(services.WallClock().UtcNow());
    // A cdt 90 seconds back gives "1m" in the rows, and waiting for the server doesn't move the
    // clock, so that age holds. The gold mail's epd lies one second in the past and is kept by
    // Put, as it is given explicitly.
    Put({{{"typ", 1},
          {"tit", "gold"},
          {"sts", 2},
          {"cdt", now - 90000},
          {"epd", now - 1000},
          {"attachement", {{"gs", {{"c", "1-GOLD"}, {"a", 5}}}}}},
         {{"typ", 1},
          {"tit", "box"},
          {"sts", 0},
          {"cdt", now - 90000},
          {"attachement", {{"gs", {{"c", "10-ICE_BOX"}, {"a", 1}}}}}},
         {{"typ", 3}, {"tit", "note"}, {"sts", 1}, {"cdt", now - 90000}}});
    Open();
    struct Case
    {
        const char* title;
        bool isNew;
        const char* kind;
        const char* icon;
        const char* age;
    };
    // The attachment decides the icon and the label after the age: gold has its own of both, the
    // box falls back to the gift box and "Gift", and the mail of typ 3 without goods shows the
    // mail icon and "Notice".
    const Case cases[] = {
        {"gold", false, "Reward", "Common_Icon_Gold", "1m  Gold coins"},
        {"box", true, "Reward", QeUIL_MailBox::ICON_GIFTBOX, "1m  Gift"},
        {"note", true, "GM", QeUIL_MailBox::COMMON_MAIL_ICON, "1m  Notice"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        QeUIL_MailBox_Item* row = Row(c.title);
        ASSERT_NE(row, nullptr);
        engine::SceneObject* root = row->Owner();
        EXPECT_EQ(Shown(root, "Sprite_IsNew"), c.isNew);
        EXPECT_EQ(Text(root, "Label_Type"), c.kind);
        EXPECT_EQ(Text(root, "Label_Title"), c.title);
        EXPECT_EQ(Text(root, "Label_Create"), c.age);
        EXPECT_EQ(Sprite(root, "Icon"), c.icon);
        EXPECT_EQ(Text(In(root, "Btn_Confirm"), "Label"), "OK");
    }
    EXPECT_EQ(Text(Row("gold")->Owner(), "Label_Expired"), "soon") << "an expired mail still listed";
    EXPECT_EQ(In(Row("gold")->Owner(), "Icon")->GetComponent<engine::ui::UISprite>()->Width(), 70);
    // Data of another kind forgets the mail shown.
    QeUIL_MailBox_Item* row = Row("note");
    // An int can't be read as a mail, so the row drops the old one instead of keeping it.
    row->SetData(std::any(42));
    EXPECT_FALSE(row->p_info().has_value());
}

// ---- The popup ----

TEST_F(MailBoxTest, ThePopupRunsAButtonsActionOnceAndTheBackKeyOnlyTheSingleButtonsAction)
{
    // The callbacks count into these locals by reference, which shows both that an action ran and
    // that it ran only once.
    int first = 0;
    int second = 0;
    auto one = [&] { ++first; };
    auto two = [&] { ++second; };
    struct Case
    {
        const char* name;
        bool withSecond;
        const char* how; // "back", "BTN_OK", "BTN_Cancel", "Sprite_Black"
        int first;
        int second;
    };
    // With one button, the back key and the backdrop count as pressing it. With two, the back key
    // closes the popup and runs neither, as it can't tell which was meant.
    const Case cases[] = {
        {"one button, back key", false, "back", 1, 0}, {"one button, backdrop", false, "Sprite_Black", 1, 0},
        {"one button, OK", false, "BTN_OK", 1, 0},     {"two buttons, back key", true, "back", 0, 0},
        {"two buttons, OK", true, "BTN_OK", 1, 0},     {"two buttons, second", true, "BTN_Cancel", 0, 1},
    };
    // The same popup object serves all the cases, so an action left over from an earlier SetData
    // would show up in the counts of a later one.
    QeUIL_MailBoxRewardPopup* popup = Popups().p_mailBoxReward();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        first = 0;
        second = 0;
        // A null second callback selects the single-button layout. The empty count line and sprite
        // name hide their parts.
        popup->SetData(Info("t", "d", "", "", QeE_ATLAS_TYPE::LobbyUI, one,
                            c.withSecond ? QeUIL_MailBoxRewardPopup::Callback(two) : nullptr));
        RunFor(0.5);
        EXPECT_EQ(Shown(popup->Owner(), "BTN_Cancel"), c.withSecond);
        EXPECT_FALSE(Shown(popup->Owner(), "Reward")) << "no count line";
        EXPECT_FALSE(Shown(popup->Owner(), "Sprite_RewardIcon")) << "no sprite";
        if (std::string(c.how) == "back")
            Back(popup);
        else
            Tap(popup, c.how);
        EXPECT_EQ(MailPopup(), nullptr);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        // A later close of the reused popup runs nothing again.
        popup->Close();
        // The action was used up by the first close, so closing again leaves the count as it was.
        RunFor(0.5);
        EXPECT_EQ(first, c.first);
    }
    // The reverse of the cases above: the empty title hides its label, while the count line and
    // the icon now appear.
    popup->SetData(Info("", "only text", "3 pcs", "Common_Icon_Gold", QeE_ATLAS_TYPE::Common, one));
    RunFor(0.5);
    EXPECT_FALSE(Shown(popup->Owner(), "Label_Title"));
    EXPECT_TRUE(Shown(popup->Owner(), "Reward"));
    EXPECT_TRUE(Shown(popup->Owner(), "Sprite_RewardIcon"));
    EXPECT_EQ(Text(In(popup->Owner(), "BTN_OK"), "Label"), "OK");
}

} // namespace
