// The promotion notice popup on its shipped layout in the lobby scene, against the test server's
// notices, pictures and registration key: tabs made once and their read marks, the buttons placed
// by each notice, the links (the key only into https links, every address through the shell), the
// fixed action table, the close step of the first-visit chain, and the failures. The clocks are
// virtual; while a test waits for the server, frames run without moving them.
#include "../../match/session/LobbyRoomFixture.h"

#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/notice/NoticeComponents.h"
#include "lobby/notice/QeUIL_NoticePopup.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "model/TextRows.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "support/WebPictures.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <chrono>
#include <map>
#include <sstream>
#include <thread>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;

constexpr int64_t kMe = 501;
// The Korean sentence is itself the key of a text row; SetUp maps it to English, and tests expect
// the English, so a box that showed the text without looking it up would fail them.
constexpr const char* kFailed = "연동이 실패했습니다.";
constexpr const char* kRewardNote = "미수령 보상을 획득했습니다.";

// Records the lobby popups the close step opens; answers as told.
struct PopupRecorder : ILobbyShellSources
{
    std::vector<QeE_UIPopup_Type> opened;
    // False plays a game in which the asked popup cannot be opened; the close step must then go on
    // as if nothing had been asked.
    bool answer = true;
    bool OpenPopup(QeE_UIPopup_Type type, const std::any&) override
    {
        // Recorded before the answer is given, so a refused request counts too: the case without
        // the event popup expects one entry here and still the reward note.
        opened.push_back(type);
        return answer;
    }
};

// A promotion notice by its short keys; `buttons` are (link, text, x, y).
struct Button
{
    std::string link;
    std::string text;
    int x = 0;
    int y = 0;
};
// The hash is taken as given and need not belong to the picture, which lets tests share one hash
// or use made-up ones. `buttonValue` is sent apart from `buttons`, so a notice can claim 7 buttons
// while carrying two.
json Notice(int id, const std::string& title, const std::string& hash, int buttonValue = 0,
            std::vector<Button> buttons = {}, const std::string& picture = "banner.png")
{
    json notice{{"id", id}, {"typ", 3}, {"loc", "ko"}, {"tit", title}, {"bsi", picture}, {"ihs", hash},
                {"bvl", buttonValue}};
    // The two buttons use separate sets of keys, not a list, so entries past the second are not
    // sent. Without buttons the link keys are left out of the notice altogether instead of being
    // sent empty.
    if (!buttons.empty())
        notice.update({{"lif", buttons[0].link}, {"fbt", buttons[0].text}, {"pxp", buttons[0].x}, {"pyf", buttons[0].y}});
    if (buttons.size() > 1)
        notice.update({{"lis", buttons[1].link}, {"sbt", buttons[1].text}, {"pxs", buttons[1].x}, {"pys", buttons[1].y}});
    return notice;
}

