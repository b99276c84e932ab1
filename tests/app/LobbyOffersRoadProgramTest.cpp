// The lobby's offers, purchase and mailbox as a person takes them at the command line on a fresh
// data folder whose account the test server gives the first visit's content
// (`--content first-visit`): the opening chain into the offer pages, the league-up pack bought
// with gems on its page, and a coupon typed in the settings whose mails light the mailbox dot and
// are listed beside the first visit's mails. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kViewer = "UI_Root/Camera/UIL_EventBannerPopupViewer/";
constexpr const char* kPages = "UI_Root/Camera/UIL_EventBannerPopupViewer/Center/";
constexpr const char* kStrip = "UI_Root/Camera/UIL_Lobby/Table_LeftButton/UIL_EventBannerViewer/";
constexpr const char* kGoods = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kMenu = "UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger";
constexpr const char* kEntries = "UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// How many page dots the banner strip shows.
size_t StripPages(const Picture& picture)
{
    const std::string dot = "  Sprite " + std::string(kStrip) + "Grid_Page/Dot depth ";
    return std::count_if(picture.begin(), picture.end(), [&](const std::string& line) { return line.rfind(dot, 0) == 0; });
}

// The opening chain of a first visit up to the offer viewer: the notices, the event popup with
// its reward, the unreceived-reward note and the dormancy note over the viewer.
std::string ThroughTheOpeningChain()
{
    return std::string(kIntoTheLobby) + TapWhenReady("UI_Root/Camera/UIL_RewardPopup/BTN_OK") +
           TapWhenReady("UI_Root/Camera/UIL_EventPopup/Button_Close") + "until text " + kBoxText +
           " Rewards you had not collected\ndump\n" + TapWhenReady(kBoxOk) + "until text " + kBoxText +
           " You have been away\ndump\n" + TapWhenReady(kBoxOk) + "until gone " + kBoxText + "\n";
}

// Closes the viewer's pages one by one, each once it has opened: the first-purchase offer, the
// horse pack and the daily packs, then the lobby.
std::string ThroughTheOffers()
{
    const std::string close = std::string(kViewer) + "Button_Close";
    return TapWhenReady(close) + "until text " + kPages + "UIL_EventBannerPopup_PromotionPack/Label_Title Horse\n" +
           TapWhenReady(close) + "until text " + kPages + "UIL_EventBannerPopup_Dailypack/Label_Title Daily packs\n" +
           TapWhenReady(close) + "until gone " + close + "\n";
}

} // namespace

