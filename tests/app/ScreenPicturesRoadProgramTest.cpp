// The queued match's road at the command line with --shots: every screen picture the run prints
// is also written as a PNG named by its frame, and those of the lobby, the game-ready screen, the
// match HUD (the door open over it), the win panel and the result are whole pictures of the
// screen. The result's share card, captured on the same road, saves a JPEG that decodes to the
// card's own picture (the one the `shot` command writes of it).

#include "RoadProgram.h"
#include "ShotPixels.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <set>

using namespace road_program;
using shot_pixels::Decoded;

namespace
{

constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";
constexpr const char* kClassic =
    "UI_Root/Camera/UIL_GameReady/Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
constexpr const char* kBattle = "UI_Root/Camera/UIB_Battle/";

// A picture the run printed, with the frame its PNG is named by.
struct Printed
{
    std::string file;
    Picture lines;
};

// The pictures in order, each with its PNG's name: "frame-<frame>.png", a second picture of one
// frame "frame-<frame>-2.png".
std::vector<Printed> PrintedPictures(const std::vector<std::string>& out)
{
    std::vector<Printed> printed;
    std::map<long long, int> perFrame;
    for (const std::string& line : out)
    {
        long long frame = 0;
        if (std::sscanf(line.c_str(), "screen at frame %lld", &frame) == 1)
        {
            const int count = ++perFrame[frame];
            char name[64];
            std::snprintf(name, sizeof name, "frame-%06lld", frame);
            printed.push_back(
                {std::string(name) + (count > 1 ? "-" + std::to_string(count) : "") + ".png", {}});
        }
        else if (!printed.empty())
            printed.back().lines.push_back(line);
    }
    return printed;
}

bool Shows(const Picture& picture, const std::string& path)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) {
                           return line.rfind("panel " + path, 0) == 0 || line == "tap " + path ||
                                  Has(line, " " + path);
                       });
}

// Distinct colours, counted on a grid: a screen of text, plates and pictures has hundreds, a blank
// or boxed one a handful.
size_t Colours(const engine::Texture2D& picture)
{
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.height; y += 3)
        for (int x = 0; x < picture.width; x += 3)
        {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            colours.insert((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
        }
    return colours.size();
}

// How many pixels are within a few steps of the colour.
size_t PixelsNear(const engine::Texture2D& picture, int r, int g, int b)
{
    size_t count = 0;
    for (size_t at = 0; at + 3 < picture.rgba.size(); at += 4)
        count += std::abs(picture.rgba[at] - r) < 12 && std::abs(picture.rgba[at + 1] - g) < 12 &&
                         std::abs(picture.rgba[at + 2] - b) < 12
                     ? 1
                     : 0;
    return count;
}

// The captures' file names in the folder.
std::set<std::string> Captures(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind("VhScreenshot_", 0) == 0)
            names.insert(entry.path().filename().string());
    return names;
}

// The share of grid points where the two pictures differ by more than `tolerance` in a channel.
double Differing(const engine::Texture2D& a, const engine::Texture2D& b, int tolerance)
{
    size_t points = 0;
    size_t differing = 0;
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4)
        {
            const size_t at = (static_cast<size_t>(y) * a.width + x) * 4;
            ++points;
            for (int c = 0; c < 3; ++c)
                if (std::abs(static_cast<int>(a.rgba[at + c]) - static_cast<int>(b.rgba[at + c])) > tolerance)
                {
                    ++differing;
                    break;
                }
        }
    return points > 0 ? static_cast<double>(differing) / static_cast<double>(points) : 1.0;
}

} // namespace