// Signs a player into the lobby scene with the test server behind both the API and the pictures.
// Helpers that wait for the server pass real time with the clock standing still, while those that
// wait for closing or click spacing move the virtual clock; a test that mixes them up either
// misses an answer or has its click dropped.
class NoticePopupTest : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        EnterLobby(presenter);
        // The pictures come from the same server's web resources.
        ApiHostSettings hosts;
        // Names under .invalid never resolve, so a request that went to the live host instead of
        // the test server could not succeed unnoticed.
        hosts.liveHost = "live.invalid";
        hosts.webResourceGlobal = vhtest::WebPictures::BaseUrl(*server);
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        ApiConstants::SetServerUrl(server->baseUrl() + "/api");
        // Keyed by language folder and file name, as in "Korean/banner.png"; the tests hand these
        // hashes to notices whose picture must load.
        hashes = vhtest::WebPictures::Serve(*server);

        RegisterOverlayComponents();
        RegisterNoticeComponents();
        Resources().AddBundle(std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {kFailed, "Linking failed."}, {kRewardNote, "Rewards were sent on."}});
        // The language picks the list the server is asked for: ServeNotices fills only "Korean",
        // and the request path carries the same word.
        LocalizationDB::SetLanguage(SupportLanguage::Korean);
        // The nickname holds spaces and an ampersand on purpose: in a filled link it must come out
        // as Wren%20%26%20Co, or the ampersand would start a new query parameter.
        SignIn("Wren & Co", kMe);
        LobbyShellSeams::InstallSources(sources);
        // IssuedKeys reads this same route back. The test that resets the server does not send
        // this again, and so gets its key answer from a scripted envelope.
        server->Control("POST", "game/notice", json::object());
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
    }
    void TearDown() override
    {
        // The recorder belongs to this test, so the shell has to let go of it before the next one
        // starts.
        LobbyShellSeams::InstallSources(nullptr);
        texts.reset();
        LeaveLobby();
    }
    // These singletons outlive a test. Without the reset, read marks, the player's stored notices
    // and open popups would carry over, and hashes such as "h1", which several tests use, could
    // already count as read.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeUserConfig::ResetInstanceForTests();
    }

    // A list, not a braced json: a single braced notice would be read as that object.
    void ServeNotices(const std::vector<json>& korean)
    {
        // Building the json from a vector gives an array for each size: one notice stays a list of
        // one, and an empty vector becomes the empty list that a server without promotions sends.
        server->Control("POST", "game/startup", {{"notices", {{"Korean", json(korean)}}}});
    }
    // Counts over the whole request log by the start of the address, so failed requests are
    // included and a shorter prefix covers more: "/api/notices/" takes in each locale, the longer
    // form only Korean promotions.
    size_t RequestsTo(const std::string& prefix)
    {
        size_t count = 0;
        for (const vhtest::ReceivedRequest& request : server->Requests())
            count += request.url.starts_with(prefix) ? 1 : 0;
        return count;
    }

    // Opens the popup as the lobby does and waits until its request (if any) is answered and the
    // first picture (if any) is loaded.
    QeUIL_NoticePopup& Open()
    {
        QeUIL_NoticePopup* popup = QeUIPopupManager::Instance().p_notice();
        EXPECT_NE(popup, nullptr) << logs->Text();
        popup->SetData();
        // When the popup already has its notices no loading box is shown, and this passes at once.
        // The picture does not show the box either, which is why Settle has to follow.
        EXPECT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); }));
        Settle();
        return *popup;
    }
    // Lets answers in flight (pictures, keys) arrive and be handled.
    void Settle()
    {
        // Forty rounds of 2 ms give the network at least 80 ms of real time, while Step(0.0)
        // handles what has arrived without moving the virtual clock. Click spacing and timed
        // closing therefore see no time pass here.
        for (int i = 0; i < 40; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step(0.0);
        }
    }
    void Close(QeUIL_NoticePopup& popup)
    {
        // Close only starts the closing; the half second of virtual time lets it finish, which
        // Settle could not do since it leaves the clock alone.
        popup.Close();
        RunFor(0.5);
    }
    // Closes the popup and destroys it, so that the next opening makes a fresh one that asks the
    // server again.
    void Discard(QeUIL_NoticePopup& popup)
    {
        // Some actions close the popup themselves. Closing it again would run the close step a
        // second time, so only a popup still in the active list is closed.
        if (IsOpen(popup))
            popup.Close();
        RunFor(0.5);
        // The reference the caller holds is dead from here on; the next pass has to take the one
        // Open returns.
        engine::DestroyImmediate(popup.Owner());
    }
    // Taps the tab as the player does: clicks are spaced beyond the tabs' click spacing.
    void TapTab(QeUIL_NoticePopup& popup, size_t index)
    {
        RunFor(0.6);
        // ASSERT leaves only this helper, not the test that called it, and it needs a function
        // returning void. It keeps the index below from running past the tabs.
        ASSERT_LT(index, popup.Tabs().size());
        popup.Tabs()[index]->GetComponent<QeUITabButton>()->OnClick();
        Settle();
    }
    // Waits for the loading box as well as settling, because a tapped link may first ask the
    // server for a key and act only on the answer. The 0.6 s beforehand keep the tap clear of the
    // previous click.
    void TapButton(QeUIL_NoticePopup& popup, const std::string& name)
    {
        RunFor(0.6);
        popup.Owner()->FindDescendant(name)->GetComponent<QeUIButton>()->OnClick();
        EXPECT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); }));
        Settle();
    }

    // Compares addresses in the manager's active list, so it tells whether the manager counts this
    // popup as open, whatever its scene object's active flag says.
    static bool IsOpen(QeUIL_NoticePopup& popup)
    {
        for (QeUIPopup* open : QeUIPopupManager::Instance().ActivePopups())
            if (open == &popup)
                return true;
        return false;
    }
    static engine::SceneObject* In(engine::SceneObject* root, const std::string& name)
    {
        return root->FindDescendant(name);
    }
    static std::string Text(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* object = In(root, name);
        return object != nullptr ? object->GetComponent<engine::ui::UILabel>()->Text() : "<none " + name + ">";
    }
    // Looks at the object's own flag, not at its parents', and an absent object counts as hidden.
    // Tests that expect something hidden therefore usually show it under the same name at another
    // step.
    static bool Shown(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* object = In(root, name);
        return object != nullptr && object->ActiveSelf();
    }
    // Goes through the tabs registered in the notice group, not through popup.Tabs(), so a tab
    // left over from elsewhere would be noticed. Returns the first tab whose selected look is
    // active, or an empty name when there is none.
    static std::string SelectedTab()
    {
        for (QeUITabButton* tab : QeUITabButton::GroupTabs(QeE_TOOGLE_GROUP::L_Notice))
            if (tab->p_selectUI() != nullptr && tab->p_selectUI()->ActiveSelf())
                return tab->Owner()->Name();
        return {};
    }
    // One entry for each tab in tab order; true means the new icon is still shown. It reads the
    // icons, not the saved marks, and the two may differ until the next opening.
    static std::vector<bool> NewMarks(QeUIL_NoticePopup& popup)
    {
        std::vector<bool> marks;
        for (engine::SceneObject* tab : popup.Tabs())
            marks.push_back(Shown(tab, "NewIcon"));
        return marks;
    }
    static const engine::ui::UITexture& Picture(QeUIL_NoticePopup& popup)
    {
        return *In(popup.Owner(), "Texture_Notice")->GetComponent<engine::ui::UITexture>();
    }
    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox(); }
    // No box yet and a hidden box both read as empty, so an expected "" means that the player sees
    // no message.
    static std::string BoxText()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return {};
        return Text(box->Owner(), "Label_Message");
    }
    // The keys the server issued, in order.
    std::vector<std::string> IssuedKeys()
    {
        std::vector<std::string> keys;
        // Kept in a named variable because at("issued") returns a reference into it; looping over
        // a temporary's member would leave that reference dangling.
        const json answer = server->Control("GET", "game/notice");
        for (const json& entry : answer.at("issued"))
            keys.push_back(entry.at("key").get<std::string>());
        return keys;
    }
    // Replaces the player's records with a single one. Its expiry lies 24 * 365 * 10 = 87600 hours
    // ahead, so whether an event runs depends on the activated flag and not on the date.
    static void RunAttendance(bool running)
    {
        Varnholt::Model::AttendanceEventRecord record;
        record.eventId = 1;
        record.attendanceCount = 1;
        record.isActivatedNow = running;
        record.expireDtm = std::chrono::system_clock::now() + std::chrono::hours(24 * 365 * 10);
        QePlayerInfo::Instance().p_attendanceEventRecords = std::vector<Varnholt::Model::AttendanceEventRecord>{record};
    }

    // Stands in for the platform services; its shell records the addresses that would be opened,
    // and tests that run through several cases reset it for each one.
    engine::ScopedFakeServices services;
    // Shared with the lobby: the code under test shows and hides the loading box through it, and
    // the waiting helpers watch the same object.
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    std::shared_ptr<PopupRecorder> sources = std::make_shared<PopupRecorder>();
    std::map<std::string, std::string> hashes;
    std::unique_ptr<ScopedTextRows> texts;
};

