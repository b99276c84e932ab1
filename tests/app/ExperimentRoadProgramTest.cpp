// The experiment screen as a person takes it at the command line, with a fresh data folder: a
// perk set bought from the list's empty cell, filled in its editor and saved by the back key, then
// on the presets tab a favourite group bought under a typed name, filled from the item picker and
// a slot emptied again. Both purchases take the gold of one balance, which the bar follows. Then a
// made set and a ticked booster go with the player into a queued match. Read from the screen
// pictures, the client's log and the server's record of what it received.

#include "RoadProgram.h"
#include "engine/crypto/Encoding.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <nlohmann/json.hpp>

using namespace road_program;

namespace
{

constexpr const char* kScreen = "UI_Root/Camera/UIL_Experiment/";
constexpr const char* kEditor = "UI_Root/Camera/UIL_Experiment_Perk_Edit/";
constexpr const char* kSelect = "UI_Root/Camera/UIL_Experiment_Perk_Edit_Select_Popup/";
constexpr const char* kPicker = "UI_Root/Camera/UIL_Experiment_Preset_Popup/";
constexpr const char* kNameBox = "UI_Global/UIG_MessageBox_Input_Purchase/";
constexpr const char* kBox = "UI_Global/UIG_MessageBox/";
// On the experiment screen the bar shows the gold alone.
constexpr const char* kGold = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// How many requests the client sent to a URL holding that text.
size_t CountSent(const std::vector<std::string>& out, std::string_view url)
{
    return std::count_if(out.begin(), out.end(),
                         [url](const std::string& line)
                         { return Has(line, "[RequestDelegate] SEND: ") && Has(line, url); });
}

// The first answer holding `member` that the client logged after it sent the n-th request (from 0)
// whose URL holds `url`, as JSON; null when there is none.
nlohmann::json AnswerTo(const std::vector<std::string>& out, std::string_view url, std::string_view member,
                        size_t n)
{
    static constexpr std::string_view kSend = "[RequestDelegate] SEND: ";
    static constexpr std::string_view kResult = "[RequestDelegate] RESULT: ";
    for (size_t i = 0; i < out.size(); ++i)
    {
        const size_t at = out[i].find(kSend);
        if (at == std::string::npos || !Has(out[i], url) || n-- > 0)
            continue;
        for (size_t j = i + 1; j < out.size(); ++j)
        {
            const size_t result = out[j].find(kResult);
            if (result != std::string::npos && Has(out[j], "\"" + std::string(member) + "\""))
                return nlohmann::json::parse(out[j].substr(result + kResult.size()), nullptr, false);
        }
        return nullptr;
    }
    return nullptr;
}

// From the lobby: the experiment button, the list's empty cell after the one set the account has,
// its purchase and the box that opens the bought set in the editor; a main perk, then the first
// offer for each normal slot; the back key leaves and saves.
std::string MakeAPerkSet()
{
    const std::string screen = kScreen;
    const std::string editor = kEditor;
    const std::string select = kSelect;
    const std::string purchase = "UI_Root/Camera/UIL_Simple_Purchase_Popup/Button_Purchase";
    const std::string cell = screen + "Part_Perk/ScrollView_Item/Grid_Item/Item_01";
    std::string commands = std::string(kIntoTheLobby) +
                           "tap UI_Root/Camera/UIL_Lobby/BTN_Experiment\nuntil tappable " + cell + "\ndump\n";
    commands += "tap " + cell + "\nuntil tappable " + purchase + "\ndump\n";
    commands += "tap " + purchase + "\nuntil text " + std::string(kBox) +
                "MessagePivot/Label_Message Purchase complete.\nuntil tappable " + std::string(kBox) +
                "Button/BTN_OK\ndump\n";
    commands +=
        "tap " + std::string(kBox) + "Button/BTN_OK\nuntil tappable " + editor + "LeftInfo/Button_PerkIcon\ndump\n";
    const std::string main = select + "Perk_Main/ScrollView/Grid/UIL_Experiment_Perk_Edit_Select_Item1";
    commands += "tap " + editor + "LeftInfo/Button_PerkIcon\nuntil tappable " + main + "\n";
    commands += "tap " + main + "\nuntil gone " + main + "\n";
    // Each normal slot takes the first offer of the list its button opens.
    for (const char* slot : {"Perk_Normal_1", "Perk_Normal_2"})
    {
        const std::string icon = editor + "Anchor_C/RightInfo/" + slot + "/Button_Icon";
        const std::string offer = select + "Perk_Normal/Grid/Item_00";
        commands += "until tappable " + icon + "\ntap " + icon + "\nuntil tappable " + offer + "\ntap " +
                    offer + "\nuntil gone " + offer + "\n";
    }
    // The back key saves the set, then the list shows it.
    return commands + "dump\nkey Escape\nuntil text " + screen +
           "Part_Perk/Info/Label_PerkName_Main Tactics\ndump\n";
}

std::string Slot(int n)
{
    return std::string(kScreen) + "Part_Preset/Grid_Item/UIL_Experiment_Preset_Item_0" + std::to_string(n) +
           "/";
}

} // namespace