TEST(LobbyOffersRoadProgram, TheLeagueUpPageOfTheFirstVisitSellsItsPackForGemsAndTheQueueMovesOn)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "200", {"--dev", "--content", "first-visit"}, true, "");
    const std::string promotion = std::string(kPages) + "UIL_EventBannerPopup_PromotionPack/";
    std::string commands = ThroughTheOpeningChain() + "until shown " + kPages +
                           "UIL_EventBannerPopup_FirstInapp/Label_Title\ndump\n" +
                           TapWhenReady(std::string(kViewer) + "Button_Close") + "until text " + promotion +
                           "Label_Title Horse league-up pack\ndump\n";
    // The strip behind the viewer moves on every 5 s: the pack is bought once it shows there too.
    commands += "until text " + std::string(kStrip) + "Items/UIL_EventBanner_PromotionPack/Label_Title Horse\ndump\n";
    commands += TapWhenReady(promotion + "Btn_Buy") + "until text " + kBoxText + " Purchase complete.\ndump\n" +
                TapWhenReady(kBoxOk) + "until text " + kPages + "UIL_EventBannerPopup_Dailypack/Label_Title Daily packs\ndump\n";
    // The last page closed, then the strip goes round once more (it moves on every 5 s).
    commands += TapWhenReady(std::string(kViewer) + "Button_Close") + "wait 900\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    auto first = [&](auto from, auto test) { return std::find_if(from, pictures.end(), test); };

    // The chain's notes, the reward note first.
    const auto rewards = first(pictures.begin(), [](const Picture& p)
                               { return Has(Text(p, kBoxText), "Rewards you had not collected"); });
    ASSERT_NE(rewards, pictures.end()) << "no unreceived-reward note";
    const auto dormancy = first(rewards, [](const Picture& p) { return Has(Text(p, kBoxText), "You have been away"); });
    ASSERT_NE(dormancy, pictures.end()) << "no dormancy note after the reward note";
    EXPECT_TRUE(ShowsPanel(*dormancy, "UI_Root/Camera/UIL_EventBannerPopupViewer")) << "the note is not over the offers";

    // The first page is the first-purchase offer, the next the horse pack at its sale price.
    const auto firstPurchase = first(dormancy, [](const Picture& p)
                                     { return !Text(p, std::string(kPages) + "UIL_EventBannerPopup_FirstInapp/Label_Title").empty(); });
    ASSERT_NE(firstPurchase, pictures.end()) << "the viewer does not open on the first-purchase page";
    const auto horse = first(firstPurchase, [&](const Picture& p)
                             { return Text(p, promotion + "Label_Title") == "Horse league-up pack"; });
    ASSERT_NE(horse, pictures.end()) << "no league-up page after the first-purchase page";
    EXPECT_EQ(Text(*horse, promotion + "Label_Price"), "210") << "30 % off 300 gems";
    EXPECT_EQ(Text(*horse, std::string(kGoods) + "GoodsItem_0/Label_Count"), "500");
    EXPECT_TRUE(Has(WidgetLine(*horse, "Sprite", std::string(kGoods) + "GoodsItem_0/Sprite_Icon"), "Common_Icon_Gem"));
    const size_t pagesBefore = StripPages(*horse);
    EXPECT_GE(pagesBefore, 2u);

    // The buy: the promotion request once, the gem cell down by the price, the success box.
    const size_t requests = std::count_if(road.out.begin(), road.out.end(), [](const std::string& line)
                                          { return Has(line, "[RequestDelegate] SEND: ") &&
                                                   Has(line, "/api/products/purchase/promotion/league_up_horse/1/901"); });
    EXPECT_EQ(requests, 1u);
    const auto bought = first(horse, [](const Picture& p) { return Has(Text(p, kBoxText), "Purchase complete."); });
    ASSERT_NE(bought, pictures.end()) << "the purchase shows no success box";
    EXPECT_EQ(Text(*bought, std::string(kGoods) + "GoodsItem_0/Label_Count"), "290");

    // Its OK moves the queue on to the daily packs; the strip has lost the horse pack's page.
    const std::string daily = std::string(kPages) + "UIL_EventBannerPopup_Dailypack/";
    const auto next = first(bought, [&](const Picture& p) { return Text(p, daily + "Label_Title") == "Daily packs"; });
    ASSERT_NE(next, pictures.end()) << "the queue does not move on after the purchase";
    EXPECT_TRUE(Text(*next, promotion + "Label_Title").empty()) << "the bought page is still shown";
    EXPECT_EQ(StripPages(*next), pagesBefore - 1);
    const std::string stripPack = std::string(kStrip) + "Items/UIL_EventBanner_PromotionPack/Label_Title";
    EXPECT_TRUE(std::any_of(pictures.begin(), bought, [&](const Picture& p) { return Has(Text(p, stripPack), "Horse"); }))
        << "the strip never showed the horse pack before the purchase";
    EXPECT_TRUE(std::none_of(next, pictures.end(), [&](const Picture& p) { return Has(Text(p, stripPack), "Horse"); }))
        << "the strip still shows the bought pack";
}

