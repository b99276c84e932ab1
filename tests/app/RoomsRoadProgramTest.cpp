// The lobby's decorated room as a person sees it at the command line, with a fresh data folder:
// the default lobby's theme lab puts its background behind the lobby and its three pieces over
// it, back to front at depths 100, 250 and 400, each with its own picture. Read from the screen
// pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

#include <set>

using namespace road_program;

namespace
{

constexpr const char* kBackground = "UI_Global/UIL_LobbyGlobalUI/LobbyBackground/";

// The texture lines of the pieces under the furniture holder, in the picture's order.
std::vector<std::string> Pieces(const Picture& picture)
{
    std::vector<std::string> pieces;
    const std::string under = std::string("  Texture ") + kBackground + "Furnitures/";
    for (const std::string& line : picture)
        if (line.rfind(under, 0) == 0)
            pieces.push_back(line);
    return pieces;
}

} // namespace

TEST(RoomsRoadProgram, TheThemeLabsBackgroundAndFurnitureShowBehindTheLobby)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::string commands = std::string(kIntoTheLobby) + "until shown " + kBackground +
                                 "Furnitures/FurnitureInstnace\ndump\nquit\n";
    const std::vector<Picture> pictures = road.RunChecked(commands);
    ASSERT_FALSE(pictures.empty());
    const Picture& shown = pictures.back();

    const std::string texture = WidgetLine(shown, "Texture", std::string(kBackground) + "LobbyTexture");
    ASSERT_FALSE(texture.empty()) << "the lobby shows no background";
    EXPECT_TRUE(Has(texture, "GoodsTex_Bg_Lab_01")) << texture;

    const std::vector<std::string> pieces = Pieces(shown);
    ASSERT_EQ(pieces.size(), 3u) << "the theme lab's three pieces";
    std::set<std::string> depths;
    std::set<std::string> pictured;
    for (const std::string& line : pieces)
    {
        const size_t at = line.find(" depth ");
        ASSERT_NE(at, std::string::npos) << line;
        depths.insert(line.substr(at + 7, 3));
        for (const char* picture : {"FURNITURE_SOFA_011", "FURNITURE_BED_012", "FURNITURE_LAMP_013"})
            if (Has(line, picture))
                pictured.insert(picture);
    }
    EXPECT_EQ(depths, (std::set<std::string>{"100", "250", "400"}));
    EXPECT_EQ(pictured.size(), 3u) << "each piece its own picture";

    // The lobby's first picture, drawn before its data arrived, shows the background without a picture.
    const std::string blur = std::string(kBackground) + "LobbyBlur";
    const auto first =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) { return !WidgetLine(p, "Texture", blur).empty(); });
    ASSERT_NE(first, pictures.end()) << "no picture shows the lobby's background";
    const std::string before = WidgetLine(*first, "Texture", std::string(kBackground) + "LobbyTexture");
    EXPECT_TRUE(before.empty() || Has(before, "(no texture)")) << before;
    EXPECT_TRUE(Pieces(*first).empty());
}
