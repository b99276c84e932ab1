// The buy dialog as a person meets it at the command line, with a fresh data folder and the test
// server's draws, shop and tournament content: the season draw's preview shows a skin alone; the
// mileage exchange offers a skin, an avatar (with its bonus panel), a live ticket, an emoticon, a
// background, an announcer (its line played), a lantern and a piece of furniture; the credit
// exchange a live skin; the shop's voice-pack tab a voice pack; the tournament shop a monologue, an
// art book to reserve and a researcher title. Each opens the dialog in the view of its kind, read
// from the screen pictures, and the client's log names no missing picture, template or text.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kDialog = "UI_Root/Camera/UIL_Purchase_Popup/";
constexpr const char* kDraw = "UI_Root/Camera/UIL_Technology/";
constexpr const char* kTournamentShop =
    "UI_Root/Camera/UIL_TournamentShop/ScrollView/Grid/UIL_TournamentShop_Item";
constexpr const char* kHome = "UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Home";

std::string D(const std::string& rest)
{
    return kDialog + rest;
}

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

std::string Exchange(int cell)
{
    return std::string(kDraw) + "MileageAndCredit/ScrollView/Grid/UIL_Technology_Item" + std::to_string(cell);
}

// Opens a dialog by its cell once the cell takes the tap, waits for its goods' name, keeps its
// picture, and closes it again.
std::string Look(const std::string& cell, const std::string& name, const std::string& extra = {})
{
    return "until tappable " + cell + "\ntap " + cell + "\nuntil text " + D("Label_Name") + " " + name +
           "\nuntil tappable " + D("Button_Close") + "\ndump\n" + extra + "tap " + D("Button_Close") +
           "\nuntil gone " + D("Sprite_Black") + "\n";
}

// The mileage exchange's products in their order (the gold first, then by the goods' display
// order): the dialog's name of each.
const std::vector<std::pair<int, std::string>> kMileage = {
    {1, "Arden - Brass Plate"}, {2, "Little Brin"},     {3, "Jory at night live ticket"}, {4, "Wave"},
    {5, "Night sky"},           {6, "Radio announcer"}, {7, "Moonlight lantern"},         {8, "Lamp"}};