// Follows one popup object through two openings, since the tabs and the notices are kept on the
// first and must be found again on the second.
TEST_F(NoticePopupTest, TheFirstOpeningMakesOneTabPerPromotionAndLaterOpeningsReuseThem)
{
    ServeNotices({Notice(1, "Supply week", hashes["Korean/banner.png"]),
                  Notice(2, "The Harbor", hashes["Korean/banner.png"], 0, {}, "event.jpg")});
    QeUIL_NoticePopup& popup = Open();
    // Exactly one show and one hide: the notice request is covered by the loading box, the picture
    // that follows is not.
    EXPECT_EQ(presenter->loading, (std::vector<std::string>{"show 10", "hide"}));
    EXPECT_EQ(RequestsTo("/api/notices/PROMOTION/locale/Korean/"), 1u);

    ASSERT_EQ(popup.Tabs().size(), 2u);
    for (size_t index = 0; index < 2; ++index)
    {
        engine::SceneObject* tab = popup.Tabs()[index];
        EXPECT_EQ(tab->Name(), "Promosion_" + std::to_string(index));
        EXPECT_EQ(Text(tab, "Label"), index == 0 ? "Supply week" : "The Harbor");
        // A tab has one label for each of its two looks; both must carry the title, or selecting
        // the tab would change its text.
        EXPECT_EQ(Text(tab, "Label_Select"), Text(tab, "Label"));
    }
    EXPECT_FALSE(Shown(popup.Owner(), "Btn_TabButton")) << "the template is hidden";
    EXPECT_EQ(SelectedTab(), "Promosion_0");
    ASSERT_TRUE(popup.p_selectedNotice());
    EXPECT_EQ(popup.p_selectedNotice()->id, 1);
    ASSERT_TRUE(QePlayerInfo::Instance().p_promotionNotice);
    EXPECT_EQ(QePlayerInfo::Instance().p_promotionNotice->size(), 2u);
    ASSERT_NE(Picture(popup).MainTexture(), nullptr) << logs->Text();
    EXPECT_TRUE(Picture(popup).MainTexture()->Texture().IsValid());

    TapTab(popup, 1);
    EXPECT_EQ(popup.p_selectedNotice()->id, 2);
    EXPECT_EQ(SelectedTab(), "Promosion_1");
    Close(popup);
    EXPECT_EQ(Picture(popup).MainTexture(), nullptr) << "closing clears the picture";

    // The second opening asks nothing, makes no tabs and starts on the first notice again.
    popup.SetData();
    Settle();
    // The prefix is wider than the one above, so a repeated request for another locale or kind of
    // notice would be counted as well.
    EXPECT_EQ(RequestsTo("/api/notices/"), 1u);
    EXPECT_EQ(popup.Tabs().size(), 2u);
    // Counted in the group as well as in the popup: tabs made a second time would stay registered
    // there even if the popup's own list looked right.
    EXPECT_EQ(QeUITabButton::GroupTabs(QeE_TOOGLE_GROUP::L_Notice).size(), 2u);
    EXPECT_EQ(SelectedTab(), "Promosion_0");
    EXPECT_EQ(popup.p_selectedNotice()->id, 1);
}

