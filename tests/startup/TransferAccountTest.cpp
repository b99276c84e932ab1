/*
 * Drives the account-transfer popup of the start scene's version check from the server's answer to
 * the end of the flow. OpenFor stores a sealed user number, lets the server announce an old
 * account and runs until the popup stands; the tests then tap buttons by page and name and compare
 * the pages shown, the requests received and the addresses opened. The server's answer decides the
 * first page, and its account list, code lifetime and addresses feed the later ones. A transfer by
 * code or by chosen account ends the flow and clears the stored number, while a refused code
 * leaves the page open. The countdown and the "ago" labels follow the fixture's wall clock, which
 * the tests move by hand.
 */
#include "VersionCheckFixture.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "net/api/ApiConstants.h"
#include "services/QeGameManager.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <gtest/gtest.h>

namespace
{

// The account named in the server's answer. It returns in the request paths: directly after
// "create" and "enter", and as the second number after "confirm", where the chosen account comes
// first.
constexpr int64_t kOldUserNum = 4242;

// The start scene's version check meets an account to move; the popup shows its first page.
class TransferAccountTest : public VersionCheckFixture
{
protected:
    // One row of the account list in the answer. The last login is given as an age, so the "ago"
    // labels come out the same on whatever day the test runs.
    struct Account
    {
        std::string nickname;
        int64_t userNum;
        std::chrono::hours ago;
    };

    // Runs the version check until the popup shows for an answer naming the provider.
    void OpenFor(int provider, std::vector<Account> accounts = {},
                 nlohmann::json extra = nlohmann::json::object())
    {
        // Starts as an array, so an answer without accounts carries an empty list and not null.
        nlohmann::json list = nlohmann::json::array();
        for (const Account& account : accounts)
        {
            // Counted back from the fixture's wall clock and sent as milliseconds since 1970. The
            // popup's labels come out right only if it measures against the same clock.
            const auto at = services.WallClock().UtcNow() - account.ago;
            list.push_back(
                {{"nickname", account.nickname},
                 {"userNum", account.userNum},
                 {"lastLogin",
                  std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count()}});
        }
        nlohmann::json old = {
            {"userIdentity",
             {{"userNum", kOldUserNum}, {"authProvider", provider}, {"id", "old-id"}, {"email", "a@b.c"}}},
            {"wholeNicknameList", list},
            {"halvaneDetail", "https://partner.example.com/help"},
            {"halvaneDownloadIos", "https://partner.example.com/ios"},
            {"halvaneDownloadAndroid", "https://partner.example.com/android"},
            {"halvaneCs", "https://partner.example.com/cs"}};
        // Replaces or adds top-level members only. A test can swap one address this way, but a
        // "userIdentity" passed here would replace that object as a whole.
        old.update(extra);
        // Must be stored before the version check runs. Tests that finish a transfer later find it
        // emptied, which means something only because it was filled here.
        StoreEncryptedUserNum("sealed-user-number-0123456789");
        // The 90 seconds are the lifetime of an issued code, and the countdown test works its
        // expected times out from them.
        Init({{"showTransferContents", true}, {"oldAccount", old}, {"codeSeconds", 90}});
        ASSERT_TRUE(RunUntilSettled());
        ASSERT_TRUE(Popup()->Owner()->ActiveSelf());
    }

