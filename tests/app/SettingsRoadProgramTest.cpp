// The settings popup as a person takes it at the command line, through the bar's menu: a language
// chosen is sent, the start-up runs again and the lobby comes back in that language; a volume moved
// is still there in the next run on the same data folder. Read from the screen pictures and the
// client's log.

#include "RoadProgram.h"
#include "ShotPixels.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kPage = "UI_Root/Camera/UIL_SettingPopup/UIL_Setting_Basic/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kLobbyLabel = "UI_Root/Camera/UIL_Lobby/BTN_Experiment/Label";

// The bar's menu, then its settings entry.
std::string OpenSettings()
{
    return TapWhenReady("UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger") +
           TapWhenReady("UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/BTN_Setting") +
           "until settled " + kPage + "ComboBox_Language/Btn_SeletedBox\n";
}

// The language list's row (0 Korean, 1 English), the confirmation, the box that restarts, and the
// lobby after the start-up.
std::string ChooseLanguage(int row)
{
    std::string commands = OpenSettings();
    commands += TapWhenReady(std::string(kPage) + "ComboBox_Language/Btn_SeletedBox");
    commands += TapWhenReady(std::string(kPage) + "ComboBox_Language/ListBox/ScrollView/Grid/ListItem" +
                             std::to_string(row));
    // The question, then the box that says the language changed, in the language chosen; its OK
    // restarts into the lobby.
    commands += "until shown " + std::string(kBoxText) + "\n" + TapWhenReady(kBoxOk) + "until text " + kBoxText +
                (row == 0 ? " 언어가 변경되었습니다." : " The language has been changed.") + "\ndump\n" +
                TapWhenReady(kBoxOk) + "until start\nuntil lobby\nuntil shown " + kLobbyLabel + "\ndump\n";
    return commands;
}

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// The fill of a slider's bar in the picture ("filled 0.50 horizontal"), or empty.
std::string Fill(const Picture& picture, const std::string& slider)
{
    const std::string wanted = "  Texture " + std::string(kPage) + slider + "/Fill ";
    for (const std::string& line : picture)
        if (line.rfind(wanted, 0) == 0)
        {
            const size_t at = line.find("filled ");
            return at == std::string::npos ? std::string()
                                           : line.substr(at, std::string("filled 0.00").size());
        }
    return {};
}

} // namespace

TEST(SettingsRoadProgram, AChosenLanguageRestartsAtTheStartSceneAndTheLobbyComesBackInIt)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "200", {"--dev"}, true, "");
    // The device speaks English: first Korean, then English again.
    EXPECT_EQ(road.Run(kIntoTheLobby + ChooseLanguage(0) + ChooseLanguage(1) + "quit\n"), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    const std::vector<Picture> pictures = Pictures(road.out);
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    const auto english =
        first(pictures.begin(), [](const Picture& p) { return !Text(p, kLobbyLabel).empty(); });
    ASSERT_NE(english, pictures.end()) << "no lobby";
    EXPECT_EQ(Text(*english, kLobbyLabel), "Codex");
    const auto popup =
        first(english, [](const Picture& p)
              { return !Text(p, std::string(kPage) + "ComboBox_Language/Label_Select").empty(); });
    ASSERT_NE(popup, pictures.end()) << "the bar's settings entry opens no settings popup";
    EXPECT_EQ(Text(*popup, std::string(kPage) + "ComboBox_Language/Label_Select"), "English");
    EXPECT_EQ(Text(*popup, "UI_Root/Camera/UIL_SettingPopup/Label_SettingTitle"), "Settings");

    // The restarting box comes in the chosen language; the lobby after it too.
    const auto changed = first(popup,
                               [](const Picture& p) {
                                   return Text(p, "UI_Global/UIG_MessageBox/MessagePivot/Label_Message") ==
                                          "언어가 변경되었습니다.";
                               });
    ASSERT_NE(changed, pictures.end()) << "the language change never completes";
    const auto korean = first(changed, [](const Picture& p) { return Text(p, kLobbyLabel) == "도감"; });
    ASSERT_NE(korean, pictures.end()) << "the lobby does not come back in Korean";
    const auto back = first(korean,
                            [](const Picture& p)
                            {
                                return Text(p, "UI_Global/UIG_MessageBox/MessagePivot/Label_Message") ==
                                       "The language has been changed. The game restarts.";
                            });
    ASSERT_NE(back, pictures.end()) << "the change back to English never completes";
    const auto last = first(back, [](const Picture& p) { return Text(p, kLobbyLabel) == "Codex"; });
    EXPECT_NE(last, pictures.end()) << "the lobby does not come back in English";

    // Each change ran the start-up again, signed the player in and reached the lobby.
    EXPECT_EQ(CountLogged(road.out, "step Step_LoginRequest started"), 3u);
    EXPECT_EQ(CountLogged(road.out, "reached LobbyScene"), 3u);
    EXPECT_EQ(CountLogged(road.out, "[SettingVIew.SetLanguage] toLanague = Korean"), 1u);
    EXPECT_EQ(CountLogged(road.out, "[SettingVIew.SetLanguage] toLanague = English"), 1u);
    // The server's record took each code and keeps the last one for the sign-ins that follow.
    EXPECT_GE(CountLogged(road.out, R"("alc":"ko","vlc")"), 1u);
    const auto lastRecord = std::find_if(road.out.rbegin(), road.out.rend(),
                                         [](const std::string& line) { return Has(line, R"("alc":)"); });
    ASSERT_NE(lastRecord, road.out.rend());
    EXPECT_TRUE(Has(*lastRecord, R"("alc":"en","vlc")")) << *lastRecord;
}