// A mark is stored under the hash and drawn on the tab. A tap stores the mark and clears only the
// tapped tab's icon, while an opening redraws the icons from the stored marks.
TEST_F(NoticePopupTest, ReadMarksFollowThePictureHashAndTheShownFirstNoticeStaysNew)
{
    // The first two share a picture, so they share one mark.
    ServeNotices({Notice(1, "A", "hash-shared"), Notice(2, "B", "hash-shared"), Notice(3, "C", "hash-own")});
    QeUserConfig& config = QeUserConfig::Instance();
    QeUIL_NoticePopup& popup = Open();
    EXPECT_EQ(NewMarks(popup), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(config.IsExistNotice("hash-shared")) << "showing the first notice does not mark it";

    // The tab with its own hash comes first, to show that reading it leaves the shared pair alone:
    // only the third icon goes out.
    TapTab(popup, 2);
    EXPECT_EQ(NewMarks(popup), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(config.IsExistNotice("hash-own"));
    // Reading B stores "hash-shared", which is A's hash too, yet A's icon stays lit until the
    // popup opens again; after SetData below all three are out, though A was never tapped.
    TapTab(popup, 1);
    EXPECT_EQ(NewMarks(popup), (std::vector<bool>{true, false, false})) << "the other one waits for the next opening";
    Close(popup);

    popup.SetData();
    Settle();
    EXPECT_EQ(NewMarks(popup), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(config.IsExistNotice("hash-shared"));
}

// The notices are visited in the order 2, 1, 7, 0, because the unknown count is judged by what the
// one before it left behind. Moving the third notice would change what "as they were" means.
TEST_F(NoticePopupTest, TheButtonsArePlacedByEachNoticesCountAndNumbers)
{
    ServeNotices({Notice(1, "two", "h1", 2, {{"GoToShop", "Shop", -120, -230}, {"GoToFAQ", "Help", 160, -240}}),
                  Notice(2, "one", "h2", 1, {{"GoToGacha", "Draw", 10, -200}}),
                  Notice(3, "unknown count", "h3", 7, {{"x", "ignored", 99, 99}, {"y", "ignored", 99, 99}}),
                  Notice(4, "none", "h4", 0)});
    QeUIL_NoticePopup& popup = Open();
    engine::SceneObject* root = popup.Owner();
    // Comparing floats exactly works here because the offsets are small whole numbers, which a
    // float holds without rounding.
    auto place = [&](const std::string& name)
    {
        const engine::Vector3 at = In(root, name)->LocalPosition();
        return std::pair<float, float>{at.x, at.y};
    };
    EXPECT_TRUE(Shown(root, "Btn_NoticeEvent1"));
    EXPECT_TRUE(Shown(root, "Btn_NoticeEvent2"));
    EXPECT_EQ(Text(root, "Label_NoticeEvent1"), "Shop");
    EXPECT_EQ(Text(root, "Label_NoticeEvent2"), "Help");
    EXPECT_EQ(place("Btn_NoticeEvent1"), (std::pair<float, float>{-120, -230}));
    EXPECT_EQ(place("Btn_NoticeEvent2"), (std::pair<float, float>{160, -240}));

    TapTab(popup, 1);
    EXPECT_TRUE(Shown(root, "Btn_NoticeEvent1"));
    EXPECT_FALSE(Shown(root, "Btn_NoticeEvent2")) << "one button after two hides the second";
    EXPECT_EQ(Text(root, "Label_NoticeEvent1"), "Draw");
    EXPECT_EQ(place("Btn_NoticeEvent1"), (std::pair<float, float>{10, -200}));

    TapTab(popup, 2);
    EXPECT_TRUE(Shown(root, "Btn_NoticeEvent1")) << "an unknown count leaves the buttons as they were";
    EXPECT_FALSE(Shown(root, "Btn_NoticeEvent2"));
    EXPECT_EQ(Text(root, "Label_NoticeEvent1"), "Draw");

    TapTab(popup, 3);
    EXPECT_FALSE(Shown(root, "Btn_NoticeEvent1"));
    EXPECT_FALSE(Shown(root, "Btn_NoticeEvent2"));
}

// Each case runs on a fresh popup with one button tapped. The key request, the address reaching
// the shell and the message box are checked together, since a refused link must leave the first
// two untouched.
TEST_F(NoticePopupTest, LinksOpenThroughTheShellAndTakeAKeyOnlyOverHttps)
{
    const std::string keyed = "https://partner.example.invalid/register?key={0}&name={1}";
    struct Case
    {
        const char* name;
        std::string first;
        std::string second;
        const char* button;
        // Whether tapping makes the server issue a key. This is checked apart from `opened`, since
        // a key fetched for a link that is then refused would not show there.
        bool asksKey;
        // What the shell opened; "{key}" stands for the issued key.
        std::vector<std::string> opened;
        std::string box;
    };
    const Case cases[] = {
        {"a first link with {0} and {1}", keyed, "", "Btn_NoticeEvent1", true,
         {"https://partner.example.invalid/register?key={key}&name=Wren%20%26%20Co"}, ""},
        {"the same address as second link", "GoToFAQ", keyed, "Btn_NoticeEvent2", false, {keyed}, ""},
        {"a first link without {0}", "https://example.invalid/page?a=1", "", "Btn_NoticeEvent1", false,
         {"https://example.invalid/page?a=1"}, ""},
        {"an http link with {0}", "http://partner.example.invalid/r?key={0}", "", "Btn_NoticeEvent1", false, {},
         "Linking failed."},
        {"another scheme holding https:// with {0}", "ftp://files.example.invalid/{0}?https://", "",
         "Btn_NoticeEvent1", false, {}, "Linking failed."},
        {"another scheme holding https:// without {0}", "javascript:open('https://x.invalid')", "",
         "Btn_NoticeEvent1", false, {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ServeNotices({Notice(1, "links", "h1", 2, {{c.first, "one", 0, 0}, {c.second, "two", 100, 0}})});
        services.Shell().Reset();
        // The server keeps its list of keys across the cases, so only the growth counts: one more
        // when a key is due, otherwise none.
        const size_t keysBefore = IssuedKeys().size();
        QeUIL_NoticePopup& popup = Open();
        TapButton(popup, c.button);

        const std::vector<std::string> keys = IssuedKeys();
        // Has to be fatal: it guarantees that the list is not empty when the last key is read
        // below.
        ASSERT_EQ(keys.size(), keysBefore + (c.asksKey ? 1 : 0));
        std::vector<std::string> expected = c.opened;
        // The placeholder is five characters long, hence the 5. The key is known only after the
        // tap, so the expected address is completed here with the newest one.
        for (std::string& address : expected)
            if (const size_t at = address.find("{key}"); at != std::string::npos && c.asksKey)
                address.replace(at, 5, keys.back());
        EXPECT_EQ(services.Shell().OpenedUrls(), expected);
        EXPECT_EQ(BoxText(), c.box);
        // A box left open would be read as the next case's message.
        if (Box() != nullptr && Box()->IsShown())
            Box()->Close();
        if (c.asksKey)
        {
            EXPECT_EQ(logs->Text().find(keys.back()), std::string::npos) << "the key never reaches the log";
        }
        EXPECT_TRUE(IsOpen(popup)) << "a link leaves the popup open";
        Discard(popup);
    }
    // A refused address is logged by its scheme (and host) alone.
    std::istringstream lines(logs->Text());
    size_t refusals = 0;
    // Picks out the log lines about refused addresses. "x.invalid" occurs only in the javascript
    // address, whose scheme is followed by no host, so nothing after the scheme may be logged; a
    // "{0}" would show that a path or query had been written out.
    for (std::string line; std::getline(lines, line);)
        if (line.find("[Shell]") != std::string::npos || line.find("not opened") != std::string::npos ||
            line.find("not https") != std::string::npos)
        {
            ++refusals;
            EXPECT_EQ(line.find("x.invalid"), std::string::npos) << line;
            EXPECT_EQ(line.find("{0}"), std::string::npos) << line;
        }
    EXPECT_GE(refusals, 3u) << "the javascript address, and the two links refused a key";
}

// Uses one open popup for both answers: first an HTTP error, then a successful envelope whose key
// is empty. The second must be treated like the first, or the address would be opened with nothing
// in place of {0}.
TEST_F(NoticePopupTest, AFailedOrEmptyKeyAnswerOpensNothing)
{
    const std::string keyed = "https://partner.example.invalid/register?key={0}";
    ServeNotices({Notice(1, "links", "h1", 1, {{keyed, "one", 0, 0}})});
    QeUIL_NoticePopup& popup = Open();

    // This route is written without "/api", unlike the envelope below, which takes the full path.
    server->Control("POST", "game/notice/fail", {{"route", "/kelvo/registration/issue"}, {"status", 503}});
    TapButton(popup, "Btn_NoticeEvent1");
    EXPECT_EQ(BoxText(), "Linking failed.");
    // Closed so that the second check can pass only through a box shown anew.
    Box()->Close();

    // Without the registration module the scripted answer carries an empty key.
    server->Control("POST", "reset");
    ServeNotices({Notice(1, "links", "h1", 1, {{keyed, "one", 0, 0}})});
    server->Control("POST", "game/envelope",
                    {{"method", "GET"}, {"path", "/api/kelvo/registration/issue"}, {"cod", 200}, {"msg", ""},
                     {"eac", 0}, {"rst", {{"key", ""}}}});
    TapButton(popup, "Btn_NoticeEvent1");
    EXPECT_EQ(BoxText(), "Linking failed.");
    // Covers both taps, as the shell is not reset in between.
    EXPECT_TRUE(services.Shell().OpenedUrls().empty());
}

TEST_F(NoticePopupTest, EveryActionOfTheTableReachesItsScreenAndOtherTextsDoNothing)
{
    using Scene = QeE_UI_SCENE;
    using Part = QeE_UI_PART;
    // The order in which an action changes the screen and closes the popup. It shows only at the
    // moment of the change, so the scene callback has to look at the popup then.
    enum class Then
    {
        MoveThenClose,
        CloseThenMove,
        Stays,
    };
    struct Case
    {
        const char* action;
        Scene scene;
        Part part;
        Then then;
        // Defaults to true, so only the last three rows set it. GoToFAQ and GoToNotice need the
        // flag: they are in the table but leave the screen and the popup alone, just like an
        // unknown text.
        bool inTable = true;
    };
    const Case cases[] = {
        {"GoToShop", Scene::L_Shop, Part::L_Shop_Recommend, Then::MoveThenClose},
        {"GoToHomeShop", Scene::L_Shop, Part::L_Shop_Recommend, Then::MoveThenClose},
        {"GoToIAPShop", Scene::L_Shop, Part::L_Shop_IAP, Then::MoveThenClose},
        {"GoToItemShop", Scene::L_Shop, Part::L_Shop_Item, Then::MoveThenClose},
        {"GoToSkinShop", Scene::L_Shop, Part::L_Shop_Skin, Then::MoveThenClose},
        {"GoToPotenShop", Scene::L_Shop, Part::L_Shop_Potential, Then::MoveThenClose},
        {"GoToGacha", Scene::L_Technology, Part::L_Technology_Season, Then::MoveThenClose},
        {"GoToMileageShop", Scene::L_Technology, Part::L_Technology_Mileage, Then::MoveThenClose},
        {"GoToCreditShop", Scene::L_Technology, Part::L_Technology_Credit, Then::MoveThenClose},
        {"GoToInven", Scene::L_Collection, Part::None, Then::MoveThenClose},
        {"GoToStory", Scene::L_Collection, Part::None, Then::MoveThenClose},
        {"GoToIlvennePass", Scene::L_IlvennePass_Archive, Part::None, Then::CloseThenMove},
        {"GoToFAQ", Scene::L_Lobby, Part::None, Then::Stays},
        {"GoToNotice", Scene::L_Lobby, Part::None, Then::Stays},
        // Names outside the table, exactness included, do nothing.
        {"gotoshop", Scene::L_Lobby, Part::None, Then::Stays, false},
        {"GoToShop ", Scene::L_Lobby, Part::None, Then::Stays, false},
        {"GoToSettings", Scene::L_Lobby, Part::None, Then::Stays, false},
    };
    QeUIManager& ui = QeUIManager::Instance();
    // The season draw is on, so the draw screen keeps the part it is asked for.
    ui.Hooks().isSeasonDrawOnSchedule = [] { return true; };
    // Whether the popup was still open when the screen changed.
    std::vector<bool> openAtChange;
    // The callback is installed once while each pass has its own popup, so it goes through this
    // pointer. Null means that no popup is being watched, as during the change back to the lobby
    // at the start of a pass.
    QeUIL_NoticePopup* watched = nullptr;
    ui.p_changeSceneCallBack([&](QeE_UI_SCENE) { openAtChange.push_back(watched != nullptr && IsOpen(*watched)); });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.action);
        ServeNotices({Notice(1, "action", "h1", 1, {{c.action, "go", 0, 0}})});
        ui.ChangeScene(Scene::L_Lobby);
        services.Shell().Reset();
        QeUIL_NoticePopup& popup = Open();
        watched = &popup;
        // Drops the entry that the change to the lobby above has recorded, leaving only what the
        // action causes.
        openAtChange.clear();
        // Called directly, without a tap or any time passing, so the checks below also demand that
        // screen and popup have changed by the time the handler returns.
        popup.OnClick_NoticeEvent_1();
        EXPECT_EQ(QeUIL_NoticePopup::IsAction(c.action), c.inTable);
        EXPECT_EQ(ui.p_curUIScene(), c.scene);
        EXPECT_EQ(ui.p_curUIPart(), c.part);
        EXPECT_EQ(IsOpen(popup), c.then == Then::Stays);
        // One entry for each screen change: {true} when the popup was still open, {false} when it
        // had closed first, and an empty list when the screen stayed. A second change would fail
        // too.
        const std::vector<bool> expected =
            c.then == Then::Stays ? std::vector<bool>{} : std::vector<bool>{c.then == Then::MoveThenClose};
        EXPECT_EQ(openAtChange, expected);
        // Must come before Discard, which destroys the popup this points to.
        watched = nullptr;
        Discard(popup);
    }
    // The callback refers to local variables of this test, while the manager lives on after it.
    ui.p_changeSceneCallBack(nullptr);
}

TEST_F(NoticePopupTest, TheCloseStepOpensTheEventPopupOnlyOnTheFirstLobbyVisitWhileAnEventRuns)
{
    ServeNotices({Notice(1, "one", "h1")});
    struct Case
    {
        const char* name;
        bool onLobby;
        bool firstLobby;
        bool attendance;
        // The recorder's answer: whether the event popup can be opened at all. `eventPopup` below
        // is the outcome, true only if it was asked for and did open.
        bool eventPopupExists;
        bool eventPopup;
    };
    const Case cases[] = {
        {"first visit with an event", true, true, true, true, true},
        {"closed on another screen", false, true, true, true, false},
        {"no event running", true, true, false, true, false},
        {"a later visit", true, false, true, true, false},
        {"a game without the event popup", true, true, true, false, false},
    };
    QePlayerInfo& player = QePlayerInfo::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sources->opened.clear();
        sources->answer = c.eventPopupExists;
        player.isFirstLobby = c.firstLobby;
        // Serves as a probe for the rest of the chain: the reward step clears it and shows its
        // note, so a value still true after closing means that the chain stopped at the event
        // popup.
        player.p_isExistExpiredReward = true;
        RunAttendance(c.attendance);
        // The second case ends in the shop, so each pass goes back to the lobby before opening.
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
        QeUIL_NoticePopup& popup = Open();
        // The screen changes while the popup is open, because the close step judges the screen at
        // the moment of closing, not that of the opening.
        if (!c.onLobby)
            QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Recommend);
        Close(popup);
        // Leaves out whether the event popup exists: the step asks for it either way. In the last
        // case the list holds Event, yet the answer is false and the reward note follows.
        const bool asked = c.onLobby && c.firstLobby && c.attendance;
        EXPECT_EQ(sources->opened, asked ? std::vector<QeE_UIPopup_Type>{QeE_UIPopup_Type::Event}
                                         : std::vector<QeE_UIPopup_Type>{});
        // Otherwise the chain goes on with the note on rewards sent on.
        EXPECT_EQ(player.p_isExistExpiredReward, c.eventPopup);
        EXPECT_EQ(BoxText(), c.eventPopup ? "" : "Rewards were sent on.");
        if (Box() != nullptr && Box()->IsShown())
            Box()->Close();
    }
}

TEST_F(NoticePopupTest, AFailedAnswerLeavesThePopupEmptyAndTheNextOpeningAsksAgain)
{
    ServeNotices({Notice(1, "one", "h1"), Notice(2, "two", "h2")});
    // Hits one request only; the second opening below gets the two notices without the server
    // being told anything new.
    server->Control("POST", "game/startup/fail", {{"route", "notices"}, {"status", 500}});
    QePlayerInfo& player = QePlayerInfo::Instance();
    player.p_isExistExpiredReward = true;
    QeUIL_NoticePopup& popup = Open();
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_TRUE(popup.Tabs().empty());
    // Unset means that no answer has been stored, so the next opening asks again. An answer with
    // no notices is stored as an empty list instead, and is not asked for again.
    EXPECT_FALSE(popup.p_promotions());
    EXPECT_EQ(Picture(popup).MainTexture(), nullptr);
    EXPECT_TRUE(presenter->boxes.empty()) << "a failed notice request shows no box";
    Close(popup);
    EXPECT_FALSE(player.p_isExistExpiredReward) << "closing still goes on with the chain";
    Box()->Close();

    popup.SetData();
    EXPECT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); }));
    Settle();
    // The failed request and the repeated one.
    EXPECT_EQ(RequestsTo("/api/notices/"), 2u);
    EXPECT_EQ(popup.Tabs().size(), 2u);
}