TEST(LobbyOffersRoadProgram, ACouponTypedInTheSettingsBringsItsMailsAndTheMailboxDotBesideTheFirstVisitsMails)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "200", {"--dev", "--content", "first-visit", "--show-contents"}, true, "");
    const std::string settings = "UI_Root/Camera/UIL_SettingPopup/UIL_Setting_Basic/";
    const std::string code = "UI_Root/Camera/UIL_CodeInputPopup/Table/";
    // A fresh folder with every content shown asks before its bundles download.
    const std::string startOk = "UI_Root/UIS_StartSceneUI/UIS_MessageBox/Button/BTN_OK";
    ASSERT_TRUE(road.ReadUntil("tap " + startOk)) << "no question before the bundles download";
    std::string commands = TapWhenReady(startOk) + ThroughTheOpeningChain() + ThroughTheOffers();
    commands += TapWhenReady(kMenu) + TapWhenReady(std::string(kEntries) + "BTN_Setting") +
                TapWhenReady(settings + "Btn_Coupon") + "until tappable " + code + "Input\ntype " + code +
                "Input HELLO-VARN-HOLT\n" + TapWhenReady(code + "Button/Btn_OK") + "until text " + kBoxText +
                " The items have been sent to your mailbox.\ndump\n" + TapWhenReady(kBoxOk) + "until gone " +
                kBoxText + "\nuntil settled " + settings + "Btn_Coupon\nkey Escape\nuntil gone " + settings +
                "Btn_Coupon\n";
    commands += TapWhenReady(kMenu) + TapWhenReady(std::string(kEntries) + "BTN_MailBox") +
                "until text UI_Root/Camera/UIL_MailBox/ScrollView/Grid/UIL_MailBox_Item4/Label_Title A new look\n"
                "dump\n";
    commands += "quit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    ASSERT_FALSE(pictures.empty());

    // The dot is a picture without text, which the screen dump does not show: the bar logs it.
    EXPECT_EQ(CountLogged(road.out, "[NaviBar] the menu's red dot of BTN_MailBox: on"), 1u)
        << "the coupon's mail lights the mailbox entry";
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const Picture& p)
                            { return Text(p, kBoxText) == "The items have been sent to your mailbox."; }));

    // The mailbox lists the coupon's two mails, unread and newest first, then the first visit's.
    const Picture& mailbox = pictures.back();
    const std::string rows = "UI_Root/Camera/UIL_MailBox/ScrollView/Grid/UIL_MailBox_Item";
    EXPECT_EQ(Text(mailbox, "UI_Root/Camera/UIL_MailBox/Label_Title"), "Mailbox");
    const std::vector<std::pair<std::string, std::string>> wanted{
        {"A welcome from the research station", "Just now  Gold"},
        {"A welcome from the research station", "Just now  Gems"},
        {"Season update", "10m ago  Mail notice"},
        {"Supplies from the station", "2h ago  Gold"},
        {"A new look", "3d ago  Gift box"},
    };
    for (size_t i = 0; i < wanted.size(); ++i)
    {
        const std::string row = rows + std::to_string(i) + "/";
        EXPECT_EQ(Text(mailbox, row + "Label_Title"), wanted[i].first) << i;
        EXPECT_EQ(Text(mailbox, row + "Label_Create"), wanted[i].second) << i;
    }
    EXPECT_FALSE(WidgetLine(mailbox, "Sprite", rows + "0/Sprite_IsNew").empty()) << "the coupon's mail is not new";
}

TEST(LobbyOffersRoadProgram, TheStripsFirstPurchaseBannerOpensTheEventPopupOnItsTab)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "200", {"--dev", "--content", "first-visit"}, true, "");
    const std::string banner = std::string(kStrip) + "Items/UIL_EventBanner_Normal/Label_Title";
    std::string commands = ThroughTheOpeningChain() + ThroughTheOffers();
    // The chain's own "until lobby", then this one once the offers are closed.
    ASSERT_TRUE(road.Send(commands + "until lobby\n"));
    ASSERT_TRUE(road.ReadUntil("reached LobbyScene"));
    ASSERT_TRUE(road.ReadUntil("reached LobbyScene"));
    // The strip moves on every 5 s: watched until the first-purchase banner is the one shown (an
    // "until lobby" answers at once and ends each picture).
    bool shown = false;
    for (int i = 0; i < 40 && !shown; ++i)
    {
        ASSERT_TRUE(road.Send("wait 30\ndump\nuntil lobby\n"));
        ASSERT_TRUE(road.ReadUntil("reached LobbyScene"));
        const std::vector<Picture> pictures = Pictures(road.out);
        shown = !pictures.empty() && Text(pictures.back(), banner) == "First purchase reward";
    }
    ASSERT_TRUE(shown) << "the strip never shows the first-purchase banner";
    EXPECT_EQ(road.Run(TapWhenReady(std::string(kStrip) + "Btn_EventBanner") +
                       "until text UI_Root/Camera/UIL_EventPopup/UIL_EventPopup_FirstInapp/Label_Title First purchase "
                       "reward\ndump\nquit\n"),
              0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";

    const std::vector<Picture> pictures = Pictures(road.out);
    ASSERT_FALSE(pictures.empty());
    const Picture& after = pictures.back();
    const std::string popup = "UI_Root/Camera/UIL_EventPopup/";
    EXPECT_FALSE(WidgetLine(after, "Sprite", popup + "Grid_Tab/Tab_FIRST_INAPP/Selected").empty())
        << "the banner does not open the event popup on the first-purchase tab";
    EXPECT_EQ(Text(after, popup + "UIL_EventPopup_FirstInapp/Label_Title"), "First purchase reward");
}

