// The operator popup as an operator takes it at the command line (`scripts/run --operator` on a
// fresh data folder): the lobby offers "Btn_Admin", its popup opens with both combo boxes and asks
// for the skins and the characters, the currency grant reaches the server and the bar's gem cell,
// and the account's reset leaves the server, returns to the title and signs the device in as a new
// player. Without the option the button is not in the picture. Read from the screen pictures and
// the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

#include <algorithm>

using namespace road_program;

namespace
{

constexpr const char* kAdmin = "UI_Root/Camera/UIL_Lobby/Table_LeftButton/Btn_Admin";
constexpr const char* kPopup = "UI_Root/Camera/UIL_AdminPopup/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kGem = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";

std::string P(const std::string& path)
{
    return kPopup + path;
}

// How often the client's log names a request sent to the address ending in `route`.
size_t Sent(const std::vector<std::string>& out, const std::string& route)
{
    return static_cast<size_t>(std::count_if(
        out.begin(), out.end(),
        [&](const std::string& line) { return Has(line, "[API: SEND] ") && Has(line, route + "</color>"); }));
}

bool Lists(const Picture& picture, const std::string& line)
{
    return std::find(picture.begin(), picture.end(), line) != picture.end();
}

std::string Commands()
{
    const std::string ok = kBoxOk;
    const std::string box = kBoxText;
    std::string c = kIntoTheLobby;
    c += std::string("until tappable ") + kAdmin + "\ndump\ntap " + kAdmin + "\n";
    // The opening's requests are in once the grant takes a tap.
    c += "until shown " + P("Combo_League") + "\nuntil shown " + P("Combo_Grade") + "\nuntil tappable " +
         P("Btn_Currency") + "\ndump\n";
    c += "tap " + P("Btn_Currency") + "\nuntil text " + box + " 재화 충전 완료\ndump\nuntil tappable " + ok +
         "\ntap " + ok + "\nuntil gone " + box + "\n";
    // The reset: the question, the server, the box; after its OK the title signs in anew.
    c += "until tappable " + P("Btn_UserInit") + "\ntap " + P("Btn_UserInit") + "\nuntil tappable " + ok +
         "\ndump\ntap " + ok + "\nuntil text " + box + " 계정 초기화 완료.\ndump\nuntil tappable " + ok +
         "\ntap " + ok + "\n";
    c += std::string(kIntoTheLobby) + "until tappable " + kAdmin + "\ndump\nquit\n";
    return c;
}

} // namespace

TEST(OperatorRoadProgram, AnOperatorGrantsCurrenciesAndResetsTheAccountIntoANewPlayer)
{
    vh_test::TempFolder folder;
    Road road(folder / "operator", "90", {"--dev", "--operator"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(Commands());
    const auto from = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };
    const std::string tapAdmin = std::string("tap ") + kAdmin;

    const auto lobby = from(pictures.begin(), [&](const Picture& p) { return Lists(p, tapAdmin); });
    ASSERT_NE(lobby, pictures.end()) << "the lobby offers no operator button";
    const std::string gemsBefore = QuotedText(LabelLine(*lobby, kGem));

    // The popup with both combos, after the skins and the characters were asked for.
    const auto popup =
        from(lobby, [](const Picture& p) { return Lists(p, "tap " + P("Combo_League/Btn_SeletedBox")); });
    ASSERT_NE(popup, pictures.end()) << "the popup shows no league combo";
    EXPECT_TRUE(Lists(*popup, "tap " + P("Combo_Grade/Btn_SeletedBox")));
    EXPECT_EQ(Sent(road.out, "/characters/skins"), 3u) << "the lobby's, the popup's and the new player's lobby's";
    EXPECT_EQ(Sent(road.out, "/api/characters"), 3u);

    // The grant: the server, the box and the bar's gem cell.
    EXPECT_EQ(Sent(road.out, "/edit/0"), 1u);
    const auto granted = from(popup, [](const Picture& p)
                              { return Has(QuotedText(LabelLine(p, kBoxText)), "재화 충전 완료"); });
    ASSERT_NE(granted, pictures.end());
    const std::string gemsAfter = QuotedText(LabelLine(*granted, kGem));
    EXPECT_NE(gemsAfter, gemsBefore);
    EXPECT_EQ(gemsAfter, "10,120") << "120 gems and the grant of 10000";

    // The reset: one leave, its box, and the new player in the lobby with the button again.
    EXPECT_EQ(Sent(road.out, "/leave"), 1u);
    const auto reset = from(granted, [](const Picture& p)
                            { return Has(QuotedText(LabelLine(p, kBoxText)), "계정 초기화 완료."); });
    ASSERT_NE(reset, pictures.end());
    const auto again = from(reset, [&](const Picture& p) { return Lists(p, tapAdmin); });
    ASSERT_NE(again, pictures.end()) << "the new account is an operator too";
    // The last picture, once the new player's lobby has loaded its data.
    EXPECT_TRUE(Lists(pictures.back(), tapAdmin));
    EXPECT_EQ(QuotedText(LabelLine(pictures.back(), kGem)), gemsBefore) << "a new player's gems";
    EXPECT_GE(std::count_if(road.out.begin(), road.out.end(),
                            [](const std::string& line)
                            { return Has(line, "[API: SEND] ") && Has(line, "/authenticate</color>"); }),
              2)
        << "the device signed in twice";
}

TEST(OperatorRoadProgram, WithoutTheOptionTheLobbyHasNoOperatorButton)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(std::string(kIntoTheLobby) + "dump\nquit\n");
    ASSERT_FALSE(pictures.empty());
    for (const Picture& picture : pictures)
        EXPECT_FALSE(Lists(picture, std::string("tap ") + kAdmin));
    EXPECT_FALSE(Lists(pictures.back(), std::string("tap ") + kAdmin));
}