TEST(ExperimentRoadProgram, APerkSetAndAPresetGroupAreBoughtFromOneGoldBalanceFilledAndKeptByTheServer)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev"}, true, "");

    const std::string screen = kScreen;
    const std::string editor = kEditor;
    const std::string picker = kPicker;
    std::string commands = MakeAPerkSet();
    // The presets tab: a group bought under a typed name and shown.
    const std::string presets = screen + "Part_Preset/";
    const std::string nameOk = std::string(kNameBox) + "Button/BTN_OK";
    const std::string boxOk = std::string(kBox) + "Button/BTN_OK";
    commands += "tap " + screen + "UIL_Experiment_Tab_Preset\nuntil tappable " + presets +
                "Table_Tab/Btn_AddGroup\ndump\ntap " + presets + "Table_Tab/Btn_AddGroup\nuntil tappable " +
                nameOk + "\n";
    commands += "type " + std::string(kNameBox) + "PopupInput Blades\ndump\ntap " + nameOk +
                "\nuntil tappable " + boxOk + "\ndump\n";
    commands += "tap " + boxOk + "\nuntil text " + presets +
                "Table_Tab/UIL_SmallTab_02 Blades\nuntil tappable " + presets +
                "Table_Tab/UIL_SmallTab_02\ntap " + presets + "Table_Tab/UIL_SmallTab_02\n";
    // A gun into the first slot, a food into the second, then the first emptied.
    // The guns list the better revolver before the pistol.
    const std::string found = picker + "Grid_SearchItem/SearchItem_0";
    const std::string pistol = picker + "Grid_SearchItem/SearchItem_1";
    commands += "until tappable " + Slot(0) + "Btn_Add\ntap " + Slot(0) + "Btn_Add\nuntil tappable " +
                picker + "Grid_SubTab/SubTab_4\ntap " + picker + "Grid_SubTab/SubTab_4\nuntil text " +
                pistol + " Pistol\nuntil tappable " + pistol + "\ntap " + pistol + "\nuntil text " + Slot(0) +
                "Btn_Detail/Label_Name Pistol\nuntil gone " + picker.substr(0, picker.size() - 1) + "\n";
    commands += "until tappable " + Slot(1) + "Btn_Add\ntap " + Slot(1) + "Btn_Add\nuntil tappable " +
                picker + "Tab_Food\ntap " + picker + "Tab_Food\nuntil text " + found +
                " Bread\nuntil tappable " + found + "\ntap " + found + "\nuntil text " + Slot(1) +
                "Btn_Detail/Label_Name Bread\ndump\n";
    commands += "until tappable " + Slot(0) + "Btn_Close\ntap " + Slot(0) + "Btn_Close\nuntil gone " +
                Slot(0) + "Btn_Detail/Label_Name\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    const std::vector<Picture> pictures = Pictures(road.out);
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The experiment screen opens on the account's one set, the bar showing its gold.
    const auto opened = first(pictures.begin(), [&](const Picture& p)
                              { return !Text(p, screen + "Part_Perk/Info/Label_CustomName").empty(); });
    ASSERT_NE(opened, pictures.end()) << "the experiment button opens no experiment screen";
    EXPECT_EQ(Text(*opened, kGold), "3,000");

    // The empty cell sells the next set for its product's price; the purchase lowers the gold.
    const auto offer = first(
        opened, [](const Picture& p)
        { return !Text(p, "UI_Root/Camera/UIL_Simple_Purchase_Popup/Button_Purchase/Table/Label").empty(); });
    ASSERT_NE(offer, pictures.end()) << "the empty cell offers nothing";
    EXPECT_EQ(Text(*offer, "UI_Root/Camera/UIL_Simple_Purchase_Popup/Button_Purchase/Table/Label"), "1000");
    EXPECT_EQ(Text(*offer, "UI_Root/Camera/UIL_Simple_Purchase_Popup/OnlyMessage/Label_Message"),
              "Buy one more perk set?");
    const auto bought =
        first(offer, [](const Picture& p)
              { return Text(p, std::string(kBox) + "MessagePivot/Label_Message") == "Purchase complete."; });
    ASSERT_NE(bought, pictures.end()) << "the perk set's purchase never completes";
    EXPECT_EQ(Text(*bought, kGold), "2,000");
    EXPECT_EQ(CountLogged(road.out, "I [Currency] GOLD: [3000] => [2000]"), 1u);

    // The bought set opens empty in the editor; the picks fill it.
    const auto empty =
        first(bought, [&](const Picture& p) { return !Text(p, editor + "LeftInfo/Label_PerkName").empty(); });
    ASSERT_NE(empty, pictures.end()) << "the bought set never opens in the editor";
    EXPECT_EQ(Text(*empty, editor + "LeftInfo/Desc/ScrollView_Desc/Label_Desc"), "-") << "a bought set has no main perk";
    EXPECT_EQ(Text(*empty, editor + "Anchor_C/RightInfo/Perk_Normal_1/Fill/Label_Name"), "");
    const auto filled =
        first(empty, [&](const Picture& p)
              { return !Text(p, editor + "Anchor_C/RightInfo/Perk_Normal_2/Fill/Label_Name").empty(); });
    ASSERT_NE(filled, pictures.end()) << "the second normal perk never shows";
    EXPECT_EQ(Text(*filled, editor + "LeftInfo/Label_PerkName"), "Tactics");
    EXPECT_EQ(Text(*filled, editor + "Anchor_C/RightInfo/Perk_Normal_1/Fill/Label_Name"), "Tactics basics 1");

    // The back key saves the set once and the list keeps it selected.
    EXPECT_EQ(CountSent(road.out, "/api/perk/new/"), 1u);
    EXPECT_EQ(CountSent(road.out, "/api/perk/set/"), 1u) << "the back key saves the set once";
    const nlohmann::json saved = AnswerTo(road.out, "/api/perk/set/", "perkList", 0);
    ASSERT_TRUE(saved.is_object()) << "no answer to the save";
    const nlohmann::json& sets = saved["rst"]["perkList"];
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1]["cat"], 20000);
    EXPECT_NE(sets[1]["fst"], 0);
    EXPECT_NE(sets[1]["snd"], 0);
    const auto back = first(filled, [&](const Picture& p)
                            { return Text(p, screen + "Part_Perk/Info/Label_PerkName_Main") == "Tactics"; });
    ASSERT_NE(back, pictures.end()) << "the list does not show the saved set";
    EXPECT_FALSE(Text(*back, screen + "Part_Perk/ScrollView_Item/Grid_Item/Item_01/Info/Label_Name").empty());

    // The presets tab shows the account's one group; a new one costs the gold the set left.
    const auto tab = first(
        back, [&](const Picture& p)
        { return !Text(p, screen + "Part_Preset/Table_Tab/UIL_SmallTab_01/Label_UnSelected").empty(); });
    ASSERT_NE(tab, pictures.end()) << "the presets tab shows no group";
    EXPECT_EQ(Text(*tab, screen + "Part_Preset/Table_Tab/UIL_SmallTab_02/Label_UnSelected"), "");
    const auto named = first(tab, [](const Picture& p)
                             { return !Text(p, std::string(kNameBox) + "Button/BTN_OK/Label").empty(); });
    ASSERT_NE(named, pictures.end()) << "the add button asks for no name";
    EXPECT_EQ(Text(*named, std::string(kNameBox) + "Button/BTN_OK/Label"), "1000");
    const auto group = first(
        named, [&](const Picture& p)
        { return Text(p, screen + "Part_Preset/Table_Tab/UIL_SmallTab_02/Label_UnSelected") == "Blades"; });
    ASSERT_NE(group, pictures.end()) << "the bought group never shows under its name";
    EXPECT_EQ(Text(*group, kGold), "1,000") << "both purchases take the same gold";
    EXPECT_EQ(CountLogged(road.out, "I [Currency] GOLD: [2000] => [1000]"), 1u);
    EXPECT_EQ(CountSent(road.out, "/api/navpreset/group/add/Blades"), 1u);

    // Two slots filled, then the first emptied: the server keeps the group with its second item.
    const auto full =
        first(group, [](const Picture& p) { return Text(p, Slot(1) + "Btn_Detail/Label_Name") == "Bread"; });
    ASSERT_NE(full, pictures.end()) << "the second slot is never filled";
    EXPECT_EQ(Text(*full, Slot(0) + "Btn_Detail/Label_Name"), "Pistol");
    const Picture& last = pictures.back();
    EXPECT_EQ(Text(last, Slot(0) + "Btn_Detail/Label_Name"), "") << "the deleted slot still shows its item";
    EXPECT_EQ(Text(last, Slot(1) + "Btn_Detail/Label_Name"), "Bread");
    EXPECT_EQ(Text(last, screen + "Part_Preset/Table_Tab/UIL_SmallTab_02/Label_UnSelected"), "Blades");
    EXPECT_EQ(CountSent(road.out, "/api/navpreset/preset"), 3u) << "two items written, one emptied";
    const nlohmann::json emptied = AnswerTo(road.out, "/api/navpreset/preset", "navPresetGroups", 2);
    ASSERT_TRUE(emptied.is_object()) << "the deletion sends nothing";
    const nlohmann::json& groups = emptied["rst"]["navPresetGroups"];
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1]["gnm"], "Blades");
    ASSERT_EQ(groups[1]["ps"].size(), 2u) << "the emptied preset stays in its group";
    EXPECT_EQ(groups[1]["ps"][0]["itm"], 0);
    EXPECT_EQ(groups[1]["ps"][1]["itm"], 31007);
}

