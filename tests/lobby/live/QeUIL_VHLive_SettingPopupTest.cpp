// The live room setting popup against the test server: the fields on opening (fresh and from the
// saved room), the byte limits, the concept limit and text, the checks of a registration, a first
// registration and an update with their boxes and the rebuilt list, and the release.
#include "LiveFixture.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIInput.h"
#include "ui/widgets/QeUIComboBox.h"

#include <gtest/gtest.h>

namespace
{

using namespace livetest;
using BL = QeE_BROADCAST_LANGUAGE;
using Popup = QeUIL_VHLive_SettingPopup;

// Drives the popup through its own handlers and reads the result from its widgets, the message box
// and the server's room table. The list pointer is kept between openings, so a second OpenPopup in
// one test refreshes the list instead of opening it again.
class LiveSettingPopupTest : public LiveFixture
{
protected:
    // The live list shown (asked again when it was shown already), the own room loaded and the
    // popup opened as the registration button does it.
    Popup* OpenPopup()
    {
        if (list == nullptr)
            list = OpenLive();
        else
            Refresh();
        if (list == nullptr)
            return nullptr;
        // Counted before the click, so that the wait ends on the request of this opening and not
        // on one from an earlier opening.
        const size_t asked = Count("/broadcast/getInfo/");
        list->OnClick_Btn_Registration();
        // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions
        // returning void. Callers therefore test the returned pointer themselves.
        EXPECT_TRUE(PumpUntil([&] { return Count("/broadcast/getInfo/") > asked; }));
        Popup* popup = QeUIPopupManager::Instance().p_vhLiveSetting();
        // The null check comes first, so the wait never touches a missing popup. The popup is
        // looked up after the own room has been requested and counts as open once its object is
        // active.
        EXPECT_TRUE(popup != nullptr && PumpUntil([&] { return popup->Owner()->ActiveSelf(); }))
            << logs->Text();
        Step(0.0);
        return popup;
    }
    void Refresh()
    {
        // Ten seconds is more than the 6 s throttle of the list, so the request goes out without
        // the extra delay. Choosing All again asks the server anew even when that filter is
        // already set.
        Pass(std::chrono::seconds(10));
        const size_t asked = ListRequests();
        list->SelectDropDown(BL::All);
        EXPECT_TRUE(PumpUntil([&] { return ListRequests() > asked && !presenter->LoadingShown(); }));
        Step(0.0);
    }
    // The box answered: the list is asked a second later, its answer rebuilds the list and closes
    // the popup, whose fade then ends.
    void AnswerThenSettle()
    {
        // Must be read before BoxOK, since confirming the box is what starts the new list request.
        const size_t asked = ListRequests();
        BoxOK();
        // Slightly more than the one second after which the list is asked.
        RunFor(1.1);
        EXPECT_TRUE(PumpUntil([&] { return ListRequests() > asked && !presenter->LoadingShown(); }))
            << logs->Text();
        Step(0.0);
        RunFor(0.6);
    }
    // The path is resolved from the popup's root and must name an object that exists; a wrong path
    // is not caught here.
    static engine::ui::UIInput* Input(Popup* popup, const char* path)
    {
        return popup->Owner()->Find(path)->GetComponent<engine::ui::UIInput>();
    }
    static std::string Value(Popup* popup, const char* path) { return Input(popup, path)->Value(); }
    // Replaces the whole text of the field and does not append to it. The byte limits act on text
    // set this way as well.
    static void Type(Popup* popup, const char* path, const std::string& text)
    {
        Input(popup, path)->SetValue(text);
    }
    // Returns the names in the order of the popup's concept list, whatever order they were clicked
    // in. The trailing underscore in concept_ keeps clear of the C++20 keyword.
    static std::vector<std::string> Checked(Popup* popup)
    {
        std::vector<std::string> names;
        for (const auto& concept_ : popup->p_conceptList())
            if (concept_->IsOnCheck())
                names.push_back(concept_->GetTypeToString());
        return names;
    }
    // Takes an index into the concept list: 0 Rank, 1 Normal, 2 Team, 3 Tournament, 4 Walkthrough.
    // A click toggles, so a second one on the same index takes the check away.
    static void Click(Popup* popup, size_t concept_)
    {
        popup->OnClick_Btn_Concept(popup->p_conceptList()[concept_].get());
    }
    // The button counts as enabled when its collider is; a missing collider is reported as
    // disabled.
    static bool ReleaseEnabled(Popup* popup)
    {
        auto* collider = popup->Owner()->Find("Btn_Release")->GetComponent<engine::ui::UIBoxCollider>();
        return collider != nullptr && collider->Enabled();
    }
    // A room under the player's own id, which is how the popup finds it as the saved room. "pft"
    // fills the platform field and "wbad" the address field.
    json Mine(const std::string& langCode, const std::string& concept_) const
    {
        json room = Room(kMe, "My stream", langCode, 30min, concept_);
        room["pft"] = "Flick";
        room["wbad"] = "https://flick.example/me";
        return room;
    }
    // Null until the first OpenPopup of a test, and never deleted here.
    QeUIL_VHLivePart_VHLive* list = nullptr;
};

TEST_F(LiveSettingPopupTest, AFreshPopupShowsTheGuidesAndASavedRoomFillsTheFields)
{
    Serve({}, true);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Value(popup, "Title/Input_Title"), "VHBC_VHLive_BCSetting_Title_Guide");
    EXPECT_EQ(Value(popup, "Info/Input_Platform"), "");
    EXPECT_EQ(Value(popup, "Info/Input_Address"), "http:// ");
    EXPECT_EQ(popup->p_language(), BL::English) << "the viewer's language";
    EXPECT_TRUE(Checked(popup).empty());
    // The guide text counts like typed text: its key, VHBC_VHLive_BCSetting_Title_Guide, is 33
    // characters of one byte each.
    EXPECT_EQ(LabelText(popup->Owner(), "Title/Input_Title/Label_Byte"), "33/50 byte");
    EXPECT_FALSE(ReleaseEnabled(popup)) << "no room in the live list";
    popup->Close();
    RunFor(0.5);

