// The decorated rooms' content: every avatar row depicts a skin of a character and has its model
// with the motions the avatars play, and every background, furniture and avatar has the pictures
// its goods resource asks for.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{

std::string Read(const std::string& path)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    return std::filesystem::exists(std::string(VH_SOURCE_DIR) + "/" + path);
}

std::string Padded(const std::string& code)
{
    return std::string(code.size() < 5 ? 5 - code.size() : 0, '0') + code;
}

std::set<std::string> StateNames(const nlohmann::json& model)
{
    std::set<std::string> names;
    for (const auto& component : model["components"])
        if (component["type"] == "Animator")
            for (const auto& layer : component["layers"])
                for (const auto& state : layer["states"])
                    names.insert(state["name"].get<std::string>());
    return names;
}

TEST(RoomContentTest, EveryAvatarDepictsASkinAndHasItsModelWithEveryMotion)
{
    std::set<int> skins;
    const nlohmann::json characters = nlohmann::json::parse(Read("content/server/metaData/character.json"));
    for (const auto& character : characters["characters"])
        for (const auto& skin : character["acs"])
            skins.insert(skin.get<int>());

    const std::string avatars = Read("content/tables/Tables/AvatarTypeData.xml");
    const std::regex row(R"re(AvatarType="([A-Z0-9_]+)" Code="([0-9]+)" Texture="([A-Za-z0-9_]+)")re");
    int rows = 0;
    for (auto it = std::sregex_iterator(avatars.begin(), avatars.end(), row); it != std::sregex_iterator();
         ++it)
    {
        ++rows;
        const std::string code = (*it)[2];
        EXPECT_TRUE(skins.contains(std::stoi(code))) << "avatar " << code << " depicts no skin";
        const std::string model = "content/lobby/Room/SD_" + Padded(code) + ".prefab";
        ASSERT_TRUE(Exists(model)) << model;
        const nlohmann::json parsed = nlohmann::json::parse(Read(model));
        const std::set<std::string> states = StateNames(parsed);
        for (const char* motion : {"idle", "special", "walk", "choice", "falling", "landing", "sleep_falling",
                                   "sleep_landing", "emotion_Default"})
            EXPECT_TRUE(states.contains(motion)) << model << " lacks " << motion;
        EXPECT_TRUE(Exists("content/lobby/Room/GoodsTex_Thum_" + std::string((*it)[3]) + ".png")) << code;
        // Every emotion its lines name is a state of its model.
        const std::string text = Read("content/common/Text/LocalizationData.prefab");
        const std::regex line("\"key\": \"Interact_(?:talk_)?" + Padded(code) +
                              "_(?:[0-9]{5}_)?[0-9]{2}_([A-Za-z]+)\"");
        for (auto l = std::sregex_iterator(text.begin(), text.end(), line); l != std::sregex_iterator(); ++l)
            EXPECT_TRUE(states.contains("emotion_" + std::string((*l)[1]))) << model << ": " << (*l)[1];
    }
    EXPECT_GE(rows, 3);
}

TEST(RoomContentTest, EveryBackgroundAndFurnitureHasItsPictureAndThumbnail)
{
    const std::string backgrounds = Read("content/tables/Tables/BackgroundTypeData.xml");
    const std::regex background(R"re(BackgroundType="(BG_[A-Z0-9_]+)" Texture="([A-Za-z0-9_]+)")re");
    int found = 0;
    for (auto it = std::sregex_iterator(backgrounds.begin(), backgrounds.end(), background);
         it != std::sregex_iterator(); ++it, ++found)
    {
        const std::string look = (*it)[2];
        EXPECT_TRUE(Exists("content/lobby/Room/GoodsTex_" + look + ".png")) << look;
        EXPECT_TRUE(Exists("content/lobby/Room/GoodsTex_Thum_" + look + ".png")) << look;
    }
    EXPECT_GE(found, 3);

    const std::string furniture = Read("content/tables/Tables/FurnitureData.xml");
    const std::regex piece(R"re(Code="([0-9]+)" Type="([A-Za-z0-9_]+)")re");
    found = 0;
    for (auto it = std::sregex_iterator(furniture.begin(), furniture.end(), piece);
         it != std::sregex_iterator(); ++it, ++found)
    {
        const std::string code = (*it)[1];
        EXPECT_TRUE(Exists("content/lobby/Room/" + std::string((*it)[2]) + code + ".png")) << code;
        EXPECT_TRUE(Exists("content/lobby/Room/GoodsTex_Thum_" + code + ".png")) << code;
    }
    EXPECT_GE(found, 4);
}

} // namespace