    // Can be null for a type without a page. Shown allows for that; Part and what builds on it do
    // not.
    static QeUIS_TransferAccount_Base* PageOf(QeE_TRANSFER_TYPE type) { return Popup()->Page(type); }
    // The pages now shown.
    static std::vector<QeE_TRANSFER_TYPE> Shown()
    {
        std::vector<QeE_TRANSFER_TYPE> shown;
        // Walks the types 1 to 8 in the order of their numbers. Since hidden pages are left out,
        // comparing with a list of one page also proves that the others are closed.
        for (int32_t type = 1; type < 9; ++type)
        {
            QeUIS_TransferAccount_Base* page = PageOf(static_cast<QeE_TRANSFER_TYPE>(type));
            if (page != nullptr && page->Owner()->ActiveSelf())
                shown.push_back(static_cast<QeE_TRANSFER_TYPE>(type));
        }
        return shown;
    }
    // Searches below one page and not the whole popup, because names such as "Button_Migration"
    // and "Label_Title" occur on several pages.
    static engine::SceneObject* Part(QeE_TRANSFER_TYPE page, const std::string& name)
    {
        return PageOf(page)->Owner()->FindDescendant(name);
    }
    static std::string TextOf(QeE_TRANSFER_TYPE page, const std::string& name)
    {
        return Part(page, name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    void TapOn(QeE_TRANSFER_TYPE page, const std::string& button) { Tap(Part(page, button)); }
    void Back()
    {
        UI().OnBack();
        Step();
    }
    void Wait(std::chrono::milliseconds time)
    {
        // Moves the wall clock, by which codes expire, and then runs one frame so that the labels
        // are drawn for the new time.
        services.WallClock().Advance(time);
        Step();
    }
    // The session key the request carried (null when none).
    static nlohmann::json SessionKeyOf(const std::string& path)
    {
        const nlohmann::json sessions = server().Control("GET", "game/sessions");
        // Takes the first recorded request with that address. The text "absent" keeps a request
        // that was not found, or had no session, apart from one whose session key was null; a test
        // for null fails on it.
        for (const nlohmann::json& entry : sessions["sessions"])
            if (entry["url"] == path && entry["session"].is_object())
                return entry["session"]["snk"];
        return "absent";
    }
};

using T = QeE_TRANSFER_TYPE;

TEST_F(TransferAccountTest, TheFirstPageFollowsTheAnswersProvider)
{
    struct Case
    {
        int provider;
        T page;
        const char* titleLabel;
        const char* title;
    };
    // Provider 6 goes past the notice to the migration page, whose text sits in "Label_Desc". That
    // is why the table names the label as well as the text.
    const Case cases[] = {
        {1, T::NoticeTransfer_Android, "Label_Title", "Moving your account"},
        {2, T::NoticeTransfer_IOS, "Label_Title", "Moving your account"},
        {17, T::NoticeMigration, "Label_Title", "Joining your accounts"},
        {18, T::NoticeMigration, "Label_Title", "Joining your accounts"},
        {6, T::Migration_Android, "Label_Desc", "Enter the transfer code issued in the earlier edition."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.provider);
        Fresh();
        OpenFor(c.provider);
        EXPECT_EQ(Shown(), std::vector<T>{c.page});
        EXPECT_EQ(Popup()->p_curPopup(), PageOf(c.page));
        EXPECT_EQ(TextOf(c.page, c.titleLabel), c.title);
        // The start-up must stay halted while the popup waits for the player's choice.
        EXPECT_FALSE(Ended());
    }
}

TEST_F(TransferAccountTest, AnEmailAnswerWalksThePartnerPagesAndBackKeyClosesThemInTurn)
{
    OpenFor(6, {{"Ranger", 7001, std::chrono::hours(2)}});
    EXPECT_EQ(Shown(), std::vector<T>{T::Migration_Android});
    Back();
    // The notice page had not been shown before, so back leads to a fixed neighbour of each page
    // and does not replay the player's own path.
    EXPECT_EQ(Shown(), std::vector<T>{T::NoticeMigration});
    // The agreement check and its text stay hidden; the migration button counts an e-mail account
    // as the partner's Android one.
    EXPECT_FALSE(Part(T::NoticeMigration, "Button_Check")->ActiveSelf());
    EXPECT_FALSE(Part(T::NoticeMigration, "Label_CheckDesc")->ActiveSelf());
    TapOn(T::NoticeMigration, "Button_Migration");
    EXPECT_EQ(Shown(), std::vector<T>{T::Migration_Android});
    TapOn(T::Migration_Android, "Button_UseCode");
    EXPECT_EQ(Shown(), std::vector<T>{T::CodeEnter});
    Back();
    EXPECT_EQ(Shown(), std::vector<T>{T::Migration_Android});
    TapOn(T::Migration_Android, "Button_Migration");
    EXPECT_EQ(Shown(), std::vector<T>{T::SelectUserAccount});
    Back();
    EXPECT_EQ(Shown(), std::vector<T>{T::Migration_Android});

    // The code-issue page of a partner answer has nowhere to go back to.
    Popup()->Show(T::CodeIssue);
    Back();
    EXPECT_EQ(Shown(), std::vector<T>{T::CodeIssue});

    // Showing the page already shown neither closes it nor wires it again.
    Popup()->Show(T::Migration_Android);
    // A mark that setting the page up again would overwrite. It still being there after the second
    // Show proves that the call did nothing.
    Part(T::Migration_Android, "Label_Desc")->GetComponent<engine::ui::UILabel>()->SetText("kept");
    Popup()->Show(T::Migration_Android);
    EXPECT_EQ(Shown(), std::vector<T>{T::Migration_Android});
    EXPECT_EQ(TextOf(T::Migration_Android, "Label_Desc"), "kept");

    // Going on without a transfer: the notice page's enter button runs the exit action.
    Popup()->Show(T::NoticeMigration);
    TapOn(T::NoticeMigration, "Button_Enter");
    EXPECT_TRUE(Ended());
    // The exit action has set the content address, so the version check really went on and did not
    // merely close a page.
    EXPECT_EQ(QeDownloadManager::CDN_URL(), FolderOf(ContentBase()));
    EXPECT_TRUE(Popup()->Owner()->ActiveSelf()) << "the popup never hides itself";
}

TEST_F(TransferAccountTest, TheMigrationPageWithoutListedAccountsCentresTheCodeButton)
{
    struct Case
    {
        std::vector<Account> accounts;
        const char* desc;
    };
    // Both cases use provider 6, which opens on this page. Only the account list differs, so the
    // text and the layout can depend on nothing else.
    const Case cases[] = {
        {{}, "Enter the transfer code issued in the earlier edition."},
        {{{"Ranger", 7001, std::chrono::hours(1)}}, "Choose the account to move, or enter a transfer code."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.accounts.size());
        Fresh();
        OpenFor(6, c.accounts);
        const bool lists = !c.accounts.empty();
        EXPECT_EQ(TextOf(T::Migration_Android, "Label_Desc"), c.desc);
        EXPECT_EQ(Part(T::Migration_Android, "Button_Migration")->ActiveSelf(), lists);
        const engine::Vector3 position = Part(T::Migration_Android, "Button_UseCode")->LocalPosition();
        // With accounts listed two buttons share the row and this one sits at 200; without them it
        // stands alone and moves to 0, the middle.
        EXPECT_EQ(position.x, lists ? 200 : 0);
        EXPECT_EQ(position.y, -100) << "the vertical position is kept";
    }
}

TEST_F(TransferAccountTest, AnIssuedCodeCountsDownInWholeSecondsAndClearsItselfWithTheCode)
{
    OpenFor(1);
    TapOn(T::NoticeTransfer_Android, "Button_Code");
    ASSERT_EQ(Shown(), std::vector<T>{T::CodeIssue});
    TapOn(T::CodeIssue, "Button_Generate");
    // The label stays empty until the server's reply has been processed, so its text is the sign
    // that the code has arrived.
    ASSERT_TRUE(PumpUntil([&] { return !TextOf(T::CodeIssue, "Label_CordOutput").empty(); }));

    const auto created = RequestsTo("/api/transferAccount/create/4242");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].method, "POST");
    // The body has to be the old account's identity exactly as the answer gave it, with no member
    // added or lost.
    EXPECT_EQ(nlohmann::json::parse(created[0].body),
              (nlohmann::json{
                  {"userNum", kOldUserNum}, {"authProvider", 1}, {"id", "old-id"}, {"email", "a@b.c"}}));
    EXPECT_TRUE(SessionKeyOf("/api/transferAccount/create/4242").is_null()) << "the old session was dropped";
    const nlohmann::json transfer = server().Control("GET", "game/transfer");
    ASSERT_EQ(transfer["codes"].size(), 1u);
    EXPECT_EQ(TextOf(T::CodeIssue, "Label_CordOutput"), transfer["codes"][0]["code"]);