// Nobody calls Close here: the empty answer closes the popup, and it must go through the same step
// as a player's closing, or the reward note would be lost.
TEST_F(NoticePopupTest, AnAnswerWithoutPromotionsClosesThePopupThroughItsCloseStep)
{
    ServeNotices({});
    QePlayerInfo& player = QePlayerInfo::Instance();
    player.p_isExistExpiredReward = true;
    QeUIL_NoticePopup& popup = Open();
    RunFor(0.5);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_FALSE(popup.Owner()->ActiveSelf());
    EXPECT_FALSE(player.p_isExistExpiredReward);
    EXPECT_EQ(BoxText(), "Rewards were sent on.");
}

TEST_F(NoticePopupTest, AnAnswerAfterThePlayerClosedThePopupRunsNoSecondCloseStep)
{
    // The notices answer late, and with none (no start-up store: the scripted route answers).
    server->Control("POST", "game/envelope",
                    {{"method", "GET"}, {"path", "/api/notices/PROMOTION/locale/Korean/0"}, {"cod", 200},
                     {"msg", ""}, {"eac", 0}, {"stallSeconds", 0.3}, {"rst", {{"notices", json::array()}}}});
    QePlayerInfo& player = QePlayerInfo::Instance();
    // With a later visit the close step skips the event popup and goes straight to the reward
    // step, which the probe below watches.
    player.isFirstLobby = false;
    // Open cannot be used, since it waits for the very answer that has to come too late.
    QeUIL_NoticePopup* popup = QeUIPopupManager::Instance().p_notice();
    ASSERT_NE(popup, nullptr);
    popup->SetData();
    Close(*popup);
    // The close step ran; a second one would take the note on rewards sent on.
    player.p_isExistExpiredReward = true;
    EXPECT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); }));
    Settle();
    // The answer is kept though the popup is closed: the value is set and holds an empty list,
    // which is why the next opening has no need to ask.
    ASSERT_TRUE(popup->p_promotions());
    EXPECT_FALSE(IsOpen(*popup));
    EXPECT_TRUE(player.p_isExistExpiredReward) << "no second close step";

    // The next opening knows there is nothing to show: it closes at once, asking nothing.
    popup->SetData();
    RunFor(0.5);
    EXPECT_FALSE(IsOpen(*popup));
    // Now it is cleared: this opening closes the popup itself and runs its own close step, the one
    // the late answer was not allowed to run.
    EXPECT_FALSE(player.p_isExistExpiredReward);
    EXPECT_EQ(RequestsTo("/api/notices/"), 1u);
}