std::string Commands()
{
    const std::string draw = kDraw;
    const std::string preview = draw + "SeasonAndIlvenne/Preview/";
    const std::string previewSkin =
        preview + "ScrollView/Table/UIL_Technology_Item_Group0/Table/Grid_Item/UIL_Technology_Item0";
    std::string commands = std::string(kIntoTheLobby) + kPastTheResearchTour;
    // The season draw's preview: a goods alone, with the close button only.
    commands += "until tappable UI_Root/Camera/UIL_Lobby/BTN_Technology\ntap "
                "UI_Root/Camera/UIL_Lobby/BTN_Technology\nuntil tappable " +
                draw + "SeasonAndIlvenne/Button_Preview\ntap " + draw +
                "SeasonAndIlvenne/Button_Preview\nuntil tappable " + previewSkin + "\ntap " + previewSkin +
                "\nuntil text " + D("Label_Name") + " Brin at night\nuntil tappable " + D("Button_Action") +
                "\ndump\ntap " + D("Button_Action") + "\nuntil gone " + D("Sprite_Black") +
                "\nuntil tappable " + preview + "Button_Back\ntap " + preview + "Button_Back\nuntil gone " +
                preview + "Button_Back\n";
    // The mileage exchange, one goods of each kind; the avatar's bonus panel and the announcer's
    // line.
    commands += "until tappable " + draw + "Grid_Tab/UIL_Technology_Tab_Mileage\ntap " + draw +
                "Grid_Tab/UIL_Technology_Tab_Mileage\nuntil tappable " + Exchange(8) + "\n";
    for (const auto& [cell, name] : kMileage)
    {
        std::string extra;
        if (cell == 2)
            extra = "until tappable " + D("Tags/Button_AvatarBuff") + "\ntap " + D("Tags/Button_AvatarBuff") +
                    "\nuntil shown " + D("Sprite_AvatarBuffInfo") + "\ndump\n";
        if (cell == 6)
            extra =
                "until tappable " + D("Tags/Button_Voice") + "\ntap " + D("Tags/Button_Voice") + "\nwait 5\n";
        commands += Look(Exchange(cell), name, extra);
    }
    // The credit exchange's live skin.
    commands += "until tappable " + draw + "Grid_Tab/UIL_Technology_Tab_Credit\ntap " + draw +
                "Grid_Tab/UIL_Technology_Tab_Credit\nuntil tappable " + Exchange(2) + "\n" +
                Look(Exchange(1), "Brin at night");
    // The shop's voice-pack tab.
    const std::string voice = "UI_Root/Camera/UIL_Shop/WrapScrollViewAnchor/ScrollView/Grid/UIL_ShopItem2";
    commands += "until tappable " + std::string(kHome) + "\ntap " + std::string(kHome) +
                "\nuntil tappable UI_Root/Camera/UIL_Lobby/BTN_Shop\ntap UI_Root/Camera/UIL_Lobby/BTN_Shop\n"
                "until tappable UI_Root/Camera/UIL_Shop/Grid_Tab/BTN_VoicePack\n"
                "tap UI_Root/Camera/UIL_Shop/Grid_Tab/BTN_VoicePack\nuntil text " +
                voice + "/Label_GoodsName Brin's festive voice\nuntil tappable " + voice + "\n" +
                Look(voice, "Brin's festive voice");
    // The tournament shop: the monologue, an art book and the title.
    const std::string shop = kTournamentShop;
    commands += "until tappable " + std::string(kHome) + "\ntap " + std::string(kHome) +
                "\nuntil tappable UI_Root/Camera/UIL_Lobby/Table_LeftButton/Btn_Tournament\n"
                "tap UI_Root/Camera/UIL_Lobby/Table_LeftButton/Btn_Tournament\n"
                "until tappable UI_Root/Camera/UIL_Tournament/Top/Btn_TournamentShop\n"
                "tap UI_Root/Camera/UIL_Tournament/Top/Btn_TournamentShop\nuntil tappable " +
                shop + "6\n" + Look(shop + "4", "Eli's monologue") +
                Look(shop + "0", "Research art book, volume 1") + Look(shop + "6", "Field researcher title") +
                "quit\n";
    return commands;
}

// The dialog's picture of the goods of that name (the first, or the one after `from`).
template <class It> It DialogOf(It from, It end, const std::string& name)
{
    return std::find_if(from, end, [&](const Picture& p) { return Text(p, D("Label_Name")) == name; });
}

bool Shows(const Picture& picture, const std::string& kind, const std::string& path,
           const std::string& detail = {})
{
    const std::string line = WidgetLine(picture, kind, path);
    return !line.empty() && (detail.empty() || Has(line, detail));
}

} // namespace