TEST(LobbyOffersRoadProgram, AReceivedRewardMailIsAnnouncedAndRaisesItsCell)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "200", {"--dev", "--content", "first-visit"}, true, "");
    const std::string rows = "UI_Root/Camera/UIL_MailBox/ScrollView/Grid/UIL_MailBox_Item";
    const std::string mail = "UI_Root/Camera/UIL_MailBox_RewardPopup/";
    const std::string gold = std::string(kGoods) + "GoodsItem_1/Label_Count";
    std::string commands = ThroughTheOpeningChain() + ThroughTheOffers();
    commands += TapWhenReady(kMenu) + TapWhenReady(std::string(kEntries) + "BTN_MailBox") + "until text " + rows +
                "1/Label_Title Supplies from the station\ndump\n";
    // The gold mail's row, its popup's OK, then the announcement of what it gave.
    commands += TapWhenReady(rows + "1/Btn_Confirm") + "until text " + mail +
                "MessagePivot/Label_Title Supplies from the station\ndump\n" + TapWhenReady(mail + "Button/BTN_OK") +
                "until text UI_Root/Camera/UIL_RewardPopup/MessagePivot/Label_Desc You received\ndump\n";
    // The received mail leaves the list: the next one moves up into its row.
    commands += "until text " + rows + "1/Label_Title A new look\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    auto first = [&](auto from, auto test) { return std::find_if(from, pictures.end(), test); };

    const auto listed = first(pictures.begin(), [&](const Picture& p) { return !Text(p, rows + "1/Label_Title").empty(); });
    ASSERT_NE(listed, pictures.end()) << "the mailbox lists no mails";
    EXPECT_EQ(Text(*listed, rows + "1/Label_Title"), "Supplies from the station");
    EXPECT_EQ(Text(*listed, gold), "3,000");

    const auto opened = first(listed, [&](const Picture& p) { return !Text(p, mail + "MessagePivot/Label_Title").empty(); });
    ASSERT_NE(opened, pictures.end()) << "the row opens no mail";
    EXPECT_EQ(Text(*opened, mail + "MessagePivot/Label_Title"), "Supplies from the station");
    EXPECT_EQ(Text(*opened, mail + "MessagePivot/Reward/Label_RewardCount"), "Gold 100 pcs");

    // The receive goes out once; the reward popup tells it, the gold cell rises and the row goes.
    const auto received = first(opened, [](const Picture& p)
                                { return !Text(p, "UI_Root/Camera/UIL_RewardPopup/MessagePivot/Label_Desc").empty(); });
    ASSERT_NE(received, pictures.end()) << "receiving the mail announces nothing";
    EXPECT_EQ(Text(*received, "UI_Root/Camera/UIL_RewardPopup/MessagePivot/Label_Desc"), "You received Gold 100 pcs.");
    EXPECT_EQ(Text(*received, gold), "3,100");
    EXPECT_NE(Text(pictures.back(), rows + "1/Label_Title"), "Supplies from the station")
        << "the received mail stays listed";
    EXPECT_EQ(std::count_if(road.out.begin(), road.out.end(), [](const std::string& line)
                            { return Has(line, "[RequestDelegate] SEND: ") && Has(line, "/api/mails/") &&
                                     Has(line, "/received"); }),
              1);
}
