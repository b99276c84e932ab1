// "Quit the game?" over the lobby as a person meets it at the command line (the back key in the
// lobby, a fresh data folder): the box lies in its frame over a dimmed lobby, a tap on the shop's
// place and one beside the box reach nothing below it, a tap on the box between its buttons does
// nothing, the back key answers the box first, and once it has gone the shop takes the tap.
// Read from the screen pictures and the `shot` pictures.

#include "RoadProgram.h"
#include "ShotPixels.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kBox = "UI_Global/UIG_MessageBox/";
constexpr const char* kShop = "UI_Root/Camera/UIL_Lobby/BTN_Shop";
constexpr const char* kCharacters = "UI_Root/Camera/UIL_Lobby/BTN_Character";

bool Lists(const Picture& picture, const std::string& line)
{
    return std::find(picture.begin(), picture.end(), line) != picture.end();
}

} // namespace

TEST(ModalBoxRoadProgram, AQuitQuestionOverTheLobbyKeepsEveryTapFromTheLobbyUntilItIsAnswered)
{
    vh_test::TempFolder folder;
    const std::string lobbyShot = folder / "lobby.png";
    const std::string boxShot = folder / "box.png";
    const std::string box = kBox;
    Road road(folder / "player", "90", {}, true, "");
    std::string commands = std::string(kIntoTheLobby) + "until tappable " + kShop + "\nwait 30\nshot " + lobbyShot +
                           "\nkey Escape\nuntil text " + box + "MessagePivot/Label_Message Quit the game?\n" +
                           "until tappable " + box + "Button/BTN_OK\nwait 20\nshot " + boxShot + "\ndump\n";
    // The shop's place, a place beside the box, and the box's own body between its buttons.
    commands += "tap " + std::string(kShop) + "\ntap " + kCharacters + "\ntap " + box + "Sprite_Frame\nwait 30\ndump\n";
    // The back key answers the box; then the lobby is the player's again.
    commands += "key Escape\nuntil gone " + box + "Button/BTN_OK\nuntil tappable " + kShop + "\ntap " + kShop +
                "\nuntil shown UI_Root/Camera/UIL_Shop\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);

    // The two taps on the lobby met the box's frame and its backdrop, and nothing else went amiss.
    std::vector<std::string> errors;
    for (const std::string& line : road.out)
        if (line.rfind("error: ", 0) == 0)
            errors.push_back(line);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "error: tap: \"" + std::string(kShop) + "\" cannot be reached: \"" + box +
                              "Sprite_Frame\" is over it",
                          "error: tap: \"" + std::string(kCharacters) + "\" cannot be reached: \"" + box +
                              "BlackBG\" is over it"}));

    const std::vector<Picture> pictures = Pictures(road.out);
    const auto asked = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p)
                                    { return Has(QuotedText(LabelLine(p, box + "MessagePivot/Label_Message")), "Quit the game?"); });
    ASSERT_NE(asked, pictures.end()) << "no quit question";
    EXPECT_EQ(QuotedText(LabelLine(*asked, box + "MessagePivot/Label_TitleMessage")), "Quit");
    for (const char* answer : {"Button/BTN_OK", "Button/BTN_Cancel", "BTN_Close"})
        EXPECT_TRUE(Lists(*asked, "tap " + box + answer)) << answer;
    // While the box is up, no control of the lobby or of the navigation bar takes a tap.
    for (const std::string& line : *asked)
        EXPECT_FALSE(line.rfind("tap UI_Root/Camera/UIL_Lobby/", 0) == 0 ||
                     line.rfind("tap UI_Global/UIL_LobbyGlobalUI/", 0) == 0)
            << line;

    // After the taps: the lobby as it was, the box still asking, no shop.
    const auto tapped = std::find_if(asked + 1, pictures.end(), [&](const Picture& p)
                                     { return ShowsPanel(p, "UI_Root/Camera/UIL_Shop") || !LabelLine(p, box + "MessagePivot/Label_Message").empty(); });
    ASSERT_NE(tapped, pictures.end());
    EXPECT_FALSE(ShowsPanel(*tapped, "UI_Root/Camera/UIL_Shop")) << "the tap reached the shop under the box";
    EXPECT_TRUE(road.Reached("reached shown UI_Root/Camera/UIL_Shop")) << "the shop takes the tap once the box is gone";

    // The box's picture: the lobby dimmed all round it, and everything of the box inside its frame
    // (720 x 400 at the screen's centre), away from the navigation bar at the top.
    const engine::Texture2D lobby = shot_pixels::Decoded(lobbyShot);
    const engine::Texture2D question = shot_pixels::Decoded(boxShot);
    ASSERT_EQ(question.width, 1280);
    ASSERT_EQ(question.height, 720);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{40, 40}, {1240, 40}, {60, 650}, {1160, 640}, {1100, 400}})
    {
        const int before = shot_pixels::At(lobby, x, y).Brightest();
        EXPECT_LE(shot_pixels::At(question, x, y).Brightest(), before * 6 / 10 + 2) << x << "," << y;
    }
    const int outside = std::max({shot_pixels::BrightestIn(question, 0, 0, 1279, 150, 2),
                                  shot_pixels::BrightestIn(question, 0, 570, 1279, 719, 2),
                                  shot_pixels::BrightestIn(question, 0, 0, 270, 719, 2),
                                  shot_pixels::BrightestIn(question, 1010, 0, 1279, 719, 2)});
    EXPECT_LT(outside, 120) << "something bright lies outside the box's frame";
    EXPECT_GT(shot_pixels::BrightestIn(question, 300, 170, 980, 250), 180) << "the title within the frame's top";
    EXPECT_GT(shot_pixels::BrightestIn(question, 300, 260, 980, 420), 180) << "the question within the frame";
    EXPECT_GT(shot_pixels::BrightestIn(question, 300, 440, 980, 550), 150) << "the answers within the frame";
}