// Goes from a good picture to a bad one and back: the old picture must not stay under the wrong
// tab, and a failed load must not keep a later one from showing.
TEST_F(NoticePopupTest, APictureThatCannotBeLoadedLeavesTheWidgetEmpty)
{
    ServeNotices({Notice(1, "shown", hashes["Korean/banner.png"]), Notice(2, "missing", "h2", 0, {}, "missing.png")});
    QeUIL_NoticePopup& popup = Open();
    ASSERT_NE(Picture(popup).MainTexture(), nullptr);
    TapTab(popup, 1);
    EXPECT_EQ(Picture(popup).MainTexture(), nullptr);
    TapTab(popup, 0);
    EXPECT_NE(Picture(popup).MainTexture(), nullptr);
}

// Tests the two link functions alone, without server or lobby, so it does not use the fixture.
TEST(NoticeLinkTest, FillKeyLinkEscapesBothValuesAndReadsEachPlaceholderOnce)
{
    struct Case
    {
        const char* link;
        const char* key;
        const char* nickname;
        const char* filled;
    };
    // In the second row "x y&z" becomes x%20y%26z and "a/b" becomes a%2Fb, put in at both places
    // of {0} and whatever the order of the placeholders. A key of "{1}" goes in as %7B1%7D, so the
    // nickname cannot replace it, and the unknown {2} stays as written.
    const Case cases[] = {
        {"https://a.invalid/?k={0}&n={1}", "k1", "Wren", "https://a.invalid/?k=k1&n=Wren"},
        {"https://a.invalid/?n={1}&k={0}&again={0}", "a/b", "x y&z", "https://a.invalid/?n=x%20y%26z&k=a%2Fb&again=a%2Fb"},
        // A value holding a placeholder is not filled again.
        {"https://a.invalid/{0}", "{1}", "n", "https://a.invalid/%7B1%7D"},
        {"https://a.invalid/{2}", "k", "n", "https://a.invalid/{2}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QeUIL_NoticePopup::FillKeyLink(c.link, c.key, c.nickname), c.filled) << c.link;
    for (const auto& [link, takes] : std::vector<std::pair<std::string, bool>>{
             {"https://a.invalid/{0}", true}, {"HTTPS://a.invalid/{0}", true}, {"http://a.invalid/{0}", false},
             {"ftp://a.invalid/https://{0}", false}, {" https://a.invalid/{0}", false}})
        EXPECT_EQ(QeUIL_NoticePopup::CanTakeKey(link), takes) << link;
}

} // namespace