    struct Case
    {
        const char* langCode;
        BL language;
    };
    // The popup maps "etc" to Etc, unlike the list, which files such a room under English. "es"
    // also becomes Etc.
    for (const Case& c : {Case{"ja", BL::Japanese}, Case{"etc", BL::Etc},
                          Case{"zh_TW", BL::ChineseTraditional}, Case{"es", BL::Etc}})
    {
        SCOPED_TRACE(c.langCode);
        // The saved room is in the live list only once the list is asked again.
        Serve({Mine(c.langCode, "Team,Cam,Nope")}, true);
        popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Value(popup, "Title/Input_Title"), "My stream");
        EXPECT_EQ(Value(popup, "Info/Input_Platform"), "Flick");
        EXPECT_EQ(Value(popup, "Info/Input_Address"), "https://flick.example/me");
        EXPECT_EQ(popup->p_language(), c.language);
        // "Nope" matches no concept and is dropped without affecting the other two.
        EXPECT_EQ(Checked(popup), (std::vector<std::string>{"Team", "Cam"}));
        EXPECT_TRUE(ReleaseEnabled(popup));
        popup->Close();
        // Lets the closing popup finish, so that the next opening does not take the old, still
        // active object for a newly opened one.
        RunFor(0.5);
    }
}

TEST_F(LiveSettingPopupTest, TitleAndPlatformAreHeldToTheirBytesAndConceptsToFour)
{
    Serve({}, true);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    std::string hangul;
    for (int i = 0; i < 26; ++i)
        hangul += "가";
    // The limit counts a Hangul character as two bytes: 26 would make 52, so the last is cut and
    // 25 make 50. The string itself is UTF-8 with three bytes per character, hence 25 * 3 in the
    // comparison.
    Type(popup, "Title/Input_Title", hangul);
    EXPECT_EQ(Value(popup, "Title/Input_Title"), hangul.substr(0, 25 * 3))
        << "25 two-byte characters make 50";
    EXPECT_EQ(LabelText(popup->Owner(), "Title/Input_Title/Label_Byte"), "50/50 byte");
    // Sixteen one-byte letters against a limit of 14, so the last two are cut.
    Type(popup, "Info/Input_Platform", "StreamlyPlusPlus");
    EXPECT_EQ(Value(popup, "Info/Input_Platform"), "StreamlyPlusPl");
    EXPECT_EQ(LabelText(popup->Owner(), "Info/Input_Platform/Label_Byte"), "14/14 byte");

    for (size_t i : {0u, 1u, 2u, 3u, 4u})
        Click(popup, i);
    EXPECT_EQ(Checked(popup), (std::vector<std::string>{"Rank", "Normal", "Team", "Tournament"}))
        << "a fifth is ignored";
    // Unchecking Normal frees one of the four places, and Walkthrough, ignored before, is now
    // accepted.
    Click(popup, 1);
    Click(popup, 4);
    EXPECT_EQ(Checked(popup), (std::vector<std::string>{"Rank", "Team", "Tournament", "Walkthrough"}));
    for (size_t i : {0u, 3u})
        Click(popup, i);
    EXPECT_EQ(popup->ConceptText(), "Team,Walkthrough") << "the third and fifth, one comma between";
}