TEST(PurchaseDialogRoadProgram, EveryGoodsKindOpensTheDialogInItsOwnView)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "120", {"--dev", "--content", "draws,shop,tournament"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(Commands());

    // What every opened dialog shows: its view's widget (and picture), the information line, and
    // which button ends it. The views are the template's: one at a time.
    struct View
    {
        std::string name;
        std::string widget; // "Texture PATH" or "Sprite PATH"
        std::string picture;
        std::string info;
        std::string button; // "Button_Action" or "Button_Purchase"
        bool red = false;
    };
    const std::vector<View> views = {
        {"Arden - Brass Plate", "Texture Texture_Skin", "CharFull_00103.png", "Buy Arden - Brass Plate?",
         "Button_Purchase"},
        {"Little Brin", "Texture Texture_Avatar", "GoodsTex_Avatar_SD_00101.png", "You already own this.",
         "Button_Action"},
        {"Jory at night live ticket", "Texture Texture_Skin", "CharFull_00902.png",
         "Can be bought only while you own Jory at night", "Button_Action", true},
        {"Wave", "Texture Texture_Emoticon_Lantern", "GoodsTex_Emoticon_Wave_01.png", "Buy Wave?",
         "Button_Purchase"},
        {"Night sky", "Texture Texture_Deco_Theme", "GoodsTex_Thum_Bg_Night_01.png", "Buy Night sky?",
         "Button_Purchase"},
        {"Radio announcer", "Texture Texture_Skin", "Radio.png", "Buy Radio announcer?", "Button_Purchase"},
        {"Moonlight lantern", "Texture Texture_Emoticon_Lantern", "GoodsTex_Lantern_Moon_01.png",
         "Buy Moonlight lantern?", "Button_Purchase"},
        {"Lamp", "Texture Texture_Deco_Theme", "GoodsTex_3.png", "You already own this decoration.",
         "Button_Action"},
        {"Brin's festive voice", "Texture VoiceTicket/Texture_Voice", "GoodsTex_CharProfile_00102.png",
         "You already own this voice.", "Button_Action"},
        {"Eli's monologue", "Texture VoiceTicket/Texture_Voice", "GoodsTex_CharProfile_00401.png",
         "You do not own Eli.", "Button_Action", true},
        {"Research art book, volume 1", "Texture OfflineGoods/Texture_OfflineGoods", "Shop_OfflineGoods.png",
         "Reserve Research art book, volume 1?", "Button_Purchase"},
        {"Field researcher title", "Sprite ResearchTitle/Sprite_TitleIcon", "Common_2/Title_Field",
         "Buy Field researcher title?", "Button_Purchase"},
    };
    // The season draw's preview comes first and shows the skin Brin at night; the credit exchange
    // shows it again, as a live skin for sale.
    const auto previewed = DialogOf(pictures.begin(), pictures.end(), "Brin at night");
    ASSERT_NE(previewed, pictures.end()) << "the preview's skin opens no dialog";
    EXPECT_TRUE(Shows(*previewed, "Texture", D("Texture_Skin"), "CharFull_00102.png"));
    EXPECT_EQ(Text(*previewed, D("Button_Action/Label")), "Close");
    EXPECT_TRUE(LabelLine(*previewed, D("Label_Info")).empty() || Text(*previewed, D("Label_Info")).empty())
        << "a goods shown alone is not offered";
    EXPECT_TRUE(Shows(*previewed, "Sprite", D("Tags/Button_Voice")));
    EXPECT_FALSE(Shows(*previewed, "Sprite", D("Tags/Sprite_Live2D")));
    EXPECT_FALSE(Shows(*previewed, "Sprite", D("Button_Purchase")));

    auto from = previewed;
    for (const View& view : views)
    {
        SCOPED_TRACE(view.name);
        const auto shown = DialogOf(from, pictures.end(), view.name);
        ASSERT_NE(shown, pictures.end()) << "no dialog of " << view.name;
        const size_t space = view.widget.find(' ');
        EXPECT_TRUE(
            Shows(*shown, view.widget.substr(0, space), D(view.widget.substr(space + 1)), view.picture))
            << WidgetLine(*shown, view.widget.substr(0, space), D(view.widget.substr(space + 1)));
        const std::string info = LabelLine(*shown, D("Label_Info"));
        EXPECT_EQ(QuotedText(info), view.info);
        EXPECT_EQ(Has(info, "colours FF0000"), view.red) << info;
        EXPECT_TRUE(Shows(*shown, "Sprite", D(view.button)));
        EXPECT_FALSE(
            Shows(*shown, "Sprite", D(view.button == "Button_Action" ? "Button_Purchase" : "Button_Action")));
        // One view at a time.
        int views = 0;
        for (const char* other : {"Texture_Skin", "Texture_Deco_Theme", "Texture_Emoticon_Lantern",
                                  "Texture_Avatar", "VoiceTicket/Texture_Voice",
                                  "ResearchTitle/Sprite_TitleIcon", "OfflineGoods/Texture_OfflineGoods"})
            views += Shows(*shown, "Texture", D(other)) || Shows(*shown, "Sprite", D(other));
        EXPECT_EQ(views, 1);
        from = shown;
    }

    // The tags and marks of the kinds that have them.
    const auto avatar = DialogOf(pictures.begin(), pictures.end(), "Little Brin");
    ASSERT_NE(avatar, pictures.end());
    EXPECT_TRUE(Shows(*avatar, "Sprite", D("Tags/Button_AvatarBuff")));
    const auto bonus =
        std::find_if(avatar, pictures.end(),
                     [](const Picture& p) { return Shows(p, "Sprite", D("Sprite_AvatarBuffInfo")); });
    ASSERT_NE(bonus, pictures.end()) << "the bonus button opens no panel";
    EXPECT_EQ(Text(*bonus, D("Sprite_AvatarBuffInfo/Label_AvatarBuffInfoTitle")), "Avatar bonus");
    EXPECT_EQ(Text(*bonus, D("Sprite_AvatarBuffInfo/Label_AvatarBuffInfoDesc")), "Gold earned +1%");
    const auto radio = DialogOf(pictures.begin(), pictures.end(), "Radio announcer");
    ASSERT_NE(radio, pictures.end());
    EXPECT_TRUE(Shows(*radio, "Sprite", D("Tags/Button_Voice")));
    // The credit exchange comes after the mileage exchange's last goods.
    const auto forSale =
        DialogOf(DialogOf(pictures.begin(), pictures.end(), "Lamp"), pictures.end(), "Brin at night");
    ASSERT_NE(forSale, pictures.end()) << "the credit exchange's live skin opens no dialog";
    EXPECT_TRUE(Shows(*forSale, "Sprite", D("Tags/Sprite_Live2D")));
    EXPECT_EQ(Text(*forSale, D("Tags/Sprite_Live2D/Label")), "Live");
    EXPECT_EQ(Text(*forSale, D("Label_Info")), "Buy Brin at night?");
    EXPECT_TRUE(Shows(*forSale, "Sprite", D("Button_Purchase/Price/Sprite_Icon"), "Common_Icon_Credit"));
    const auto voicePack = DialogOf(pictures.begin(), pictures.end(), "Brin's festive voice");
    ASSERT_NE(voicePack, pictures.end());
    EXPECT_TRUE(Shows(*voicePack, "Sprite", D("VoiceTicket/Sprite_VoiceMark"), "Lobby_Icon_Voicepack"));
    const auto monologue = DialogOf(pictures.begin(), pictures.end(), "Eli's monologue");
    ASSERT_NE(monologue, pictures.end());
    EXPECT_TRUE(Shows(*monologue, "Sprite", D("VoiceTicket/Sprite_VoiceMark"), "Lobby_Icon_Monologue"));
    EXPECT_TRUE(Shows(*monologue, "Sprite", D("Tags/Button_Voice")));
    EXPECT_EQ(Text(*monologue, D("Button_Action/Label")), "Buy the character");
    const auto book = DialogOf(pictures.begin(), pictures.end(), "Research art book, volume 1");
    ASSERT_NE(book, pictures.end());
    EXPECT_TRUE(Shows(*book, "Sprite", D("Button_Purchase/Price/Sprite_Icon"), "Tp_Icon"));
    EXPECT_EQ(Text(*book, D("Button_Purchase/Price/Label")), "500");
    const auto title = DialogOf(pictures.begin(), pictures.end(), "Field researcher title");
    ASSERT_NE(title, pictures.end());
    EXPECT_TRUE(Shows(*title, "Sprite", D("ResearchTitle/Sprite_TitleLabel"), "Common_2/Title_Field_EN"));
    EXPECT_EQ(CountLogged(road.out, "/products/purchase/"), 0u) << "nothing is bought";
}