    Wait(std::chrono::milliseconds(16));
    // Of 90 seconds 16 milliseconds have passed, leaving 89.984. Parts of a second are cut off, so
    // 89 seconds are shown as 01:29.
    EXPECT_EQ(TextOf(T::CodeIssue, "Label_Time"), "01:29");
    Wait(std::chrono::seconds(60));
    EXPECT_EQ(TextOf(T::CodeIssue, "Label_Time"), "00:29");

    // Hidden, the countdown is not drawn; shown again it resumes from the stored expiry.
    Back();
    EXPECT_EQ(Shown(), std::vector<T>{T::NoticeTransfer_Android});
    Wait(std::chrono::seconds(20));
    TapOn(T::NoticeTransfer_Android, "Button_Code");
    Step();
    // The clock ran on while the page was hidden: 29.984 seconds less 20 leave 9.984, shown as
    // 00:09. A countdown that paused would still show 00:29.
    EXPECT_EQ(TextOf(T::CodeIssue, "Label_Time"), "00:09");
    Wait(std::chrono::seconds(10));
    // Ten more seconds take the rest below zero. Time and code are emptied together, so no expired
    // code stays readable, and the updating flag goes off.
    EXPECT_EQ(TextOf(T::CodeIssue, "Label_Time"), "");
    EXPECT_EQ(TextOf(T::CodeIssue, "Label_CordOutput"), "");
    EXPECT_FALSE(dynamic_cast<QeUIS_TransferAccount_CodeIssue*>(PageOf(T::CodeIssue))->p_updateTime());
}

TEST_F(TransferAccountTest, TheCountdownShowsMinutesAndSecondsWithinTheHour)
{
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    // Whole hours are dropped: 3600 seconds give 00:00, and 3725, which is one hour, two minutes
    // and five seconds, gives 02:05. The 999 milliseconds show that a started second is cut off
    // and not rounded up.
    const std::pair<std::chrono::system_clock::duration, const char*> cases[] = {
        {milliseconds(89'984), "01:29"}, {seconds(59), "00:59"},   {milliseconds(999), "00:00"},
        {seconds(3599), "59:59"},        {seconds(3600), "00:00"}, {seconds(3725), "02:05"},
    };
    for (const auto& [remaining, text] : cases)
        EXPECT_EQ(QeUIS_TransferAccount_CodeIssue::CountdownText(remaining), text);
}

TEST_F(TransferAccountTest, AnEnteredCodeTravelsAsOnePathSegmentAndOnlyAValidOneMovesTheAccount)
{
    OpenFor(18);
    (void)server().Control("POST", "game/transfer/code", {{"userNum", 31}, {"code", "GOOD7K"}});
    (void)server().Control("POST", "game/transfer/code", {{"userNum", 32}, {"code", "OLD9Q"}});
    (void)server().Control("POST", "game/transfer/expire", {{"code", "OLD9Q"}});
    TapOn(T::NoticeMigration, "Button_Migration");
    TapOn(T::Migration_Android, "Button_UseCode");
    ASSERT_EQ(Shown(), std::vector<T>{T::CodeEnter});
    auto* input = Part(T::CodeEnter, "CordInput")->GetComponent<engine::ui::UIInput>();

    // Nothing typed: nothing is sent.
    TapOn(T::CodeEnter, "Button_Migration");
    // Gives a request time to reach the server, so that finding none means none was sent.
    RunFor(0.2);
    EXPECT_TRUE(server().Requests().size() > 0);
    EXPECT_EQ(RequestsTo("/api/transferAccount/enter/4242/").size(), 0u);
    for (const vhtest::ReceivedRequest& request : server().Requests())
        EXPECT_EQ(request.url.find("/transferAccount/enter/"), std::string::npos) << request.url;

    struct Case
    {
        const char* typed;
        const char* path;
    };
    // Each refused code also shows the encoding of the path. In "../x" the slash becomes %2F and
    // so adds no path segment; in "nope?a=1" the question mark becomes %3F and so starts no query.
    // Dots, letters and digits stay as typed.
    const Case refused[] = {
        {"../x", "/api/transferAccount/enter/4242/..%2Fx"},
        {"OLD9Q", "/api/transferAccount/enter/4242/OLD9Q"}, // expired
        {"nope?a=1", "/api/transferAccount/enter/4242/nope%3Fa%3D1"},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.typed);
        input->SetValue(c.typed);
        TapOn(T::CodeEnter, "Button_Migration");
        ASSERT_TRUE(PumpUntil([&] { return Box()->IsShown(); }));
        Step();
        EXPECT_EQ(RequestsTo(c.path).size(), 1u) << server().Requests().back().url;
        EXPECT_EQ(BoxText("Label_Message"),
                  "The code does not match. Check that it is typed correctly and has not expired.");
        EXPECT_EQ(BoxText("Label_TitleMessage"), "Failed");
        // Closes the box before the next round, which waits for the box to be shown and would
        // otherwise be satisfied by the old one.
        TapBox("BTN_OK");
        EXPECT_EQ(Shown(), std::vector<T>{T::CodeEnter}) << "the page stays";
        EXPECT_FALSE(Ended());
    }
    // The typed code is a credential: no log line names it.
    for (const engine::LogRecord& record : logs->Records())
        EXPECT_EQ(record.text.find("OLD9Q"), std::string::npos) << record.text;

    input->SetValue("GOOD7K");
    TapOn(T::CodeEnter, "Button_Migration");
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }));
    // The transfer has cleared the sealed number that OpenFor stored, so the next sign-in no
    // longer starts from it.
    EXPECT_EQ(QeUserConfig::Instance().GetEncryptedUserNum(), "");
    const nlohmann::json transfer = server().Control("GET", "game/transfer");
    // One entry, from 31 to 4242: the three refused codes moved nothing, and the good one moved
    // its account to the old account's number.
    EXPECT_EQ(transfer["transfers"],
              (nlohmann::json::array({{{"kind", "code"}, {"from", 31}, {"to", kOldUserNum}}})));

    // Shown again, the entry page starts with an empty input.
    Popup()->Show(T::CodeEnter);
    // The same input object is read again, so the page was emptied and not rebuilt; a used code
    // does not stay visible.
    EXPECT_EQ(input->Value(), "");
}