TEST(ScreenPicturesRoadProgram, AQueuedMatchWithShotsPicturesEveryScreenAndTheShareCardsCaptureHoldsTheCard)
{
    vh_test::TempFolder folder;
    const std::string shots = folder / "shots";
    const std::string card = folder / "card.png";
    // The queue finds its match after a second and the server ends the waiting room's count-down
    // a second later: the road pictures the screens, not the waiting.
    Road road(folder / "player", "60",
              {"--dev", "--shots", shots, "--matching-seconds", "1", "--countdown-seconds", "1"}, true, "");

    const std::string classic = kClassic;
    const std::string battle = kBattle;
    const std::string hud = battle + "Ingame_Basic/";
    const std::string start = std::string(kReady) + "Grid_Btn_Limited/Btn_Main_01";
    std::string commands =
        std::string(kIntoTheLobby) + "dump\ntap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nuntil tappable " +
        classic + "\ntap " + classic + "\nuntil tappable " + classic + "/Grid_Btns/Btn_NomalMode\ntap " +
        classic + "/Grid_Btns/Btn_NomalMode\nuntil tappable " + start + "\ndump\ntap " + start + "\n";
    // The HUD once the passage has opened (the action log's first line).
    commands += "until ingame\nuntil tappable " + hud + "SearchCollider\nuntil text " + hud +
                "ActionLog/ActionLog The passage is open.\ndump\n";
    commands += "tap " + hud + "SearchCollider\nuntil tappable " + hud + "CombatCommand/Button_01\ndump\n";
    commands += "tap " + hud + "CombatCommand/Button_01\nuntil tappable " + battle +
                "GameWinEffect/Button\nuntil text " + battle +
                "GameWinEffect/Lines/Line_Code Subject\ndump\ntap " + battle + "GameWinEffect/Button\n";
    commands += "until text " + battle +
                "Ingame_Result/RewardRight/Scroll/Group_Gold/Title/Label_Value 500\nuntil tappable " +
                battle + "Ingame_Result/Buttons/Share\ndump\ntap " + battle +
                "Ingame_Result/Buttons/Share\nuntil tappable " + battle +
                "QeUIB_Share/Button_Capture\ndump\n";
    // The card's capture hides its buttons and writes the screen at the end of the frame of the
    // press; the shot in the frame after draws the same card.
    commands += "tap " + battle + "QeUIB_Share/Button_Capture\nshot " + card + "\nwait 120\nquit\n";
    // A saved capture goes to the "Screenshot" folder beside the client (its data folder).
    const std::filesystem::path saved = std::filesystem::path(kClient).parent_path() / "Screenshot";
    const std::set<std::string> before = Captures(saved);
    EXPECT_EQ(road.Run(commands), 0);
    ASSERT_TRUE(road.Reached("reached Ingame"));
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";

    // Every printed picture has its PNG.
    const std::vector<Printed> printed = PrintedPictures(road.out);
    ASSERT_GE(printed.size(), 6u);
    for (const Printed& picture : printed)
        EXPECT_TRUE(std::filesystem::exists(shots + "/" + picture.file)) << picture.file;

    // The lobby, the game-ready screen, the HUD, the win panel and the result are whole pictures.
    const std::pair<const char*, std::string> screens[] = {
        {"the lobby", "UI_Root/Camera/UIL_Lobby/Btn_GameReady"},
        {"the game-ready screen", std::string(kReady) + "Grid_Btn_Limited/Btn_Main_01"},
        {"the match HUD", std::string(kBattle) + "Ingame_Basic/SearchCollider"},
        {"the win panel", std::string(kBattle) + "GameWinEffect/Button"},
        {"the result", std::string(kBattle) + "Ingame_Result/Buttons/End"},
    };
    for (const auto& [name, path] : screens)
    {
        SCOPED_TRACE(name);
        // The first picture of each screen; the HUD's last, when the door has opened over it.
        const bool hud = std::string(name) == "the match HUD";
        // clang 14 captures no structured binding.
        const auto shows = [&, &path = path](const Printed& p) { return Shows(p.lines, path); };
        const auto last = std::find_if(printed.rbegin(), printed.rend(), shows);
        const auto shown = hud ? (last == printed.rend() ? printed.end() : std::prev(last.base()))
                               : std::find_if(printed.begin(), printed.end(), shows);
        ASSERT_NE(shown, printed.end()) << "no picture shows " << path;
        const engine::Texture2D picture = Decoded(shots + "/" + shown->file);
        ASSERT_TRUE(picture.IsValid()) << shown->file;
        EXPECT_EQ(picture.width, 1280);
        EXPECT_EQ(picture.height, 720);
        EXPECT_GT(Colours(picture), 100u) << shown->file << " is nearly blank";
        if (hud)
        {
            // The health bar's fill (260 x 18, full at the match's start) in its colour.
            EXPECT_GT(PixelsNear(picture, 0x9C, 0xEF, 0x88), 3000u) << shown->file << " shows no health bar";
        }
    }
    EXPECT_EQ(CountLogged(road.out, "[Render] the atlas"), 0u)
        << "every atlas sprite of the road is drawn from its texture";

    // The capture: a JPEG of the card as it was drawn, its buttons hidden.
    std::vector<std::string> made;
    for (const std::string& name : Captures(saved))
        if (!before.contains(name))
            made.push_back(name);
    ASSERT_EQ(made.size(), 1u) << "the share card saved no capture in " << saved;
    const std::string capture = (saved / made.front()).string();
    const engine::Texture2D jpeg = Decoded(capture);
    std::filesystem::remove(capture);
    ASSERT_TRUE(jpeg.IsValid());
    EXPECT_EQ(jpeg.width, 1280);
    EXPECT_EQ(jpeg.height, 720);
    const engine::Texture2D shot = Decoded(card);
    ASSERT_TRUE(shot.IsValid()) << "the shot of the card";
    ASSERT_TRUE(road.Reached("shot " + card + " 1280x720"));
    EXPECT_GT(Colours(jpeg), 100u) << "the capture is no placeholder";
    // JPEG blurs edges a little; apart from that the two are the same picture.
    EXPECT_LT(Differing(jpeg, shot, 40), 0.02) << "the capture is not the card's picture";
}