TEST(ExperimentRoadProgram, AMadePerkSetAndATickedBoosterGoWithThePlayerIntoAQueuedMatch)
{
    vh_test::TempFolder folder;
    // The queue finds the match after a second and the server ends the count-down a second later.
    Road road(folder / "player", "60", {"--dev", "--matching-seconds", "1", "--countdown-seconds", "1"}, true,
              "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";

    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string setting = ready + "UIL_GameReadySetting/MatchingSetting/";
    const std::string chooser = "UI_Root/Camera/UIL_GameReadySetting_Perk_Popup/ScrollView/Grid/";
    const std::string classic = ready + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    const std::string booster = setting + "Booster/ScrollView/Grid/UIL_GameReady_Booster_Item1";
    // The game-ready screen's normal match, the made set chosen, a booster ticked, the queue.
    const std::string normal = classic + "/Grid_Btns/Btn_NomalMode";
    const std::string madeSet = chooser + "UIL_GameReadySetting_Perk_Item1";
    std::string commands = MakeAPerkSet() +
                           "key Escape\nuntil tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\n"
                           "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nuntil tappable " +
                           classic + "\n";
    commands += "tap " + classic + "\nuntil tappable " + normal + "\ntap " + normal + "\nuntil tappable " +
                setting + "Perk/Btn_Change\ndump\n";
    commands += "tap " + setting + "Perk/Btn_Change\nuntil tappable " + madeSet + "\ndump\ntap " + madeSet +
                "\nuntil text " + setting + "Perk/Label_Name Tactics expert\nuntil tappable " + booster +
                "\ndump\n";
    // The tick takes the booster's price off the bar at once; nothing names the new balance ahead.
    commands += "tap " + booster + "\nwait 30\ndump\nuntil tappable " + ready +
                "Grid_Btn_Limited/Btn_Main_01\ntap " + ready + "Grid_Btn_Limited/Btn_Main_01\n";
    ASSERT_TRUE(road.Send(commands + "until ingame\ndump\n"));
    ASSERT_TRUE(road.ReadUntil("reached Ingame", 120s)) << "the queued match never starts";
    const nlohmann::json received = vhtest::ControlAt(*port, "GET", "requests");
    EXPECT_EQ(road.Run("quit\n"), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The set saved on the experiment screen.
    const nlohmann::json saved = AnswerTo(road.out, "/api/perk/set/", "perkList", 0);
    ASSERT_TRUE(saved.is_object()) << "no answer to the save";
    const nlohmann::json& made = saved["rst"]["perkList"][1];
    ASSERT_TRUE(made.is_object());

    // The panel opens on the account's first set; the chooser offers the made one, which then shows.
    const auto panel = first(pictures.begin(),
                             [&](const Picture& p) { return !Text(p, setting + "Perk/Label_Name").empty(); });
    ASSERT_NE(panel, pictures.end()) << "the normal match shows no loadout";
    const std::string firstSet = Text(*panel, setting + "Perk/Label_Name");
    const auto chosen = first(panel,
                              [&](const Picture& p)
                              {
                                  const std::string name = Text(p, setting + "Perk/Label_Name");
                                  return !name.empty() && name != firstSet;
                              });
    ASSERT_NE(chosen, pictures.end()) << "choosing the made set changes nothing on the panel";
    EXPECT_EQ(Text(*chosen, setting + "Perk/Label_Name"), "Tactics expert");

    // The ticked booster's price comes off the gems the bar shows.
    const std::string gems = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";
    const int price = std::stoi(Text(*chosen, booster + "/Table_Price/Label"));
    const int before = std::stoi(Text(*chosen, gems));
    const auto ticked = first(chosen, [&](const Picture& p)
                              { return Text(p, gems) != Text(*chosen, gems) && !Text(p, gems).empty(); });
    ASSERT_NE(ticked, pictures.end()) << "the ticked booster leaves the gems as they were";
    EXPECT_EQ(std::stoi(Text(*ticked, gems)), before - price);

    // The queue's request carries the made set's perks and the booster, as the server received it.
    nlohmann::json body;
    for (const nlohmann::json& entry : received.at("requests"))
        if (Has(entry.at("url").get<std::string>(), "/api/ingame/matching/normal"))
        {
            const auto bytes = engine::crypto::Base64Decode(entry.at("bodyBase64").get<std::string>());
            ASSERT_TRUE(bytes.HasValue());
            body = nlohmann::json::parse(bytes.Value().begin(), bytes.Value().end(), nullptr, false);
        }
    ASSERT_TRUE(body.is_object()) << "the server received no queue request";
    EXPECT_EQ(body["pl"], nlohmann::json::array({made["cat"], made["fst"], made["snd"]}));
    ASSERT_EQ(body["pds"].size(), 1u);
    EXPECT_EQ(body["pds"][0]["pri"], price);
    EXPECT_TRUE(road.Reached("reached Ingame"));
}