TEST_F(TransferAccountTest, TheAccountListChoosesItsFirstRowAndConfirmsTheChosenOne)
{
    OpenFor(6, {{"Ranger", 7001, std::chrono::hours(50)}, {"Scout", 7002, std::chrono::hours(3)}});
    TapOn(T::Migration_Android, "Button_Migration");
    ASSERT_EQ(Shown(), std::vector<T>{T::SelectUserAccount});
    Step();
    auto* page = dynamic_cast<QeUIS_TransferAccount_SelectUserAccount*>(PageOf(T::SelectUserAccount));
    auto rows = page->p_scrollView()->GetItemList<QeUIS_TransferAccount_SelectUserAccount_Item>();
    ASSERT_TRUE(rows.has_value());
    std::vector<QeUIS_TransferAccount_SelectUserAccount_Item*> shown;
    // The scroll view's list can hold rows that are hidden or have no account bound. Just the
    // visible, filled ones are compared with the two accounts sent.
    for (auto* row : *rows)
        if (row->Owner()->ActiveSelf() && row->p_info())
            shown.push_back(row);
    ASSERT_EQ(shown.size(), 2u);
    auto label = [](QeUIS_TransferAccount_SelectUserAccount_Item* row, const char* name)
    { return row->Owner()->FindDescendant(name)->GetComponent<engine::ui::UILabel>()->Text(); };
    EXPECT_EQ(label(shown[0], "Label_NicName"), "Ranger");
    // 50 hours make two whole days and two hours over, shown as days. The 3 hours of the other row
    // stay below a day and are shown as hours.
    EXPECT_EQ(label(shown[0], "Label_Time"), "2 days ago");
    EXPECT_EQ(label(shown[1], "Label_Time"), "3 h ago");
    EXPECT_FALSE(Part(T::SelectUserAccount, "ButtonItem")->ActiveSelf()) << "the row template stays hidden";

    // The first binding chose the first row.
    ASSERT_EQ(page->p_selectItem(), shown[0]);
    EXPECT_EQ(TextOf(T::SelectUserAccount, "Label_Title"), "Ranger");
    EXPECT_TRUE(shown[0]->Owner()->Find("Selected")->ActiveSelf());

    world.AdvanceClock(1.0);
    shown[1]->Owner()->GetComponent<QeUITabButton>()->OnClick();
    Step();
    // Row, title and the two "Selected" marks have to change together. A mark left on the old row
    // would show two accounts as chosen while one is sent.
    EXPECT_EQ(page->p_selectItem(), shown[1]);
    EXPECT_EQ(TextOf(T::SelectUserAccount, "Label_Title"), "Scout");
    EXPECT_TRUE(shown[1]->Owner()->Find("Selected")->ActiveSelf());
    EXPECT_FALSE(shown[0]->Owner()->Find("Selected")->ActiveSelf());

    // Back and in again: the chosen row stays chosen.
    Back();
    TapOn(T::Migration_Android, "Button_Migration");
    Step();
    // Binding the rows chooses the first one only when nothing is chosen yet. Otherwise coming
    // back would quietly set the choice to Ranger again.
    EXPECT_EQ(page->p_selectItem(), shown[1]);

    TapOn(T::SelectUserAccount, "Button_Confirm");
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }));
    // The chosen account comes first in the path and the old account second, so 7002 shows that
    // the tapped row was sent and not the first.
    EXPECT_EQ(RequestsTo("/api/transferAccount/confirm/7002/4242").size(), 1u);
    EXPECT_EQ(QeUserConfig::Instance().GetEncryptedUserNum(), "");
}

