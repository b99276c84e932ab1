// The live screen against the test server: the list's order for each filter, the banner row, the
// rows' language, age and tags, the 6 s throttle of the list requests, the streamer's registration
// button, the watch button's confirmation and the browser, and the programme pages.
#include "LiveFixture.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"

#include <gtest/gtest.h>

namespace
{

using namespace livetest;
using BL = QeE_BROADCAST_LANGUAGE;
using Item = QeUIL_VHLivePart_VHLive_Item;

// Only the title, language code and start time are set, the fields these order cases depend on.
// The start is counted back from kNow, so a larger minutesAgo means an older room.
BroadcastRoom Listed(const std::string& title, const std::string& code, int minutesAgo)
{
    BroadcastRoom room;
    room.title = title;
    room.langCode = code;
    room.startDtm = kNow - std::chrono::minutes(minutesAgo);
    return room;
}

// Cuts the rooms down to their titles in the order given, so that a wrong order shows up as a
// readable list of names when the comparison fails.
std::vector<std::string> TitlesOf(const std::vector<BroadcastRoom>& rooms)
{
    std::vector<std::string> titles;
    for (const BroadcastRoom& room : rooms)
        titles.push_back(room.title);
    return titles;
}

// Calls RoomsFor directly on a hand-made list, with no screen or server. Within each language the
// older room stands before the newer one here: "etc" at 30 minutes comes before "unknown" at 20,
// so both end up reversed in the result.
TEST(LiveRoomOrder, EachFilterTakesItsRoomsInItsOrder)
{
    // The server's order: two Thai rooms, an "etc" room, Korean ones, an unknown code, Japanese.
    const std::vector<BroadcastRoom> rooms = {Listed("th-old", "th", 50), Listed("ko-old", "ko", 90),
                                              Listed("etc", "etc", 30),   Listed("th-new", "th", 10),
                                              Listed("ko-new", "ko", 5),  Listed("unknown", "xx", 20),
                                              Listed("ja", "ja", 1),      Listed("es", "es", 2)};
    struct Case
    {
        BL filter;
        BL viewer;
        std::vector<std::string> titles;
    };
    // The two All cases together show the language order. With an English viewer the rest runs
    // Korean, Japanese, Thai, Etc. With a Thai viewer it runs Korean, Japanese, English, Etc. The
    // viewer's group is moved to the front and the others keep their places. "es" falls under Etc,
    // while the code "etc" itself counts as English.
    const std::vector<Case> cases = {
        // One language: the server's order reversed; "etc" and unknown codes are English.
        {BL::Thai, BL::English, {"th-new", "th-old"}},
        {BL::English, BL::English, {"unknown", "etc"}},
        {BL::Etc, BL::English, {"es"}},
        // All: the viewer's language first, then by language value, newest first within each.
        {BL::All, BL::English, {"unknown", "etc", "ko-new", "ko-old", "ja", "th-new", "th-old", "es"}},
        {BL::All, BL::Thai, {"th-new", "th-old", "ko-new", "ko-old", "ja", "unknown", "etc", "es"}},
    };
    for (const Case& c : cases)
    {
        // Names the filter and the viewer in a failure message, since the loop reports the same
        // source line for each case.
        SCOPED_TRACE(std::string(engine::Enum<BL>::Name(c.filter)) + " for " +
                     std::string(engine::Enum<BL>::Name(c.viewer)));
        EXPECT_EQ(TitlesOf(QeUIL_VHLivePart_VHLive::RoomsFor(rooms, c.filter, c.viewer)), c.titles);
    }
}

// Hours are not carried into days and seconds are dropped, not rounded: 2 h 5 min 59 s gives "2h
// 5m" and 26 h gives "26h 0m". An age of exactly zero has its own short form, "0m", whereas 30
// seconds already gives "0h 0m".
TEST(LiveRoomOrder, AgesShowWholeHoursAndTheMinutesOfTheHour)
{
    using namespace std::chrono;
    struct Case
    {
        system_clock::duration age;
        const char* text;
    };
    for (const Case& c : {Case{minutes(59), "0h 59m"}, Case{hours(3) + minutes(2), "3h 2m"},
                          Case{hours(2) + minutes(5) + seconds(59), "2h 5m"}, Case{seconds(30), "0h 0m"},
                          Case{hours(26), "26h 0m"}, Case{system_clock::duration::zero(), "0m"}})
        EXPECT_EQ(Item::FormatAge(c.age), c.text);
}

// Adds nothing to LiveFixture; it gives the screen tests below a suite name of their own.
class QeUIL_VHLiveTest : public LiveFixture
{
};

// Opens the list once and checks it from the outside in: the tabs and buttons of the screen, the
// order of the rows, then the labels and tags of each row. It then filters the same list to see
// that rows and tags shrink with the data.
TEST_F(QeUIL_VHLiveTest, TheBannerLeadsTheListAndEachRowShowsItsRoom)
{
    // The tag texts carry edge cases. ",Team" starts with an empty entry, which must not produce a
    // tag, and of the three words in "chat,Gacha,Nope" just one ends up as a visible tag. The
    // final false makes the viewer a non-streamer, which hides the registration button.
    Serve({Room(700, "Ranked", "ko", 3h + 2min, "Rank,Cam"), Room(701, "Squads", "etc", 59min, ",Team"),
           Room(702, "Loose", "th", 5min, "chat,Gacha,Nope")},
          false);
    QeUIL_VHLivePart_VHLive* list = OpenLive();
    ASSERT_NE(list, nullptr);
    engine::SceneObject* screen = UI().p_vhLive()->Owner();
    EXPECT_FALSE(screen->FindDescendant("UIL_Tab_WaitingRoom")->ActiveSelf());
    EXPECT_TRUE(screen->FindDescendant("UIL_Tab_Help")->ActiveSelf());
    EXPECT_FALSE(screen->FindDescendant("Button_Registration")->ActiveSelf()) << "not a streamer";
    EXPECT_EQ(LabelText(screen, "Label_SelectedDropDown"), "전체");

    // The viewer reads English: the "etc" room leads, then Korean before Thai.
    EXPECT_EQ(Titles(list),
              (std::vector<std::string>{"VHBC_VHLive_Banner_Desc", "Squads", "Ranked", "Loose"}));
    const std::vector<Item*> rows = Rows(list);
    // Stops the test here on a wrong count, because the loop below uses one index for both rows
    // and expected.
    ASSERT_EQ(rows.size(), 4u);

    struct Shown
    {
        const char* language;
        const char* time;
        const char* button;
        std::vector<std::pair<std::string, engine::Color>> tags;
    };
    const engine::Color grey(0xBF / 255.0f, 0xBF / 255.0f, 0xBF / 255.0f, 1.0f);
    const engine::Color yellow(1.0f, 0xCF / 255.0f, 0x28 / 255.0f, 1.0f);
    const engine::Color red(1.0f, 0x6E / 255.0f, 0x6E / 255.0f, 1.0f);
    // One entry per row in display order, the banner first. The banner has no time and no tags, so
    // its time label must be empty.
    const std::vector<Shown> expected = {
        {"VHBC_VHLive_Banner_Language", "", "VHBC_VHLive_Banner_Link", {}},
        {"VHBC_VHLive_List_Language_etc",
         "0h 59m",
         "VHBC_VHLive_List_Link",
         {{"VHBC_VHLive_BCSetting_Tag_3", grey}}},
        {"Korean",
         "3h 2m",
         "VHBC_VHLive_List_Link",
         {{"VHBC_VHLive_BCSetting_Tag_1", grey}, {"VHBC_VHLive_BCSetting_Tag_8", red}}},
        {"Thai", "0h 5m", "VHBC_VHLive_List_Link", {{"VHBC_VHLive_BCSetting_Tag_6", yellow}}},
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        engine::SceneObject* row = rows[i]->Owner();
        const std::string language = LabelText(row, "Scale/ItemLanguage/Label");
        // "Korean" and "Thai" are markers and not the label text: for these two the expected text
        // is fetched from SupportLanguageExtension. The other rows, the banner and the "etc" room,
        // are compared literally.
        if (std::string(expected[i].language) == "Korean" || std::string(expected[i].language) == "Thai")
            EXPECT_EQ(language, SupportLanguageExtension::FromDesc(
                                    std::string(expected[i].language) == "Korean" ? SupportLanguage::Korean
                                                                                  : SupportLanguage::Thai));
        else
            EXPECT_EQ(language, expected[i].language);
        EXPECT_EQ(LabelText(row, "Scale/ItemTime/Label"), expected[i].time);
        EXPECT_EQ(LabelText(row, "Button_Watching/Label"), expected[i].button);
        // Gathers the tags a player would see. Entries of the tag list can be null or inactive, so
        // counting the list itself would give the wrong number.
        std::vector<std::pair<std::string, engine::Color>> tags;
        for (const auto& tag : rows[i]->p_tagList())
            if (tag && tag->Owner()->ActiveSelf())
                tags.emplace_back(tag->p_label()->Text(), tag->p_frameSprite()->GetColor());
        // Must be fatal, since the next loop indexes the expected tags by the number of tags
        // found.
        ASSERT_EQ(tags.size(), expected[i].tags.size());
        for (size_t t = 0; t < tags.size(); ++t)
        {
            EXPECT_EQ(tags[t].first, expected[i].tags[t].first);
            EXPECT_EQ(tags[t].second, expected[i].tags[t].second);
        }
    }
    // The banner uses the same row type as a room, told apart by its icon sprite and by its
    // LeagueCount object, which is switched off for the banner and on for a room.
    auto* bannerIcon = rows[0]->Owner()->FindDescendant("League")->GetComponent<engine::ui::UISprite>();
    EXPECT_EQ(bannerIcon->SpriteName(), "twich_logo");
    EXPECT_FALSE(rows[0]->Owner()->FindDescendant("LeagueCount")->ActiveSelf());
    EXPECT_TRUE(rows[1]->Owner()->FindDescendant("LeagueCount")->ActiveSelf());

    // The third row's three tag objects stay with it; a list with fewer tags hides the rest.
    Serve({Room(700, "Ranked", "ko", 10min, "Cam")}, false);
    // A minute is well past the 6 s throttle, so the filter's request is not held back. The list
    // goes from four rows to two, which makes the row count a sign that the new answer has been
    // shown.
    Pass(std::chrono::seconds(60));
    list->SelectDropDown(BL::Korean);
    ASSERT_TRUE(PumpUntil([&] { return Titles(list).size() == 2; })) << logs->Text();
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"VHBC_VHLive_Banner_Desc", "Ranked"}));
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "template")) << logs->Text();
}