TEST(SettingsRoadProgram, AMovedVolumeHoldsIntoTheNextRunOnTheSameFolder)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    {
        Road road(data, "150", {}, false, "");
        const std::string shot = folder / "settings.png";
        // A tap in the middle of the music slider sets it to half; the popup is closed again.
        EXPECT_EQ(road.Run(kIntoTheLobby + OpenSettings() + "dump\n" + TapWhenReady(std::string(kPage) + "Slider_BGM") +
                           "wait 10\ndump\nshot " + shot + "\n" +
                           TapWhenReady("UI_Root/Camera/UIL_SettingPopup/Button_Close") + "until gone " + kPage +
                           "Slider_BGM\nquit\n"),
                  0);
        EXPECT_EQ(CountLogged(road.out, "error: "), 0u);
        const std::vector<Picture> pictures = Pictures(road.out);
        const auto shown = std::find_if(pictures.begin(), pictures.end(),
                                        [](const Picture& p) { return !Fill(p, "Slider_BGM").empty(); });
        ASSERT_NE(shown, pictures.end()) << "the settings popup never shows its music slider";
        EXPECT_EQ(Fill(*shown, "Slider_BGM"), "filled 1.00") << "a new player's music is at full volume";
        EXPECT_EQ(Fill(pictures.back(), "Slider_BGM"), "") << "the popup is closed";
        const auto moved = std::find_if(
            shown, pictures.end(), [](const Picture& p) { return Fill(p, "Slider_BGM") == "filled 0.50"; });
        EXPECT_NE(moved, pictures.end()) << "the tap does not move the slider";
        // Every slider's bar and track is drawn: no picture of the page is missing.
        EXPECT_EQ(shot_pixels::MagentaIn(shot_pixels::Decoded(shot)), 0u);
    }
    Road again(data, "150", {}, false, "");
    EXPECT_EQ(again.Run(kIntoTheLobby + OpenSettings() + "dump\nquit\n"), 0);
    const std::vector<Picture> pictures = Pictures(again.out);
    const auto shown = std::find_if(pictures.begin(), pictures.end(),
                                    [](const Picture& p) { return !Fill(p, "Slider_BGM").empty(); });
    ASSERT_NE(shown, pictures.end()) << "the settings popup never shows its music slider";
    EXPECT_EQ(Fill(*shown, "Slider_BGM"), "filled 0.50");
    EXPECT_EQ(Fill(*shown, "Slider_FX"), "filled 1.00") << "the untouched volume stays";
}