// First sends nothing but faulty input, then registers twice with the same popup. The refused
// attempts leave it open, so the first registration carries on in it.
TEST_F(LiveSettingPopupTest, ARegistrationIsCheckedSentConfirmedAndListed)
{
    Serve({Room(700, "Other", "ko", 10min)}, true);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Type(popup, "Info/Input_Platform", "Flick");

    struct Refusal
    {
        const char* name;
        std::string title;
        std::string platform;
        std::string address;
        const char* box;
        const char* log;
    };
    const std::vector<Refusal> refusals = {
        {"no title", "", "Flick", "https://flick.example/me", "VHBC_VHLive_BCSetting_Popup_Rejected_Title",
         "Title Check Failed"},
        {"no platform", "Mine", "", "https://flick.example/me",
         "VHBC_VHLive_BCSetting_Popup_Rejected_Platform", "Platform Check Failed"},
        {"untouched address", "Mine", "Flick", "http:// ", "VHBC_VHLive_BCSetting_Popup_Rejected_URL1",
         "URL Check Failed"},
        {"ftp", "Mine", "Flick", "ftp://flick.example/me", "VHBC_VHLive_BCSetting_Popup_Rejected_URL1",
         "URL Check Failed"},
        {"relative", "Mine", "Flick", "flick.example/me", "VHBC_VHLive_BCSetting_Popup_Rejected_URL1",
         "URL Check Failed"},
        {"empty address", "Mine", "Flick", "", "VHBC_VHLive_BCSetting_Popup_Rejected_URL1",
         "URL Check Failed"},
    };
    for (const Refusal& r : refusals)
    {
        SCOPED_TRACE(r.name);
        // Several cases expect the same log line, so without clearing, a line left by an earlier
        // case would satisfy the check.
        logs->Clear();
        Type(popup, "Title/Input_Title", r.title);
        Type(popup, "Info/Input_Platform", r.platform);
        Type(popup, "Info/Input_Address", r.address);
        popup->OnClick_Btn_RegisterRoom();
        Step(0.0);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), r.box);
        EXPECT_TRUE(
            logs->Contains(std::string("[QeUIL_VHLive_SettingPopup.OnClick_Btn_RegisterRoom] ") + r.log));
        BoxOK();
        EXPECT_TRUE(popup->Owner()->ActiveSelf());
        EXPECT_EQ(Value(popup, "Info/Input_Address"), r.address) << "the fields stay as typed";
    }
    // Room 700 shows that the server's table is being read properly; the missing own id shows that
    // no refused attempt reached it.
    EXPECT_TRUE(server->Control("GET", "game/lobby")["broadcastRooms"].contains("700"));
    EXPECT_FALSE(server->Control("GET", "game/lobby")["broadcastRooms"].contains(std::to_string(kMe)));

    // A first registration, then an update of the listed room.
    struct Sent
    {
        const char* title;
        const char* box;
    };
    for (const Sent& s : {Sent{"First title", "VHBC_VHLive_BCSetting_Popup_ConfirmA"},
                          Sent{"Second title", "VHBC_VHLive_BCSetting_Popup_ConfirmB"}})
    {
        SCOPED_TRACE(s.title);
        // True on the second pass, as the first one ended with the popup closed. Opening it again
        // loads the room just registered, which turns the next registration into an update with
        // its own box.
        if (!popup->Owner()->ActiveSelf())
        {
            popup = OpenPopup();
            ASSERT_NE(popup, nullptr);
        }
        Type(popup, "Title/Input_Title", s.title);
        Type(popup, "Info/Input_Platform", "Flick");
        Type(popup, "Info/Input_Address", "https://flick.example/me");
        popup->ChangeLangeage(BL::Thai);
        Click(popup, 2);
        popup->OnClick_Btn_RegisterRoom();
        ASSERT_TRUE(PumpUntil([&] { return BoxShown(); })) << logs->Text();
        EXPECT_EQ(BoxText(), s.box);
        const json sent = server->Control("GET", "game/lobby")["broadcastRooms"][std::to_string(kMe)];
        EXPECT_EQ(sent["ttl"], s.title);
        EXPECT_EQ(sent["lanc"], "th");
        EXPECT_EQ(sent["nnm"], "Wren");
        // The room runs from the current time of the test clock to two hours later. This is
        // compared before AnswerThenSettle lets time run on.
        EXPECT_EQ(sent["stdtm"], Millis(clock->UtcNow()));
        EXPECT_EQ(sent["eddtm"], Millis(clock->UtcNow() + 2h));
        AnswerThenSettle();
        EXPECT_FALSE(popup->Owner()->ActiveSelf()) << "closed once the list is in";
        const std::vector<std::string> titles = Titles(list);
        EXPECT_NE(std::find(titles.begin(), titles.end(), s.title), titles.end());
        popup->ChangeLangeage(BL::English);
    }
    // The log was last cleared in the refusal loop before an empty address was tried, so this line
    // comes from the registrations.
    EXPECT_TRUE(logs->Contains("[QeUIL_VHLive_SettingPopup.OnClick_Btn_RegisterRoom] Check URL : https"));
}

// The own room is served in the live list, because the release button is disabled without it.
// After the release, the server's answer must leave the banner and the other streamer's room.
TEST_F(LiveSettingPopupTest, ReleasingTellsSoAndTakesTheRoomOffTheList)
{
    Serve({Room(700, "Other", "ko", 10min), Mine("ko", "")}, true);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ReleaseEnabled(popup));
    popup->OnClick_Btn_ReleaseRoom();
    ASSERT_TRUE(PumpUntil([&] { return BoxShown(); })) << logs->Text();
    EXPECT_EQ(BoxText(), "VHBC_VHLive_BCSetting_Popup_Remove");
    // Releasing also sets this flag on the shared player info, and it is already set while the box
    // is showing.
    EXPECT_TRUE(QePlayerInfo::Instance().broadcastAlarmOff);
    AnswerThenSettle();
    EXPECT_FALSE(popup->Owner()->ActiveSelf()) << "closed once the list is in";
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"VHBC_VHLive_Banner_Desc", "Other"}));
}

} // namespace