// The cases run in order on one open list, and each interval follows on from the request of the
// case before, so moving a case changes what it measures. The first one counts from the request
// made by OpenLive.
TEST_F(QeUIL_VHLiveTest, AFilterChangeWithinSixSecondsAsksFiveSecondsLaterAndOneAfterAMinuteAtOnce)
{
    Serve({Room(700, "Ranked", "ko", 10min), Room(701, "Thai", "th", 10min)}, true);
    QeUIL_VHLivePart_VHLive* list = OpenLive();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(UI().p_vhLive()->Owner()->FindDescendant("Button_Registration")->ActiveSelf())
        << "a streamer";

    struct Case
    {
        const char* name;
        std::chrono::milliseconds after;
        BL filter;
        bool waits;
        std::vector<std::string> titles;
    };
    // The limit lies exactly at 6 s: a change after 5.9 s waits, one after 6 s goes out at once.
    // Neighbouring cases pick different filters, so the expected titles also change from one case
    // to the next.
    const std::vector<Case> cases = {
        {"within 6 s", std::chrono::milliseconds(2000), BL::Thai, true, {"VHBC_VHLive_Banner_Desc", "Thai"}},
        {"5.9 s later",
         std::chrono::milliseconds(5900),
         BL::Korean,
         true,
         {"VHBC_VHLive_Banner_Desc", "Ranked"}},
        {"a minute later",
         std::chrono::milliseconds(60000),
         BL::All,
         false,
         {"VHBC_VHLive_Banner_Desc", "Ranked", "Thai"}},
        {"6 s later", std::chrono::milliseconds(6000), BL::Thai, false, {"VHBC_VHLive_Banner_Desc", "Thai"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Pass(c.after);
        // Taken before the filter changes, so that the count compared below covers just the
        // request this change causes.
        const size_t asked = ListRequests();
        list->SelectDropDown(c.filter);
        Step(0.0);
        if (c.waits)
        {
            // The held request is due 5 s after the change. At 4.9 s nothing may have been sent;
            // another 0.2 s brings the time to 5.1 s, past the due moment.
            RunFor(4.9);
            EXPECT_EQ(ListRequests(), asked) << "held back";
            RunFor(0.2);
        }
        // Asks for exactly one more request and for the filtered titles together. A request that
        // was sent without its answer reaching the rows does not satisfy it.
        ASSERT_TRUE(PumpUntil([&] { return ListRequests() == asked + 1 && Titles(list) == c.titles; }))
            << logs->Text();
    }
    // Another enumeration than the languages changes nothing.
    const size_t asked = ListRequests();
    list->SelectDropDown(QeE_UI_PART::L_VHLive_Help);
    Pass(std::chrono::seconds(1));
    EXPECT_EQ(ListRequests(), asked);
}

// Clicks the rows through their handlers and reads the opened addresses from the test shell, so no
// real browser is involved.
TEST_F(QeUIL_VHLiveTest, TheWatchButtonAsksFirstAndOpensOnlyWebAddresses)
{
    // With ages of 10, 20 and 30 minutes in one language, the list puts Web, Odd and Shell in rows
    // 1, 2 and 3 below the banner in row 0. The row numbers in the cases further down rely on
    // this.
    json plain = Room(700, "Web", "ko", 10min);
    json odd = Room(701, "Odd", "ko", 20min);
    odd["wbad"] = "ftp://files.example/stream";
    json shell = Room(702, "Shell", "ko", 30min);
    // Begins like a web address but contains spaces and a semicolon, so a check of the scheme
    // alone would let it through.
    shell["wbad"] = "https://x.example/a b; rm -rf /";
    Serve({plain, odd, shell}, false);
    QeUIL_VHLivePart_VHLive* list = OpenLive();
    ASSERT_NE(list, nullptr);
    const std::vector<Item*> rows = Rows(list);
    ASSERT_EQ(rows.size(), 4u);

    // The first click is cancelled, to show that the address is not opened until the box has been
    // confirmed.
    rows[1]->OnClick_Btn_Watching();
    Step(0.0);
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "VHBC_VHLive_Popup_Link") << "formatted with the streamer's nickname";
    BoxCancel();
    EXPECT_TRUE(Shell().OpenedUrls().empty());

    struct Case
    {
        size_t row;
        std::vector<std::string> opened;
    };
    // Rows 2 and 3 open nothing even after OK: one has an ftp scheme, the other has characters
    // that do not belong in an address. The banner in row 0 opens its own fixed address through
    // the same handler.
    for (const Case& c : {Case{1, {"https://live.example/700"}}, Case{2, {}}, Case{3, {}},
                          Case{0, {"https://live.varnholt.example/directory/varnholt"}}})
    {
        SCOPED_TRACE(c.row);
        // Clears what the previous case opened, so that the comparison is with this click alone.
        Shell().Reset();
        rows[c.row]->OnClick_Btn_Watching();
        Step(0.0);
        BoxOK();
        EXPECT_EQ(Shell().OpenedUrls(), c.opened);
    }
    // The log keeps the scheme and host of an opened address and leaves out the path, so "/700"
    // must not follow the host.
    EXPECT_TRUE(
        logs->Contains("[QeUIL_VHLivePart_VHLive_Item.OnClick_Btn_Watching] URL : https://live.example"));
    EXPECT_FALSE(logs->Contains("URL : https://live.example/700")) << "the path of an address is not logged";
}

// Goes straight to the help part without opening the list first, then walks through its pages on
// the same object.
TEST_F(QeUIL_VHLiveTest, TheProgrammePagesShowTheirBlocksAndLinkFromTheTextTables)
{
    Serve({}, false);
    // Supplies the link addresses as rows of the text table, set before the pages are shown. The
    // object stays in scope to the end of the test, past the last click that needs them.
    ScopedTextRows texts({{"VHBC_TeamVH_ProgramBenefits_Linkaddress", "https://teamvh.example/benefits"},
                          {"VHBC_TeamVH_ProgramApply_Linkaddress", "https://teamvh.example/apply"}});
    UI().ChangeScene(QeE_UI_SCENE::L_VHLive, QeE_UI_PART::L_VHLive_Help);
    Step(0.0);
    QeUIL_VHLivePart_Help* help = UI().p_vhLive()->p_partHelp();
    ASSERT_NE(help, nullptr);
    engine::SceneObject* root = help->Owner();
    // Looks a block up by name at the time of each call, so it reports the state after the latest
    // page change. The name must exist below the root, as the result is not checked for null.
    auto shown = [root](const char* name) { return root->FindDescendant(name)->ActiveSelf(); };
    EXPECT_TRUE(shown("Program"));
    EXPECT_FALSE(shown("Button_Detail"));
    // Calls the handler directly although the button is hidden, to check that the handler itself
    // opens nothing on a page without a link.
    help->OnClick_Btn_Detail();
    EXPECT_TRUE(Shell().OpenedUrls().empty()) << "the programme page has no link";

    struct Case
    {
        QeUIL_VHLivePart_Help::QeE_Part page;
        const char* block;
        const char* linkText;
        const char* address;
    };
    // Each page must show its own block, hide the programme block and bring back the detail
    // button, whose label and target both change with the page.
    for (const Case& c : {Case{QeUIL_VHLivePart_Help::QeE_Part::Benefits, "Benefit",
                               "VHBC_TeamVH_ProgramBenefits_Linktext", "https://teamvh.example/benefits"},
                          Case{QeUIL_VHLivePart_Help::QeE_Part::Apply, "Apply",
                               "VHBC_TeamVH_ProgramApply_Linktext", "https://teamvh.example/apply"}})
    {
        SCOPED_TRACE(c.block);
        Shell().Reset();
        help->ShowPage(c.page);
        EXPECT_TRUE(shown(c.block));
        EXPECT_FALSE(shown("Program"));
        EXPECT_TRUE(shown("Button_Detail"));
        EXPECT_EQ(LabelText(root, "Button_Detail/Label"), c.linkText);
        help->OnClick_Btn_Detail();
        EXPECT_EQ(Shell().OpenedUrls(), std::vector<std::string>{c.address});
    }

    struct Picture
    {
        BL language;
        const char* name;
    };
    // Both Chinese languages share the "ch" picture. Thai and Etc have none of their own and take
    // the English one.
    for (const Picture& p :
         {Picture{BL::Korean, "teamvh_benefit_image_ko"}, Picture{BL::Japanese, "teamvh_benefit_image_ja"},
          Picture{BL::ChineseTraditional, "teamvh_benefit_image_ch"},
          Picture{BL::ChineseSimplified, "teamvh_benefit_image_ch"},
          Picture{BL::Thai, "teamvh_benefit_image_en"}, Picture{BL::Etc, "teamvh_benefit_image_en"}})
        EXPECT_EQ(QeUIL_VHLivePart_Help::BenefitTextureName(p.language), p.name);
    EXPECT_TRUE(
        logs->Contains("[BroadcastIs.SetBenefitTexture] Texture Image Path : teamvh_benefit_image_en"))
        << logs->Text();
    // The right name in the log does not prove that a picture was loaded, so the texture on the
    // widget itself is checked too.
    EXPECT_NE(root->FindDescendant("Benefit")
                  ->FindDescendant("Texture")
                  ->GetComponent<engine::ui::UITexture>()
                  ->MainTexture(),
              nullptr)
        << logs->Text();
}

} // namespace