TEST_F(TransferAccountTest, AddressesFromTheAnswerOpenOnlyAsWebPages)
{
    OpenFor(1, {}, {{"halvaneDetail", "file:///etc/passwd"}});
    TapOn(T::NoticeTransfer_Android, "Button_Android");
    TapOn(T::NoticeTransfer_Android, "Button_Help");
    // Two buttons were tapped and one address was opened: the help address is a file address here
    // and is dropped, while the web address goes through.
    EXPECT_EQ(services.Shell().OpenedUrls(), std::vector<std::string>{"https://partner.example.com/android"});
    TapOn(T::NoticeTransfer_Android, "Button_Code");
    TapOn(T::CodeIssue, "Button_Downlode");
    EXPECT_EQ(services.Shell().OpenedUrls().size(), 2u);
    EXPECT_EQ(services.Shell().OpenedUrls().back(), "https://partner.example.com/android");

    // Without the partner's sign-in data the customer-service button opens nothing.
    Popup()->Show(T::CodeEnter);
    TapOn(T::CodeEnter, "Button_CS");
    EXPECT_EQ(services.Shell().OpenedUrls().size(), 2u);

    // Signed in with the partner: its support page, the appended ids encoded, never logged.
    QeAuthTokenAcquirer_Halvane_Handler::p_instance()->OnLogin(
        R"({"mtd":"LoginSuccess","dt":{"uin":"u&1 2","tkn":"partner-token-xyz","unm":"p","aid":"a"}})");
    TapOn(T::CodeEnter, "Button_CS");
    // The count goes from 2 to 3 only now that the partner's login data, given by the message
    // above, is there for the address.
    ASSERT_EQ(services.Shell().OpenedUrls().size(), 3u);
    const std::string opened = services.Shell().OpenedUrls().back();
    // The user id "u&1 2" becomes u%261%202, with & as %26 and the space as %20. The nickname is
    // "guest" followed by the same id, not the name from the login message.
    const std::string tail =
        "&roleId=u%261%202&nickName=guestu%261%202&gameVersion=" + QeGameManager::Instance().p_gameVersion();
    EXPECT_EQ(opened, ApiConstants::getHalvaneUrl() + tail);
    for (const engine::LogRecord& record : logs->Records())
        EXPECT_EQ(record.text.find("&roleId="), std::string::npos) << record.text;
}

TEST_F(TransferAccountTest, ThePartnerSupportAddressEncodesTheAppendedValues)
{
    // The base already has a query, so the values are appended with & and the token in it stays
    // untouched.
    const std::string base = "https://cs.partner.example.com/page?token=abc";
    EXPECT_EQ(QeUIS_TransferAccount_CodeEnter::PartnerSupportAddress(base, "u123", "1.2.3"),
              base + "&roleId=u123&nickName=guestu123&gameVersion=1.2.3");
    // An id containing "&roleId=9" would add a second roleId, and its # would cut off what
    // follows. Encoded as %26, %3D and %23 they remain part of one value, and the version's space
    // becomes %20.
    EXPECT_EQ(QeUIS_TransferAccount_CodeEnter::PartnerSupportAddress(base, "7&roleId=9 #x", "1.0 beta"),
              base +
                  "&roleId=7%26roleId%3D9%20%23x&nickName=guest7%26roleId%3D9%20%23x&gameVersion=1.0%20beta");
}

} // namespace
